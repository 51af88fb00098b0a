#include "frame/bitmap_font.h"

#include "frame/game_app.h"
#include "frame/picture_file.h"

#include <array>

namespace {

const int slotCount = 128;
// Runs go to slots 1 to 127; slot 0 is the blank, which has no run.
const int lastRunSlot = slotCount - 1;
const signed char noGlyph = -1;

// The glyph slot of every byte: the blank and printable ASCII in byte order,
// then the Windows-1252 signs and letters that the strips hold after them.
// One table look-up per byte while drawing, no search.
constexpr std::array<signed char, 256> makeGlyphMap()
{
    std::array<signed char, 256> map{};
    for (int byte = 0; byte < 256; ++byte) map[byte] = noGlyph;
    for (int byte = 0x20; byte <= 0x7E; ++byte) map[byte] = static_cast<signed char>(byte - 0x20);
    // ¿ ¡ Á É Í Ó Ú á é í ó ú Ñ ñ £
    const unsigned char extra[] = {0xBF, 0xA1, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xE1,
                                   0xE9, 0xED, 0xF3, 0xFA, 0xD1, 0xF1, 0xA3};
    for (int i = 0; i < 15; ++i) map[extra[i]] = static_cast<signed char>(95 + i);
    return map;
}

constexpr std::array<signed char, 256> glyphMap = makeGlyphMap();

const char* const emptyTextMessage = "Intento de escritura sin texto especificado.";

inline int glyphOf(char byte)
{
    return glyphMap[static_cast<unsigned char>(byte)];
}

// Whether any pixel of column x has exactly the marker colour; the column is
// left as soon as one does. The strip is 32-bit after SDL_DisplayFormatAlpha.
bool columnMarked(SDL_Surface* strip, int x, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    const Uint8* column = static_cast<const Uint8*>(strip->pixels) + x * 4;
    for (int y = 0; y < strip->h; ++y) {
        const Uint32 pixel = *reinterpret_cast<const Uint32*>(column + y * strip->pitch);
        Uint8 pr, pg, pb, pa;
        SDL_GetRGBA(pixel, strip->format, &pr, &pg, &pb, &pa);
        if (pr == r && pg == g && pb == b && pa == a) return true;
    }
    return false;
}

}

void BitmapFont::load(const std::string& path, int margin, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    for (int slot = 0; slot < slotCount; ++slot) {
        glyphLeft[slot] = 0;
        glyphRight[slot] = 0;
    }
    SDL_Surface* loaded = PictureFile::load(path);
    if (!loaded) {
        app.error(SDL_GetError());
        return;
    }
    surface = app.displayCopy(loaded);
    SDL_FreeSurface(loaded);
    if (!surface) {
        // The font keeps no strip and is not scanned.
        app.error(SDL_GetError());
        return;
    }
    SDL_LockSurface(surface);
    int slot = 1;
    bool runOpen = false;
    int firstRunColumn = -1;
    for (int x = 0; x < surface->w && slot <= lastRunSlot; ++x) {
        const bool marked = columnMarked(surface, x, r, g, b, a);
        if (marked && !runOpen) {
            if (firstRunColumn < 0) firstRunColumn = x;
            glyphLeft[slot] = static_cast<Uint16>(x - margin);
            runOpen = true;
        } else if (!marked && runOpen) {
            glyphRight[slot] = static_cast<Uint16>(x + margin);
            ++slot;
            runOpen = false;
        }
    }
    // The blank ends one column short of the first glyph, so the first run
    // must begin right of the margin. A run left of it would wrap the first
    // column to 65535 and make the blank span the whole strip.
    if (firstRunColumn <= margin) {
        app.error("No se han podido leer las letras de la fuente \"" + path +
                  "\". Compruebe el par\xE1metro color RGBA.");
    } else {
        glyphRight[0] = static_cast<Uint16>(glyphLeft[1] - 1);
    }
    SDL_UnlockSurface(surface);
}

void BitmapFont::drawText(SDL_Surface* target, const std::string& text, int x, int y, int spacing)
{
    if (text.empty()) {
        app.error(emptyTextMessage);
        return;
    }
    // One source and one destination for the whole text: each blit gets the
    // destination as the previous one left it, so a text that begins left
    // of the target is clipped once and then laid out from x 0.
    SDL_Rect source;
    source.x = 0;
    source.y = 1;
    source.w = 0;
    source.h = static_cast<Uint16>(surface ? surface->h : 0);
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(x);
    destination.y = static_cast<Sint16>(y);
    destination.w = 0;
    destination.h = 0;
    for (const char byte : text) {
        if (byte == '\0') break;
        const int glyph = glyphOf(byte);
        if (glyph == noGlyph) {
            source.x = 0;
            source.w = 0;
        } else {
            source.x = static_cast<Sint16>(glyphLeft[glyph]);
            source.w = static_cast<Uint16>(glyphRight[glyph] - glyphLeft[glyph]);
        }
        SDL_BlitSurface(surface, &source, target, &destination);
        destination.x = static_cast<Sint16>(destination.x + source.w + spacing);
    }
}

int BitmapFont::textWidth(const std::string& text, int spacing) const
{
    // Stops where drawing stops, at a zero byte, so that centring measures
    // what is drawn.
    int width = 0;
    for (const char byte : text) {
        if (byte == '\0') break;
        const int glyph = glyphOf(byte);
        if (glyph != noGlyph) width += glyphRight[glyph] - glyphLeft[glyph] + spacing;
    }
    return width;
}

void BitmapFont::drawTextCentredAt(SDL_Surface* target, const std::string& text, int centreX, int y, int spacing)
{
    // An empty text measures 0; drawText reports it and draws nothing.
    drawText(target, text, centreX - textWidth(text, spacing) / 2, y, spacing);
}

void BitmapFont::drawTextCentred(SDL_Surface* target, const std::string& text, int y, int spacing)
{
    drawTextCentredAt(target, text, target->w / 2, y, spacing);
}

void BitmapFont::release()
{
    SDL_FreeSurface(surface);
}
