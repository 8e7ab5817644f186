/*
 * Moves the bytes of a subcommand between jgtool and a named file or standard stream, and turns
 * each failed call into one error line. The reading functions end in ReadAll, except where a file
 * can be mapped and is parsed in place. The writing ones go through WriteStandardOutput for "-"
 * and otherwise through a file replacement. The error text depends on order: ClearReason runs
 * first, then the call that may fail, then LastReason before another call can change errno.
 */
#include "input_output.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#undef ReplaceFile  // the system's macro would rename platform::ReplaceFile
#endif

#include "JwwGaibu.h"
#include "Platform.h"
#include "text_io.h"

#ifndef _WIN32
#include "mapped_file.h"
#endif

namespace jgtool {
namespace {

// The step for input whose size is unknown, and for whatever follows the expected size.
constexpr std::size_t kReadPiece = 1 << 16;

bool IsStandard(const std::string& argument) { return argument == kStandardStream; }

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

#ifdef _WIN32
// A Windows error in the words of the C library where one of its errno values
// means the same, otherwise in the system's own English words.
std::string WindowsReason(DWORD error) {
  // Several Windows errors share one errno value, so a missing folder and a missing file read
  // alike, as they do on other systems.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return SystemReason(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return SystemReason(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SystemReason(ENOSPC);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return SystemReason(ENOMEM);
    default: break;
  }
  // FormatMessageW allocates the text itself and stores its address here, hence the cast of &text
  // and the LocalFree below. If it finds no message, length is 0 and the text stays empty.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string wide(text, text + length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == u'\n' || wide.back() == u'\r' || wide.back() == u'.')) wide.pop_back();
  // Without a system message the number still gets through, as in "error 1234".
  return wide.empty() ? "error " + std::to_string(error) : Utf8(wide);
}
#endif

// Forgets the reason of an earlier failure, before a call whose reason counts.
void ClearReason() {
  // Successful calls need not reset errno, so a value left from earlier work would otherwise be
  // taken for the cause of the next failure.
  errno = 0;
#ifdef _WIN32
  SetLastError(0);
#endif
}

// The reason for the last failed call, or a plain one when the system gave none.
std::string LastReason(const char* fallback) {
  // errno goes first because the C library sets it; the Windows error counts only when errno is
  // still zero.
  if (errno != 0) return SystemReason(errno);
#ifdef _WIN32
  if (GetLastError() != 0) return WindowsReason(GetLastError());
#endif
  return fallback;
}

std::FILE* OpenForReading(const std::string& file) {
#ifdef _WIN32
  // The wide form opens names that the process's code page cannot express, and "b" keeps line ends
  // and Ctrl-Z bytes as they are.
  return _wfopen(PathFromArgument(file).c_str(), L"rb");
#else
  return std::fopen(file.c_str(), "rb");
#endif
}

// Reads the rest of the stream, expected to hold about `expected` bytes, in
// place; false with errno set when a read fails.
bool ReadAll(std::FILE* stream, std::string& bytes, std::size_t expected) {
  // Huge pages, where the system gives them, spare a large file most of its
  // page faults.
  bytes.reserve(expected + 1);
  // Must come before the first resize, which fills the memory with zeros and so touches its pages.
  platform::AdviseHugePages(bytes.data(), bytes.capacity());
  std::size_t size = 0;
  // The extra byte lets one read find the end: with 10 bytes expected, 11 are asked for, 10
  // arrive, and the loop stops. If the file has grown, the first piece comes back full and reading
  // goes on in steps of kReadPiece.
  for (std::size_t piece = expected + 1;; piece = kReadPiece) {
    bytes.resize(size + piece);
    const std::size_t got = std::fread(bytes.data() + size, 1, piece, stream);
    size += got;
    if (got < piece) break;
  }
  bytes.resize(size);
  // A short count means either the end or an error, and only ferror tells them apart.
  return std::ferror(stream) == 0;
}

}  // namespace

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string ErrorReason(const std::error_code& error) {
#ifdef _WIN32
  if (error.category() == std::system_category()) return WindowsReason(static_cast<DWORD>(error.value()));
#endif
  return error.message();
}

bool ReadInput(const std::string& file, std::string& bytes) {
  bytes.clear();
  ClearReason();
  if (IsStandard(file)) {
    if (ReadAll(stdin, bytes, kReadPiece)) return true;
    ReportError("cannot read standard input: " + LastReason("read failed"));
    return false;
  }
  std::error_code ec;
  const std::filesystem::path path = PathFromArgument(file);
  // Some systems open a directory for reading and fail only at the first read, so it is refused
  // here with a clear reason.
  if (std::filesystem::is_directory(path, ec)) {
    ReportError("cannot read " + Quoted(file) + ": " + SystemReason(EISDIR));
    return false;
  }
  std::FILE* stream = OpenForReading(file);
  if (stream == nullptr) {
    ReportError("cannot read " + Quoted(file) + ": " + LastReason("cannot be opened"));
    return false;
  }
  // The size is only a hint for ReadAll; when it cannot be had, the read still runs to the end of
  // the stream.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const bool read = ReadAll(stream, bytes, ec ? kReadPiece : static_cast<std::size_t>(size));
  // Taken before fclose, which may change errno.
  const std::string reason = LastReason("read failed");
  std::fclose(stream);
  if (!read) ReportError("cannot read " + Quoted(file) + ": " + reason);
  return read;
}

