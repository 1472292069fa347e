#pragma once

#include <string>
#include <vector>

namespace scenario {

// A parsed path: a root, then steps into fields, list elements and children.
struct Path {
  enum class Root { Class, Object, Tag, Vehicle, View, Time, Store, Scene, App, Ads, Log, Kept };
  struct Step {
    enum class Kind { Field, Element, ChildIndex, ChildName };
    Kind kind;
    std::string name;  // Field, ChildName
    long index = 0;    // Element, ChildIndex
  };

  Root root = Root::Class;
  std::string rootName;  // class, object, tag or kept value's name
  std::vector<Step> steps;
  std::string text;  // as written, for messages

  // The path as written up to and including step i (-1: the root alone).
  std::string prefix(int i) const;
};

// False with a reason when the text is not a path.
bool parsePath(const std::string& text, Path& out, std::string& error);

}  // namespace scenario
