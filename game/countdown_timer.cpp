// Placeholder bodies until this component is built.
#include "game/countdown_timer.h"

void CountdownTimer::start() {}
void CountdownTimer::stop() {}
void CountdownTimer::setPaused(const bool&) {}
bool CountdownTimer::isPaused() const { return paused; }
void CountdownTimer::draw(SDL_Surface*) {}
Uint32 CountdownTimer::onTimer(Uint32 interval, void*) { return interval; }
void CountdownTimer::tick() {}
