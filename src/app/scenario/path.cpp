/*
 * Turns the text of a path into a root and a list of steps, and turns parsed steps back into text.
 * parsePath settles the root from the first characters, then reads steps until the text runs out,
 * with one index moving forward through both parts. For example, "#Bus/2.items[3]" gives the
 * object root "Bus", child 2, field "items" and element 3, and prefix(1) on it gives
 * "#Bus/2.items".
 */
#include "app/scenario/path.h"

#include <cctype>

namespace scenario {

namespace {

// The characters '.', '/' and '[' are left out because they begin the next step, and a space is
// left out too. The cast is needed because isalnum is undefined for negative char values.
bool nameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' ||
         c == '(' || c == ')' || c == '\'';
}

std::string stepText(const Path::Step& s) {
  std::string out;
  switch (s.kind) {
    case Path::Step::Kind::Field:
      out.append(".").append(s.name);
      break;
    case Path::Step::Kind::Element:
      out.append("[").append(std::to_string(s.index)).append("]");
      break;
    case Path::Step::Kind::ChildIndex:
      out.append("/").append(std::to_string(s.index));
      break;
    case Path::Step::Kind::ChildName:
      out.append("/").append(s.name);
      break;
  }
  return out;
}

}  // namespace

std::string Path::prefix(int i) const {
  std::string out;
  switch (root) {
    case Root::Object:
      out = "#" + rootName;
      break;
    case Root::Tag:
      out = "tag:" + rootName;
      break;
    case Root::Kept:
      out = "$" + rootName;
      break;
    // The remaining roots have no marker in front: rootName already holds the word itself, such as
    // "time" or a class name.
    default:
      out = rootName;
      break;
  }
  // With i at -1 the loop does not run and only the root is returned; an i past the last step
  // gives the whole path.
  for (int k = 0; k <= i && k < static_cast<int>(steps.size()); ++k) out += stepText(steps[k]);
  return out;
}

bool parsePath(const std::string& text, Path& out, std::string& error) {
  // Clears what an earlier parse left, so steps never pile up in a reused Path. After a failure,
  // out holds whatever was read up to that point.
  out = Path{};
  out.text = text;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Moves i past the name and returns an empty string when no name character is there, which each
  // caller reports in its own words.
  auto readName = [&](bool allowDot) {
    std::string name;
    while (i < n && (nameChar(text[i]) || (allowDot && text[i] == '.'))) name += text[i++];
    return name;
  };
  if (text.rfind("#", 0) == 0) {
    out.root = Path::Root::Object;
    i = 1;
    out.rootName = readName(false);
    if (out.rootName.empty()) {
      error = "'#' must be followed by an object name";
      return false;
    }
  } else if (text.rfind("tag:", 0) == 0) {
    out.root = Path::Root::Tag;
    i = 4;
    out.rootName = readName(false);
    if (out.rootName.empty()) {
      error = "'tag:' must be followed by a tag";
      return false;
    }
  } else if (text.rfind("$", 0) == 0) {
    out.root = Path::Root::Kept;
    i = 1;
    while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
      out.rootName += text[i++];
    if (out.rootName.empty()) {
      error = "'$' must be followed by the name of a kept value";
      return false;
    }
  } else {
    while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
      out.rootName += text[i++];
    // Empty text ends up here as well. Digits are accepted inside a bare root but not at its
    // start.
    if (out.rootName.empty() || std::isdigit(static_cast<unsigned char>(out.rootName[0]))) {
      error =
          "a path starts with a class name, #Name, tag:Tag, $NAME or one of vehicle, view, "
          "time, store, scene, app, ads, log";
      return false;
    }
    static const std::pair<const char*, Path::Root> roots[] = {
        {"vehicle", Path::Root::Vehicle}, {"view", Path::Root::View},   {"time", Path::Root::Time},
        {"store", Path::Root::Store},     {"scene", Path::Root::Scene}, {"app", Path::Root::App},
        {"ads", Path::Root::Ads},         {"log", Path::Root::Log}};
    // A word that matches none of the roots is taken as a class name. The comparison is exact, so
    // "Time" is a class while "time" is the special root.
    out.root = Path::Root::Class;
    for (const auto& [word, root] : roots)
      if (out.rootName == word) out.root = root;
  }
  while (i < n) {
    char c = text[i++];
    Path::Step step{};
    if (c == '.') {
      step.kind = Path::Step::Kind::Field;
      step.name = readName(false);
      if (step.name.empty()) {
        // i is the zero-based offset just after the dot, so i + 1 is the one-based column where
        // the name should start: for "time." that is column 6.
        error = "'.' must be followed by a name at column " + std::to_string(i + 1);
        return false;
      }
    } else if (c == '[') {
      std::string digits;
      while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
      // Nine digits at most keep the number below the limit of a 32-bit long, so stol cannot
      // overflow. The end-of-text test comes before text[i] is read.
      if (digits.empty() || i >= n || text[i] != ']' || digits.size() > 9) {
        error = "'[' must hold an element number and ']'";
        return false;
      }
      ++i;
      step.kind = Path::Step::Kind::Element;
      step.index = std::stol(digits);
    } else if (c == '/') {
      std::string name = readName(false);
      if (name.empty()) {
        error = "'/' must be followed by a child number or name";
        return false;
      }
      bool digitsOnly = name.find_first_not_of("0123456789") == std::string::npos;
      // "/2" is the child at number 2 and "/2b" a child by name. A run of ten or more digits is
      // also taken as a name, which keeps it away from stol.
      if (digitsOnly && name.size() <= 9) {
        step.kind = Path::Step::Kind::ChildIndex;
        step.index = std::stol(name);
      } else {
        step.kind = Path::Step::Kind::ChildName;
        step.name = name;
      }
    } else {
      error = std::string("unexpected '") + c + "' in a path";
      return false;
    }
    out.steps.push_back(std::move(step));
  }
  // Both "store" alone and "store.a.b" are refused here. Names stop at a dot, so a key cannot
  // contain one.
  if (out.root == Path::Root::Store && out.steps.size() != 1) {
    error = "store paths are store.KEY";
    return false;
  }
  return true;
}

}  // namespace scenario
