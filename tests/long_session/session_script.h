#ifndef QUELVORA_TESTS_LONG_SESSION_SESSION_SCRIPT_H
#define QUELVORA_TESTS_LONG_SESSION_SESSION_SCRIPT_H

// The player of the long session: picks the language, sets the players,
// plays puzzle after puzzle by every rule of a turn, leaves each game through
// the exit question and the score screen, and checks the outcome of each
// move against what the rules say it must be.

#include "tests/long_session/session_driver.h"

#include <set>
#include <string>
#include <vector>

namespace long_session {

struct Figures {
    int games = 0;
    int puzzlesWon = 0;
    int puzzlesMissed = 0;
    int puzzlesDropped = 0;
    int puzzlesLeftOpen = 0;
    int valueSpins = 0;
    int bankrupts = 0;
    int lostTurns = 0;
    int consonantsPresent = 0;
    int consonantsAbsent = 0;
    int vowelsPresent = 0;
    int vowelsAbsent = 0;
    int purchasesCancelled = 0;
    int solvedInChoosing = 0;
    int timeUps = 0;
    int exitNo = 0;
    int exitSi = 0;
    int moneyCapped = 0;
    int probes = 0;
    // The number of players of each game, in order.
    std::string playersPerGame;
    // Where each time-up came.
    std::string timeUpPlaces;
    Uint32 shortestSpinMs = 0;
    Uint32 longestSpinMs = 0;
    long firstGameKb = 0;
    long endKb = 0;

    int puzzles() const { return puzzlesWon + puzzlesMissed; }
    int spins() const { return valueSpins + bankrupts + lostTurns; }
};

class SessionScript {
public:
    // language: 1 English, 2 Spanish, 3 Basque, in the language screen's order.
    SessionScript(SessionDriver& driver, const int& language);
    // The whole session, from the language screen to the end of the program's loop.
    void run();

    Figures figures;

private:
    enum class TimeUpCase { None, Fresh, AfterSpin, Buying, AfterPause };

    void chooseLanguage();
    void playGame(const int& players, const int& puzzles, const bool& leaveMidPuzzle);
    void startGame(const int& players);
    void leaveGame();
    void continueFromScores();

    void playPuzzle(const int& spinBudget, const bool& full);
    void probeBeforeSpin();
    void probeAfterSpin();
    void probePuzzleOver();
    // True when the spin landed on a value.
    bool spin();
    void callConsonant(const char& letter);
    void buyVowel();
    void solveByWheel();
    // Spells the missing letters; wrong: an absent letter after a few right ones.
    void spellSolution(const bool& wrong);
    void dropAttempt();
    void nextPuzzle();
    void askExit();
    void answerNo();
    void waitForTimeUp(const Uint32& pausedMs);
    void tryTimeUp(const TimeUpCase& which);

    // Expectations after a move.
    void expect(const bool& ok, const std::string& what);
    void expectTurn(const GameState& before, const Uint16& player, const std::string& move);
    void expectStatus(const std::string& key, const std::string& move);
    void expectUnchanged(const GameState& before, const std::string& move);
    void expectFreshCount(const std::string& move);
    void checkPuzzleStart(const GameState& before, const std::string& move);
    void checkScores();

    Uint16 nextOf(const GameState& state) const;
    std::string uncalledOnBoard(const bool& vowels) const;
    std::string uncalledAbsent(const bool& vowels) const;
    char pick(const std::string& letters);
    void setContext();

    SessionDriver& d;
    int language;
    int game = 0;
    int puzzleInGame = 0;
    int players = 1;
    std::vector<TimeUpCase> timeUpsWanted;
    Uint32 countStarted = 0;
    bool iconifiedInSpin = false;
    std::set<Uint16> puzzlesSeen;
    size_t puzzleCount = 0;
    Uint16 ownTotals[3] = {0, 0, 0};
    Uint16 ownWon[3] = {0, 0, 0};
};

}

#endif
