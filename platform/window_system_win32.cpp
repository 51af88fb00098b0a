// Windows build of the window-system layer; the X11 file serves elsewhere.
#include "platform/window_system.h"

#include <windows.h>

namespace windowSystem {

void moveWindow(const SDL_SysWMinfo& info, int x, int y)
{
    SetWindowPos(info.window, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

unsigned int processId()
{
    return static_cast<unsigned int>(GetCurrentProcessId());
}

void waitForMessage(const SDL_SysWMinfo&)
{
    WaitMessage();
}

}
