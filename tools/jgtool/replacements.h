// Warnings of what the library had to replace: characters an answer's
// encoding cannot carry, byte sequences of a file that are no character of its
// encoding. The bytes stay as they are and the exit status does not change.
#pragma once

#include <string>

class TJGdata;
struct TJwwReplacements;

namespace jgtool {

// One warning line when a read could not decode every byte sequence of what
// (replaced, as a read counts them); what names the file ("\"in.txt\"", "the
// answer").
void WarnOfUndecoded(const TJwwReplacements& replaced, const std::string& what);

// One warning line when the last answer jg wrote replaced characters.
void WarnOfReplaced(const TJGdata& jg);

}  // namespace jgtool
