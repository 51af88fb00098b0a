#ifndef QUELVORA_TESTS_SCREEN_SCENES_H
#define QUELVORA_TESTS_SCREEN_SCENES_H

// The game loaded for real from data/ of the working directory, and a fixed
// set of scenes that together draw every screen and every play mode: shared
// by the benchmarks (time of a drawn pass) and by the pixel test that
// guards their optimisations (what a pass draws must not change).
// Header only, so that the benchmark binary needs no test library.

#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/language_screen.h"
#include "screens/play_screen.h"
#include "screens/score_screen.h"
#include "screens/start_screen.h"

#include <SDL.h>

#include <string>

namespace screen_scenes {

// Loads what start-up loads (screens, then fonts) and chooses the language
// by its key, as a player would; a video mode must be set as app.videoSurface.
inline void loadGame(const SDLKey& languageKey)
{
    app.currentScreen = 0;
    app.loadResources();
    app.dispatchKey(languageKey);
}

// A puzzle in the middle of a three-player game: a fixed board with some
// letters called, money on the bar, player 2's turn, the pointer on a key.
inline void preparePlay(const Uint16& mode, const bool& exitQuestion)
{
    scoreboard.reset();
    scoreboard.setPlayerCount(3);
    playScreen.startPuzzle();
    // No tick may change the scene while it is drawn over and over.
    countdown.stop();
    board.current = 0;
    board.revealed.clear();
    for (const char letter : std::string("SRNLA")) board.reveal(letter);
    const Uint16 money[3] = {600, 1250, 0};
    for (int i = 0; i < 3; ++i) {
        scoreboard.roundMoney[i] = money[i];
        scoreboard.moneyText[i] = Scoreboard::moneyTextOf(money[i]);
    }
    scoreboard.currentPlayer = 1;
    playScreen.mode = mode;
    playScreen.confirmingExit = exitQuestion;
    playScreen.status = " ";
    switch (mode) {
    case Choosing:
        scoreboard.setSector(25);
        countdown.display = "05";
        playScreen.status = texts.lookup("STATUS_ESCOGE_CONSONANTE");
        break;
    case BuyingVowel:
        scoreboard.setSector(25);
        countdown.display = "07";
        playScreen.status = texts.lookup("STATUS_SELECCIONA_VOCAL");
        break;
    case Solving:
        scoreboard.setSector(40);
        break;
    default:
        for (const char letter : playControls.letters) board.reveal(letter);
        scoreboard.setSector(41);
        playScreen.status = texts.lookup("STATUS_CONGRATS");
        break;
    }
    playScreen.updateHover(100, 370);
    app.setScreen(PlayScreenIndex);
}

// What each screen and mode is drawn with.
struct Scene {
    const char* name;
    void (*prepare)();
};

inline const Scene scenes[] = {
    {"language", [] {
         languageScreen.updateHover(400, 430);
         app.setScreen(LanguageScreenIndex);
     }},
    {"start", [] {
         startScreen.onKey(SDLK_3);
         startScreen.updateHover(300, 500);
         app.setScreen(StartScreenIndex);
     }},
    {"play/Choosing", [] { preparePlay(Choosing, false); }},
    {"play/BuyingVowel", [] { preparePlay(BuyingVowel, false); }},
    {"play/Solving", [] { preparePlay(Solving, false); }},
    {"play/PuzzleOver", [] { preparePlay(PuzzleOver, false); }},
    {"play/exit question", [] { preparePlay(Choosing, true); }},
    {"score", [] {
         scoreboard.reset();
         scoreboard.setPlayerCount(3);
         const Uint16 totals[3] = {1250, 600, 0};
         const Uint16 won[3] = {2, 1, 0};
         for (int i = 0; i < 3; ++i) {
             scoreboard.totalMoney[i] = totals[i];
             scoreboard.puzzlesWon[i] = won[i];
         }
         scoreScreen.computeResults();
         scoreScreen.updateHover(400, 530);
         app.setScreen(ScoreScreenIndex);
     }},
};

// FNV-1a over the red, green and blue of every pixel, row by row: what the
// player sees, not the unused fourth byte of a 32-bit screen.
inline Uint64 hashPixels(SDL_Surface* surface)
{
    const Uint32 visible = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
    Uint64 hash = 14695981039346656037ull;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = row[x] & visible;
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (pixel >> (8 * byte)) & 0xFF;
                hash *= 1099511628211ull;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return hash;
}

}

#endif
