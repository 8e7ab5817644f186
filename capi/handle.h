// The handle behind jg_data and the guards every C entry point goes through:
// a handle is used only while jg_new's registry knows it, and no exception
// leaves an entry point.
#pragma once

#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "jwwgaibu_c.h"

struct jg_data {
  TJGdata data;
  // Texts handed out as UTF-8; each stays valid until the next call on the handle.
  mutable std::string text[2];
};

namespace jgc {

// Registers a handle made by jg_new, forgets one released by jg_free.
bool Register(jg_data* h) noexcept;
bool Unregister(jg_data* h) noexcept;
// The handle is one that jg_new gave and jg_free has not released.
bool IsLive(const jg_data* h) noexcept;

// A UTF-8 argument as the library's UTF-16 text; NULL is the empty text.
std::u16string Text(const char* utf8);
// A library text as UTF-8 in the handle's text slot k, valid until the next call.
const char* Out(const jg_data* h, int k, std::u16string_view text);

// Runs f on a live handle's object; nothing for any other handle or when f throws.
template <typename F>
void Run(jg_data* h, F&& f) noexcept {
  if (!IsLive(h)) return;
  try {
    f(h->data);
  } catch (...) {
  }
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
