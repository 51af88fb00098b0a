#ifndef QUELVORA_SCREENS_SCORE_SCREEN_H
#define QUELVORA_SCREENS_SCORE_SCREEN_H

#include <SDL.h>

#include <string>
#include <vector>

// Screen 3: each player's puzzles and money over the game and the result
// line, worked out once when the players leave; continuing resets the game.
class ScoreScreen {
public:
    ScoreScreen() = default;
    ScoreScreen(const ScoreScreen&) = delete;
    ScoreScreen& operator=(const ScoreScreen&) = delete;

    void load();
    // Fills the tally, its texts and the result line from the scoreboard.
    void computeResults();
    void release();
    void draw(SDL_Surface* target);
    void onKey(const SDLKey& key);
    void updateHover(const int& x, const int& y);
    void onClick(const int& x, const int& y);

    std::vector<SDL_Surface*> images;
    SDL_Rect highlight;
    Uint16 hovered;
    Uint16 totalMoney[3];
    Uint16 puzzlesWon[3];
    std::string totalMoneyText[3];
    std::string puzzlesWonText[3];
    Uint16 winner;
    std::string resultLine;
};

extern ScoreScreen scoreScreen;

#endif
