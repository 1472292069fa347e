#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: plain lines to stderr or a file, and an in-memory copy that
// tests and scenario checks read.
class Log {
 public:
  static Log& get();

  void info(std::string_view line) { write(LogLevel::Info, line); }
  void warning(std::string_view line) { write(LogLevel::Warning, line); }
  void error(std::string_view line) { write(LogLevel::Error, line); }
  void write(LogLevel level, std::string_view line);

  // Where lines go besides memory: stderr by default, a file, or nowhere.
  void toStderr();
  bool toFile(const std::string& path);
  void toNowhere();

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  static constexpr std::size_t kMemoryLines = 20000;
  Log() = default;
  ~Log();
  void closeFile();

  std::vector<std::string> lines_;
  std::FILE* out_ = stderr;
  bool ownsFile_ = false;
};

}  // namespace engine
