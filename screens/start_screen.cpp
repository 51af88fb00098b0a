// Placeholder bodies until this component is built.
#include "screens/start_screen.h"

void StartScreen::load() {}
void StartScreen::release() {}
void StartScreen::draw(SDL_Surface*) {}
void StartScreen::onKey(const SDLKey&) {}
void StartScreen::updateHover(const int&, const int&) {}
void StartScreen::onClick(const int&, const int&) {}
