#include "game/countdown_timer.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "screens/play_screen.h"

#include <cstdint>
#include <mutex>

namespace {

// One step of the count a second.
const Uint32 period = 1000;
// The shortest interval handed back to SDL: 0 would end the timer.
const Uint32 shortestInterval = 1;

const char* const fullCount = "08";
// Drawing an empty text is an error, so a stopped countdown shows a blank.
const char* const stoppedDisplay = " ";
// The byte just below '0': the step after "00" is the time-up.
const char timeUpDigit = '/';

const char* const startFailedMessage = "No se ha podido iniciar el contador de tiempo.";

const int countdownFont = ButtonFont;
const int countdownX = 20;
const int countdownY = 571;
const int countdownSpacing = 3;

void* runTag(const Uint32& run)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(run));
}

Uint32 runOf(void* tag)
{
    return static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(tag));
}

}

// start, stop, setPaused, isPaused and draw take no lock: the main thread
// calls them with stateLock held, and start also runs inside a tick (time-up).
// SDL adds and removes timers without waiting for a callback in progress, so
// they cannot deadlock against a tick that waits for stateLock meanwhile.

void CountdownTimer::start()
{
    if (timerId) SDL_RemoveTimer(timerId);
    timerId = nullptr;
    ++run;
    display = fullCount;
    paused = false;
    timerId = SDL_AddTimer(period, &CountdownTimer::onTimer, runTag(run));
    if (!timerId) app.warning(startFailedMessage);
}

void CountdownTimer::stop()
{
    if (timerId) SDL_RemoveTimer(timerId);
    timerId = nullptr;
    ++run;
    display = stoppedDisplay;
}

void CountdownTimer::setPaused(const bool& flag)
{
    paused = flag;
}

bool CountdownTimer::isPaused() const
{
    return paused;
}

void CountdownTimer::draw(SDL_Surface* target)
{
    fonts[countdownFont].drawText(target, display, countdownX, countdownY, countdownSpacing);
}

Uint32 CountdownTimer::onTimer(Uint32, void* param)
{
    const Uint32 began = SDL_GetTicks();
    countdown.tickFor(runOf(param));
    const Uint32 took = SDL_GetTicks() - began;
    // The next step is due one period after this one was: the time the tick
    // took (its wait for stateLock and any time-up included) comes off the
    // period. SDL keeps the returned value as the timer's interval and passes
    // it to the next call, so the full period is the base, not that interval:
    // otherwise every slow tick would shorten all later seconds for good.
    if (took >= period) return shortestInterval;
    return period - took;
}

void CountdownTimer::tick()
{
    std::lock_guard<std::mutex> hold(app.stateLock);
    step();
}

void CountdownTimer::tickFor(const Uint32& timerRun)
{
    // The lock keeps the tick and the time-up out of the main loop's event
    // handling and drawing.
    std::lock_guard<std::mutex> hold(app.stateLock);
    // Removed or replaced by a start or stop while this tick waited.
    if (timerRun != run) return;
    step();
}

void CountdownTimer::step()
{
    if (!timerId || paused) return;
    --display[1];
    // Time-up: the play screen's handling starts a fresh count first, so
    // "0/" is never drawn.
    if (display[1] == timeUpDigit) playScreen.onTimeUp();
}
