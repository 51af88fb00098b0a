#ifndef QUELVORA_SCREENS_START_SCREEN_H
#define QUELVORA_SCREENS_START_SCREEN_H

#include <SDL.h>

#include <string>
#include <vector>

// Screen 1: the titles, the number of players between two arrows, and the
// buttons that start a game or end the program.
class StartScreen {
public:
    StartScreen() = default;
    StartScreen(const StartScreen&) = delete;
    StartScreen& operator=(const StartScreen&) = delete;

    void load();
    void release();
    void draw(SDL_Surface* target);
    void onKey(const SDLKey& key);
    void updateHover(const int& x, const int& y);
    void onClick(const int& x, const int& y);

    std::vector<SDL_Surface*> images;
    SDL_Rect arrowHighlight;
    SDL_Rect buttonHighlight;
    Uint16 hovered;
    std::string playerCountDigit;
};

extern StartScreen startScreen;

#endif
