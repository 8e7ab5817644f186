/*
 * Reads an answer file in pieces, checks its lines on the way and hands the same raw bytes to a
 * sink. AnswerLines takes pieces cut at any byte: the first three bytes settle the encoding, after
 * which bytes or UTF-16 units gather until a line break and EndLine passes the decoded line to the
 * checker. What a cut can split, such as a line, a CR LF pair or a unit, is kept in members
 * between calls to Feed. Finish must follow the last piece to end an unbroken last line.
 */
#include "answer_stream.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "Platform.h"
#include "input_output.h"

namespace jgtool {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPiece = std::size_t{1} << 20;

// The kind of a file that is no regular one, for the reason given.
std::string KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "something that is no regular file";
  }
}

}  // namespace

void AnswerLines::Feed(std::string_view bytes) {
  // Three bytes are held back because the longest mark, that of UTF-8, has three. A piece of two
  // bytes only waits; the next one completes start_, and its remaining bytes go to Take after
  // those Decide releases.
  if (code_ == Code::Unknown) {
    const std::size_t take = std::min(bytes.size(), 3 - start_.size());
    start_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (start_.size() < 3) return;
    Decide();
  }
  Take(bytes);
}

void AnswerLines::Decide() {
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
  platform::DecodeText(start_, encoding);
  std::string rest = std::move(start_);
  start_.clear();
  switch (encoding) {
    case platform::TextEncoding::Utf8:
      code_ = Code::Utf8;
      rest.erase(0, 3);
      break;
    case platform::TextEncoding::Utf16LE:
    case platform::TextEncoding::Utf16BE:
      code_ = encoding == platform::TextEncoding::Utf16LE ? Code::Utf16LE : Code::Utf16BE;
      rest.erase(0, 2);
      break;
    case platform::TextEncoding::Ansi: code_ = Code::Ansi; break;
  }
  // With the mark cut off, what is left of the held bytes is the start of the text. For UTF-16
  // that is one byte, half a unit, which FeedUnits keeps until its partner comes.
  Take(rest);
}

void AnswerLines::Take(std::string_view bytes) {
  if (ended_) return;
  if (code_ == Code::Utf16LE || code_ == Code::Utf16BE) {
    FeedUnits(bytes);
  } else {
    FeedBytes(bytes);
  }
}

void AnswerLines::FeedBytes(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size() && !ended_;) {
    // The length 3 is given so that the NUL counts as one of the characters searched for.
    const std::size_t stop = bytes.find_first_of(std::string_view("\r\n\0", 3), i);
    const std::string_view run = bytes.substr(i, stop == std::string_view::npos ? std::string_view::npos : stop - i);
    if (!run.empty()) {
      afterCr_ = false;
      if (!tooLong_ && bytes_.size() + run.size() <= kLongestCheckedLine) {
        bytes_.append(run);
      } else {
        tooLong_ = true;
        bytes_.clear();
      }
    }
    if (stop == std::string_view::npos) break;
    const char c = bytes[stop];
    i = stop + 1;
    if (c == '\0') {
      ended_ = true;
      break;
    }
    // The CR has already ended this line, so its LF is skipped, even when it opens the next piece.
    if (c == '\n' && afterCr_) {
      afterCr_ = false;
      continue;
    }
    EndLine();
    afterCr_ = c == '\r';
  }
}

void AnswerLines::FeedUnits(std::string_view bytes) {
  for (const char byte : bytes) {
    if (ended_) return;
    if (odd_ < 0) {
      odd_ = static_cast<unsigned char>(byte);
      continue;
    }
    const unsigned first = static_cast<unsigned>(odd_), second = static_cast<unsigned char>(byte);
    odd_ = -1;
    // The bytes 41 30 make 0x3041 in little-endian order and 0x4130 in big-endian order.
    Unit(static_cast<char16_t>(code_ == Code::Utf16LE ? (second << 8) | first : (first << 8) | second));
  }
}

void AnswerLines::Unit(char16_t unit) {
  if (unit == u'\0') {
    ended_ = true;
    return;
  }
  if (unit == u'\n' && afterCr_) {
    afterCr_ = false;
    return;
  }
  if (unit == u'\r' || unit == u'\n') {
    EndLine();
    afterCr_ = unit == u'\r';
    return;
  }
  afterCr_ = false;
  if (tooLong_ || units_.size() * 2 >= kLongestCheckedLine) {
    tooLong_ = true;
    units_.clear();
    return;
  }
  units_ += unit;
}

void AnswerLines::EndLine() {
  ++line_;
  if (tooLong_) {
    checker_.Unchecked("a line longer than " + std::to_string(kLongestCheckedLine >> 20) + " MiB, not checked");
  } else if (code_ == Code::Utf8 || code_ == Code::Ansi) {
    const bool utf8 = code_ == Code::Utf8;
    const std::u16string line = utf8 ? platform::DecodeUtf8(bytes_) : platform::DecodeAnsi(bytes_);
    const std::size_t undecoded = platform::UndecodedSequences(bytes_, line, utf8);
    // Only the first line with undecoded sequences is recorded, while the count adds up those of
    // later lines too.
    if (undecoded > 0 && undecoded_.count == 0) undecoded_ = {0, U'\uFFFD', line_};
    undecoded_.count += static_cast<int64_t>(undecoded);
    checker_.Line(line);
  } else {
    checker_.Line(units_);
  }
  bytes_.clear();
  units_.clear();
  tooLong_ = false;
}

void AnswerLines::Finish() {
  // An answer of fewer than three bytes is still held in start_ and must be released before its
  // last line can end.
  if (code_ == Code::Unknown) Decide();
  // A last line without its break is a line; a break at the very end opens none.
  if (tooLong_ || !bytes_.empty() || !units_.empty()) EndLine();
  checker_.Finish();
}

AnswerPass PassAnswer(const fs::path& path, const std::function<bool(std::string_view)>& sink, bool& wellFormed,
                      TJwwReplacements& undecoded, std::string& reason) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, which may be set for a missing file as well.
  if (status.type() == fs::file_type::not_found) return AnswerPass::Missing;
  if (ec) {
    reason = ErrorReason(ec);
    return AnswerPass::Unreadable;
  }
  // Settled before opening, since opening a FIFO would wait for a writer.
  if (status.type() != fs::file_type::regular) {
    reason = KindOf(status.type());
    return AnswerPass::NotAFile;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = SystemReason(errno != 0 ? errno : EIO);
    return AnswerPass::Unreadable;
  }
  AnswerChecker checker([](const AnswerProblem& p) {
    const std::string line = "answer:" + std::to_string(p.line) + ": " + p.reason + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });
  AnswerLines lines(checker);
  std::string piece(kPiece, '\0');
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // The last read usually comes up short and sets the stream's fail state, yet its bytes count,
    // so gcount decides and not the state.
    const std::string_view got(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (got.empty()) break;
    lines.Feed(got);
    if (!sink(got)) return AnswerPass::Refused;
  }
  if (in.bad()) {
    reason = SystemReason(EIO);
    return AnswerPass::Unreadable;
  }
  lines.Finish();
  wellFormed = !checker.Any();
  undecoded = lines.Undecoded();
  return AnswerPass::Passed;
}

}  // namespace jgtool
