// The ANSI code page on POSIX: code page 932 through iconv, completed with the
// single bytes Windows maps and iconv rejects. Runs of ASCII are copied
// directly; each run of other characters goes to iconv in one call.
#include <iconv.h>

#include <bit>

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

bool SingleUnitOf(unsigned char byte, char16_t& unit) {
  for (const SingleByte& single : kWindowsSingles) {
    if (single.byte == byte) {
      unit = single.unit;
      return true;
    }
  }
  return false;
}

bool SingleByteOf(char16_t unit, unsigned char& byte) {
  for (const SingleByte& single : kWindowsSingles) {
    if (single.unit == unit) {
      byte = single.byte;
      return true;
    }
  }
  return false;
}

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsSurrogate(char16_t unit, char16_t first, char16_t last) {
  return unit >= first && unit <= last;
}

constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion direction, opened at first use and kept for the process.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of [in, in + inSize) into out, which has room for it. On a
  // failure, consumed says how many input bytes converted before it.
  bool Convert(const char* in, std::size_t inSize, char*& out, std::size_t outRoom,
               std::size_t& consumed) {
    if (!usable()) {
      consumed = 0;
      return false;
    }
    char* inPos = const_cast<char*>(in);
    std::size_t inLeft = inSize;
    const bool ok = iconv(cd_, &inPos, &inLeft, &out, &outRoom) != static_cast<std::size_t>(-1);
    consumed = static_cast<std::size_t>(inPos - in);
    if (!ok) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return ok;
  }

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

Converter& Decoder() {
  static Converter converter(kNativeUtf16, "CP932");
  return converter;
}

Converter& Encoder() {
  static Converter converter("CP932", kNativeUtf16);
  return converter;
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  // Every byte gives at most one unit.
  std::u16string text(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  char16_t* out = text.data();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = detail::AsciiRunLength(in + i, size - i);
    detail::WidenAscii(in + i, run, out);
    out += run;
    i += run;
    if (i >= size) break;
    if (SingleUnitOf(in[i], *out)) {
      ++out;
      ++i;
      continue;
    }
    // A run of characters outside ASCII, a lead byte taking the byte after it.
    std::size_t end = i;
    while (end < size && in[end] >= 0x80) {
      char16_t unused;
      if (SingleUnitOf(in[end], unused)) break;
      end += IsLeadByte(in[end]) ? 2 : 1;
    }
    if (end > size) end = size;
    char* outBytes = reinterpret_cast<char*>(out);
    std::size_t consumed = 0;
    const bool ok = Decoder().Convert(bytes.data() + i, end - i, outBytes,
                                      (end - i) * sizeof(char16_t), consumed);
    out = reinterpret_cast<char16_t*>(outBytes);
    i += consumed;
    if (!ok) {
      // The sequence at i is no character: its first byte stands for it, and
      // the next byte starts afresh (it may be a line break).
      *out++ = kReplacement;
      ++i;
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::string EncodeAnsi(std::u16string_view text) {
  // Every unit gives at most two bytes.
  std::string bytes(text.size() * 2, '\0');
  const std::size_t size = text.size();
  char* out = bytes.data();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = detail::AsciiRunLength(text.data() + i, size - i);
    detail::NarrowAscii(text.data() + i, run, out);
    out += run;
    i += run;
    if (i >= size) break;
    unsigned char single;
    if (SingleByteOf(text[i], single)) {
      *out++ = static_cast<char>(single);
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < size && text[end] >= 0x80 && !SingleByteOf(text[end], single)) ++end;
    std::size_t consumed = 0;
    const bool ok = Encoder().Convert(reinterpret_cast<const char*>(text.data() + i),
                                      (end - i) * sizeof(char16_t), out, (end - i) * 2,
                                      consumed);
    i += consumed / sizeof(char16_t);
    if (!ok) {
      // One "?" per character the code page lacks; a surrogate pair is one
      // character, a lone surrogate is one too.
      if (IsSurrogate(text[i], 0xD800, 0xDBFF) && i + 1 < end &&
          IsSurrogate(text[i + 1], 0xDC00, 0xDFFF)) {
        ++i;
      }
      ++i;
      *out++ = '?';
    }
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

}  // namespace platform
