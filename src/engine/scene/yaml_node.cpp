/*
 * Finds where YAML nodes stand in a file and words their contents for messages. describe relies on
 * quoted, which shares the escaping and shortening in escaped with printable.
 */
#include "engine/scene/yaml_node.h"

#include <cstdio>

namespace engine::scene {

namespace {

// Cut short at a character boundary, with control bytes escaped.
std::string escaped(std::string_view text, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With max 40, a two-byte character starting at byte 39 is kept whole and the cut falls at
    // byte 41; stray continuation bytes are cut at byte 44 at the latest.
    auto u = static_cast<unsigned char>(text[i]);
    // Not inside a UTF-8 sequence, unless the bytes are junk that never ends one.
    if (i >= max + 4 || (i >= max && (u & 0xC0) != 0x80)) {
      out += "...";
      break;
    }
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

SourcePos positionOf(const YAML::Node& node, SourcePos fallback) {
  if (!node.IsDefined()) return fallback;
  YAML::Mark m = node.Mark();
  if (m.is_null() || m.line < 0 || m.column < 0) return fallback;
  // YAML marks count lines and columns from zero, SourcePos from one.
  return {m.line + 1, m.column + 1, fallback.file};
}

SourcePos valuePosition(SourcePos k, const YAML::Node& value) {
  SourcePos v = positionOf(value, k);
  // A null written out on the key's own line, as in `key: ~`, keeps its own position.
  if (value.IsNull() && v.line != k.line) return k;
  return v;
}

std::string describe(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence:
      return "a list";
    case YAML::NodeType::Map:
      return "a map";
    case YAML::NodeType::Scalar:
      return quoted(node.Scalar());
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined:
      break;
  }
  return "nothing";
}

std::string quoted(std::string_view text) {
  std::string out = "'";
  out.append(escaped(text, 40)).append("'");
  return out;
}

std::string printable(std::string_view text) {
  return escaped(text, 200);
}

bool isUntypedOrNonString(const YAML::Node& node) {
  if (!node.IsScalar()) return false;
  const std::string& tag = node.Tag();
  constexpr std::string_view kCore = "tag:yaml.org,2002:";
  // yaml-cpp tags plain scalars "?" and quoted ones "!", so quoted text fails both tests.
  return tag == "?" || (tag.starts_with(kCore) && tag != "tag:yaml.org,2002:str");
}

}  // namespace engine::scene
