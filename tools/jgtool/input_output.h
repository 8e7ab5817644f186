// Where a subcommand's bytes come from and where they go: a named file, or
// standard input and standard output for "-". Each failure is reported here,
// as one error line that names the file and the system's reason.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "json_writer.h"

class TJGdata;

namespace jgtool {

// The FILE or OUT argument that stands for standard input or output.
inline constexpr std::string_view kStandardStream = "-";

// The system's reason for an errno value ("No such file or directory").
std::string SystemReason(int error);

// The reason an error code from the standard library gives, in the same words.
std::string ErrorReason(const std::error_code& error);

// Reads the whole of file (standard input for "-"); false after reporting
// `cannot read "file": reason`.
bool ReadInput(const std::string& file, std::string& bytes);

// Reads file into jg through the library's reader; false after reporting. The
// second form keeps the file's bytes for the caller.
bool ReadExchangeFile(TJGdata& jg, const std::string& file);
bool ReadExchangeFile(TJGdata& jg, const std::string& file, std::string& bytes);

// Writes bytes to standard output, at once; false after reporting
// `cannot write to standard output: reason`.
bool WriteStandardOutput(std::string_view bytes);

// Collects text for standard output and hands it on in large pieces; after a
// failed write it takes nothing more, and Finish reports false.
class OutputStream {
 public:
  void Append(std::string_view text);
  // The text not yet written, to append to in place; Written hands it on
  // once it is large.
  TextBuffer& Pending() { return buffer_; }
  void Written() {
    if (buffer_.Size() >= kPiece) Flush();
  }
  // Writes what is left; false when any write failed (reported once).
  bool Finish();

 private:
  static constexpr std::size_t kPiece = 1 << 20;
  void Flush();
  TextBuffer buffer_;
  bool failed_ = false;
};

// Writes bytes as the whole content of output ("-" for standard output). An
// existing file is replaced only once the new content is complete: when the
// write fails it stays whole. False after reporting `cannot write "output": reason`.
bool WriteOutput(const std::string& output, std::string_view bytes);

// Writes what content hands its sink as the whole content of output, as
// WriteOutput writes bytes. A content that fails on its own (not for want of
// the sink) is not reported here: its caller knows why.
bool WriteOutputStream(const std::string& output, const std::function<bool(const std::function<bool(std::string_view)>&)>& content);

// Writes the answer that send makes in jg (its command lines, in the host's
// encoding) to output in the same way, as send makes it: jg streams it
// (TJGdata::StreamAnswer), so that the answer never stands whole in memory.
bool StreamAnswerTo(TJGdata& jg, const std::string& output, const std::function<void()>& send);

// True, after reporting, when output names the file that input names (under
// any path or link), so that writing one would destroy the other.
bool WritesOverInput(const std::string& input, const std::string& output);

}  // namespace jgtool
