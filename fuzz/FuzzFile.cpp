#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "Platform.h"

namespace fuzz {
namespace {

std::filesystem::path MakeFolder() {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("pelno-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

const std::filesystem::path& ScratchFsPath() {
  static const std::filesystem::path path = MakeFolder() / "JWC_TEMP.TXT";
  return path;
}

}  // namespace

const std::u16string& ScratchPath() {
  static const std::u16string path = platform::FromFsPath(ScratchFsPath());
  return path;
}

void WriteScratch(const uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(ScratchFsPath().c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace fuzz
