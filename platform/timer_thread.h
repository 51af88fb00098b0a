#ifndef QUELVORA_PLATFORM_TIMER_THREAD_H
#define QUELVORA_PLATFORM_TIMER_THREAD_H

// The thread that runs SDL's timers, as the operating system keeps it.
namespace timerThread {

// Keeps that thread from ending by itself before the process ends, once
// called (again, it does nothing). On Windows SDL's timers run on the
// multimedia timer thread, which Wine ends as soon as the last multimedia
// timer is gone: SDL_Quit kills SDL's, and the process then ends while that
// thread is still ending itself, which under Wine can crash the process on
// its way out. Elsewhere SDL_Quit joins SDL's own timer thread.
void keepUntilExit();

}

#endif