bool ReadExchangeFile(TJGdata& jg, const std::string& file) {
#ifndef _WIN32
  // A file is read where it is mapped; what cannot be mapped is read below.
  MappedFile mapped;
  if (!IsStandard(file) && mapped.Open(file)) {
    const bool read = jg.OpenTempData(mapped.Bytes());
    // Success of the parser is not enough: if the mapping was cut, jg may hold incomplete data, so
    // the result is refused.
    if (read && !mapped.Cut()) return true;
    ReportError("cannot read " + Quoted(file) + ": " +
                (read ? std::string("it was shortened, or part of it could not be read, while it was read")
                      : SystemReason(ENOMEM)));
    return false;
  }
#endif
  std::string bytes;
  return ReadExchangeFile(jg, file, bytes);
}

bool ReadExchangeFile(TJGdata& jg, const std::string& file, std::string& bytes) {
  if (!ReadInput(file, bytes)) return false;
  if (!jg.OpenTempData(bytes)) {
    ReportError("cannot read " + (IsStandard(file) ? std::string("standard input") : Quoted(file)) +
                ": " + SystemReason(ENOMEM));
    return false;
  }
  return true;
}

bool WriteStandardOutput(std::string_view bytes) {
  ClearReason();
  // The flush makes a full disk or closed pipe show up here, rather than at exit when nobody
  // checks.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) {
    return true;
  }
  ReportError("cannot write to standard output: " + LastReason("write failed"));
  return false;
}

void OutputStream::Append(std::string_view text) {
  if (failed_) return;
  buffer_ += text;
  Written();
}

void OutputStream::Flush() {
  // Once failed_ is set it stays set, since no later write is tried; the buffer is emptied all the
  // same, so text after a failure does not pile up.
  if (!failed_ && buffer_.Size() != 0) failed_ = !WriteStandardOutput(buffer_.View());
  buffer_.Clear();
}

bool OutputStream::Finish() {
  Flush();
  return !failed_;
}

bool WriteOutput(const std::string& output, std::string_view bytes) {
  if (IsStandard(output)) return WriteStandardOutput(bytes);
  ClearReason();
  if (platform::ReplaceFile(PathFromArgument(output), bytes)) return true;
  ReportError("cannot write " + Quoted(output) + ": " + LastReason("write failed"));
  return false;
}

bool WriteOutputStream(const std::string& output,
                       const std::function<bool(const std::function<bool(std::string_view)>&)>& content) {
  // Tells a content stopped by its sink from one that gave up by itself.
  bool sinkFailed = false;
  bool contentDone = false;
  const auto through = [&content, &sinkFailed, &contentDone](const std::function<bool(std::string_view)>& sink) {
    contentDone = content([&sink, &sinkFailed](std::string_view bytes) {
      sinkFailed = !sink(bytes);
      return !sinkFailed;
    });
    return contentDone;
  };
  // WriteStandardOutput reports its own failures, so no second line is added here.
  if (IsStandard(output)) return through([](std::string_view bytes) { return WriteStandardOutput(bytes); });
  ClearReason();
  if (platform::ReplaceFile(PathFromArgument(output), through, platform::ReplaceOptions{})) return true;
  if (contentDone || sinkFailed) ReportError("cannot write " + Quoted(output) + ": " + LastReason("write failed"));
  return false;
}

bool StreamAnswerTo(TJGdata& jg, const std::string& output, const std::function<void()>& send) {
  // The library refuses an answer that lost a line for want of memory; a
  // refusal the sink did not cause, or a failed write without a reason from
  // the system, is that one.
  const std::string lost = SystemReason(ENOMEM);
  if (IsStandard(output)) {
    bool written = true;
    jg.StreamAnswer([&written](std::string_view bytes) {
      written = WriteStandardOutput(bytes);
      return written;
    });
    send();
    const bool complete = jg.EndAnswerStream();
    // With written false the error line is already out; only a refusal that the sink did not cause
    // still needs one.
    if (!complete && written) ReportError("cannot write to standard output: " + lost);
    return complete;
  }
  ClearReason();
  if (jg.StreamAnswerFile(PathFromArgument(output), send)) return true;
  ReportError("cannot write " + Quoted(output) + ": " + LastReason(lost.c_str()));
  return false;
}

bool WritesOverInput(const std::string& input, const std::string& output) {
  if (IsStandard(input) || IsStandard(output)) return false;
  std::error_code ec;
  // Compares the files themselves, not the spelling of their paths. An output that does not exist
  // yet cannot be the input, so that case counts as different.
  const bool same = std::filesystem::equivalent(PathFromArgument(input), PathFromArgument(output), ec);
  if (!same || ec) return false;
  ReportError("will not write over the input file " + Quoted(input) +
              (input == output ? std::string() : " (" + Quoted(output) + " names the same file)"));
  return true;
}

}  // namespace jgtool
