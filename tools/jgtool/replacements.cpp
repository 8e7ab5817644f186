/*
 * Turns the library's replacement records into warning text. Both entry points stay silent on a
 * count of zero and otherwise share one helper that makes noun and verb agree with the count. The
 * warning about an answer also spells out the first character lost, by code point and, where
 * possible, as itself.
 */
#include "replacements.h"

#include <cstdio>
#include <string>

#include "JwwGaibu.h"
#include "text_io.h"

namespace jgtool {
namespace {

// "1 character that ... was", "3 characters that ... were".
std::string Counted(int64_t count, const char* one, const char* many, const char* that) {
  const bool single = count == 1;
  return std::to_string(count) + " " + (single ? one : many) + " " + that + (single ? " was" : " were");
}

// "U+00E9 "é"", the character itself left out where it is no character (a
// lone surrogate).
std::string Named(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c >= 0xD800 && c <= 0xDFFF) return code;
  std::u16string unit;
  if (c >= 0x10000) {
    // Above U+FFFF one UTF-16 unit is too small, so the character becomes a surrogate pair:
    // U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and then 0xDE00.
    unit += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    unit += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    unit += static_cast<char16_t>(c);
  }
  return std::string(code) + " \"" + Utf8(unit) + "\"";
}

}  // namespace

void WarnOfUndecoded(const TJwwReplacements& r, const std::string& what) {
  if (r.count == 0) return;
  // The joined phrase is a temporary that lives until the whole call ends, so its c_str() stays
  // valid inside Counted.
  ReportWarning(Counted(r.count, "byte sequence", "byte sequences",
                        ("of " + what + " that no character of its encoding stands for").c_str()) +
                " read as U+FFFD; the first in line " + std::to_string(r.line));
}

void WarnOfReplaced(const TJGdata& jg) {
  const TJwwReplacements& r = jg.AnswerReplacements();
  if (r.count == 0) return;
  const char* that = jg.MojiCode ? "that UTF-8 cannot carry" : "that the ANSI code page cannot carry";
  const char* as = jg.MojiCode ? " written as U+FFFD" : " written as \"?\"";
  ReportWarning(Counted(r.count, "character", "characters", that) + as + "; the first, " + Named(r.first) +
                ", in answer line " + std::to_string(r.line));
}

}  // namespace jgtool
