// The ANSI code page on POSIX: code page 932 as Windows has it. glibc iconv's
// CP932 fills two tables once per process, completed with the single bytes
// Windows maps and iconv rejects. Both directions then go by table, one step
// per character, whatever the input holds.
#include <iconv.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "AsciiRun.h"
#include "Platform.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Single bytes that Windows' code page 932 maps and iconv's does not.
struct SingleByte {
  unsigned char byte;
  char16_t unit;
};
constexpr SingleByte kWindowsSingles[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Converts count items of itemSize bytes each, laid end to end from in, in
// as few calls as iconv allows, and hands each item that is a character to
// take(item, output, outputSize); outputLength(output) tells how many output
// bytes the next item gave. Items iconv rejects are passed over.
template <class OutputLength, class Take>
void ConvertEach(const char* to, const char* from, const void* in, std::size_t itemSize,
                 std::size_t count, OutputLength outputLength, Take take) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  // No item gives more than four bytes in either direction.
  std::vector<unsigned char> out(count * 4);
  const char* const start = static_cast<const char*>(in);
  std::size_t item = 0;
  while (item < count) {
    char* inPos = const_cast<char*>(start + item * itemSize);
    std::size_t inLeft = (count - item) * itemSize;
    char* outPos = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool all = iconv(cd, &inPos, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1);
    const std::size_t done = static_cast<std::size_t>(inPos - start) / itemSize - item;
    const unsigned char* output = out.data();
    for (std::size_t k = 0; k < done; ++k) {
      const std::size_t length = outputLength(output);
      take(item + k, output, length);
      output += length;
    }
    item += done;
    if (!all) ++item;  // the item iconv stopped at is no character
  }
  iconv_close(cd);
}

// Reading: the unit each byte or byte pair stands for. A unit of 0 means "no
// character": no byte sequence starting at 0x80 or above stands for U+0000.
struct DecodingTable {
  char16_t single[256] = {};     // a byte that is a character by itself
  char16_t pair[128][256] = {};  // [lead - 0x80][trail]

  DecodingTable() {
    constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFC;
    constexpr std::size_t kTrails = kLastTrail - kFirstTrail + 1;
    std::vector<unsigned char> pairs;  // every lead byte with every trail byte
    std::vector<unsigned char> singles;
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      if (!IsLeadByte(static_cast<unsigned char>(byte))) {
        singles.push_back(static_cast<unsigned char>(byte));
        continue;
      }
      for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        pairs.push_back(static_cast<unsigned char>(byte));
        pairs.push_back(static_cast<unsigned char>(trail));
      }
    }
    const auto unitLength = [](const unsigned char* output) {
      char16_t unit;
      std::memcpy(&unit, output, sizeof unit);
      return unit >= 0xD800 && unit <= 0xDBFF ? 2 * sizeof unit : sizeof unit;
    };
    const auto unitOf = [](const unsigned char* output, std::size_t length, char16_t& unit) {
      if (length != sizeof unit) return false;
      std::memcpy(&unit, output, sizeof unit);
      return true;
    };
    ConvertEach(kNativeUtf16, "CP932", singles.data(), 1, singles.size(), unitLength,
                [&](std::size_t item, const unsigned char* output, std::size_t length) {
                  unitOf(output, length, single[singles[item]]);
                });
    ConvertEach(kNativeUtf16, "CP932", pairs.data(), 2, pairs.size() / 2, unitLength,
                [&](std::size_t item, const unsigned char* output, std::size_t length) {
                  unitOf(output, length,
                         pair[pairs[2 * item] - 0x80][kFirstTrail + item % kTrails]);
                });
    for (const SingleByte& windows : kWindowsSingles) single[windows.byte] = windows.unit;
  }

  // The unit of the character at [in, in + size) (size >= 1) and its length in
  // bytes; U+FFFD and 1 when the bytes there are no character.
  char16_t Decode(const unsigned char* in, std::size_t size, std::size_t& length) const {
    length = 1;
    const unsigned char lead = in[0];
    if (single[lead] != 0) return single[lead];
    if (IsLeadByte(lead) && size >= 2 && pair[lead - 0x80][in[1]] != 0) {
      length = 2;
      return pair[lead - 0x80][in[1]];
    }
    return kReplacement;
  }
};

const DecodingTable& Decoding() {
  static const std::unique_ptr<const DecodingTable> table = std::make_unique<const DecodingTable>();
  return *table;
}

// Writing: each unit's bytes, one byte or lead * 256 + trail; 0 for a unit the
// code page lacks (U+0000 is ASCII and never reaches the table).
struct EncodingTable {
  std::uint16_t code[65536] = {};

  // Only what reading gives back can be written, as Windows does without
  // best-fit mappings: iconv's one-way mappings (U+00A5 to 0x5C, ...) would
  // read back as other characters. Where several codes stand for one
  // character, iconv's choice is Windows' one.
  EncodingTable() {
    const DecodingTable& decoding = Decoding();
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      if (decoding.single[byte] != 0) code[decoding.single[byte]] = static_cast<std::uint16_t>(byte);
    }
    std::vector<char16_t> units;  // what the byte pairs stand for, each once
    std::vector<bool> listed(65536);
    for (const auto& row : decoding.pair) {
      for (const char16_t unit : row) {
        if (unit != 0 && code[unit] == 0 && !listed[unit]) {
          listed[unit] = true;
          units.push_back(unit);
        }
      }
    }
    ConvertEach(
        "CP932", kNativeUtf16, units.data(), sizeof(char16_t), units.size(),
        [](const unsigned char* output) { return IsLeadByte(output[0]) ? 2u : 1u; },
        [&](std::size_t item, const unsigned char* output, std::size_t length) {
          std::size_t readLength = 0;
          if (length == 2 && decoding.Decode(output, 2, readLength) == units[item]) {
            code[units[item]] = static_cast<std::uint16_t>(output[0] << 8 | output[1]);
          }
        });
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
    const DecodingTable& table = Decoding();
    while (i < size && in[i] >= 0x80) {
      std::size_t length;
      *out++ = table.Decode(in + i, size - i, length);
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
