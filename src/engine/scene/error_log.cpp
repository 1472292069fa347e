/*
 * Numbers the files of a scene, collects errors without repeats up to a limit, and hands them out
 * sorted. File names are looked up when an error is added, so a file must be numbered before its
 * errors arrive.
 */
#include "engine/scene/error_log.h"

#include <algorithm>

namespace engine::scene {

int ErrorLog::addFile(std::string name) {
  files_.push_back(std::move(name));
  return static_cast<int>(files_.size()) - 1;
}

const std::string& ErrorLog::fileName(int file) const {
  bool known = file >= 0 && static_cast<std::size_t>(file) < files_.size();
  // An unknown number falls back to entry 0, which the constructor put there, so the index is
  // valid.
  return files_[known ? static_cast<std::size_t>(file) : 0];
}

std::string ErrorLog::where(SourcePos at) const {
  return fileName(at.file) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

void ErrorLog::add(SourcePos at, std::string message) {
  if (errors_.size() >= kMaxErrors) {
    // Keeps the position of the first error turned away, where the closing message will point.
    if (!truncated_) truncatedAt_ = at;
    truncated_ = true;
    return;
  }
  // Template content is checked once per instance; say each thing once.
  if (!seen_.emplace(at.file, at.line, at.column, message).second) return;
  errors_.push_back({at, {fileName(at.file), at.line, at.column, std::move(message)}});
}

void ErrorLog::appendTo(std::vector<SceneError>& out) const {
  std::vector<Logged> sorted = errors_;
  // Stable, so errors at one position keep the order in which they were logged.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Logged& a, const Logged& b) {
    return std::tie(a.at.file, a.at.line, a.at.column) <
           std::tie(b.at.file, b.at.line, b.at.column);
  });
  for (const Logged& l : sorted) out.push_back(l.error);
  if (truncated_) {
    out.push_back({fileName(truncatedAt_.file), truncatedAt_.line, truncatedAt_.column,
                   "too many errors; stopped reporting after " + std::to_string(kMaxErrors)});
  }
}

}  // namespace engine::scene
