/*
 * Checks the commands of an answer one line at a time. Each line is split into blank-separated
 * fields, and its opening characters or first field pick the format it is held to; a check returns
 * an empty string when the line passes and a reason when it does not. Checker numbers the lines
 * and keeps the state that spans them, the open polyline and the place within a dimension, and
 * only lines outside both of these special forms go to Command. Lines must come in order, with
 * Finish after the last, so that what is still open gets told. CheckAnswer does this for a whole
 * text.
 */
#include "answer_check.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "Platform.h"
#include "host_limits.h"

namespace jgtool {
namespace {

// The host's colour and line-type numbers, as its tables give them.
bool HostColour(int64_t c) { return (c >= 1 && c <= 9) || (c >= 101 && c <= 356); }
bool HostLineType(int64_t t) { return (t >= 1 && t <= 9) || (t >= 11 && t <= 19) || (t >= 31 && t <= 62); }

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }

// Splits at runs of blanks and tabs, so leading, trailing and repeated ones give no empty fields,
// and a line of blanks alone gives none. The views point into line and last only as long as its
// text does.
std::vector<std::u16string_view> Fields(std::u16string_view line) {
  std::vector<std::u16string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !Blank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits, "-", "+", ".", "e", "E" only, as ASCII; false for anything else.
bool Ascii(std::u16string_view field, std::string& ascii) {
  ascii.clear();
  for (const char16_t c : field) {
    if (!Digit(c) && c != u'-' && c != u'+' && c != u'.' && c != u'e' && c != u'E') return false;
    ascii += static_cast<char>(c);
  }
  return true;
}

// A decimal number as the writer writes one: an optional minus sign, digits
// with an optional fraction, an optional exponent; finite.
bool Number(std::u16string_view field) {
  // The shape is scanned by hand first, because from_chars can stop before the end of the field
  // without an error. At least one digit must stand before or after the point: "5." and ".5" pass,
  // "." and "-" do not, and "1e" fails for want of exponent digits.
  std::size_t i = 0;
  if (i < field.size() && field[i] == u'-') ++i;
  const std::size_t digits = i;
  while (i < field.size() && Digit(field[i])) ++i;
  bool any = i > digits;
  if (i < field.size() && field[i] == u'.') {
    ++i;
    const std::size_t fraction = i;
    while (i < field.size() && Digit(field[i])) ++i;
    any = any || i > fraction;
  }
  if (!any) return false;
  if (i < field.size() && (field[i] == u'e' || field[i] == u'E')) {
    ++i;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-')) ++i;
    const std::size_t exponent = i;
    while (i < field.size() && Digit(field[i])) ++i;
    if (i == exponent) return false;
  }
  if (i != field.size()) return false;
  std::string ascii;
  Ascii(field, ascii);
  double value = 0.0;
  // A well-shaped number can still be too large for a double, such as 1e999; from_chars then gives
  // an error and the field is refused.
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc() && std::isfinite(value);
}

// A whole number in 32 bits, an optional minus sign and digits.
bool Integer(std::u16string_view field, int64_t& value) {
  std::string ascii;
  if (field.empty() || !Ascii(field, ascii)) return false;
  const std::size_t start = ascii[0] == '-' ? 1 : 0;
  if (start == ascii.size()) return false;
  for (std::size_t i = start; i < ascii.size(); ++i) {
    if (!Digit(static_cast<char16_t>(ascii[i]))) return false;
  }
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc() && end == ascii.data() + ascii.size() &&
         value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// The fields from first on are all numbers.
bool Numbers(const std::vector<std::u16string_view>& fields, std::size_t first) {
  for (std::size_t i = first; i < fields.size(); ++i) {
    if (!Number(fields[i])) return false;
  }
  return true;
}

std::string Count(std::size_t n) { return std::to_string(n); }

// A key followed by exactly `count` numbers.
std::string NumbersAfterKey(const std::vector<std::u16string_view>& fields, const char* key,
                            std::initializer_list<std::size_t> counts) {
  // The key is at index 0, so fields must not be empty, and the numbers are one fewer. With counts
  // {3, 7}, the line "ci 0 0" gives n = 2 and the reason says "3 or 7 numbers, not 2".
  const std::size_t n = fields.size() - 1;
  bool countFits = false;
  for (const std::size_t c : counts) countFits = countFits || n == c;
  std::string expected;
  for (const std::size_t c : counts) expected += (expected.empty() ? "" : " or ") + Count(c);
  if (!countFits) return std::string("\"") + key + "\" takes " + expected + " numbers, not " + Count(n);
  if (!Numbers(fields, 1)) return std::string("\"") + key + "\" takes numbers only";
  return {};
}

// A layer group or layer: one upper-case hexadecimal digit after the key.
std::string HexDigitAfterKey(std::u16string_view line, const char* key, const char* what) {
  // The caller has matched the two-letter key at the very start of line, so substr(2) stays within
  // it. "lgA" leaves "A" and passes; "lg10", "lga" and "lg A" do not.
  const std::u16string_view rest = line.substr(2);
  const bool digit = rest.size() == 1 && (Digit(rest[0]) || (rest[0] >= u'A' && rest[0] <= u'F'));
  if (digit) return {};
  return std::string("\"") + key + "\" takes a " + what + " as one hexadecimal digit 0 to F";
}

// An attribute whose number follows its key directly ("lc3", "lt2", ...).
std::string NumberAfterKey(std::u16string_view line, const char* key, int64_t& value) {
  // Everything after the two key letters must be the number, so a blank or further text fails.
  // Callers may rely on value only when the returned reason is empty.
  if (!Integer(line.substr(2), value)) {
    return std::string("\"") + key + "\" takes a whole number directly after it";
  }
  return {};
}

constexpr std::array<std::u16string_view, 10> kTextKeys{u"ch", u"cv", u"cs", u"cr", u"co",
                                                        u"cp", u"ct", u"ck", u"cz", u"c2"};

bool TextKey(std::u16string_view key) {
  for (const std::u16string_view k : kTextKeys) {
    if (key == k) return true;
  }
  return false;
}

// A text line: the key, four numbers, a blank and a double quote, then the
// text to the end of the line. The text itself may be empty only for a
// dimension, whose text follows on the next line.
std::string TextCommand(std::u16string_view line, bool dimension) {
  // The first quote divides the line and only the part before it is split, so blanks and quotes
  // within the text add no fields. The key and its four numbers make five.
  const std::size_t quote = line.find(u'"');
  if (quote == std::u16string_view::npos) return "a text needs a double quote before its string";
  const std::vector<std::u16string_view> fields = Fields(line.substr(0, quote));
  if (fields.size() != 5 || !Numbers(fields, 1)) return "a text takes four numbers before its string";
  if (dimension && quote + 1 != line.size()) return "a dimension's \"cs\" line ends with its double quote";
  return {};
}

std::string Colour(const char* key, int64_t c) {
  if (HostColour(c)) return {};
  return std::string("\"") + key + "\" takes a host colour number (1 to 9, 101 to 356), not " +
         std::to_string(c);
}

std::string Range(const char* key, const char* what, int64_t v, int64_t low, int64_t high) {
  if (v >= low && v <= high) return {};
  return std::string("\"") + key + "\" takes " + what + " from " + std::to_string(low) + " to " +
         std::to_string(high) + ", not " + std::to_string(v);
}

// One command line outside a dimension; empty when the host takes it.
std::string Command(std::u16string_view line) {
  const std::vector<std::u16string_view> fields = Fields(line);
  if (fields.empty()) return {};
  const std::u16string_view key = fields[0];
  int64_t v = 0;
  if (StartsWith(line, u"h#")) return {};
  if (line == u"hq" || line == u"pl" || line == u"#" || line == u"msg") return {};
  if (line.size() == 2 && line[0] == u'z' && line[1] >= u'1' && line[1] <= u'5') return {};
  if (key == u"hn") return NumbersAfterKey(fields, "hn", {4});
  if (StartsWith(line, u"lg")) return HexDigitAfterKey(line, "lg", "layer group");
  if (StartsWith(line, u"ly")) return HexDigitAfterKey(line, "ly", "layer");
  // Must stand before the "lc" test: "lc10 255" has its value in a second field, which
  // NumberAfterKey would refuse. "lc10" alone goes on to that test and passes there because v is
  // 10.
  if (key == u"lc10" && fields.size() == 2) {
    if (!Integer(fields[1], v)) return "\"lc10\" takes an RGB value, a whole number";
    return Range("lc10", "an RGB value", v, 0, kMaxRGB);
  }
  if (StartsWith(line, u"lc")) {
    std::string bad = NumberAfterKey(line, "lc", v);
    if (!bad.empty() || v == 10) return bad;
    return Colour("lc", v);
  }
  if (StartsWith(line, u"lt")) {
    std::string bad = NumberAfterKey(line, "lt", v);
    if (!bad.empty() || HostLineType(v)) return bad;
    return "\"lt\" takes a host line type (1 to 9, 11 to 19, 31 to 62), not " + std::to_string(v);
  }
  if (StartsWith(line, u"lw")) {
    std::string bad = NumberAfterKey(line, "lw", v);
    return bad.empty() ? Range("lw", "a line width", v, 0, kMaxWidth) : bad;
  }
  // Must come ahead of the other "cn" forms, which want numbers; whatever follows the dollar sign
  // is accepted unseen.
  if (StartsWith(line, u"cn\"$")) return {};
  if (key == u"cn0" && fields.size() > 1) {
    if (fields.size() != 5 || !Numbers(fields, 1)) {
      return "\"cn0\" takes width, height, spacing and colour, four numbers";
    }
    return {};
  }
  if (StartsWith(line, u"cn") && fields.size() == 1) {
    std::string bad = NumberAfterKey(line, "cn", v);
    return bad.empty() ? Range("cn", "a text size number", v, 1, kLargestTextSize) : bad;
  }
  if (StartsWith(line, u"cc") && fields.size() == 1) {
    std::string bad = NumberAfterKey(line, "cc", v);
    return bad.empty() ? Range("cc", "a base-point code", v, 0, kLargestBasePoint) : bad;
  }
  if (StartsWith(line, u"pn")) {
    std::string bad = NumberAfterKey(line, "pn", v);
    return bad.empty() ? Colour("pn", v) : bad;
  }
  if (TextKey(key.substr(0, 2)) && (key.size() == 2 || key[2] == u'"')) return TextCommand(line, false);
  if (key == u"pt") {
    // Two numbers carry no code. Of the other counts only five gets past the next check, so
    // fields[5], the fifth number, exists when it is read.
    if (fields.size() == 3) return NumbersAfterKey(fields, "pt", {2, 5});
    std::string bad = NumbersAfterKey(fields, "pt", {2, 5});
    if (!bad.empty()) return bad;
    if (!Integer(fields[5], v)) return "a mark's code is a whole number";
    return Range("pt", "a mark code", v, kSmallestMarkCode, kLargestMarkCode);
  }
  if (key == u"ci") return NumbersAfterKey(fields, "ci", {3, 7});
  if (key == u"sl") return NumbersAfterKey(fields, "sl", {4, 6, 8});
  if (key == u"sc" || key == u"se") {
    const char* name = key == u"sc" ? "sc" : "se";
    std::string bad = NumbersAfterKey(fields, name, {8});
    if (!bad.empty()) return bad;
    // The code is the eighth number. NumbersAfterKey lets a form such as 5.0 through but Integer
    // does not, so the code must be written whole; 5 and -1 are for "sc" alone.
    const bool known = Integer(fields[8], v) && (v == 0 || v == 100 || (key == u"sc" && (v == 5 || v == -1)));
    if (!known) return std::string("\"") + name + "\" takes the code " + (key == u"sc" ? "0, 5, 100 or -1" : "0 or 100");
    return {};
  }
  if (key == u"so") return NumbersAfterKey(fields, "so", {8});
  if (key == u"sg") return NumbersAfterKey(fields, "sg", {8});
  // A line entity has no key, just four bare numbers, so it is tried after the keyed forms. An
  // unknown key followed by three fields also ends here and is told as a line without its four
  // numbers.
  if (fields.size() == 4) {
    if (Numbers(fields, 0)) return {};
    return "a line takes four numbers";
  }
  return "not a command the host knows";
}

}  // namespace

class AnswerChecker::Checker {
 public:
  explicit Checker(std::function<void(const AnswerProblem&)> tell) : tell_(std::move(tell)) {}

  void Line(std::u16string_view line) {
    ++lineNo_;
    // Within a dimension a line is judged by its place: after "msg" come the four numbers, the
    // "cs" line and the string. The state moves on before the check and falls back to None when
    // the wrong kind of line stands there; that line is used up, and the next is read as an
    // ordinary command.
    switch (dimension_) {
      case Dimension::Line:
        dimension_ = Dimension::Text;
        if (Fields(line).size() != 4 || !Numbers(Fields(line), 0)) {
          Problem("a dimension's line (four numbers) must follow \"msg\"");
          dimension_ = Dimension::None;
        }
        return;
      case Dimension::Text:
        dimension_ = Dimension::String;
        if (!StartsWith(Fields(line).empty() ? u"" : Fields(line)[0], u"cs")) {
          Problem("a dimension's \"cs\" line must follow its line");
          dimension_ = Dimension::None;
          return;
        }
        Report(TextCommand(line, true));
        return;
      case Dimension::String:
        // The string is free text and goes unchecked, so one that reads "pl" or "#" opens or
        // closes no polyline.
        dimension_ = Dimension::None;
        return;
      case Dimension::None:
        break;
    }
    if (line == u"pl") {
      // A second "pl" is told but takes over as the open one, so the next "#" closes it and Finish
      // would name the later line.
      if (polyline_ != 0) Problem("\"pl\" inside an open polyline");
      polyline_ = lineNo_;
      return;
    }
    if (line == u"#") {
      if (polyline_ == 0) Problem("\"#\" closes no polyline");
      polyline_ = 0;
      return;
    }
    if (line == u"msg") {
      dimension_ = Dimension::Line;
      return;
    }
    Report(Command(line));
  }

  // A line that is not looked into: it counts, and reason is its problem.
  void Unchecked(std::string reason) {
    ++lineNo_;
    Problem(std::move(reason));
  }

  void Finish() {
    if (dimension_ != Dimension::None) Problem("the answer ends inside a dimension");
    if (polyline_ != 0) Tell({polyline_, "the polyline is not closed with \"#\""});
  }

  bool Any() const { return any_; }

 private:
  enum class Dimension { None, Line, Text, String };

  void Tell(const AnswerProblem& problem) {
    any_ = true;
    tell_(problem);
  }
  void Problem(std::string reason) { Tell({lineNo_, std::move(reason)}); }
  void Report(std::string reason) {
    if (!reason.empty()) Problem(std::move(reason));
  }

  std::function<void(const AnswerProblem&)> tell_;
  bool any_ = false;
  int32_t lineNo_ = 0;
  int32_t polyline_ = 0;  // line number of the open "pl", 0 when none is open
  Dimension dimension_ = Dimension::None;
};

AnswerChecker::AnswerChecker(std::function<void(const AnswerProblem&)> tell)
    : checker_(std::make_unique<Checker>(std::move(tell))) {}

// Defined here, where Checker is a complete type; unique_ptr could not delete it where it is only
// declared.
AnswerChecker::~AnswerChecker() = default;

void AnswerChecker::Line(std::u16string_view line) { checker_->Line(line); }

void AnswerChecker::Unchecked(std::string reason) { checker_->Unchecked(std::move(reason)); }

void AnswerChecker::Finish() { checker_->Finish(); }

bool AnswerChecker::Any() const { return checker_->Any(); }

std::vector<AnswerProblem> CheckAnswer(std::u16string_view answer) {
  std::vector<AnswerProblem> problems;
  // The callback appends to problems by reference, so the vector must outlive the checker. Finish
  // has to run before the return, since it alone tells what was left open.
  AnswerChecker checker([&problems](const AnswerProblem& p) { problems.push_back(p); });
  platform::LineCursor cursor(answer);
  for (std::u16string_view line; cursor.Next(line);) checker.Line(line);
  checker.Finish();
  return problems;
}

}  // namespace jgtool
