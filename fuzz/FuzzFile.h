// A scratch file private to this fuzzing process: each input is written to it
// so that the code under test reads it the way it reads the host's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Path of the scratch file (created with its folder on first use), as UTF-16.
const std::u16string& ScratchPath();

// Replaces the scratch file's content with the input bytes.
void WriteScratch(const uint8_t* data, std::size_t size);

}  // namespace fuzz
