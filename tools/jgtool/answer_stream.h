// The answer a transform tool left, read piece by piece in bounded memory:
// something that is no regular file is refused unread (a FIFO would never
// end, a device never stop), each line is checked as it comes, and the bytes
// go on unchanged as they are read.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "answer_check.h"

namespace jgtool {

// The longest line that is checked; a longer one is a problem of its own.
inline constexpr std::size_t kLongestCheckedLine = std::size_t{16} << 20;

// Splits an answer's bytes into lines as the host reads them (its encoding
// from its byte-order mark: UTF-8, UTF-16 or else the ANSI code page; CR LF,
// CR and LF end a line; the answer ends at its first U+0000) and hands each
// line to checker, however the bytes come in pieces.
class AnswerLines {
 public:
  explicit AnswerLines(AnswerChecker& checker) : checker_(checker) {}
  void Feed(std::string_view bytes);
  // The answer's end: its last line, and what the checker finds open.
  void Finish();
  // The byte sequences of the answer's lines that no character of its
  // encoding stands for, as the host reads them (U+FFFD), with the line of the first.
  const TJwwReplacements& Undecoded() const { return undecoded_; }

 private:
  enum class Code { Unknown, Utf8, Ansi, Utf16LE, Utf16BE };
  // The byte-order mark (or its absence) in the first bytes picks the code.
  void Decide();
  void Take(std::string_view bytes);
  void FeedBytes(std::string_view bytes);
  void FeedUnits(std::string_view bytes);
  void Unit(char16_t unit);
  void EndLine();

  AnswerChecker& checker_;
  Code code_ = Code::Unknown;
  std::string start_;       // the first bytes, until they tell the code
  std::string bytes_;       // the line so far, as bytes (UTF-8, code page)
  std::u16string units_;    // the line so far, as units (UTF-16)
  int odd_ = -1;            // UTF-16: a byte waiting for its pair
  bool afterCr_ = false;    // the last break was a CR: an LF now is its pair
  bool tooLong_ = false;
  bool ended_ = false;      // a U+0000 ended the answer
  int64_t line_ = 0;        // the lines ended so far
  TJwwReplacements undecoded_;
};

enum class AnswerPass {
  Passed,      // read whole and handed on
  Missing,     // there is no answer
  NotAFile,    // something that is no regular file: not read
  Unreadable,  // it could not be read
  Refused,     // the sink refused bytes
};

// Reads the answer at path: each problem on stderr as "answer:LINE: reason"
// as it is found, the bytes handed to sink. wellFormed tells whether every
// line would be taken, undecoded what no character stands for; reason says
// what the answer is, or why it could not be read, when it is not passed.
AnswerPass PassAnswer(const std::filesystem::path& path, const std::function<bool(std::string_view)>& sink,
                      bool& wellFormed, TJwwReplacements& undecoded, std::string& reason);

}  // namespace jgtool
