// Placeholder bodies until this component is built.
#include "frame/bitmap_font.h"

void BitmapFont::load(const std::string&, int, Uint8, Uint8, Uint8, Uint8) {}
void BitmapFont::drawText(SDL_Surface*, const std::string&, int, int, int) {}
int BitmapFont::textWidth(const std::string&, int) const { return 0; }
void BitmapFont::drawTextCentredAt(SDL_Surface*, const std::string&, int, int, int) {}
void BitmapFont::drawTextCentred(SDL_Surface*, const std::string&, int, int) {}
void BitmapFont::release() {}
