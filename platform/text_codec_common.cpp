// Byte-order marks, UTF-8, UTF-16 and the walk over text lines. The ANSI code
// page lives with each system's own code (cp932_posix.cpp, ..._win32.cpp).
#include <algorithm>
#include <bit>
#include <cstring>

#include "AsciiRun.h"
#include "Platform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Decodes UTF-8 into out (room for one unit per byte); returns the units written.
// An invalid sequence yields one U+FFFD per maximal subpart: the lead byte and
// as many following bytes as could still begin a well-formed sequence. With
// surrogates, the three-byte forms of U+D800 to U+DFFF are units of their own
// (generalised UTF-8).
std::size_t DecodeUtf8Into(const unsigned char* in, std::size_t size, char16_t* out,
                           bool surrogates) {
  char16_t* const start = out;
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = detail::WidenAscii(in + i, size - i, out);
    out += run;
    i += run;
    if (i >= size) break;
    const unsigned char lead = in[i];
    // Length of the sequence and the range its second byte must fall in.
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED && !surrogates) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0) {
      *out++ = kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= size || in[j] < low || in[j] > high) {
        complete = false;
        break;
      }
      code = (code << 6) | (in[j] & 0x3Fu);
      low = 0x80;
      high = 0xBF;
    }
    i = j;
    if (!complete) {
      *out++ = kReplacement;
    } else if (code < 0x10000) {
      *out++ = static_cast<char16_t>(code);
    } else {
      code -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
  }
  return static_cast<std::size_t>(out - start);
}

// An odd last byte is no unit and is dropped.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  if (bigEndian == (std::endian::native == std::endian::big)) {
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    return text;
  }
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned first = in[2 * k], second = in[2 * k + 1];
    text[k] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

// The position of the first CR, LF or U+0000 in [data, data + size), or size.
std::size_t LineEnd(const char16_t* data, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Units up to U+000D are few; eight at a time are passed over until one is.
  const __m128i carriageReturn = _mm_set1_epi16(u'\r');
  for (; i + 8 <= size; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, carriageReturn), _mm_setzero_si128());
    if (_mm_movemask_epi8(low) != 0) break;
  }
#endif
  for (; i < size; ++i) {
    const char16_t c = data[i];
    if (c <= u'\r' && (c == u'\r' || c == u'\n' || c == u'\0')) break;
  }
  return i;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// UTF-8 of the text; a lone surrogate becomes U+FFFD, or with surrogates its
// own three bytes.
void AppendUtf8Of(std::u16string_view text, std::string& bytes, bool surrogates) {
  // Room for one, two or three bytes per unit (a pair takes four for two), so
  // that ASCII needs no more memory than it fills.
  std::size_t room = 0;
  for (const char16_t unit : text) room += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
  const std::size_t start = bytes.size();
  bytes.resize(start + room);
  char* out = bytes.data() + start;
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = detail::NarrowAscii(text.data() + i, size - i, out);
    out += run;
    i += run;
    if (i >= size) break;
    std::uint32_t code = text[i++];
    if (code >= 0xD800 && code <= 0xDFFF) {
      if (code <= 0xDBFF && i < size && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (text[i++] - 0xDC00u);
      } else if (!surrogates) {
        code = kReplacement;
      }
    }
    if (code < 0x800) {
      *out++ = static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (code >> 12));
      *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (code >> 18));
      *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

std::string ToUtf8(std::u16string_view text, bool surrogates) {
  std::string bytes;
  AppendUtf8Of(text, bytes, surrogates);
  return bytes;
}

// Appends the units of UTF-8 bytes (generalised with surrogates) to text.
void AppendUtf8(std::string_view bytes, std::u16string& text, bool surrogates) {
  const std::size_t start = text.size();
  text.resize(start + bytes.size());
  text.resize(start + DecodeUtf8Into(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     bytes.size(), text.data() + start, surrogates));
}

}  // namespace

std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    encoding = TextEncoding::Utf8;
    return DecodeUtf8(bytes.substr(3));
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = TextEncoding::Utf16LE;
    return DecodeUtf16(bytes.substr(2), false);
  }
  if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = TextEncoding::Utf16BE;
    return DecodeUtf16(bytes.substr(2), true);
  }
  encoding = TextEncoding::Ansi;
  return DecodeAnsi(bytes);
}

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  AppendDecodedUtf8(bytes, text);
  return text;
}

std::u16string DecodeGeneralisedUtf8(std::string_view bytes) {
  std::u16string text;
  AppendDecodedGeneralisedUtf8(bytes, text);
  return text;
}

void AppendDecodedUtf8(std::string_view bytes, std::u16string& text) {
  AppendUtf8(bytes, text, false);
}

void AppendDecodedGeneralisedUtf8(std::string_view bytes, std::u16string& text) {
  AppendUtf8(bytes, text, true);
}

std::string EncodeUtf8(std::u16string_view text) { return ToUtf8(text, false); }

void AppendEncodedUtf8(std::u16string_view text, std::string& bytes) { AppendUtf8Of(text, bytes, false); }

std::string EncodeGeneralisedUtf8(std::u16string_view text) { return ToUtf8(text, true); }

std::string Utf16ToGeneralisedUtf8(std::string_view bytes, bool bigEndian) {
  return EncodeGeneralisedUtf8(DecodeUtf16(bytes, bigEndian));
}

LineCursor::LineCursor(std::u16string_view text)
    : rest_(text), done_(text.empty() || text.front() == u'\0') {}

bool LineCursor::Next(std::u16string_view& line) {
  if (done_) return false;
  const char16_t* const begin = rest_.data();
  const std::size_t size = rest_.size();
  const std::size_t i = LineEnd(begin, size);
  line = rest_.substr(0, i);
  if (i == size || begin[i] == u'\0') {
    done_ = true;
    return true;
  }
  std::size_t next = i + 1;
  if (begin[i] == u'\r' && next < size && begin[next] == u'\n') ++next;
  rest_.remove_prefix(next);
  done_ = rest_.empty() || rest_.front() == u'\0';
  return true;
}

std::size_t UndecodedSequences(std::string_view bytes, std::u16string_view decoded, bool utf8) {
  std::size_t made = static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), kReplacement));
  if (made == 0 || !utf8) return made;
  constexpr std::string_view kSpelt = "\xEF\xBF\xBD";
  for (std::size_t at = bytes.find(kSpelt); at != std::string_view::npos; at = bytes.find(kSpelt, at + 3)) --made;
  return made;
}

}  // namespace platform
