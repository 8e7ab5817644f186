// Life cycle of the handles, reading and writing files, and the text edges.
#include "handle.h"

#include <mutex>
#include <new>
#include <system_error>
#include <unordered_set>

#include "MyFunc.h"
#include "Platform.h"

#ifndef JWWGAIBU_VERSION
#error "JWWGAIBU_VERSION must be defined by the build"
#endif

namespace jgc {
namespace {

// A static inside the function is built on first use, and only once even with several threads, so
// a handle can be made before this file's globals would have been set up.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// Hold RegistryMutex while using the set: handles on separate threads share it. It stores
// addresses and owns nothing.
std::unordered_set<const jg_data*>& Registry() {
  static std::unordered_set<const jg_data*> live;
  return live;
}

}  // namespace

// The insertion can run out of memory, hence the catch; false also means the address was already
// listed.
bool Register(jg_data* h) noexcept {
  try {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return Registry().insert(h).second;
  } catch (...) {
    return false;
  }
}

// Only the call that really removes the entry gets true, which lets jg_free delete once.
bool Unregister(jg_data* h) noexcept {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Registry().erase(h) == 1;
}

// Only the address is compared and h is not dereferenced, so a released pointer can be asked
// about. The lock ends on return, so the answer holds only while no other thread frees the handle.
bool IsLive(const jg_data* h) noexcept {
  if (h == nullptr) return false;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Registry().count(h) == 1;
}

std::u16string Text(const char* utf8) {
  if (utf8 == nullptr) return {};
  return platform::DecodeUtf8(utf8);
}

std::filesystem::path Path(const char* path) {
  if (path == nullptr) return {};
#ifdef _WIN32
  // A narrow string would be read in the system's code page on Windows, so the UTF-8 is decoded
  // first.
  return platform::FsPath(platform::DecodeUtf8(path));
#else
  return std::filesystem::path(path);
#endif
}

// Both outputs are written even when the count is 0.
long long Replacements(const TJwwReplacements& r, unsigned int* first, long long* line) {
  if (first != nullptr) *first = static_cast<unsigned int>(r.first);
  if (line != nullptr) *line = r.line;
  return r.count;
}

// Refilling a slot ends the life of the text it gave before; k must be 0 or 1.
const char* Out(const jg_data* h, int k, std::u16string_view text) {
  std::string& slot = h->text[k];
  slot = platform::EncodeUtf8(text);
  return slot.c_str();
}

const char* OutPath(const jg_data* h, int k, const std::filesystem::path& path) {
#ifdef _WIN32
  return Out(h, k, platform::FromFsPath(path));
#else
  // The bytes are copied without recoding, so a name that is not valid UTF-8 survives the way back
  // through Path.
  std::string& slot = h->text[k];
  slot = path.native();
  return slot.c_str();
#endif
}

}  // namespace jgc

using jgc::Get;
using jgc::Run;
using jgc::Text;

extern "C" {

jg_data* jg_new(void) {
  jg_data* h = nullptr;
  try {
    h = new jg_data;
  } catch (...) {
    return nullptr;
  }
  // An unregistered handle would be refused by every guard, jg_free included, so it is deleted
  // here.
  if (!jgc::Register(h)) {
    delete h;
    return nullptr;
  }
  return h;
}

// Unregistering comes first, so a second call finds no entry and does nothing.
void jg_free(jg_data* jg) {
  if (jg != nullptr && jgc::Unregister(jg)) delete jg;
}

const char* jg_version(void) { return JWWGAIBU_VERSION; }

void jg_DataInit(jg_data* jg) {
  Run(jg, [](TJGdata& d) { d.DataInit(); });
}

const char* jg_BesideExecutable(jg_data* jg, const char* name) {
  return Get(jg, "", [&](TJGdata&) {
    return jgc::OutPath(jg, 0, BesideExecutable(jgc::Path(name)));
  });
}

int jg_OpenTempFile(jg_data* jg, const char* path) {
  return jgc::FileOperation(jg, [&](TJGdata& d) { return d.OpenTempFile(jgc::Path(path)); });
}

int jg_OpenTempData(jg_data* jg, const void* bytes, size_t n) {
  return jgc::FileOperation(jg, [&](TJGdata& d) {
    // NULL with n = 0 passes as empty input; with n above 0 the view would point at nothing, so
    // EINVAL is set for FileOperation to keep.
    if (bytes == nullptr && n > 0) {
      errno = EINVAL;
      return false;
    }
    return d.OpenTempData(std::string_view(static_cast<const char*>(bytes), n));
  });
}

void jg_SetReadHook(jg_data* jg, jg_read_hook hook, void* context) {
  Run(jg, [&](TJGdata& d) { d.SetReadHook(hook, context); });
}

int jg_SaveAnswerFile(jg_data* jg, const char* path) {
  return jgc::FileOperation(jg, [&](TJGdata& d) { return d.SaveAnswerFile(jgc::Path(path)); });
}

int jg_SaveTempFile(jg_data* jg, const char* path) {
  return jgc::FileOperation(jg, [&](TJGdata& d) { return d.SaveTempFile(jgc::Path(path)); });
}

int jg_LastError(jg_data* jg, const char** text) {
  static const char kDeadHandle[] = "not a handle that jg_new gave, or one jg_free released";
  // Get does not fit, as a dead handle has no slot to hold a text; a static one serves.
  if (!jgc::IsLive(jg)) {
    if (text != nullptr) *text = kDeadHandle;
    return EINVAL;
  }
  if (text != nullptr) {
    try {
      // The case 0 is handled apart because the system has a message for 0 too. This overwrites
      // slot 0, which jg_BesideExecutable also uses.
      jg->text[0] = jg->lastError == 0 ? std::string() : std::generic_category().message(jg->lastError);
      *text = jg->text[0].c_str();
    } catch (...) {
      *text = "";
    }
  }
  return jg->lastError;
}

long long jg_AnswerReplacements(jg_data* jg, unsigned int* first, long long* line) {
  return Get(jg, 0LL, [&](TJGdata& d) { return jgc::Replacements(d.AnswerReplacements(), first, line); });
}

long long jg_ReadReplacements(jg_data* jg, unsigned int* first, long long* line) {
  return Get(jg, 0LL, [&](TJGdata& d) { return jgc::Replacements(d.ReadReplacements(), first, line); });
}

}  // extern "C"
