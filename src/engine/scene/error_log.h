#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/scene_error.h"

namespace engine::scene {

// Where a scene's text said something, 1-based as editors count, and in which
// of its files: 0 is the scene file itself, others the files it includes
// (numbered by the error log). A position read from a YAML node takes its
// file from the position it falls back on, so every position of a file's
// nodes names that file.
struct SourcePos {
  int line = 1;
  int column = 1;
  int file = 0;
  friend auto operator<=>(const SourcePos&, const SourcePos&) = default;
};

// Gathers the errors of one scene (its file and the files it includes): each
// once, in text order, and no more than a reader would wade through, so that
// junk input cannot flood the output.
class ErrorLog {
 public:
  static constexpr std::size_t kMaxErrors = 100;

  explicit ErrorLog(std::string file) { files_.push_back(std::move(file)); }

  // Numbers another file of the scene, named so in its errors.
  int addFile(std::string name);
  const std::string& fileName(int file) const;
  // "file:line:column", to name another place in a message.
  std::string where(SourcePos at) const;

  void add(SourcePos at, std::string message);
  bool failed() const { return !errors_.empty(); }

  // Appends the errors to out, sorted by file (the scene's first) and position.
  void appendTo(std::vector<SceneError>& out) const;

 private:
  struct Logged {
    SourcePos at;
    SceneError error;
  };
  std::vector<std::string> files_;
  std::vector<Logged> errors_;
  std::set<std::tuple<int, int, int, std::string>> seen_;
  bool truncated_ = false;
  SourcePos truncatedAt_;
};

}  // namespace engine::scene
