#include "screens/language_screen.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"

namespace {

struct LanguageItem {
    const char* name;
    const char* code;
    Sint16 top;
};

// Item n (1 to 3) is entry n - 1: its name, its code and the top of its bar,
// which is also where its hover band begins.
const LanguageItem items[3] = {
    {"English", "en", 340},
    {"Espa\xF1ol", "es", 420},
    {"Euskara", "eu", 500},
};
const int barLeft = 250;
const int barRight = 550;
// The hover band runs from a bar's top row to this many rows below it: one
// row more than the 60-row bar.
const int bandLastRow = 60;
// Each name's top lies this far below its bar's top.
const int nameOffset = 10;

// Loads everything that depends on the language, then shows the start screen.
void chooseLanguage(const Uint16& item)
{
    texts.load(items[item - 1].code);
    board.loadPuzzles();
    scoreboard.loadLanguageImages();
    app.setScreen(StartScreenIndex);
}

}

void LanguageScreen::load()
{
    highlight.x = static_cast<Sint16>(barLeft);
    highlight.y = 0;
    highlight.w = 300;
    highlight.h = 60;
    hovered = 0;
    images.assign(2, nullptr);
    app.loadImages(images, {"data/img/idioma/background.png", "data/img/idioma/boton.png"});
}

void LanguageScreen::release()
{
    app.releaseImages(images);
}

void LanguageScreen::draw(SDL_Surface* target)
{
    SDL_BlitSurface(images[0], nullptr, target, nullptr);
    if (hovered != 0) {
        SDL_Rect place = highlight;
        SDL_BlitSurface(images[1], nullptr, target, &place);
    }
    for (const LanguageItem& item : items) {
        fonts[ScreenFont].drawTextCentred(target, item.name, item.top + nameOffset, 1);
    }
}

void LanguageScreen::onKey(const SDLKey& key)
{
    switch (key) {
    case SDLK_ESCAPE: app.requestQuit(); break;
    case SDLK_1: chooseLanguage(1); break;
    case SDLK_2: chooseLanguage(2); break;
    case SDLK_3: chooseLanguage(3); break;
    default: break;
    }
}

void LanguageScreen::updateHover(const int& x, const int& y)
{
    hovered = 0;
    if (x < barLeft || x > barRight) return;
    for (Uint16 item = 1; item <= 3; ++item) {
        const int top = items[item - 1].top;
        if (y >= top && y <= top + bandLastRow) {
            highlight.y = static_cast<Sint16>(top);
            hovered = item;
            return;
        }
    }
}

void LanguageScreen::onClick(const int&, const int&)
{
    if (hovered != 0) chooseLanguage(hovered);
}
