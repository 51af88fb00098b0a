// Placeholder bodies until this component is built.
#include "game/play_controls.h"

void PlayControls::load() {}
void PlayControls::updateHover(const int&, const int&) {}
Uint16 PlayControls::getHovered() const { return hovered; }
void PlayControls::draw(SDL_Surface*) {}
void PlayControls::drawActionButton(SDL_Surface*, const int&) {}
void PlayControls::release() {}
