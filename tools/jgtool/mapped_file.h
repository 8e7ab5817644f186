// A regular file's bytes mapped into memory for reading, on POSIX systems:
// the reader takes them where the system's cache holds them, with no copy and
// no memory of the process's own to clear first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jgtool {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // Maps the whole of file when it is a regular file that is not empty; false
  // otherwise (the file is then read the usual way, which reports why it
  // cannot be). One file is mapped at a time in a process.
  bool Open(const std::string& file);

  std::string_view Bytes() const { return {begin_, size_}; }

  // True when part of the mapping could not be read (the file was shortened
  // meanwhile, or its storage failed): those bytes, which the system can no
  // longer give, read as zeros instead of ending the process with a bus error.
  bool Cut() const;

 private:
  char* begin_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace jgtool
