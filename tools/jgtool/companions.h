// What lies beside a transform tool and goes into its scratch folder with it:
// the libraries, modules and data a tool loads from its own folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jgtool {

// The most bytes of companions a scratch folder takes.
inline constexpr std::uintmax_t kCompanionBytes = std::uintmax_t{64} << 20;

struct Companions {
  std::vector<std::filesystem::path> taken;  // in name order
  std::vector<std::string> leftOut;          // names beyond kCompanionBytes
};

// The regular files of the tool's folder but the tool, the exchange file and
// the tool's settings file (settingsName), in name order, as many as stay
// within kCompanionBytes together.
Companions FindCompanions(const std::filesystem::path& tool, const std::filesystem::path& settingsName);

}  // namespace jgtool
