/*
 * Takes an exclusive flock on a companion file and ties it to one descriptor, which moves from
 * object to object and is closed by its last owner.
 */
#include "engine/store/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<FileLock> FileLock::take(const std::filesystem::path& guarded, std::string& error) {
  const std::string path = guarded.string() + ".lock";
  // Without O_CLOEXEC a program started by exec would inherit the descriptor and could keep the
  // lock held after this object is gone.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open its lock file " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The message is built before close, which may overwrite errno.
    error = errno == EWOULDBLOCK ? "another copy of the game is already running on it"
                                 : "cannot lock it: " + std::string(std::strerror(errno));
    ::close(fd);
    return std::nullopt;
  }
  return FileLock(fd);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    // At -1 the source's destructor skips the descriptor now owned here.
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
}

}  // namespace engine
