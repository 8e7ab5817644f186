// Scratch folders on Windows: in the user's own temporary folder, named after
// jgtool's process id; a folder whose process has ended is a killed run's.
#include <windows.h>

#include <random>
#include <system_error>

#include "input_output.h"
#include "scratch_folder.h"

namespace jgtool {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
constexpr std::string_view kNameChars = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string LastReason() { return ErrorReason(std::error_code(static_cast<int>(GetLastError()), std::system_category())); }

// An id beyond 32 bits, such as 9999999999, cannot be a running process. When OpenProcess fails,
// only ERROR_INVALID_PARAMETER means that there is no such process; another error, such as denied
// access, counts as still running, so the folder is kept. An opened process has ended once its
// handle is signalled, which the wait of 0 ms tests without blocking.
bool ProcessEnded(std::uint64_t pid) {
  if (pid > 0xFFFFFFFFull) return true;
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

}  // namespace

bool ScratchFolder::MakeFolder(const fs::path& base, std::string& reason) {
  std::random_device random;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = std::string(kScratchPrefix) + std::to_string(GetCurrentProcessId()) + "-";
    for (int k = 0; k < 6; ++k) name += kNameChars[random() % kNameChars.size()];
    const fs::path candidate = base / name;
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return true;
    }
    // Only a name that is taken leads to another random one, up to kNameAttempts times in all;
    // another error ends the loop.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  reason = LastReason();
  return false;
}

// Nothing is locked here, since RemoveLeftovers asks whether the process in the folder's name
// still runs.
bool ScratchFolder::Hold(std::string&) { return true; }

void ScratchFolder::LetGo() {}

void ScratchFolder::RemoveLeftovers(const fs::path& base) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::uint64_t pid = 0;
    const bool current = IsCurrentScratchName(name, &pid);
    if (!current && !IsOldScratchName(name)) continue;
    std::error_code statusError;
    if (!fs::is_directory(fs::symlink_status(it->path(), statusError))) continue;
    // A current name is judged by its process, an old one by its last write. If a new process has
    // been given the same id, the folder stays for a later run.
    if (current ? !ProcessEnded(pid)
                : now - fs::last_write_time(it->path(), statusError) < std::chrono::seconds(kOldScratchAge)) {
      continue;
    }
    std::string ignored;
    RemoveTree(it->path(), ignored);
  }
}

bool ScratchFolder::Take(const fs::path& from, const fs::path& name, bool, std::string& reason) const {
  // TRUE makes the copy fail when the name already exists, as O_EXCL does on POSIX.
  if (CopyFileW(from.c_str(), (path_ / name).c_str(), TRUE)) return true;
  reason = LastReason();
  return false;
}

bool ScratchFolder::Write(const fs::path& name, std::string_view bytes, std::string& reason) const {
  HANDLE file = CreateFileW((path_ / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  bool written = file != INVALID_HANDLE_VALUE;
  for (std::size_t done = 0; written && done < bytes.size();) {
    // WriteFile takes its count as a 32-bit DWORD, so a piece is at most 1 GiB: 2.5 GiB need at
    // least three calls.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD put = 0;
    written = WriteFile(file, bytes.data() + done, piece, &put, nullptr) && put > 0;
    done += put;
  }
  // The reason is read before CloseHandle, which may change the last error.
  if (!written) reason = LastReason();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return written;
}

}  // namespace jgtool
