#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/components/text.h"
#include "engine/ref.h"

namespace engine {
class Behaviour;
}

namespace tween {

// A whole number with a comma between thousands, as "1,000".
std::string withThousands(std::int64_t value);

// Counts the number shown in a text from one value to another over game time,
// then calls onComplete. The count runs as a routine of owner: it ends with
// owner's object, and it stands still while time is stopped.
void countText(engine::Behaviour& owner, engine::Ref<engine::Text> text, double from, double to,
               double seconds, std::function<void()> onComplete);

}  // namespace tween
