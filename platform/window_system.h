#ifndef QUELVORA_PLATFORM_WINDOW_SYSTEM_H
#define QUELVORA_PLATFORM_WINDOW_SYSTEM_H

#include <SDL.h>
#include "platform/window_info.h"

// The only code that knows the operating system's window interface.
// One implementation per platform: X11 here, the Windows user interface there.
namespace windowSystem {

// Moves the native window to (x, y) on the desktop without resizing it,
// raises it to the top and shows it. Does nothing without a window handle.
void moveWindow(const SDL_SysWMinfo& info, int x, int y);

// The id of the program's process, for seeding the random generator.
unsigned int processId();

// Blocks until the window system has a message or event for the program,
// leaving it queued for the next event handling. Uses no processor time
// while it waits.
void waitForMessage(const SDL_SysWMinfo& info);

}

#endif
