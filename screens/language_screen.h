#ifndef QUELVORA_SCREENS_LANGUAGE_SCREEN_H
#define QUELVORA_SCREENS_LANGUAGE_SCREEN_H

#include <SDL.h>

#include <vector>

// Screen 0: the choice of English, Español or Euskara, which loads the
// texts, the puzzles and the scoreboard's pictures of that language.
class LanguageScreen {
public:
    LanguageScreen() = default;
    LanguageScreen(const LanguageScreen&) = delete;
    LanguageScreen& operator=(const LanguageScreen&) = delete;

    void load();
    void release();
    void draw(SDL_Surface* target);
    void onKey(const SDLKey& key);
    void updateHover(const int& x, const int& y);
    void onClick(const int& x, const int& y);

    std::vector<SDL_Surface*> images;
    SDL_Rect highlight;
    Uint16 hovered;
};

extern LanguageScreen languageScreen;

#endif
