#ifndef QUELVORA_TESTS_LONG_SESSION_SESSION_DRIVER_H
#define QUELVORA_TESTS_LONG_SESSION_SESSION_DRIVER_H

// Runs the whole game in this process on SDL's dummy drivers and the real
// data tree, and plays it only through SDL events and the main loop's own
// operations; checks the scoreboard's and the play screen's invariants after
// every pass.

#include <SDL.h>

#include <random>
#include <string>

namespace long_session {

// Letters in key order: A to N, Ñ, O to Z.
extern const std::string keyLetters;
// The money suffix: a blank and the UTF-8 pound sign.
extern const std::string moneySuffix;
// The most money a player can hold in a puzzle.
const Uint16 moneyCap = 9999;

// What one pass leaves behind, copied with stateLock held.
struct GameState {
    int screen;
    bool quit;
    bool inactive;
    Uint16 mode;
    bool confirmingExit;
    std::string status;
    Uint16 playerCount;
    Uint16 currentPlayer;
    Uint16 excludedPlayer;
    Uint16 roundMoney[3];
    std::string moneyText[3];
    Uint16 totalMoney[3];
    Uint16 puzzlesWon[3];
    bool consonantAllowed;
    Uint16 sector;
    std::string countdown;
    bool countdownRunning;
    bool countdownPaused;
    Uint16 puzzle;
    // The board in play: 76 cells, letters folded to capitals.
    std::string cells;
    // The letters called, in key order.
    std::string called;
    bool solved;
};

class SessionDriver {
public:
    // SDL with its dummy drivers and a 32-bit 800 x 600 software mode, then
    // the game's own start-up steps, with the generator seeded by seed.
    bool start(const unsigned& seed);
    // One pass of the main loop without its frame pacing, then the checks.
    void pass();
    // Passes, a frame time apart, for about ms milliseconds.
    void idle(const Uint32& ms);
    void pressKey(const SDLKey& key);
    // Moves the pointer to x, y and presses the left button there.
    void clickAt(const int& x, const int& y);
    // Puts a pointer motion or a window iconify (gain false) or restore in
    // SDL's queue, for the next drain to handle.
    void queueMotion(const int& x, const int& y);
    void queueActivation(const bool& gain);
    // The centre of a letter key, and its hovered item (1 to 27).
    static void letterCentre(const char& letter, int& x, int& y);
    static int letterItem(const char& letter);
    // The letter or action slot, by its key or by a click, at random.
    void chooseLetter(const char& letter);
    void chooseSlot(const int& slot);
    // Releases everything as the end of the main loop does.
    void shutdown();

    const GameState& state() const;
    bool chance(const double& p);
    // A number from 0 to n - 1.
    int choose(const int& n);
    // Records a broken expectation with the session's context.
    void fault(const std::string& what);
    // The player who sat out when the puzzle in play started (1 to 3, 0 for none).
    void notePuzzleStart();

    int moves = 0;
    int faults = 0;
    std::string context;
    // Set before the key that ends the program.
    bool quitExpected = false;

private:
    GameState read() const;
    void checkInvariants(const GameState& now);

    GameState last{};
    std::mt19937 choices{7};
    bool puzzleStarted = false;
    Uint16 satOut = 0;
    Uint16 totalsSeen[3] = {0, 0, 0};
    Uint16 wonSeen[3] = {0, 0, 0};
};

// The plain letter a board cell is called with (accented vowels by their
// vowel), or 0 for a cell that holds no letter.
char letterOfCell(const char& cell);
// Cells that the letter fills; a plain vowel counts its accented form too.
int countOnBoard(const std::string& cells, const char& letter);
bool isVowel(const char& letter);
// The decimal text of value.
std::string decimal(const int& value);
// The text of an interface key in the chosen language.
std::string textOf(const std::string& key);
// VmRSS of this process in kB.
long residentKb();

}

#endif
