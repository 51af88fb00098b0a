// Placeholder bodies until this component is built.
#include "screens/play_screen.h"

void PlayScreen::load() {}
void PlayScreen::release() {}
void PlayScreen::draw(SDL_Surface*) {}
void PlayScreen::onKey(const SDLKey&) {}
void PlayScreen::updateHover(const int&, const int&) {}
void PlayScreen::onClick(const int&, const int&) {}
void PlayScreen::startPuzzle() {}
void PlayScreen::chooseLetter(const char&) {}
void PlayScreen::onTimeUp() {}
Uint16 PlayScreen::getMode() const { return mode; }
bool PlayScreen::isConfirmingExit() const { return confirmingExit; }
