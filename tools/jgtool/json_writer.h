// JSON text written straight into a string, without a document tree: values in
// the forms the JSON readers of other tools take back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jgtool {

// A double in the shortest form that reads back to the same double, with a
// decimal point or an exponent so that it stays a floating-point number
// (-0.0 stays -0.0); null for a value that is not finite.
void AppendJson(std::string& out, double value);
void AppendJson(std::string& out, int32_t value);
void AppendJson(std::string& out, int64_t value);
void AppendJson(std::string& out, bool value);
// A UTF-16 text as a JSON string of UTF-8; a lone surrogate becomes U+FFFD.
void AppendJson(std::string& out, std::u16string_view text);
// A UTF-8 text as a JSON string.
void AppendJson(std::string& out, std::string_view utf8);
inline void AppendJson(std::string& out, const char* utf8) { AppendJson(out, std::string_view(utf8)); }

// The members of one JSON object, written compactly: the braces come with the
// object's life, the commas between members by themselves.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts a member and returns the text its value goes into.
  std::string& Key(std::string_view key);
  template <typename T>
  void Member(std::string_view key, const T& value) {
    AppendJson(Key(key), value);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

// Opens an array's member separator: "," before every element but the first.
inline void ArraySeparator(std::string& out, bool& first) {
  if (!first) out += ',';
  first = false;
}

}  // namespace jgtool
