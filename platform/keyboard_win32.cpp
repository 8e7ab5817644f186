// The Esc key on Windows: the asynchronous key state of the moment.
#include <windows.h>

#include "Keyboard.h"

namespace platform {

bool AskEscKey() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace platform
