// JSON text written straight into a buffer, without a document tree: values in
// the forms the JSON readers of other tools take back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace jgtool {

// A growing text that takes many small pieces cheaply.
class TextBuffer {
 public:
  TextBuffer& operator+=(std::string_view s) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    end_ += s.size();
    return *this;
  }
  TextBuffer& operator+=(char c) {
    *Room(1) = c;
    ++end_;
    return *this;
  }
  // Where at least n more bytes may be written; Advance says how far they went.
  char* Room(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - end_) < n) Grow(n);
    return end_;
  }
  void Advance(char* to) { end_ = to; }

  std::string_view View() const { return {data_.get(), static_cast<std::size_t>(end_ - data_.get())}; }
  std::size_t Size() const { return static_cast<std::size_t>(end_ - data_.get()); }
  void Clear() { end_ = data_.get(); }

 private:
  void Grow(std::size_t n);
  std::unique_ptr<char[]> data_;
  char* end_ = nullptr;
  char* limit_ = nullptr;
};

// A double in the shortest form that reads back to the same double, with a
// decimal point or an exponent so that it stays a floating-point number
// (-0.0 stays -0.0); null for a value that is not finite.
void AppendJson(TextBuffer& out, double value);
void AppendJson(TextBuffer& out, int32_t value);
void AppendJson(TextBuffer& out, int64_t value);
void AppendJson(TextBuffer& out, bool value);
// A UTF-16 text as a JSON string of UTF-8; a lone surrogate becomes U+FFFD.
void AppendJson(TextBuffer& out, std::u16string_view text);
// A UTF-8 text as a JSON string.
void AppendJson(TextBuffer& out, std::string_view utf8);
inline void AppendJson(TextBuffer& out, const char* utf8) { AppendJson(out, std::string_view(utf8)); }

// The members of one JSON object, written compactly: the braces come with the
// object's life, the commas between members by themselves.
class JsonObject {
 public:
  explicit JsonObject(TextBuffer& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts a member and returns the text its value goes into. Keys are names
  // of the program's own, with no character that JSON would escape; a literal
  // key is copied in one piece of a size known when compiling.
  template <std::size_t N>
  TextBuffer& Key(const char (&key)[N]) {
    char* p = out_.Room(N + 3);
    *p = ',';
    p += first_ ? 0 : 1;
    first_ = false;
    *p++ = '"';
    std::memcpy(p, key, N - 1);
    p += N - 1;
    *p++ = '"';
    *p++ = ':';
    out_.Advance(p);
    return out_;
  }
  TextBuffer& Key(std::string_view key) {
    out_ += first_ ? std::string_view("\"") : std::string_view(",\"");
    first_ = false;
    out_ += key;
    out_ += std::string_view("\":");
    return out_;
  }
  template <std::size_t N, typename T>
  void Member(const char (&key)[N], const T& value) {
    AppendJson(Key(key), value);
  }
  template <typename T>
  void Member(std::string_view key, const T& value) {
    AppendJson(Key(key), value);
  }

 private:
  TextBuffer& out_;
  bool first_ = true;
};

// Opens an array's member separator: "," before every element but the first.
inline void ArraySeparator(TextBuffer& out, bool& first) {
  if (!first) out += ',';
  first = false;
}

}  // namespace jgtool
