// The Esc key's state on POSIX, from the X server's key map when a display is
// reachable. The X library is loaded at the first call, so the programs run on
// machines without it; its few entry points are declared here.
#include <dlfcn.h>

#include <cstdlib>

#include "Keyboard.h"

namespace platform {
namespace {

// The X library's types as its interface fixes them: an opaque display, key
// symbols as unsigned long, key codes as one byte, a key map of 256 bits.
using XDisplay = void;
using OpenDisplayFunction = XDisplay* (*)(const char*);
using KeysymToKeycodeFunction = unsigned char (*)(XDisplay*, unsigned long);
using QueryKeymapFunction = int (*)(XDisplay*, char[32]);

constexpr unsigned long kEscapeKeysym = 0xFF1B;

// The display connection and the Esc key's code, found once per process.
struct EscProbe {
  XDisplay* display = nullptr;
  QueryKeymapFunction queryKeymap = nullptr;
  unsigned char escapeKeycode = 0;

  EscProbe() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return;
    void* library = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return;
    auto openDisplay = reinterpret_cast<OpenDisplayFunction>(::dlsym(library, "XOpenDisplay"));
    auto keysymToKeycode =
        reinterpret_cast<KeysymToKeycodeFunction>(::dlsym(library, "XKeysymToKeycode"));
    auto query = reinterpret_cast<QueryKeymapFunction>(::dlsym(library, "XQueryKeymap"));
    if (openDisplay == nullptr || keysymToKeycode == nullptr || query == nullptr) return;
    display = openDisplay(nullptr);
    if (display == nullptr) return;
    escapeKeycode = keysymToKeycode(display, kEscapeKeysym);
    queryKeymap = query;
  }

  bool EscDown() const {
    if (display == nullptr || escapeKeycode == 0) return false;
    char keys[32] = {};
    queryKeymap(display, keys);
    return (static_cast<unsigned char>(keys[escapeKeycode / 8]) >> (escapeKeycode % 8)) & 1u;
  }
};

}  // namespace

bool AskEscKey() {
  static const EscProbe probe;
  return probe.EscDown();
}

}  // namespace platform
