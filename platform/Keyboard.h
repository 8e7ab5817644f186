// The keyboard as each operating system reports it, without the sampling of
// EscKeyDown.
#pragma once

namespace platform {

// The Esc key is held down: at this moment, or, from an X server, in the answer
// to the question sent at the ask before when that is a few milliseconds old at
// most (an ask sends the next question and does not wait for its answer);
// false when the keyboard cannot be asked.
bool AskEscKey();

}  // namespace platform
