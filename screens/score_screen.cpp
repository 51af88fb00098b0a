// Placeholder bodies until this component is built.
#include "screens/score_screen.h"

void ScoreScreen::load() {}
void ScoreScreen::release() {}
void ScoreScreen::draw(SDL_Surface*) {}
void ScoreScreen::onKey(const SDLKey&) {}
void ScoreScreen::updateHover(const int&, const int&) {}
void ScoreScreen::onClick(const int&, const int&) {}
void ScoreScreen::computeResults() {}
