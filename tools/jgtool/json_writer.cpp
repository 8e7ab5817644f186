#include "json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace jgtool {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kNumberRoom = 32;   // the longest double or integer, and ".0"
constexpr std::size_t kUnitRoom = 6;      // the most one UTF-16 unit takes: \u00XX
constexpr std::size_t kFirstCapacity = 1 << 16;

char* CodePoint(char* p, char32_t c) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

// One character of a string's content, escaped where JSON requires it.
char* Escaped(char* p, char32_t c) {
  const char* escape = nullptr;
  switch (c) {
    case U'"': escape = "\\\""; break;
    case U'\\': escape = "\\\\"; break;
    case U'\b': escape = "\\b"; break;
    case U'\f': escape = "\\f"; break;
    case U'\n': escape = "\\n"; break;
    case U'\r': escape = "\\r"; break;
    case U'\t': escape = "\\t"; break;
    default: break;
  }
  if (escape != nullptr) {
    *p++ = escape[0];
    *p++ = escape[1];
    return p;
  }
  if (c < 0x20) {
    for (const char x : {'\\', 'u', '0', '0'}) *p++ = x;
    *p++ = kHex[c >> 4];
    *p++ = kHex[c & 0xF];
    return p;
  }
  return CodePoint(p, c);
}

template <typename Int>
void AppendInteger(TextBuffer& out, Int value) {
  char* p = out.Room(kNumberRoom);
  out.Advance(std::to_chars(p, p + kNumberRoom, value).ptr);
}

}  // namespace

void TextBuffer::Grow(std::size_t n) {
  const std::size_t size = Size();
  const std::size_t capacity = std::max({kFirstCapacity, 2 * static_cast<std::size_t>(limit_ - data_.get()),
                                         size + n});
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (size != 0) std::memcpy(bigger.get(), data_.get(), size);
  data_ = std::move(bigger);
  end_ = data_.get() + size;
  limit_ = data_.get() + capacity;
}

void AppendJson(TextBuffer& out, double value) {
  if (!std::isfinite(value)) {
    out += std::string_view("null");
    return;
  }
  char* start = out.Room(kNumberRoom);
  char* end = std::to_chars(start, start + kNumberRoom, value).ptr;
  if (std::find_if(start, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  out.Advance(end);
}

void AppendJson(TextBuffer& out, int32_t value) { AppendInteger(out, value); }
void AppendJson(TextBuffer& out, int64_t value) { AppendInteger(out, value); }
void AppendJson(TextBuffer& out, bool value) { out += std::string_view(value ? "true" : "false"); }

void AppendJson(TextBuffer& out, std::u16string_view text) {
  char* p = out.Room(2 + kUnitRoom * text.size());
  *p++ = '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0x20 && c < 0x80 && c != U'"' && c != U'\\') {
      *p++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    p = Escaped(p, c);
  }
  *p++ = '"';
  out.Advance(p);
}

void AppendJson(TextBuffer& out, std::string_view utf8) {
  char* p = out.Room(2 + kUnitRoom * utf8.size());
  *p++ = '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      p = Escaped(p, byte);
    } else {
      *p++ = c;
    }
  }
  *p++ = '"';
  out.Advance(p);
}

}  // namespace jgtool
