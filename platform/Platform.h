// Platform: what the operating system gives the program. Knows nothing of the
// host's formats. Paths are UTF-16 texts; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Text encodings ------------------------------------------------------------

// The encoding a byte-order mark chose; Ansi when there was none.
enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Decodes a whole file's bytes: EF BB BF means UTF-8, else FF FE UTF-16LE,
// else FE FF UTF-16BE (the mark is skipped); anything else is the ANSI code page.
// Invalid UTF-8 gives one U+FFFD per maximal invalid subsequence; an odd
// trailing byte of UTF-16 is dropped.
std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding);

// UTF-8 without a mark; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);
std::u16string DecodeUtf8(std::string_view bytes);

// Generalised UTF-8: UTF-8 in which a lone surrogate is written with the three
// bytes of its own value, so that any UTF-16 text, well-formed or not, goes
// there and back unchanged. Every unit below U+0080 is its one byte and every
// other unit gives bytes of 0x80 and above only.
std::string EncodeGeneralisedUtf8(std::u16string_view text);
std::u16string DecodeGeneralisedUtf8(std::string_view bytes);
// The decoders above and below, appending to text instead of making a new one.
void AppendDecodedUtf8(std::string_view bytes, std::u16string& text);
void AppendDecodedGeneralisedUtf8(std::string_view bytes, std::u16string& text);
void AppendDecodedAnsi(std::string_view bytes, std::u16string& text);
// UTF-16 bytes (without their mark; an odd last byte is dropped) as
// generalised UTF-8.
std::string Utf16ToGeneralisedUtf8(std::string_view bytes, bool bigEndian);

// The ANSI code page (Windows: GetACP; POSIX: code page 932 as Windows has it).
// Decoding: an invalid sequence gives U+FFFD for its first byte and resumes at
// the next. Encoding: a character the code page lacks becomes one "?", and so
// does one it could only write as another (no best-fit mappings); a surrogate
// pair is one character.
std::string EncodeAnsi(std::u16string_view text);
std::u16string DecodeAnsi(std::string_view bytes);
// The byte sequences that decoding bytes (UTF-8 when utf8, else the ANSI code
// page) into decoded could not decode: each one became a U+FFFD that the bytes
// did not spell out themselves (UTF-8 can spell one; the code page cannot).
std::size_t UndecodedSequences(std::string_view bytes, std::u16string_view decoded, bool utf8);
// The encoders EncodeUtf8 and EncodeAnsi, appending to bytes instead of making
// a new text, so that a buffer used again costs no allocation.
void AppendEncodedUtf8(std::u16string_view text, std::string& bytes);
void AppendEncodedAnsi(std::u16string_view text, std::string& bytes);

// ---- Text lines ----------------------------------------------------------------

// Walks the lines of a text: CR LF, CR and LF each end a line, the text ends at
// its first U+0000, and a break at the very end opens no further line.
class LineCursor {
 public:
  explicit LineCursor(std::u16string_view text);
  // The next line (without its break); false when no line is left.
  bool Next(std::u16string_view& line);

 private:
  std::u16string_view rest_;
  bool done_;
};

// ---- Paths -----------------------------------------------------------------------

// A UTF-16 path as a file-system path (UTF-8 bytes on POSIX, never throws).
std::filesystem::path FsPath(const std::u16string& path);

// A file-system path as UTF-16 (invalid bytes become U+FFFD on POSIX).
std::u16string FromFsPath(const std::filesystem::path& path);

// ---- Files -----------------------------------------------------------------------

// Every file function takes a path as the system names the file
// (std::filesystem::path: its bytes on POSIX, whatever they are; UTF-16 on
// Windows), or a UTF-16 path, which FsPath turns into one.

// Reads a whole file (other readers allowed, writers denied where the system
// can say so). False when it cannot be opened or read; a folder gives EISDIR.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
inline bool ReadWholeFile(const std::u16string& path, std::string& bytes) {
  return ReadWholeFile(FsPath(path), bytes);
}

// Takes a file's bytes piece by piece; false refuses them, and the write fails.
using ByteSink = std::function<bool(std::string_view bytes)>;
// Hands a file's whole new content to a sink; false when it could not.
using ContentWriter = std::function<bool(const ByteSink& sink)>;

// What ReplaceFile does when no file can be made beside the target but the
// target itself may be written.
enum class InPlaceWrite {
  Never,     // the write fails; the target stays as it was
  Truncate,  // the target is truncated and written; if that fails it is left empty
  Restore,   // the same, but if that fails the target's old content is written back
};

struct ReplaceOptions {
  InPlaceWrite inPlace = InPlaceWrite::Never;
  // The new content is on the disk before it takes the target's name, so that
  // even a crash of the whole system leaves the old content or the new.
  bool durable = true;
};

