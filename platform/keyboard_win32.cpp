// The Esc key on Windows: the asynchronous key state of the moment.
#include <windows.h>

#include "Platform.h"

namespace platform {

bool EscKeyDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace platform
