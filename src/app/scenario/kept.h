#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/scenario/node.h"

namespace scenario {

// The values a script keeps with `keep NAME PATH`, for `$NAME` later on. A
// kept object or component is held by handle, so it reads as none once gone.
class KeptValues {
 public:
  void keep(const std::string& name, const Node& node);
  std::optional<Node> find(const std::string& name) const;

 private:
  std::map<std::string, Node> values_;
};

}  // namespace scenario
