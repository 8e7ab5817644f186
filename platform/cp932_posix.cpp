// The ANSI code page on POSIX: code page 932 as Windows has it, by the tables
// compiled in (cp932_table.h), one step per character, whatever the input
// holds; the system's conversions are not needed.
#include <cstdint>
#include <memory>

#include "AsciiRun.h"
#include "Platform.h"
#include "cp932_table.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The unit of the character at [in, in + size) (size >= 1, in[0] >= 0x80) and
// its length in bytes; U+FFFD and 1 when the bytes there are no character.
char16_t Decode(const unsigned char* in, std::size_t size, std::size_t& length) {
  length = 1;
  const unsigned char lead = in[0];
  if (cp932::kSingles[lead - 0x80] != 0) return cp932::kSingles[lead - 0x80];
  const char16_t unit = size >= 2 ? cp932::PairUnit(cp932::kPairs, lead, in[1]) : 0;
  if (unit == 0) return kReplacement;
  length = 2;
  return unit;
}

// Writing: each unit's bytes, one byte or lead * 256 + trail; 0 for a unit the
// code page lacks (U+0000 is ASCII and never reaches the table).
struct EncodingTable {
  std::uint16_t code[65536];

  EncodingTable() {
    cp932::FirstCodes(cp932::kSingles, cp932::kPairs, code);
    for (std::size_t k = 0; k < cp932::kCodeChoiceCount; ++k) {
      code[cp932::kCodeChoices[k].unit] = cp932::kCodeChoices[k].code;
    }
  }
};

const EncodingTable& Encoding() {
  static const std::unique_ptr<const EncodingTable> table = std::make_unique<const EncodingTable>();
  return *table;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  std::u16string text;
  AppendDecodedAnsi(bytes, text);
  return text;
}

void AppendDecodedAnsi(std::string_view bytes, std::u16string& text) {
  // Every byte gives at most one unit.
  const std::size_t start = text.size();
  text.resize(start + bytes.size());
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  char16_t* out = text.data() + start;
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = detail::WidenAscii(in + i, size - i, out);
    out += run;
    i += run;
    if (i >= size) break;
    while (i < size && in[i] >= 0x80) {
      std::size_t length;
      *out++ = Decode(in + i, size - i, length);
      i += length;
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
}

void AppendEncodedAnsi(std::u16string_view text, std::string& bytes) {
  // Every unit gives at most two bytes.
  const std::size_t start = bytes.size();
  bytes.resize(start + text.size() * 2);
  const std::size_t size = text.size();
  char* out = bytes.data() + start;
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = detail::NarrowAscii(text.data() + i, size - i, out);
    out += run;
    i += run;
    if (i >= size) break;
    const EncodingTable& table = Encoding();
    for (; i < size && text[i] >= 0x80; ++i) {
      const char16_t unit = text[i];
      // A surrogate pair is one character the code page lacks; so is a lone
      // surrogate.
      if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(text[i + 1])) ++i;
      const std::uint16_t code = table.code[unit];
      if (code == 0) {
        *out++ = '?';
      } else if (code < 0x100) {
        *out++ = static_cast<char>(code);
      } else {
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
      }
    }
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

std::string EncodeAnsi(std::u16string_view text) {
  std::string bytes;
  AppendEncodedAnsi(text, bytes);
  return bytes;
}

}  // namespace platform
