/*
 * Maps scratch names to files in one temporary folder, so that what WriteScratch stores under a
 * name is what ScratchPath's result opens.
 */
#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "Platform.h"

namespace fuzz {
namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    // Process 1234 gets pelno-fuzz-1234, so fuzzers running side by side don't overwrite each
    // other's inputs.
    std::filesystem::path f = std::filesystem::temp_directory_path() /
                              ("pelno-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

std::u16string ScratchPath(const char* name) { return platform::FromFsPath(Folder() / name); }

void WriteScratch(const char* name, const uint8_t* data, std::size_t size) {
  // Mode "wb" truncates, so a shorter input keeps no tail of the previous one.
  std::FILE* f = std::fopen((Folder() / name).c_str(), "wb");
  if (f == nullptr) std::abort();
  // An empty input, whose data may be null, skips the write and leaves an empty file.
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace fuzz
