#ifndef QUELVORA_SCREENS_PLAY_SCREEN_H
#define QUELVORA_SCREENS_PLAY_SCREEN_H

#include <SDL.h>

#include <string>

// What the current player is doing; read by the play controls to choose
// the keys and buttons they offer.
enum PlayMode : Uint16 {
    Choosing = 0,
    BuyingVowel = 1,
    Solving = 2,
    PuzzleOver = 3
};

// Screen 2, the game itself: the play mode, the exit question and the
// status line, the drawing of every layer, and the rules of a turn that
// keys, clicks and the countdown's time-up are routed to.
class PlayScreen {
public:
    PlayScreen() = default;
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    void load();
    void release();
    // A fresh puzzle: mode Choosing, next player, countdown from "08".
    void startPuzzle();
    void draw(SDL_Surface* target);
    void onKey(const SDLKey& key);
    void updateHover(const int& x, const int& y);
    void onClick(const int& x, const int& y);
    void chooseLetter(const char& letter);
    // Runs on SDL's timer thread with stateLock held.
    void onTimeUp();
    Uint16 getMode() const;
    bool isConfirmingExit() const;

    SDL_Surface* background;
    Uint16 mode;
    bool confirmingExit;
    std::string status;

private:
    // The four action slots, 1 to 4, shared by the keys and the clicks.
    void runSlot(const int& slot);
    void runChoosingSlot(const int& slot);
    void answerExitQuestion(const int& slot);
    void callConsonant(const char& letter);
    void buyVowel(const char& letter);
    // Reveals and counts a called letter and plays its sound; a letter not
    // on the board passes the turn and shows the text of missKey.
    Uint16 playLetter(const char& letter, const std::string& missKey);
    void spellSolution(const char& letter);
    void finishSolvedPuzzle();
    void finishWrongSolution();
    // status becomes the text of the interface key.
    void showStatus(const std::string& key);
};

extern PlayScreen playScreen;

#endif
