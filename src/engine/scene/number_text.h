#pragma once

#include <cstdint>
#include <string_view>

namespace engine::scene {

enum class NumberParse { Ok, NotANumber, NotFinite, OutOfRange };

// YAML's plain number forms, read exactly: the whole text or nothing.
NumberParse parseInt32(std::string_view text, std::int32_t& out);
NumberParse parseFloat(std::string_view text, float& out);

}  // namespace engine::scene
