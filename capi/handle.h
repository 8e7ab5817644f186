// The handle behind jg_data and the guards every C entry point goes through:
// a handle is used only while jg_new's registry knows it, and no exception
// leaves an entry point.
#pragma once

#include <cerrno>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "jwwgaibu_c.h"

struct jg_data {
  TJGdata data;
  // Texts handed out as UTF-8; each stays valid until the next call on the handle.
  mutable std::string text[2];
  // errno of the last file operation that failed, 0 after one that succeeded.
  int lastError = 0;
};

namespace jgc {

// Registers a handle made by jg_new, forgets one released by jg_free.
bool Register(jg_data* h) noexcept;
bool Unregister(jg_data* h) noexcept;
// The handle is one that jg_new gave and jg_free has not released.
bool IsLive(const jg_data* h) noexcept;

// A UTF-8 argument as the library's UTF-16 text; NULL is the empty text.
std::u16string Text(const char* utf8);
// A path argument as the system names the file: its bytes on POSIX, UTF-8 on
// Windows; NULL is the empty path.
std::filesystem::path Path(const char* path);
// A library text as UTF-8 in the handle's text slot k, valid until the next call.
const char* Out(const jg_data* h, int k, std::u16string_view text);
// A path as Path takes one back (its bytes on POSIX, UTF-8 on Windows) in the
// handle's text slot k, valid until the next call.
const char* OutPath(const jg_data* h, int k, const std::filesystem::path& path);
// The count of r, its first one and that one's line stored where not NULL.
long long Replacements(const TJwwReplacements& r, unsigned int* first, long long* line);

// Runs f on a live handle's object; nothing for any other handle or when f throws.
template <typename F>
void Run(jg_data* h, F&& f) noexcept {
  if (!IsLive(h)) return;
  try {
    f(h->data);
  } catch (...) {
  }
}

}  // namespace jgc

// What the C interface's commands do to the object beyond its operations.
struct TJGdataCommands {
  // A command for the answer that ran out of memory (its text argument could
  // not be converted, or the command itself failed) is dropped as SendMem
  // drops a line it cannot queue: the answer, lacking it, counts as lost.
  static void LoseAnswer(TJGdata& d) noexcept { d.t_MemLost = true; }
};

namespace jgc {

// Run for the commands that add to the answer: running out of memory also
// marks the answer lost, so that it cannot be written incomplete.
template <typename F>
void Send(jg_data* h, F&& f) noexcept {
  if (!IsLive(h)) return;
  try {
    f(h->data);
  } catch (const std::bad_alloc&) {
    TJGdataCommands::LoseAnswer(h->data);
  } catch (...) {
  }
}

// A file operation on a live handle: f's success as 1 or 0, its errno kept
// for jg_LastError (ENOMEM when f runs out of memory, EIO when it fails
// without saying why); 0 for any other handle.
template <typename F>
int FileOperation(jg_data* h, F&& f) noexcept {
  if (!IsLive(h)) return 0;
  int error = 0;
  try {
    errno = 0;
    if (!f(h->data)) error = errno != 0 ? errno : EIO;
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  } catch (...) {
    error = EIO;
  }
  h->lastError = error;
  return error == 0 ? 1 : 0;
}

// f's answer for a live handle; fallback for any other handle or when f throws.
template <typename H, typename R, typename F>
R Get(H* h, R fallback, F&& f) noexcept {
  if (!IsLive(h)) return fallback;
  try {
    return f(h->data);
  } catch (...) {
    return fallback;
  }
}

}  // namespace jgc
