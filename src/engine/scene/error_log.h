#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/scene_error.h"

namespace engine::scene {

// Where a scene file's text said something, 1-based as editors count.
struct SourcePos {
  int line = 1;
  int column = 1;
  friend auto operator<=>(const SourcePos&, const SourcePos&) = default;
};

// Gathers the errors of one file: each once, in text order, and no more than a
// reader would wade through, so that junk input cannot flood the output.
class ErrorLog {
 public:
  static constexpr std::size_t kMaxErrors = 100;

  explicit ErrorLog(std::string file) : file_(std::move(file)) {}

  void add(SourcePos at, std::string message);
  bool failed() const { return !errors_.empty(); }

  // Appends the errors to out, sorted by position.
  void appendTo(std::vector<SceneError>& out) const;

 private:
  std::string file_;
  std::vector<SceneError> errors_;
  std::set<std::tuple<int, int, std::string>> seen_;
  bool truncated_ = false;
  SourcePos truncatedAt_;
};

}  // namespace engine::scene
