// Writing SVG as plain text: numbers in SVG syntax, texts escaped for XML,
// elements with their attributes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jgtool {

// A number in SVG syntax: at most 15 significant digits (as the host writes
// its numbers), "0" for -0 and for values that are not finite.
std::string SvgNumber(double v);

// A UTF-16 text as UTF-8 fit for XML: characters XML cannot carry (control
// characters other than tab, line feed and carriage return, lone surrogates,
// U+FFFE, U+FFFF) become U+FFFD; & < > " ' become entity references.
std::string XmlText(std::u16string_view text);

// A UTF-8 text with & < > " ' as entity references.
std::string XmlEscape(std::string_view utf8);

// Attribute names and their values (UTF-8, escaped by the writer).
using SvgAttributes = std::vector<std::pair<std::string, std::string>>;

// Collects one SVG document. Begin and End must pair up.
class SvgWriter {
 public:
  // The document's start: the XML declaration and the svg element with its
  // picture size in pixels and its view box.
  SvgWriter(double pixelWidth, double pixelHeight, double viewX, double viewY, double viewWidth,
            double viewHeight);

  // An element that holds others.
  void Begin(std::string_view name, const SvgAttributes& attributes);
  void End(std::string_view name);
  // An element without content.
  void Empty(std::string_view name, const SvgAttributes& attributes);
  // An element whose content is the text (UTF-16, escaped here).
  void Text(std::string_view name, const SvgAttributes& attributes, std::u16string_view text);

  // The whole document, the svg element closed.
  std::string Finish();

 private:
  void StartTag(std::string_view name, const SvgAttributes& attributes);
  std::string out_;
  int depth_ = 1;
};

}  // namespace jgtool
