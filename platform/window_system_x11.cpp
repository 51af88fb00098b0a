#include "platform/window_system.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// SDL's own event thread (when it has one) shares the display connection,
// so Xlib is only touched between SDL's lock and unlock calls.
struct DisplayLock {
    explicit DisplayLock(const SDL_SysWMinfo& info) : info(info)
    {
        if (info.info.x11.lock_func) info.info.x11.lock_func();
    }
    ~DisplayLock()
    {
        if (info.info.x11.unlock_func) info.info.x11.unlock_func();
    }
    const SDL_SysWMinfo& info;
};

bool hasHandle(const SDL_SysWMinfo& info)
{
    return info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr;
}

}

namespace windowSystem {

void moveWindow(const SDL_SysWMinfo& info, int x, int y)
{
    if (!hasHandle(info)) return;
    DisplayLock lock(info);
    Display* display = info.info.x11.display;
    // In full-screen mode SDL shows its drawing window inside a window that
    // covers the whole screen from its top-left corner, so placing the
    // drawing window there places it on the desktop; the managed top-level
    // window stays unmapped behind it and must not be raised over it.
    // In a window, the managed top-level window is the one to place.
    Window window = info.info.x11.wmwindow;
    XWindowAttributes cover;
    if (info.info.x11.fswindow && XGetWindowAttributes(display, info.info.x11.fswindow, &cover) &&
        cover.map_state == IsViewable) {
        window = info.info.x11.window;
    }
    XMoveWindow(display, window, x, y);
    XMapRaised(display, window);
    XFlush(display);
}

unsigned int processId()
{
    return static_cast<unsigned int>(getpid());
}

void waitForMessage(const SDL_SysWMinfo& info)
{
    // SDL's signal handler queues a close request without touching the X
    // connection, so SDL's queue is looked at again every so often.
    const int recheckMilliseconds = 250;
    for (;;) {
        // Something already in SDL's queue counts as a message.
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return;
        if (!hasHandle(info)) {
            // No window system to wait on: sleep instead of spinning.
            SDL_Delay(20);
            return;
        }
        Display* display = info.info.x11.display;
        int fd;
        {
            DisplayLock lock(info);
            // Events Xlib has already read from the connection stay in its queue.
            if (XPending(display) > 0) return;
            fd = ConnectionNumber(display);
        }
        pollfd waiting = {fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, recheckMilliseconds);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    }
}

}
