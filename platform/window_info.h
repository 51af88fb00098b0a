#ifndef QUELVORA_PLATFORM_WINDOW_INFO_H
#define QUELVORA_PLATFORM_WINDOW_INFO_H

// SDL's window-manager information, without the window system's macros
// that clash with ordinary C++ names. On X11, SDL_syswm.h brings in Xlib,
// whose macros None, Bool, Status, True, False, Always and Success would
// rewrite such names (GoogleTest's among them) in every file that includes
// the application object; they are removed here. Xlib's other macros
// (KeyPress, Expose, CurrentTime ...) stay: avoid those names.
#include <SDL_syswm.h>

#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Always
#undef Success

#endif
