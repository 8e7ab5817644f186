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

// The most bytes the JSON of one value takes: a double or an integer, and a
// text of `units` UTF-16 units or bytes (\u00XX each at most, and the quotes).
inline constexpr std::size_t kNumberRoom = 40;
constexpr std::size_t TextRoom(std::size_t units) { return 2 + 6 * units; }

// Each writes the JSON of a value at p, where room was made for it, and
// returns the end of what it wrote.
// A double in the shortest form that reads back to the same double, with a
// decimal point or an exponent so that it stays a floating-point number
// (-0.0 stays -0.0); null for a value that is not finite.
char* WriteJson(char* p, double value);
char* WriteJson(char* p, int64_t value);
inline char* WriteJson(char* p, int32_t value) { return WriteJson(p, static_cast<int64_t>(value)); }
char* WriteJson(char* p, bool value);
// A UTF-16 text as a JSON string of UTF-8; a lone surrogate becomes U+FFFD.
char* WriteJson(char* p, std::u16string_view text);
// A UTF-8 text as a JSON string.
char* WriteJson(char* p, std::string_view utf8);

// The same at the end of out.
inline void AppendJson(TextBuffer& out, double value) { out.Advance(WriteJson(out.Room(kNumberRoom), value)); }
inline void AppendJson(TextBuffer& out, int32_t value) { out.Advance(WriteJson(out.Room(kNumberRoom), value)); }
inline void AppendJson(TextBuffer& out, int64_t value) { out.Advance(WriteJson(out.Room(kNumberRoom), value)); }
inline void AppendJson(TextBuffer& out, bool value) { out.Advance(WriteJson(out.Room(kNumberRoom), value)); }
inline void AppendJson(TextBuffer& out, std::u16string_view text) {
  out.Advance(WriteJson(out.Room(TextRoom(text.size())), text));
}
inline void AppendJson(TextBuffer& out, std::string_view utf8) {
  out.Advance(WriteJson(out.Room(TextRoom(utf8.size())), utf8));
}
inline void AppendJson(TextBuffer& out, const char* utf8) { AppendJson(out, std::string_view(utf8)); }

// The start of an object's member: "," before every member but the first,
// then the key and ":", its size and 4 bytes more. Keys are names of the
// program's own, with no character that JSON would escape; a literal key is
// copied in one piece of a size known when compiling.
inline char* WriteKey(char* p, bool& first, std::string_view key) {
  *p = ',';
  p += first ? 0 : 1;
  first = false;
  *p++ = '"';
  std::memcpy(p, key.data(), key.size());
  p += key.size();
  *p++ = '"';
  *p++ = ':';
  return p;
}

// The members of one JSON object, written compactly: the braces come with the
// object's life, the commas between members by themselves.
class JsonObject {
 public:
  explicit JsonObject(TextBuffer& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts a member and returns the text its value goes into.
  template <std::size_t N>
  TextBuffer& Key(const char (&key)[N]) {
    out_.Advance(WriteKey(out_.Room(N + 3), first_, std::string_view(key, N - 1)));
    return out_;
  }
  TextBuffer& Key(std::string_view key) {
    out_.Advance(WriteKey(out_.Room(key.size() + 4), first_, key));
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

// One line of JSON, such as one record, written into a TextBuffer quickly:
// the place it has come to is kept here (in a register, while the writing
// functions are inlined) rather than in the buffer, and the pieces of known
// size go without a check of room each. The line starts with room for
// kLineRoom bytes, more than the keys, numbers and punctuation of any one
// record take; a text, of no such bound, makes room for itself and for
// kLineRoom bytes again.
class JsonLine {
 public:
  static constexpr std::size_t kLineRoom = 4096;
  explicit JsonLine(TextBuffer& out) : out_(out), p_(out.Room(kLineRoom)) {}
  ~JsonLine() { out_.Advance(p_); }
  JsonLine(const JsonLine&) = delete;
  JsonLine& operator=(const JsonLine&) = delete;

  char*& At() { return p_; }
  void Text(std::u16string_view text) {
    out_.Advance(p_);
    p_ = WriteJson(out_.Room(TextRoom(text.size()) + kLineRoom), text);
  }
  void Literal(std::string_view text) {
    std::memcpy(p_, text.data(), text.size());
    p_ += text.size();
  }

 private:
  TextBuffer& out_;
  char* p_;
};

inline void AppendJson(JsonLine& line, double value) { line.At() = WriteJson(line.At(), value); }
inline void AppendJson(JsonLine& line, int32_t value) { line.At() = WriteJson(line.At(), value); }
inline void AppendJson(JsonLine& line, int64_t value) { line.At() = WriteJson(line.At(), value); }
inline void AppendJson(JsonLine& line, bool value) { line.At() = WriteJson(line.At(), value); }
inline void AppendJson(JsonLine& line, std::u16string_view text) { line.Text(text); }

// The members of one JSON object in a JsonLine, as JsonObject writes them.
class JsonFields {
 public:
  explicit JsonFields(JsonLine& line) : line_(line) { *line_.At()++ = '{'; }
  ~JsonFields() { *line_.At()++ = '}'; }
  JsonFields(const JsonFields&) = delete;
  JsonFields& operator=(const JsonFields&) = delete;

  template <std::size_t N>
  JsonLine& Key(const char (&key)[N]) {
    line_.At() = WriteKey(line_.At(), first_, std::string_view(key, N - 1));
    return line_;
  }
  template <std::size_t N, typename T>
  void Member(const char (&key)[N], const T& value) {
    AppendJson(Key(key), value);
  }

 private:
  JsonLine& line_;
  bool first_ = true;
};

// Opens an array's member separator: "," before every element but the first.
inline void ArraySeparator(TextBuffer& out, bool& first) {
  if (!first) out += ',';
  first = false;
}

}  // namespace jgtool
