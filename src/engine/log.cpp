/*
 * Prefixes each line with its level and sends it to the current output and to a bounded in-memory
 * list, which contains() searches. Every change of output goes through closeFile(), so a file
 * opened here is closed before out_ is replaced, while stderr is left open.
 */
#include "engine/log.h"

namespace engine {

Log& Log::get() {
  static Log log;
  return log;
}

Log::~Log() {
  closeFile();
}

// Leaves out_ as it was, so callers must set it before the next write.
void Log::closeFile() {
  if (ownsFile_ && out_) std::fclose(out_);
  ownsFile_ = false;
}

void Log::write(LogLevel level, std::string_view line) {
  std::string text;
  switch (level) {
    case LogLevel::Info:
      break;
    case LogLevel::Warning:
      text = "warning: ";
      break;
    case LogLevel::Error:
      text = "error: ";
      break;
  }
  text.append(line);
  if (out_) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
  }
  // The in-memory copy is for checks, not an archive: a long session keeps
  // only its recent lines.
  if (lines_.size() >= kMemoryLines)
    lines_.erase(lines_.begin(), lines_.begin() + kMemoryLines / 2);
  lines_.push_back(std::move(text));
}

void Log::toStderr() {
  closeFile();
  out_ = stderr;
}

bool Log::toFile(const std::string& path) {
  // Opened before the old output is closed, so a failure leaves logging where it was.
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  closeFile();
  out_ = f;
  ownsFile_ = true;
  return true;
}

void Log::toNowhere() {
  closeFile();
  out_ = nullptr;
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
