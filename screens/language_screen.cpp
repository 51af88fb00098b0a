// Placeholder bodies until this component is built.
#include "screens/language_screen.h"

void LanguageScreen::load() {}
void LanguageScreen::release() {}
void LanguageScreen::draw(SDL_Surface*) {}
void LanguageScreen::onKey(const SDLKey&) {}
void LanguageScreen::updateHover(const int&, const int&) {}
void LanguageScreen::onClick(const int&, const int&) {}
