#include "engine/scene/error_log.h"

#include <algorithm>

namespace engine::scene {

void ErrorLog::add(SourcePos at, std::string message) {
  if (errors_.size() >= kMaxErrors) {
    if (!truncated_) truncatedAt_ = at;
    truncated_ = true;
    return;
  }
  // Template content is checked once per instance; say each thing once.
  if (!seen_.emplace(at.line, at.column, message).second) return;
  errors_.push_back({file_, at.line, at.column, std::move(message)});
}

void ErrorLog::appendTo(std::vector<SceneError>& out) const {
  std::vector<SceneError> sorted = errors_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const SceneError& a, const SceneError& b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
  });
  if (truncated_) {
    sorted.push_back({file_, truncatedAt_.line, truncatedAt_.column,
                      "too many errors; stopped reporting after " + std::to_string(kMaxErrors)});
  }
  out.insert(out.end(), sorted.begin(), sorted.end());
}

}  // namespace engine::scene
