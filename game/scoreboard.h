#ifndef QUELVORA_GAME_SCOREBOARD_H
#define QUELVORA_GAME_SCOREBOARD_H

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

// The six sound effects, by their slot in Scoreboard::sounds.
enum SoundIndex {
    SpinSound = 0,
    LetterAbsentSound = 1,
    LetterPresentSound = 2,
    WrongSolutionSound = 3,
    SolvedSound = 4,
    BankruptSound = 5
};

// The wheel positions that only show a message, after the 40 a spin can land on.
enum MessageSector {
    SolvingSector = 40,
    SolvedSector = 41,
    WrongSolutionSector = 42,
    IdleSector = 43
};

// The players (count, turn, who sits out, money in the puzzle and over the
// game), the wheel with its spin, the six sound effects, and the score bar
// with the wheel picture.
class Scoreboard {
public:
    Scoreboard() = default;
    Scoreboard(const Scoreboard&) = delete;
    Scoreboard& operator=(const Scoreboard&) = delete;

    // Rectangles and counters, the wheel table, the audio device and the sounds.
    void load();
    // The 22 pictures, six of them in the chosen language.
    void loadLanguageImages();
    void setPlayerCount(const int& n);
    Uint16 getPlayerCount() const;
    void startPuzzle();
    // Passes the turn, skipping the player who sits out.
    void nextPlayer();
    void setExcluded(const bool& flag);
    // Pays count times the value of the wheel position shown, up to 9999.
    void addMoney(const int& count);
    void subtractMoney(const int& amount);
    Uint16 getRoundMoney() const;
    // The current player banks this puzzle's money and counts the puzzle.
    void winPuzzle();
    // 10000 for a place beyond the number of players.
    Uint16 getTotalMoney(const int& player) const;
    Uint16 getPuzzlesWon(const int& player) const;
    bool mayCallConsonant() const;
    void clearMayCallConsonant();
    void draw(SDL_Surface* target);
    void reset();
    void release();

    // The text shown for an amount of money: its decimal digits, a blank and
    // the UTF-8 pound sign, of which the fonts draw the second byte.
    static std::string moneyTextOf(const int& amount);
    // The interface key of the name of player index 0 to 2.
    static const std::string& playerNameKey(const int& player);

    // Twelve frames of the wheel, then a random result.
    void spin();
    void setSector(const int& index);
    void playSound(const int& index);

    static const int soundCount = 6;

    std::vector<SDL_Surface*> images;
    SDL_Rect wheelTarget;
    SDL_Rect playerTargets[3];
    SDL_Rect turnMarkerTarget;
    Mix_Chunk* sounds[soundCount];
    std::vector<Sint32> wheel;
    Uint16 roundMoney[3];
    std::string moneyText[3];
    Uint16 totalMoney[3];
    Uint16 puzzlesWon[3];
    Uint16 playerCount;
    Uint16 currentPlayer;
    Uint16 excludedPlayer;
    bool consonantAllowed;
    Uint16 sector;
};

extern Scoreboard scoreboard;

#endif
