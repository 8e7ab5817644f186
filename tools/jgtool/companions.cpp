/*
 * Lists the regular files beside a tool, leaves out the tool, its settings and the exchange file,
 * then sorts the rest by path and splits them by a running byte total into those taken and those
 * only named.
 */
#include "companions.h"

#include <algorithm>
#include <system_error>

#include "Platform.h"
#include "text_io.h"

namespace jgtool {
namespace {

namespace fs = std::filesystem;

// Names as the folder's system compares them: without regard to case on
// Windows.
bool SameName(const fs::path& a, const fs::path& b) {
#ifdef _WIN32
  std::u16string x = platform::FromFsPath(a), y = platform::FromFsPath(b);
  // Folds A to Z only; any other letter must match exactly.
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  std::transform(x.begin(), x.end(), x.begin(), lower);
  std::transform(y.begin(), y.end(), y.begin(), lower);
  return x == y;
#else
  return a == b;
#endif
}

}  // namespace

Companions FindCompanions(const fs::path& tool, const fs::path& settingsName) {
  Companions companions;
  std::error_code ec;
  const fs::path folder = tool.has_parent_path() ? tool.parent_path() : fs::path(".");
  std::vector<fs::path> files;
  // A folder that cannot be opened gives an empty result; an error midway ends the listing but
  // keeps the files found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    // Kept apart from ec, so that one unreadable entry is skipped without ending the loop.
    std::error_code kind;
    if (!it->is_regular_file(kind) || SameName(name, tool.filename()) || SameName(name, settingsName) ||
        SameName(name, kDefaultExchangeFile)) {
      continue;
    }
    files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the choice under the limit repeatable.
  std::sort(files.begin(), files.end());
  std::uintmax_t bytes = 0;
  for (const fs::path& file : files) {
    std::error_code size;
    const std::uintmax_t n = fs::file_size(file, size);
    // A file that does not fit is passed over, and later smaller ones may still go in: of 40, 30
    // and 20 MiB, the first and third are taken (60 of 64). A file whose size cannot be read is
    // left out too.
    if (!size && bytes + n <= kCompanionBytes) {
      bytes += n;
      companions.taken.push_back(file);
    } else {
      companions.leftOut.push_back(Utf8(platform::FromFsPath(file.filename())));
    }
  }
  return companions;
}

}  // namespace jgtool
