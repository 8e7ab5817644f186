// The keyboard as each operating system reports it, asked at once (no sampling).
#pragma once

namespace platform {

// The Esc key is held down at this moment; false when the keyboard cannot be asked.
bool AskEscKey();

}  // namespace platform
