#include "input_output.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "JwwGaibu.h"
#include "Platform.h"
#include "text_io.h"

namespace jgtool {
namespace {

constexpr std::size_t kReadPiece = 1 << 16;
constexpr std::size_t kOutputPiece = 1 << 20;

bool IsStandard(const std::string& argument) { return argument == kStandardStream; }

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The reason for the last failed call, or a plain one when the system gave none.
std::string LastReason(const char* fallback) {
  return errno != 0 ? SystemReason(errno) : std::string(fallback);
}

std::FILE* OpenForReading(const std::string& file) {
#ifdef _WIN32
  const std::u16string path = PathFromArgument(file);
  return _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), L"rb");
#else
  return std::fopen(file.c_str(), "rb");
#endif
}

// Reads the rest of the stream; false with errno set when a read fails.
bool ReadAll(std::FILE* stream, std::string& bytes) {
  std::size_t size = bytes.size();
  for (;;) {
    bytes.resize(size + kReadPiece);
    const std::size_t got = std::fread(bytes.data() + size, 1, kReadPiece, stream);
    size += got;
    if (got < kReadPiece) break;
  }
  bytes.resize(size);
  return std::ferror(stream) == 0;
}

}  // namespace

std::string SystemReason(int error) { return std::generic_category().message(error); }

bool ReadInput(const std::string& file, std::string& bytes) {
  bytes.clear();
  errno = 0;
  if (IsStandard(file)) {
    if (ReadAll(stdin, bytes)) return true;
    ReportError("cannot read standard input: " + LastReason("read failed"));
    return false;
  }
  std::error_code ec;
  const std::filesystem::path path = platform::FsPath(PathFromArgument(file));
  if (std::filesystem::is_directory(path, ec)) {
    ReportError("cannot read " + Quoted(file) + ": " + SystemReason(EISDIR));
    return false;
  }
  std::FILE* stream = OpenForReading(file);
  if (stream == nullptr) {
    ReportError("cannot read " + Quoted(file) + ": " + LastReason("cannot be opened"));
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(size) + 1);
  const bool read = ReadAll(stream, bytes);
  const std::string reason = LastReason("read failed");
  std::fclose(stream);
  if (!read) ReportError("cannot read " + Quoted(file) + ": " + reason);
  return read;
}

bool ReadExchangeFile(TJGdata& jg, const std::string& file) {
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
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) {
    return true;
  }
  ReportError("cannot write to standard output: " + LastReason("write failed"));
  return false;
}

void OutputStream::Append(std::string_view text) {
  if (failed_) return;
  buffer_ += text;
  if (buffer_.size() >= kOutputPiece) Flush();
}

void OutputStream::Flush() {
  if (!failed_ && !buffer_.empty()) failed_ = !WriteStandardOutput(buffer_);
  buffer_.clear();
}

bool OutputStream::Finish() {
  Flush();
  return !failed_;
}

bool WriteOutput(const std::string& output, std::string_view bytes) {
  if (IsStandard(output)) return WriteStandardOutput(bytes);
  errno = 0;
  if (platform::ReplaceFile(PathFromArgument(output), bytes)) return true;
  ReportError("cannot write " + Quoted(output) + ": " + LastReason("write failed"));
  return false;
}

bool WriteAnswerTo(const TJGdata& jg, const std::string& output) {
  if (IsStandard(output)) {
    bool written = true;
    jg.WriteAnswer([&written](std::string_view bytes) {
      written = WriteStandardOutput(bytes);
      return written;
    });
    return written;
  }
  errno = 0;
  if (jg.SaveAnswerFile(PathFromArgument(output))) return true;
  ReportError("cannot write " + Quoted(output) + ": " + LastReason("write failed"));
  return false;
}

bool WritesOverInput(const std::string& input, const std::string& output) {
  if (IsStandard(input) || IsStandard(output)) return false;
  std::error_code ec;
  const bool same = std::filesystem::equivalent(platform::FsPath(PathFromArgument(input)),
                                                platform::FsPath(PathFromArgument(output)), ec);
  if (!same || ec) return false;
  ReportError("will not write over the input file " + Quoted(input) +
              (input == output ? std::string() : " (" + Quoted(output) + " names the same file)"));
  return true;
}

}  // namespace jgtool
