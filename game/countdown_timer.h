#ifndef QUELVORA_GAME_COUNTDOWN_TIMER_H
#define QUELVORA_GAME_COUNTDOWN_TIMER_H

#include <SDL.h>

#include <string>

// Nine seconds per decision, shown as "08" to "00", stepped once a second
// by an SDL timer on SDL's timer thread; calls the play screen at time-up.
class CountdownTimer {
public:
    CountdownTimer() = default;
    CountdownTimer(const CountdownTimer&) = delete;
    CountdownTimer& operator=(const CountdownTimer&) = delete;

    // (Re)starts the count at "08" with a fresh timer.
    void start();
    // Removes the timer and shows a blank.
    void stop();
    void setPaused(const bool& flag);
    bool isPaused() const;
    void draw(SDL_Surface* target);
    // SDL's timer callback; runs the tick on the global countdown.
    static Uint32 onTimer(Uint32 interval, void* param);
    // One step of the count for the timer now held, under stateLock. SDL's
    // callback goes through tickFor, which also drops the tick of a timer
    // that was removed or replaced meanwhile.
    void tick();

    SDL_TimerID timerId;
    std::string display;
    bool paused;
    // Start and stop each begin a new run. A timer carries the run it was
    // added for as its user value, so that a tick whose timer was removed or
    // replaced while it waited for stateLock knows it is stale.
    Uint32 run;

private:
    // A tick of the timer added for timerRun; changes nothing when stale.
    void tickFor(const Uint32& timerRun);
    // The step itself, stateLock held.
    void step();
};

extern CountdownTimer countdown;

#endif
