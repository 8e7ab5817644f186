// The Esc key's state on POSIX, from the X server's key map when a display is
// reachable. The X protocol library is loaded at the first call, so the
// programs run on machines without it; its few entry points, and the parts of
// the server's replies read here, are declared as the protocol fixes them.
//
// A question to the server is a round trip: waiting for each answer would cost
// a process switch to the server and back per ask. So an ask takes the answer
// to the question sent at the ask before, if it has come, and sends the next
// question: it never waits, unless the last question is too old for its
// answer to tell the key's state of now (the first ask of the process, or the
// first after a pause); then it asks and waits for that answer.
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "Keyboard.h"

namespace platform {
namespace {

using Connection = void;

// A request's sequence number, as the library returns it for every request.
struct Cookie {
  unsigned int sequence;
};

// The connection setup as the server sends it: the range of key codes.
struct Setup {
  uint8_t before[34];
  uint8_t minKeycode;
  uint8_t maxKeycode;
};

// The reply to GetKeyboardMapping: keysymsPerKeycode key symbols of four bytes
// per key code follow these 32 bytes.
struct KeyboardMappingReply {
  uint8_t responseType;
  uint8_t keysymsPerKeycode;
  uint16_t sequence;
  uint32_t length;
  uint8_t unused[24];
};

// The reply to QueryKeymap: one bit per key code, set while the key is down.
struct QueryKeymapReply {
  uint8_t responseType;
  uint8_t unused;
  uint16_t sequence;
  uint32_t length;
  uint8_t keys[32];
};

using ConnectFunction = Connection* (*)(const char*, int*);
using HasErrorFunction = int (*)(Connection*);
using GetSetupFunction = const Setup* (*)(Connection*);
using GetKeyboardMappingFunction = Cookie (*)(Connection*, uint8_t, uint8_t);
using GetKeyboardMappingReplyFunction = KeyboardMappingReply* (*)(Connection*, Cookie, void**);
using QueryKeymapFunction = Cookie (*)(Connection*);
using QueryKeymapReplyFunction = QueryKeymapReply* (*)(Connection*, Cookie, void**);
using PollForReplyFunction = int (*)(Connection*, unsigned int, void**, void**);
using DiscardReplyFunction = void (*)(Connection*, unsigned int);
using FlushFunction = int (*)(Connection*);

constexpr uint32_t kEscapeKeysym = 0xFF1B;

// An answer to a question sent longer ago than this is out of date.
constexpr std::chrono::milliseconds kAnswerFreshFor{5};

template <typename Function>
Function Find(void* library, const char* name) {
  return reinterpret_cast<Function>(::dlsym(library, name));
}

// The display connection, the Esc key's code and the question in flight, set
// up once per process.
class EscProbe {
 public:
  EscProbe() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return;
    void* library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return;
    const auto connect = Find<ConnectFunction>(library, "xcb_connect");
    hasError_ = Find<HasErrorFunction>(library, "xcb_connection_has_error");
    const auto getSetup = Find<GetSetupFunction>(library, "xcb_get_setup");
    const auto getMapping = Find<GetKeyboardMappingFunction>(library, "xcb_get_keyboard_mapping");
    const auto getMappingReply = Find<GetKeyboardMappingReplyFunction>(library, "xcb_get_keyboard_mapping_reply");
    queryKeymap_ = Find<QueryKeymapFunction>(library, "xcb_query_keymap");
    queryKeymapReply_ = Find<QueryKeymapReplyFunction>(library, "xcb_query_keymap_reply");
    pollForReply_ = Find<PollForReplyFunction>(library, "xcb_poll_for_reply");
    discardReply_ = Find<DiscardReplyFunction>(library, "xcb_discard_reply");
    flush_ = Find<FlushFunction>(library, "xcb_flush");
    if (connect == nullptr || hasError_ == nullptr || getSetup == nullptr || getMapping == nullptr ||
        getMappingReply == nullptr || queryKeymap_ == nullptr || queryKeymapReply_ == nullptr ||
        pollForReply_ == nullptr || discardReply_ == nullptr || flush_ == nullptr) {
      return;
    }
    Connection* connection = connect(nullptr, nullptr);
    if (connection == nullptr) return;
    if (hasError_(connection) != 0) return;
    const Setup* setup = getSetup(connection);
    const int count = setup->maxKeycode - setup->minKeycode + 1;
    void* error = nullptr;
    KeyboardMappingReply* mapping =
        getMappingReply(connection, getMapping(connection, setup->minKeycode, static_cast<uint8_t>(count)), &error);
    std::free(error);
    if (mapping == nullptr) return;
    escapeKeycode_ = FindKeycode(*mapping, setup->minKeycode, count);
    std::free(mapping);
    if (escapeKeycode_ != 0) connection_ = connection;
  }

  bool Ask() {
    if (connection_ == nullptr || hasError_(connection_) != 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!pending_ || now - sentAt_ > kAnswerFreshFor) {
      if (pending_) discardReply_(connection_, question_.sequence);
      void* error = nullptr;
      Read(queryKeymapReply_(connection_, Send(now), &error), error);
    } else {
      void* reply = nullptr;
      void* error = nullptr;
      if (pollForReply_(connection_, question_.sequence, &reply, &error) == 0) return down_;  // not come yet
      Read(static_cast<QueryKeymapReply*>(reply), error);
    }
    Send(now);  // the question for the next ask
    pending_ = true;
    return down_;
  }

 private:
  // The lowest key code that gives the Esc key symbol, looking at each
  // code's first symbol, then at each code's second, and so on; 0 if none.
  static uint8_t FindKeycode(const KeyboardMappingReply& mapping, int minKeycode, int count) {
    const auto* symbols = reinterpret_cast<const uint32_t*>(&mapping + 1);
    const int perKeycode = mapping.keysymsPerKeycode;
    for (int column = 0; column < perKeycode; ++column) {
      for (int k = 0; k < count; ++k) {
        if (symbols[k * perKeycode + column] == kEscapeKeysym) return static_cast<uint8_t>(minKeycode + k);
      }
    }
    return 0;
  }

  Cookie Send(std::chrono::steady_clock::time_point now) {
    question_ = queryKeymap_(connection_);
    flush_(connection_);
    sentAt_ = now;
    return question_;
  }

  // The key's state from an answer; an error answers that it is up.
  void Read(QueryKeymapReply* reply, void* error) {
    down_ = reply != nullptr && ((reply->keys[escapeKeycode_ / 8] >> (escapeKeycode_ % 8)) & 1u) != 0;
    std::free(reply);
    std::free(error);
  }

  Connection* connection_ = nullptr;
  uint8_t escapeKeycode_ = 0;
  HasErrorFunction hasError_ = nullptr;
  QueryKeymapFunction queryKeymap_ = nullptr;
  QueryKeymapReplyFunction queryKeymapReply_ = nullptr;
  PollForReplyFunction pollForReply_ = nullptr;
  DiscardReplyFunction discardReply_ = nullptr;
  FlushFunction flush_ = nullptr;
  Cookie question_{0};
  std::chrono::steady_clock::time_point sentAt_;
  bool pending_ = false;
  bool down_ = false;
};

}  // namespace

bool AskEscKey() {
  static EscProbe probe;
  return probe.Ask();
}

}  // namespace platform
