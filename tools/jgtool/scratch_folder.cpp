/*
 * Makes and deletes the working folder of one run, and tells from a name alone whether a folder
 * may be a leftover. Create clears leftovers, makes the folder and holds it, in that order; those
 * three steps are implemented per platform. Deletion goes through RemoveTree, which calls itself
 * for each entry of a folder. An empty path_ means that there is nothing to remove.
 */
#include "scratch_folder.h"

#include <system_error>

#include "input_output.h"

namespace jgtool {

namespace fs = std::filesystem;

bool ScratchFolder::Create(std::string& reason) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    reason = ErrorReason(ec);
    return false;
  }
  RemoveLeftovers(base);
  // When Hold fails, path_ is already set, so the destructor still removes the new folder.
  return MakeFolder(base, reason) && Hold(reason);
}

ScratchFolder::~ScratchFolder() {
  std::string ignored;
  Remove(ignored);
}

bool ScratchFolder::Remove(std::string& reason) {
  if (path_.empty()) return true;
  LetGo();
  if (!RemoveTree(path_, reason)) return false;
  path_.clear();
  return true;
}

namespace {

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

bool IsCurrentScratchName(std::string_view name, std::uint64_t* pid) {
  if (!name.starts_with(kScratchPrefix)) return false;
  name.remove_prefix(kScratchPrefix.size());
  const std::size_t dash = name.find('-');
  // With "4242-a1b2c3" left after the prefix, dash is 4 and the size must be 4 + 7 = 11. At most
  // ten digits pass, so stoull below cannot overflow.
  if (dash == std::string_view::npos || dash > 10 || !AllDigits(name.substr(0, dash)) || name.size() != dash + 7) {
    return false;
  }
  if (pid != nullptr) *pid = std::stoull(std::string(name.substr(0, dash)));
  return true;
}

bool IsOldScratchName(std::string_view name) {
  return name.starts_with(kScratchPrefix) && AllDigits(name.substr(kScratchPrefix.size()));
}

bool RemoveTree(const fs::path& path, std::string& reason) {
  std::error_code ec;
  // A link is looked at itself, so a link to a folder is deleted and its target never entered.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec) {
    if (status.type() == fs::file_type::not_found) return true;
    reason = ErrorReason(ec);
    return false;
  }
  if (status.type() == fs::file_type::directory) {
    // A folder the tool made read-only (or unreadable) is opened up first.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      if (!RemoveTree(it->path(), reason)) return false;
    }
    if (ec) {
      reason = ErrorReason(ec);
      return false;
    }
  } else {
    // A read-only file cannot be deleted on Windows.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
  }
  // remove returns false without an error when the path is already gone, which counts as success.
  if (fs::remove(path, ec) || !ec) return true;
  reason = ErrorReason(ec);
  return false;
}

}  // namespace jgtool
