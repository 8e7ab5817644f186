// The scratch folder of one run of a transform tool: a folder of its own under
// the system's temporary folder, private to the user, named after the jgtool
// that made it, and removed in every case. One that an earlier jgtool left,
// killed before it could remove it, is removed by the next run once that
// jgtool has ended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace jgtool {

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Makes the folder (only its user may enter it), after removing the ones
  // that ended runs left; false with the reason.
  bool Create(std::string& reason);
  // Removes the folder and all that is in it, folders the tool made
  // read-only included; false with the reason when something stays (the
  // folder is then where it was).
  bool Remove(std::string& reason);
  const std::filesystem::path& Path() const { return path_; }

  // Puts a copy of the file from into the folder under name, readable and
  // writable by the user alone (a program also runnable); a link where the
  // file system gives copies that share their blocks until written. False
  // with the reason.
  bool Take(const std::filesystem::path& from, const std::filesystem::path& name, bool program,
            std::string& reason) const;
  // Writes bytes into the folder as the file name, the user's alone.
  bool Write(const std::filesystem::path& name, std::string_view bytes, std::string& reason) const;

 private:
  // Makes a folder of a free name under base as path_, the user's alone.
  bool MakeFolder(const std::filesystem::path& base, std::string& reason);
  // What the system keeps of the folder while it is in use (POSIX: a lock on
  // it that ends with the process).
  bool Hold(std::string& reason);
  void LetGo();
  // Removes the folders of runs whose jgtool has ended.
  static void RemoveLeftovers(const std::filesystem::path& base);

  std::filesystem::path path_;
  std::intptr_t held_ = -1;
};

// Removes path and everything under it without following links, making the
// folders it meets writable first; false with the reason when something stays.
bool RemoveTree(const std::filesystem::path& path, std::string& reason);

// The name prefix of every scratch folder.
inline constexpr std::string_view kScratchPrefix = "jgtool-run-";
// A scratch folder's name as this version makes it: the prefix, jgtool's
// process id, "-" and six characters; the process id is stored in pid.
bool IsCurrentScratchName(std::string_view name, std::uint64_t* pid = nullptr);
// The name earlier versions made: the prefix and digits, without a process id
// or a lock. One untouched for a day is a killed run's.
bool IsOldScratchName(std::string_view name);
inline constexpr std::int64_t kOldScratchAge = 24 * 60 * 60;

}  // namespace jgtool
