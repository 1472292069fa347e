#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Sole use of a file by this process, held for the lock's life: a second copy
// of the game on the same progress file must not save over what the first
// saves. An advisory lock on a file of its own beside the one it guards, so
// that moving the guarded file aside never moves the lock with it.
class FileLock {
 public:
  // Nullopt, with the reason in error, when another process holds it.
  static std::optional<FileLock> take(const std::filesystem::path& guarded, std::string& error);
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