// Writes the content as the whole new content of path: into a temporary file
// in the same folder, then renamed over path. On failure nothing of the
// temporary file remains, path is left as it was (unless options say to write
// it in place), errno says why, and the result is false. What exists at path
// and is neither a regular file nor a folder (a device such as /dev/null, a
// FIFO, a terminal) is written directly, without a temporary file; a folder
// gives EISDIR.
bool ReplaceFile(const std::filesystem::path& path, const ContentWriter& content, const ReplaceOptions& options);
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options = {});
inline bool ReplaceFile(const std::u16string& path, const ContentWriter& content, const ReplaceOptions& options) {
  return ReplaceFile(FsPath(path), content, options);
}
inline bool ReplaceFile(const std::u16string& path, std::string_view bytes, const ReplaceOptions& options = {}) {
  return ReplaceFile(FsPath(path), bytes, options);
}

// A regular file (links by their target) exists at path.
bool FileExists(const std::filesystem::path& path);
inline bool FileExists(const std::u16string& path) { return FileExists(FsPath(path)); }

// What looking for a file found. Only the system's "no such file" is Absent;
// any other failure to look is Failed, with errno saying why, so that a
// transient error is never taken for a file that is not there.
enum class FileLookup {
  Absent,    // nothing of that name (a link to nothing counts as nothing)
  File,      // a regular file, or a link to one
  NotAFile,  // something else: a folder, a device, a FIFO (errno EISDIR for a folder)
  Failed,
};
FileLookup LookUpFile(const std::filesystem::path& path);
inline FileLookup LookUpFile(const std::u16string& path) { return LookUpFile(FsPath(path)); }

// Renames the file from to the name to, where no file of that name exists;
// false (the file left as it was) when the rename fails or to is taken.
bool RenameWithoutReplacing(const std::u16string& from, const std::u16string& to);

// Deletes the file at path; false on any failure.
bool RemoveFile(const std::filesystem::path& path);
inline bool RemoveFile(const std::u16string& path) { return RemoveFile(FsPath(path)); }

// ---- Locks between processes ---------------------------------------------------

// A lock that runs take on a path: a lock file that exists while the lock is
// held and is removed when it is released (POSIX: a file locked with flock,
// never followed through a link; Windows: a hidden file opened without
// sharing and deleted on close). Released when the object goes.
class FileLock {
 public:
  enum class Result {
    Taken,
    Busy,         // another holds it still, at the end of the wait
    Unavailable,  // the system gives no lock there (a read-only folder); errno says why
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock, waiting up to waitMs milliseconds while another holds it.
  Result Take(const std::u16string& path, int waitMs);
  void Release();
  bool Held() const { return file_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t file_ = kNone;    // the open lock file
  std::intptr_t folder_ = kNone;  // POSIX: its open folder, to remove it by
  std::string name_;              // POSIX: its name in that folder
};

// ---- Interrupts --------------------------------------------------------------------

// From now on, SIGTERM, SIGINT and SIGHUP delete the file at path before they
// end the process as they would have (POSIX; nothing on Windows, where a
// process is ended without a word). False when the file's folder cannot be
// reached.
bool DeleteOnInterrupt(const std::u16string& path);
// The file is no longer deleted: the signals end the process as they would.
void KeepOnInterrupt();

// Holds SIGTERM, SIGINT and SIGHUP back while it lives, so that a step that
// must not be cut short ends first; a signal held back arrives when it goes.
class InterruptsHeldBack {
 public:
  InterruptsHeldBack();
  ~InterruptsHeldBack();
  InterruptsHeldBack(const InterruptsHeldBack&) = delete;
  InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;

 private:
  unsigned char saved_[128] = {};  // POSIX: the signal mask it replaced
};

// ---- Process ---------------------------------------------------------------------

// Full path of the running executable, however long; empty when the system
// cannot tell it.
std::u16string ExecutablePath();
// The same path as the system names the file (its bytes on POSIX, whatever
// they are); empty when the system cannot tell it.
std::filesystem::path ExecutableFile();

// The command-line arguments after the program name, as UTF-16.
std::vector<std::u16string> CommandLineArguments(int argc, char** argv);

// The system's path separator ('/' on POSIX, '\\' on Windows).
char16_t PathSeparator();

// ---- Keyboard --------------------------------------------------------------------

// The Esc key is held down now, from a sample of the keyboard taken at most a
// few milliseconds ago (the keyboard is asked at most once per millisecond);
// false when the keyboard cannot be asked.
bool EscKeyDown();

// ---- Memory ----------------------------------------------------------------------

// The size of a huge page, which memory starting on a multiple of it can be
// backed with.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Asks the system to back the untouched memory [p, p + size) with huge pages
// where it can; nothing happens where it cannot. Only a hint.
void AdviseHugePages(void* p, std::size_t size);

// The bytes to ask operator new for, at least `bytes`, so that a block of a
// huge page or more is mapped as whole huge pages, the first starting on a
// huge page's boundary (where the allocator and the system place large
// blocks so); `bytes` itself for a smaller block or where there is no such
// size to choose.
std::size_t WholeHugePagesRoom(std::size_t bytes);

}  // namespace platform
