#ifndef QUELVORA_PLATFORM_WINDOW_INFO_H
#define QUELVORA_PLATFORM_WINDOW_INFO_H

// SDL's window-manager information, without the window system's macros.
// On X11, SDL_syswm.h brings in Xlib, whose macros (None, Bool, Status, True,
// False ...) would rewrite ordinary C++ names in every file that includes
// the application object; the platform files include Xlib themselves.
#include <SDL_syswm.h>

#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Always
#undef Success

#endif
