#ifndef QUELVORA_FRAME_BITMAP_FONT_H
#define QUELVORA_FRAME_BITMAP_FONT_H

#include <SDL.h>

#include <string>

// A font drawn from one glyph strip: a picture holding every glyph side by
// side, whose glyphs are found by runs of columns marked in a marker colour.
// Texts are Windows-1252 byte strings drawn one blit per byte.
// No constructor: the six global fonts start zero-filled.
class BitmapFont {
public:
    // Reads the strip at path and scans it for glyph columns.
    void load(const std::string& path, int margin, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    // Draws text with its first glyph's top-left corner at (x, y).
    void drawText(SDL_Surface* target, const std::string& text, int x, int y, int spacing);
    // Width of text in pixels, the spacing after every drawn glyph included.
    int textWidth(const std::string& text, int spacing) const;
    // Draws text centred on centreX.
    void drawTextCentredAt(SDL_Surface* target, const std::string& text, int centreX, int y, int spacing);
    // Draws text centred on the target's width.
    void drawTextCentred(SDL_Surface* target, const std::string& text, int y, int spacing);
    // Frees the strip.
    void release();

    SDL_Surface* surface;
    Uint16 glyphLeft[128];
    Uint16 glyphRight[128];
};

// The six fonts by their index in fonts, after what each draws.
enum FontIndex {
    StatusFont = 0,
    ButtonFont = 1,
    ScreenFont = 2,
    HintFont = 3,
    TitleFont = 4,
    ScoreBarFont = 5
};

extern BitmapFont fonts[6];

#endif
