// Linux build of the timer-thread layer: SDL's timer thread is SDL's own,
// which SDL_Quit joins, so nothing is kept.
#include "platform/timer_thread.h"

namespace timerThread {

void keepUntilExit() {}

}
