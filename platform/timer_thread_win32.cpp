// Windows build of the timer-thread layer; the Linux file serves elsewhere.
#include "platform/timer_thread.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

void CALLBACK keepAlive(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

// The longest period every multimedia timer takes (Wine's limit), at a
// coarse resolution: it only has to exist.
const UINT longestPeriod = 65535;
const UINT coarseResolution = 1000;

}

namespace timerThread {

void keepUntilExit()
{
    // A multimedia timer that is never killed: while it lives, the thread
    // that runs it waits for its next period, and the process's end stops
    // it there, as it stops every other waiting thread.
    static const MMRESULT keeper = timeSetEvent(longestPeriod, coarseResolution, keepAlive, 0, TIME_PERIODIC);
    static_cast<void>(keeper);
}

}
