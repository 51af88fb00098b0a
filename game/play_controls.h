#ifndef QUELVORA_GAME_PLAY_CONTROLS_H
#define QUELVORA_GAME_PLAY_CONTROLS_H

#include <SDL.h>

#include <string>
#include <vector>

// The play screen's 27 letter keys and four action slots: drawn by play
// mode and letters called, with the item under the pointer recorded.
class PlayControls {
public:
    PlayControls() = default;
    PlayControls(const PlayControls&) = delete;
    PlayControls& operator=(const PlayControls&) = delete;

    void load();
    // Records the item under the pointer: 0 none, 1-27 a letter, 28-31 a slot.
    void updateHover(const int& x, const int& y);
    Uint16 getHovered() const;
    void draw(SDL_Surface* target);
    void drawActionButton(SDL_Surface* target, const int& slot);
    void release();

    // The letter Ñ in Windows-1252.
    static constexpr char letterEnye = '\xD1';
    // Whether a letter is one of the plain vowels A, E, I, O, U; every other
    // letter, the Ñ included, is a consonant.
    static bool isVowel(const char& letter);

    std::vector<SDL_Surface*> images;
    SDL_Rect letterRect;
    SDL_Rect buttonRect;
    Uint16 hovered;
    std::vector<char> letters;
};

extern PlayControls playControls;

#endif
