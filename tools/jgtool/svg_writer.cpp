/*
 * Builds an SVG document as one growing string, from the root tag written by the constructor to
 * the closing tag added by Finish. Elements are appended in call order, so later ones paint over
 * earlier ones. Begin and End must be paired by the caller, since the writer keeps only a depth
 * for indentation, not the open names. Numbers and text pass through the free functions, which
 * keep the output well-formed.
 */
#include "svg_writer.h"

#include <charconv>
#include <cmath>

#include "Platform.h"

namespace jgtool {

// Infinities, NaN and negative zero all become "0". Fifteen significant digits hide binary
// rounding noise, so 0.1 + 0.2 gives "0.3", and to_chars ignores the locale, so the decimal
// separator stays a point.
std::string SvgNumber(double v) {
  if (!std::isfinite(v) || v == 0.0) return "0";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::string XmlText(std::u16string_view text) {
  std::u16string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    // A valid surrogate pair is copied whole and the index skips its second half; a half left
    // alone falls through to the replacement below.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean += c;
      clean += text[++i];
    } else if (high || low || c == 0xFFFE || c == 0xFFFF ||
               (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')) {
      clean += u'\xFFFD';
    } else {
      clean += c;
    }
  }
  // Escaping comes last because it adds markup characters of its own.
  return XmlEscape(platform::EncodeUtf8(clean));
}

std::string XmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Working bytewise cannot split a character: UTF-8 multibyte sequences contain no ASCII bytes.
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

SvgWriter::SvgWriter(double pixelWidth, double pixelHeight, double viewX, double viewY,
                     double viewWidth, double viewHeight) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + SvgNumber(pixelWidth) +
          "\" height=\"" + SvgNumber(pixelHeight) + "\" viewBox=\"" + SvgNumber(viewX) + " " +
          SvgNumber(viewY) + " " + SvgNumber(viewWidth) + " " + SvgNumber(viewHeight) + "\">\n";
}

void SvgWriter::StartTag(std::string_view name, const SvgAttributes& attributes) {
  out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  out_ += '<';
  out_ += name;
  for (const auto& [attribute, value] : attributes) {
    out_ += ' ';
    out_ += attribute;
    out_ += "=\"";
    // Values are escaped but not filtered for control characters as in XmlText.
    out_ += XmlEscape(value);
    out_ += '"';
  }
}

void SvgWriter::Begin(std::string_view name, const SvgAttributes& attributes) {
  StartTag(name, attributes);
  out_ += ">\n";
  ++depth_;
}

void SvgWriter::End(std::string_view name) {
  // Lowered before indenting, so the closing tag lines up with its opening tag.
  --depth_;
  out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

void SvgWriter::Empty(std::string_view name, const SvgAttributes& attributes) {
  StartTag(name, attributes);
  out_ += "/>\n";
}

void SvgWriter::Text(std::string_view name, const SvgAttributes& attributes,
                     std::u16string_view text) {
  StartTag(name, attributes);
  // No line break or indentation here, as it would become part of the text.
  out_ += '>';
  out_ += XmlText(text);
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

// Call once, last, after every Begin has its End; the buffer is moved out.
std::string SvgWriter::Finish() {
  out_ += "</svg>\n";
  return std::move(out_);
}

}  // namespace jgtool
