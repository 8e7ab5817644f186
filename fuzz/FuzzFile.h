// Scratch files in a folder private to this fuzzing process: each input is
// written to one so that the code under test reads it the way it reads the
// host's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Path of the scratch file of that name (the folder is created on first use).
std::u16string ScratchPath(const char* name);

// Replaces the content of the scratch file of that name with the input bytes.
void WriteScratch(const char* name, const uint8_t* data, std::size_t size);

}  // namespace fuzz
