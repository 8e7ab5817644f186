// Files on POSIX reached through their open folder, so that a path of any
// length can be named: the system refuses a whole path of PATH_MAX bytes or
// more, but not the parts of one. Shared by the platform's POSIX sources.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "Platform.h"

namespace platform::posix {

#if defined(O_PATH)
inline constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
inline constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  // Gives the descriptor up without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and tells whether the system accepted the close.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Keeps errno as it was when it was made, whatever runs in between.
class KeptErrno {
 public:
  KeptErrno() : value_(errno) {}
  ~KeptErrno() { errno = value_; }
  KeptErrno(const KeptErrno&) = delete;
  KeptErrno& operator=(const KeptErrno&) = delete;

 private:
  int value_;
};

// A file named by its open folder and its name in that folder.
struct Location {
  FileDescriptor folder;
  std::string name;
};

// Opens the folder part of path, relative to base when it is not absolute,
// one part at a time when the whole is too long for the system. The name
// "", "." or ".." is no file's (errno EISDIR).
bool Locate(int base, const std::string& path, Location& at);
// The same for a path as the system names it, its bytes unchanged; false
// for one the system cannot name (a zero byte inside would cut it short).
bool Locate(const std::filesystem::path& path, Location& at);
inline bool Locate(const std::u16string& path, Location& at) { return Locate(FsPath(path), at); }

}  // namespace platform::posix
