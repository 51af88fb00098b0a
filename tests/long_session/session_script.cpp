/*
 * Drives a whole session of the game through SessionDriver as a scripted, partly random player and
 * checks the effect of each move on the game state. run picks a language, plays the fixed list of
 * game plans until 200 puzzles are finished, then ends the program with Esc; each game goes from
 * the start screen through its puzzles and the exit question to the score screen and back. Within
 * a puzzle, spin, callConsonant, buyVowel and the solving paths make the real moves, while the
 * probe helpers and askExit try moves that must change nothing. Each helper reads d.state() around
 * one driver action, and the money each winner banks is kept in ownTotals and ownWon so the score
 * screen can be checked against it. countStarted marks the start of each fresh countdown, and
 * waitForTimeUp times each time-up case against it; each case is tried only once.
 */
#include "tests/long_session/session_script.h"

#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"
#include "screens/score_screen.h"
#include "screens/start_screen.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cmath>

namespace long_session {

namespace {

// The session stops starting new puzzles once this many are finished, whatever the game plans
// still ask for.
const int puzzleTarget = 200;
// A few spins above the 100 that main.cpp requires, to be safe of the bound.
const int spinTarget = 106;
// The current player the scoreboard shows when no game is in play; nextOf treats it as "before
// player 1".
const Uint16 noPlayer = 65535;
// Banked totals are capped at the largest Uint16 value, while round money is capped at moneyCap.
const int totalCap = 65535;
const int vowelPrice = 100;
// The least time a spin may take, checked in spin(); twelve is also the number of spin frames that
// spin() checks.
const Uint32 spinTime = 12 * 150;
// The time from a fresh "08" count to its time-up, which waitForTimeUp measures from countStarted.
const Uint32 countTime = 9000;
// The time-up comes with a tick: SDL may fire a timer up to its 10 ms slice
// early, and the session sees it at its next pass.
const Uint32 earlyTolerance = 300;
// How late the time-up may be noticed, since it is only seen at the pass after it fires.
const Uint32 lateTolerance = 700;
// How long the exit question is left open while a paused count is watched in tryTimeUp.
const Uint32 pauseLength = 1500;

// Sector values above the 40 wheel positions mark the puzzle's state: solving, solved, a wrong
// solution, and no spin yet.
const Uint16 sectorSolving = 40;
const Uint16 sectorSolved = 41;
const Uint16 sectorWrong = 42;
const Uint16 sectorIdle = 43;

// What each landing position pays per consonant; 0 on bankrupt (0, 20) and
// lose-a-turn (10, 30).
const int sectorValues[40] = {
    0, 150, 50, 100, 50, 75, 200, 100, 50, 25,
    0, 100, 75, 150, 200, 25, 100, 50, 75, 150,
    0, 150, 50, 100, 75, 1000, 100, 25, 50, 75,
    0, 100, 75, 200, 150, 25, 200, 100, 75, 150};

// Language screen: the three bars; start screen: arrows and the play
// button; score screen: the continue button; a place with no item.
const int languageX = 400;
// The y of each language bar, in the same order as languageCodes; language 1 to 3 picks one.
const int languageY[3] = {360, 440, 520};
const char* const languageCodes[3] = {"en", "es", "eu"};
const int leftArrowX = 320, rightArrowX = 478, arrowY = 400;
const int playButtonX = 300, playButtonY = 500;
const int continueX = 400, continueY = 530;
// A point with no item, used for a click that must do nothing.
const int nowhereX = 790, nowhereY = 300;

// One game of the session: its player count, the puzzles it should finish, and whether it is left
// with a puzzle still in play.
struct GamePlan {
    int players;
    int puzzles;
    bool leaveMidPuzzle;
};

// Six long games of 1, 2 and 3 players sharing the 200 puzzles, then two
// left at once: a tie of two players and a lone player who won nothing.
const GamePlan gamePlans[] = {
    {1, 34, false}, {2, 33, true}, {3, 33, false}, {2, 33, true}, {3, 33, false}, {1, 34, true},
    {2, 0, false}, {1, 0, false}};

// Compares only the money and puzzle tallies of all three places, not the turn, mode or board.
bool sameTally(const GameState& a, const GameState& b)
{
    // Absent places are compared as well, so a move that wrongly touches an unused place also
    // fails.
    for (int i = 0; i < 3; ++i) {
        if (a.roundMoney[i] != b.roundMoney[i] || a.moneyText[i] != b.moneyText[i] ||
            a.totalMoney[i] != b.totalMoney[i] || a.puzzlesWon[i] != b.puzzlesWon[i]) {
            return false;
        }
    }
    return true;
}

// The consonants in key order, every letter that isVowel rejects.
std::string consonants()
{
    std::string letters;
    for (const char letter : keyLetters) {
        if (!isVowel(letter)) letters.push_back(letter);
    }
    return letters;
}

// With all five vowels called, COMPRAR shows no status, so the probes choose their expected status
// from this.
bool allVowelsCalled(const GameState& s)
{
    for (const char vowel : {'A', 'E', 'I', 'O', 'U'}) {
        if (s.called.find(vowel) == std::string::npos) return false;
    }
    return true;
}

// A later count never shows more seconds than an earlier one of the same run.
bool countNotAbove(const std::string& later, const std::string& earlier)
{
    // Only two-character counts compare, and only their last digit: "05" after "07" passes, while
    // a blank " " on either side fails.
    return later.size() == 2 && earlier.size() == 2 && later[1] <= earlier[1];
}

}

SessionScript::SessionScript(SessionDriver& driver, const int& chosen) : d(driver), language(chosen)
{
}

// Each time-up case is removed from timeUpsWanted once tryTimeUp uses it, so the list must be
// empty by the end.
void SessionScript::run()
{
    timeUpsWanted = {TimeUpCase::Fresh, TimeUpCase::AfterSpin, TimeUpCase::Buying, TimeUpCase::AfterPause};
    chooseLanguage();
    for (const GamePlan& plan : gamePlans) {
        playGame(plan.players, plan.puzzles, plan.leaveMidPuzzle);
        // Resident memory after the first game and at the end are kept so the session's growth can
        // be reported.
        if (figures.games == 1) figures.firstGameKb = residentKb();
    }
    figures.endKb = residentKb();
    expect(timeUpsWanted.empty(), "a time-up case found no chance to happen");

    // Esc on the start screen ends the program after this pass.
    d.context = "end";
    d.quitExpected = true;
    // quitExpected is set first so the driver accepts the quit that this key causes.
    d.pressKey(SDLK_ESCAPE);
    expect(d.state().quit, "Esc on the start screen ends the program");
}

void SessionScript::chooseLanguage()
{
    d.context = "language screen";
    // One pass draws the first screen before any event is sent.
    d.pass();
    expect(d.state().screen == 0, "the program starts on the language screen");
    // Neither key is a language choice, so the screen must stay at 0.
    d.pressKey(SDLK_KP2);
    d.pressKey(SDLK_4);
    expect(d.state().screen == 0, "other keys leave the language screen");
    // language is 1 to 3 and indexes the bars and codes from 0.
    d.clickAt(languageX, languageY[language - 1]);
    expect(d.state().screen == 1, "a click on a language shows the start screen");
    expect(texts.getLanguageCode() == languageCodes[language - 1], "the language chosen is " +
           std::string(languageCodes[language - 1]));
    // puzzleCount bounds a cycle in checkPuzzleStart, so it must be read after the language loads
    // its puzzles.
    puzzleCount = board.puzzles.size();
    expect(puzzleCount > 0, "the puzzles of the language are loaded");
}

// Plays one game plan: it finishes up to the given number of puzzles, may leave one open, then
// quits to the score screen and returns to the start screen.
void SessionScript::playGame(const int& count, const int& puzzles, const bool& leaveMidPuzzle)
{
    players = count;
    puzzleInGame = 0;
    startGame(count);
    int finished = 0;
    // The puzzleTarget check lets a plan stop early once the session total is reached.
    while (finished < puzzles && figures.puzzles() < puzzleTarget) {
        setContext();
        const int before = figures.puzzles();
        // full marks the first puzzle of a one-player game, which is played out with a large
        // budget and every consonant on the board.
        const bool full = players == 1 && puzzleInGame == 0;
        // Spins spread over the puzzles left, two or three at a time.
        const int left = std::max(1, puzzleTarget - figures.puzzles());
        const bool kindMissing = figures.valueSpins == 0 || figures.bankrupts == 0 || figures.lostTurns == 0;
        // Example: with 150 puzzles finished, left is 50; with 90 spins done and every spin kind
        // seen, needed is 16 and each is 0.32, so the puzzle gets 2 or 3 spins with chance 0.128
        // and otherwise none.
        const double needed = std::max(0, spinTarget - figures.spins()) + (kindMissing ? 4 : 0);
        const double each = needed / left;
        int budget = 0;
        if (full) budget = 40;
        else if (each >= 2.5) budget = static_cast<int>(std::ceil(each));
        else if (d.chance(each / 2.5)) budget = 2 + d.choose(2);
        playPuzzle(budget, full);
        ++puzzleInGame;
        // dropAttempt starts a new puzzle without finishing one, so the finished count does not
        // change.
        if (figures.puzzles() == before) continue;  // dropped: a new puzzle is in play
        ++finished;
        // No next puzzle after the last one: leaveGame or the mid-puzzle branch takes over from
        // the finished board.
        if (finished < puzzles) {
            if (d.chance(0.15)) probePuzzleOver();
            if (d.chance(0.05)) {
                askExit();
                answerNo();
            }
            nextPuzzle();
        }
    }
    setContext();
    if (leaveMidPuzzle) {
        // Left with a puzzle in play, its money never banked: games 2 and 6
        // after a spin, game 4 while solving.
        nextPuzzle();
        // game is 0-based, so indexes 1 and 5 spin and call a consonant, and index 3 is left while
        // solving.
        if (game % 4 == 1) {
            const std::string present = uncalledOnBoard(false);
            // The consonant may be absent when none on the board remain uncalled; either way the
            // round money is never banked.
            if (spin()) callConsonant(present.empty() ? pick(uncalledAbsent(false)) : pick(present));
        } else {
            d.chooseSlot(3);
            expect(d.state().mode == Solving, "RESOLVER enters Solving");
        }
    }
    leaveGame();
    continueFromScores();
    ++game;
}

void SessionScript::startGame(const int& count)
{
    // Sets the context that faults report for the steps before the first puzzle starts.
    d.context = "start screen, game " + decimal(game + 1);
    const GameState before = d.state();
    expect(before.screen == 1, "a game starts from the start screen");
    // Each later game must find the count the previous plan used still shown.
    if (game > 0) {
        expect(startScreen.playerCountDigit == decimal(gamePlans[game - 1].players),
               "the start screen keeps the last player count");
    }
    if (d.chance(0.5)) {
        // SDLK_1 to SDLK_3 are consecutive, so count 2 sends SDLK_2.
        d.pressKey(static_cast<SDLKey>(SDLK_1 + count - 1));
    } else {
        // The arrows, one step a click; a click beyond either end does nothing.
        int shown = startScreen.playerCountDigit[0] - '0';
        // Three clicks toward an end reach 1 or 3 from any start; the extra clicks test that a
        // click beyond the end does nothing.
        if (count == 3 || count == 1) {
            for (int n = 0; n < 3; ++n) d.clickAt(count == 3 ? rightArrowX : leftArrowX, arrowY);
            shown = count;
        }
        while (shown < count) {
            d.clickAt(rightArrowX, arrowY);
            ++shown;
        }
        while (shown > count) {
            d.clickAt(leftArrowX, arrowY);
            --shown;
        }
    }
    expect(startScreen.playerCountDigit == decimal(count), "the start screen shows " + decimal(count) + " players");
    // ready is taken before starting, so the first turn is checked as nextOf(ready), which is
    // player 1 when no player is current.
    const GameState ready = d.state();
    if (d.chance(0.5)) d.pressKey(SDLK_RETURN);
    else d.clickAt(playButtonX, playButtonY);
    expect(d.state().playerCount == count, "the game has " + decimal(count) + " players");
    checkPuzzleStart(ready, "the game's start");
    expect(d.state().currentPlayer == 0, "a game starts with player 1");
}

void SessionScript::leaveGame()
{
    // The optional NO and second question test that a refused exit leaves the game as it was.
    askExit();
    if (d.chance(0.3)) {
        answerNo();
        askExit();
    }
    // A game left before its puzzle is over is counted, since its round money is never banked.
    if (d.state().mode != PuzzleOver) ++figures.puzzlesLeftOpen;
    // Slot 2 answers SI to the exit question.
    d.chooseSlot(2);
    const GameState s = d.state();
    expect(s.screen == 3, "SI shows the score screen");
    expect(!s.countdownRunning && s.countdown == " ", "SI stops the countdown");
    ++figures.exitSi;
    checkScores();
}

void SessionScript::checkScores()
{
    // ownTotals and ownWon are reset in continueFromScores, so they hold only this game's wins.
    const int count = players;
    for (int i = 0; i < 3; ++i) {
        const std::string who = "score row " + decimal(i + 1);
        if (i < count) {
            expect(scoreScreen.totalMoney[i] == ownTotals[i], who + ": total " + decimal(scoreScreen.totalMoney[i]) +
                   ", banked " + decimal(ownTotals[i]));
            expect(scoreScreen.puzzlesWon[i] == ownWon[i], who + ": puzzles " + decimal(scoreScreen.puzzlesWon[i]) +
                   ", won " + decimal(ownWon[i]));
            expect(scoreScreen.totalMoneyText[i] == decimal(ownTotals[i]) + moneySuffix, who + ": money text");
            expect(scoreScreen.puzzlesWonText[i] == decimal(ownWon[i]), who + ": puzzles text");
        } else {
            // Places beyond the player count show "-" in both columns.
            expect(scoreScreen.totalMoneyText[i] == "-" && scoreScreen.puzzlesWonText[i] == "-", who + ": absent place");
        }
    }
    // The leader has the most money and, among equals, the most puzzles;
    // two at the top are a tie.
    int best = 0;
    int atTop = 1;
    for (int i = 1; i < count; ++i) {
        // Example: totals 500, 500, 300 with 2, 2, 1 puzzles leave best at 0 with atTop 2, a tie;
        // with 2, 3, 1 puzzles best moves to 1 and atTop goes back to 1.
        const bool ahead = ownTotals[i] > ownTotals[best] || (ownTotals[i] == ownTotals[best] && ownWon[i] > ownWon[best]);
        const bool level = ownTotals[i] == ownTotals[best] && ownWon[i] == ownWon[best];
        if (ahead) {
            best = i;
            atTop = 1;
        } else if (level) {
            ++atTop;
        }
    }
    std::string ending;
    // With players level at the top it is a tie; a lone leader with no puzzles won is a "nobody"
    // result; otherwise the leader is named.
    if (atTop > 1) ending = textOf("SCORE_EMPATE");
    else if (best == 0 && ownWon[0] == 0) ending = textOf("SCORE_NINGUNO");
    else ending = textOf("PLAY_PLAYER" + decimal(best + 1));
    expect(scoreScreen.resultLine == textOf("SCORE_GANADOR") + ending, "result line \"" + scoreScreen.resultLine + "\"");
}

void SessionScript::continueFromScores()
{
    // Return, Esc and a click on the continue button are each chosen with chance one in three.
    const int way = d.choose(3);
    if (way == 0) d.pressKey(SDLK_RETURN);
    else if (way == 1) d.pressKey(SDLK_ESCAPE);
    else d.clickAt(continueX, continueY);
    const GameState s = d.state();
    expect(s.screen == 1, "continuing shows the start screen");
    // After continuing, no player is current, none sits out and the wheel is back at sectorIdle.
    expect(s.currentPlayer == noPlayer && s.excludedPlayer == 0 && !s.consonantAllowed && s.sector == sectorIdle,
           "continuing resets the scoreboard");
    for (int i = 0; i < 3; ++i) {
        expect(s.totalMoney[i] == 0 && s.puzzlesWon[i] == 0 && s.roundMoney[i] == 0, "continuing clears the totals");
        ownTotals[i] = 0;
        ownWon[i] = 0;
    }
    ++figures.games;
    figures.playersPerGame += (figures.playersPerGame.empty() ? "" : ", ") + decimal(players);
}

// Plays one puzzle: up to spinBudget spins, each with an optional vowel purchase before it and a
// consonant after it, then ends it by solving, dropping or spelling.
void SessionScript::playPuzzle(const int& spinBudget, const bool& full)
{
    if (d.chance(0.3)) probeBeforeSpin();
    // A fresh turn runs out best where the turn must skip the player who sits out.
    if (game >= 2 && players == 3 && (d.state().excludedPlayer != 0 || puzzleInGame >= 12)) {
        tryTimeUp(TimeUpCase::Fresh);
    }
    // Only from the fourth game, at its third puzzle, is the paused time-up tried.
    if (puzzleInGame == 2 && game >= 3) tryTimeUp(TimeUpCase::AfterPause);
    int spins = 0;
    while (spins < spinBudget) {
        const GameState s = d.state();
        // A full puzzle stops spinning once no uncalled consonant is left on the board.
        if (s.solved || (full && uncalledOnBoard(false).empty())) break;
        const Uint16 money = s.roundMoney[s.currentPlayer];
        // A vowel is bought only with 100 or more and an uncalled vowel on the board, so buyVowel
        // always has a present vowel to pick.
        if (money >= vowelPrice && !uncalledOnBoard(true).empty() && (full || d.chance(0.5))) {
            buyVowel();
            if (d.state().solved) break;
        }
        if (d.chance(0.05)) {
            askExit();
            answerNo();
        }
        // Spins are counted even when they bankrupt or lose the turn, so the budget bounds
        // attempts, not consonants called.
        ++spins;
        if (!spin()) continue;
        if (game >= 1) {
            const size_t wanted = timeUpsWanted.size();
            tryTimeUp(TimeUpCase::AfterSpin);
            // If the time-up was used here the turn has passed, so no consonant follows this spin.
            if (timeUpsWanted.size() != wanted) continue;
        }
        if (d.chance(0.25)) probeAfterSpin();
        const std::string present = uncalledOnBoard(false);
        const std::string absent = uncalledAbsent(false);
        // A full puzzle always calls a present consonant; otherwise an absent one is chosen about
        // one time in four, or whenever none is present.
        const bool callPresent = !present.empty() && (full || absent.empty() || d.chance(0.75));
        callConsonant(callPresent ? pick(present) : pick(absent));
    }
    // After the spins, a full puzzle spends player 1's money on the remaining vowels until the
    // money or the vowels run out.
    while (full && !d.state().solved && !uncalledOnBoard(true).empty() &&
           d.state().roundMoney[0] >= vowelPrice) {
        buyVowel();
    }

    // A board revealed by letters must still be won through RESOLVER, so that path is kept apart
    // from spelling.
    if (d.state().solved) {
        solveByWheel();
    } else if (!full && d.chance(0.07)) {
        dropAttempt();
    } else {
        spellSolution(!full && d.chance(0.3));
    }
}

// Tries moves that are refused before a spin, each expected to leave the state as it was and to
// show its status.
void SessionScript::probeBeforeSpin()
{
    const GameState s = d.state();
    // Returns at once if the board is solved or a consonant is already allowed, when these
    // refusals would not apply.
    if (s.solved || s.consonantAllowed) return;
    GameState before = s;
    const std::string consonants = uncalledOnBoard(false) + uncalledAbsent(false);
    if (!consonants.empty()) {
        d.chooseLetter(pick(consonants));
        expectUnchanged(before, "a consonant before a spin");
        expectStatus("STATUS_PRIMERO_TIRA", "a consonant before a spin");
        ++figures.probes;
    }
    before = d.state();
    d.chooseLetter(pick("AEIOU"));
    expectUnchanged(before, "a vowel without buying it");
    expectStatus("STATUS_DEBE_COMPRAR", "a vowel without buying it");
    ++figures.probes;
    before = d.state();
    // COMPRAR is refused for lack of money only when a vowel remains; with all vowels called its
    // status is different, so that case is not probed.
    if (before.roundMoney[before.currentPlayer] < vowelPrice && !allVowelsCalled(before)) {
        d.chooseSlot(2);
        expectUnchanged(before, "COMPRAR without the money");
        expectStatus("STATUS_DINERO_INSUFICIENTE", "COMPRAR without the money");
        ++figures.probes;
    }
    before = d.state();
    // Keypad 1 and Return mean nothing on the play screen, and nowhereX, nowhereY holds no item.
    if (d.chance(0.5)) d.pressKey(d.chance(0.5) ? SDLK_KP1 : SDLK_RETURN);
    else d.clickAt(nowhereX, nowhereY);
    expectUnchanged(before, "a key or click that does nothing");
    expectStatus("", "a key or click that does nothing");
    ++figures.probes;
}

// Runs right after a value spin, when only a consonant is accepted.
void SessionScript::probeAfterSpin()
{
    GameState before = d.state();
    d.chooseLetter(pick("AEIOU"));
    expectUnchanged(before, "a vowel after a spin");
    expectStatus("STATUS_ESCOGE_CONSONANTE", "a vowel after a spin");
    const int slot = 1 + d.choose(3);
    before = d.state();
    d.chooseSlot(slot);
    expectUnchanged(before, "slot " + decimal(slot) + " after a spin");
    // Slots 1 to 3 are refused with the consonant status, except COMPRAR with every vowel called,
    // which shows no status.
    expectStatus(slot == 2 && allVowelsCalled(before) ? "" : "STATUS_ESCOGE_CONSONANTE",
                 "slot " + decimal(slot) + " after a spin");
    std::string calledConsonants;
    for (const char letter : before.called) {
        if (!isVowel(letter)) calledConsonants.push_back(letter);
    }
    if (!calledConsonants.empty()) {
        before = d.state();
        d.chooseLetter(pick(calledConsonants));
        expectUnchanged(before, "a consonant called twice");
        expectStatus("", "a consonant called twice");
    }
    // The counter matches the probes made: two, or three when a consonant was already called.
    figures.probes += calledConsonants.empty() ? 2 : 3;
}

void SessionScript::probePuzzleOver()
{
    // After a puzzle is over, TIRAR and COMPRAR and any letter must do nothing.
    for (const int slot : {1, 2}) {
        const GameState before = d.state();
        d.chooseSlot(slot);
        expectUnchanged(before, "slot " + decimal(slot) + " after the puzzle");
        expectStatus("", "slot " + decimal(slot) + " after the puzzle");
    }
    const GameState before = d.state();
    d.chooseLetter(keyLetters[static_cast<size_t>(d.choose(static_cast<int>(keyLetters.size())))]);
    expectUnchanged(before, "a letter after the puzzle");
    expectStatus("", "a letter after the puzzle");
    figures.probes += 3;
}

// Spins the wheel with slot 1, checks the frames drawn, the landing sector, money and turn;
// returns whether a consonant may now be called.
bool SessionScript::spin()
{
    const GameState before = d.state();
    std::vector<Uint16> shown;
    std::vector<std::string> counts;
    // Now and then the pointer moves during the spin, and once the window
    // is iconified during one: both are handled while the spin runs.
    const char hoverLetter = d.chance(0.15) ? pick(keyLetters) : 0;
    // The window is iconified only once, during the first spin after 50 spins.
    const bool iconify = !iconifiedInSpin && figures.spins() >= 50;
    iconifiedInSpin = iconifiedInSpin || iconify;
    // The observer sees each flip, so each frame's sector and countdown text are recorded as
    // drawn.
    testing_support::FlipObserver observer([&](SDL_Surface*) {
        // Inside drawScreen, stateLock held by the pass.
        shown.push_back(scoreboard.sector);
        counts.push_back(countdown.display);
        // The motion and the iconify are queued from inside a frame so they arrive while the spin
        // is still running.
        if (shown.size() == 4 && hoverLetter) {
            int x = 0;
            int y = 0;
            SessionDriver::letterCentre(hoverLetter, x, y);
            d.queueMotion(x, y);
        }
        if (shown.size() == 6 && iconify) d.queueActivation(false);
    });
    const Uint32 began = SDL_GetTicks();
    d.chooseSlot(1);
    const Uint32 took = SDL_GetTicks() - began;
    const GameState after = d.state();
    // A spin starts a fresh count, so the time-up clock is reset right after it.
    countStarted = SDL_GetTicks();
    const Uint16 player = before.currentPlayer;

    expect(took >= spinTime, "a spin took " + decimal(static_cast<int>(took)) + " ms");
    if (figures.shortestSpinMs == 0 || took < figures.shortestSpinMs) figures.shortestSpinMs = took;
    figures.longestSpinMs = std::max(figures.longestSpinMs, took);
    // Iconified, the pass after the spin draws nothing.
    const size_t frames = iconify ? 12 : 13;
    expect(shown.size() == frames, "a spin and its pass drew " + decimal(static_cast<int>(shown.size())) + " frames");
    if (hoverLetter) {
        expect(playControls.getHovered() == SessionDriver::letterItem(hoverLetter),
               "a pointer motion during the spin moves the highlight");
    }
    if (iconify) {
        expect(after.inactive && after.countdownPaused && after.countdown == "08",
               "iconified during the spin, the fresh count waits");
        // 1200 ms is more than a second, so a running count would have dropped below "08".
        d.idle(1200);
        expect(d.state().countdown == "08", "iconified, the count stays at 08");
        d.queueActivation(true);
        d.pass();
        expect(!d.state().inactive && !d.state().countdownPaused, "restored, the count runs again");
        // The count restarts from the restore, not from the spin.
        countStarted = SDL_GetTicks();
    }
    // Frames step one sector at a time, from 39 back to 0 and from an idle 43 to 0: from 38 the
    // frames show 39, 0, 1 and so on.
    Uint16 step = before.sector;
    // Every frame but the last is checked, up to twelve; with 13 frames the last is the result
    // pass and is checked on its own.
    for (size_t i = 0; i + 1 < shown.size() && i < 12; ++i) {
        step = step <= 38 ? static_cast<Uint16>(step + 1) : 0;
        expect(shown[i] == step, "spin frame " + decimal(static_cast<int>(i + 1)) + " shows " + decimal(shown[i]) +
               ", not " + decimal(step));
        expect(counts[i] == " ", "the countdown shows \"" + counts[i] + "\" during the spin");
    }
    if (shown.size() == 13) expect(shown.back() == after.sector, "the pass after the spin shows its result");
    expect(after.sector < 40, "a spin landed on " + decimal(after.sector));
    expect(after.mode == Choosing && after.status == " ", "a spin keeps the turn's mode");
    if (!iconify) expectFreshCount("a spin");
    const std::string result = "a spin on " + decimal(after.sector);
    for (int i = 0; i < 3; ++i) {
        expect(after.totalMoney[i] == before.totalMoney[i], result + " leaves the totals");
        if (i != player) expect(after.roundMoney[i] == before.roundMoney[i], result + " leaves the others' money");
    }
    // Sectors 0 and 20 wipe the player's round money and pass the turn.
    if (after.sector == 0 || after.sector == 20) {
        ++figures.bankrupts;
        expect(after.roundMoney[player] == 0 && after.moneyText[player] == "0" + moneySuffix, result + " ruins the player");
        expectTurn(before, nextOf(before), result);
        expect(!after.consonantAllowed, result + " allows no consonant");
        return false;
    }
    // Every other sector leaves the player's money untouched until a consonant is called.
    expect(after.roundMoney[player] == before.roundMoney[player], result + " leaves the player's money");
    // Sectors 10 and 30 keep the money but pass the turn.
    if (after.sector == 10 || after.sector == 30) {
        ++figures.lostTurns;
        expectTurn(before, nextOf(before), result);
        expect(!after.consonantAllowed, result + " allows no consonant");
        return false;
    }
    ++figures.valueSpins;
    expectTurn(before, player, result);
    expect(after.consonantAllowed, result + " allows a consonant");
    return after.consonantAllowed;
}

// Calls a consonant after a value spin and checks the payment, or the passed turn if the letter is
// absent.
void SessionScript::callConsonant(const char& letter)
{
    const GameState before = d.state();
    // The count is taken before the call, while the letter's cells may still be hidden in
    // before.cells.
    const int count = countOnBoard(before.cells, letter);
    const Uint16 player = before.currentPlayer;
    const std::string move = std::string("the consonant ") + letter;
    d.chooseLetter(letter);
    const GameState after = d.state();
    countStarted = SDL_GetTicks();
    expect(after.called.find(letter) != std::string::npos, move + " is called");
    expect(!after.consonantAllowed && after.mode == Choosing, move + " uses the spin");
    expectFreshCount(move);
    if (count > 0) {
        // Example: 9500 on a sector paying 200 with 3 cells gives 10100, which is capped at 9999
        // and counted as capped.
        const int prize = before.roundMoney[player] + count * sectorValues[before.sector % 40];
        const int money = std::min<int>(prize, moneyCap);
        if (prize > moneyCap) ++figures.moneyCapped;
        ++figures.consonantsPresent;
        expect(after.roundMoney[player] == money, move + " x" + decimal(count) + " on " + decimal(before.sector) +
               " gives " + decimal(after.roundMoney[player]) + ", not " + decimal(money));
        expectTurn(before, player, move);
        expectStatus("", move);
    } else {
        ++figures.consonantsAbsent;
        expect(after.roundMoney[player] == before.roundMoney[player], move + " (absent) costs nothing");
        // An absent consonant passes the turn, skipping any player who sits out.
        expectTurn(before, nextOf(before), move + " (absent)");
        expectStatus("STATUS_CONSONANTE_ERRONEA", move + " (absent)");
    }
}

// Opens a purchase with COMPRAR and either cancels it or buys a vowel for 100; the caller must
// ensure 100 or more and an uncalled vowel on the board.
void SessionScript::buyVowel()
{
    GameState before = d.state();
    const Uint16 player = before.currentPlayer;
    d.chooseSlot(2);
    countStarted = SDL_GetTicks();
    expect(d.state().mode == BuyingVowel, "COMPRAR with " + decimal(before.roundMoney[player]) + " opens the purchase");
    expectFreshCount("COMPRAR");
    expectStatus("", "COMPRAR");
    // Opening a purchase moves no money; the 100 is paid only when a vowel is chosen.
    expect(sameTally(before, d.state()), "COMPRAR pays nothing yet");
    if (game >= 2) {
        const size_t wanted = timeUpsWanted.size();
        tryTimeUp(TimeUpCase::Buying);
        // A time-up during the purchase ends the turn, so nothing more is bought.
        if (timeUpsWanted.size() != wanted) return;
    }
    if (d.chance(0.2)) {
        before = d.state();
        d.chooseLetter(pick(uncalledOnBoard(false) + uncalledAbsent(false)));
        expectUnchanged(before, "a consonant while buying");
        expectStatus("STATUS_SELECCIONA_VOCAL", "a consonant while buying");
        ++figures.probes;
    }
    std::string calledVowels;
    for (const char letter : d.state().called) {
        if (isVowel(letter)) calledVowels.push_back(letter);
    }
    if (!calledVowels.empty() && d.chance(0.15)) {
        before = d.state();
        d.chooseLetter(pick(calledVowels));
        expectUnchanged(before, "a vowel bought twice");
        expectStatus("", "a vowel bought twice");
        ++figures.probes;
    }
    if (d.chance(0.05)) {
        askExit();
        answerNo();
    }
    if (d.chance(0.12)) {
        before = d.state();
        // Slot 3 cancels the purchase, which costs nothing and keeps the turn.
        d.chooseSlot(3);
        expect(d.state().mode == Choosing, "CANCELAR ends the purchase");
        expect(sameTally(before, d.state()) && d.state().currentPlayer == player, "CANCELAR costs nothing");
        ++figures.purchasesCancelled;
        return;
    }
    const std::string present = uncalledOnBoard(true);
    const std::string absent = uncalledAbsent(true);
    // A present vowel is bought about seven times in ten, or whenever every uncalled vowel is
    // present.
    const bool buyPresent = !present.empty() && (absent.empty() || d.chance(0.7));
    const char vowel = buyPresent ? pick(present) : pick(absent);
    before = d.state();
    const int count = countOnBoard(before.cells, vowel);
    const std::string move = std::string("the vowel ") + vowel;
    d.chooseLetter(vowel);
    const GameState after = d.state();
    countStarted = SDL_GetTicks();
    expect(after.called.find(vowel) != std::string::npos, move + " is called");
    expect(after.mode == Choosing, move + " ends the purchase");
    // The price is paid whether the vowel is on the board or not.
    expect(after.roundMoney[player] == before.roundMoney[player] - vowelPrice, move + " costs 100");
    expectFreshCount(move);
    if (count > 0) {
        ++figures.vowelsPresent;
        expectTurn(before, player, move);
        expectStatus("", move);
    } else {
        ++figures.vowelsAbsent;
        // An absent vowel, though paid for, passes the turn like an absent consonant.
        expectTurn(before, nextOf(before), move + " (absent)");
        expectStatus("STATUS_VOCAL_ERRONEA", move + " (absent)");
    }
}

void SessionScript::solveByWheel()
{
    // Every letter shows, but the puzzle is only won through RESOLVER.
    ++figures.solvedInChoosing;
    GameState before = d.state();
    d.chooseSlot(1);
    // TIRAR on a revealed board is refused.
    expectUnchanged(before, "TIRAR on a solved board");
    expectStatus("STATUS_DEBE_RESOLVER", "TIRAR on a solved board");
    before = d.state();
    d.chooseSlot(2);
    expectUnchanged(before, "COMPRAR on a solved board");
    expectStatus(allVowelsCalled(before) ? "" : "STATUS_DEBE_RESOLVER", "COMPRAR on a solved board");
    before = d.state();
    d.chooseLetter(pick(consonants()));
    expectUnchanged(before, "a consonant on a solved board");
    expectStatus("STATUS_PRIMERO_TIRA", "a consonant on a solved board");
    before = d.state();
    d.chooseSlot(3);
    figures.probes += 3;
    // The win itself is checked as in spelling.
    const GameState after = d.state();
    const Uint16 player = before.currentPlayer;
    expect(after.mode == PuzzleOver && after.sector == sectorSolved, "RESOLVER on a solved board wins");
    expectStatus("STATUS_CONGRATS", "RESOLVER on a solved board");
    expect(after.excludedPlayer == 0, "a win lifts the exclusion");
    // Banking adds round money to the total, capped at 65535, and counts one more puzzle won;
    // ownTotals repeats the same sum for checkScores.
    const int total = std::min<int>(before.totalMoney[player] + before.roundMoney[player], totalCap);
    expect(after.totalMoney[player] == total && after.puzzlesWon[player] == before.puzzlesWon[player] + 1,
           "the winner banks his money");
    ownTotals[player] = static_cast<Uint16>(std::min<int>(ownTotals[player] + before.roundMoney[player], totalCap));
    ++ownWon[player];
    ++figures.puzzlesWon;
}

// Enters Solving with RESOLVER and spells the missing letters; with wrong set, a few right letters
// are followed by an absent one, which ends the puzzle unsolved.
void SessionScript::spellSolution(const bool& wrong)
{
    GameState before = d.state();
    const Uint16 player = before.currentPlayer;
    d.chooseSlot(3);
    GameState s = d.state();
    expect(s.mode == Solving && s.sector == sectorSolving, "RESOLVER enters Solving");
    // The countdown is stopped while solving, so no time-up can interrupt the spelling.
    expect(!s.countdownRunning && s.countdown == " ", "no time limit while solving");
    expect(sameTally(before, s) && s.currentPlayer == player, "RESOLVER keeps money and turn");
    if (d.chance(0.1)) {
        askExit();
        answerNo();
    }
    if (!s.called.empty() && d.chance(0.2)) {
        before = d.state();
        d.chooseLetter(pick(s.called));
        expectUnchanged(before, "a letter called before, while solving");
        expectStatus("", "a letter called before, while solving");
        ++figures.probes;
    }
    // Missing letters are the uncalled vowels and then the uncalled consonants that the board
    // holds.
    std::string missing = uncalledOnBoard(true) + uncalledOnBoard(false);
    // With wrong set, 0 to min(3, missing) - 1 right letters come first, always fewer than are
    // missing, so the loop never reaches the win.
    const size_t rightFirst = wrong ? static_cast<size_t>(d.choose(static_cast<int>(std::min<size_t>(3, missing.size())))) : missing.size();
    for (size_t n = 0; n < rightFirst; ++n) {
        const char letter = pick(missing);
        missing.erase(missing.find(letter), 1);
        before = d.state();
        d.chooseLetter(letter);
        s = d.state();
        expect(s.called.find(letter) != std::string::npos, std::string("the letter ") + letter + " shows while solving");
        for (int i = 0; i < 3; ++i) {
            expect(s.roundMoney[i] == before.roundMoney[i], "no money moves while solving");
        }
        // Until the last missing letter, a right letter only shows on the board and nothing is
        // banked.
        if (!missing.empty()) {
            expect(sameTally(before, s), "nothing is banked before the last letter");
            expect(s.mode == Solving && s.status == " ", std::string("a right letter ") + letter + " goes on solving");
            continue;
        }
        expect(s.mode == PuzzleOver && s.sector == sectorSolved, "the last letter wins");
        expectStatus("STATUS_CONGRATS", "the last letter");
        expect(s.excludedPlayer == 0, "a win lifts the exclusion");
        const int total = std::min<int>(before.totalMoney[player] + before.roundMoney[player], totalCap);
        expect(s.totalMoney[player] == total && s.puzzlesWon[player] == before.puzzlesWon[player] + 1,
               "the winner banks " + decimal(before.roundMoney[player]));
        for (int i = 0; i < 3; ++i) {
            if (i != player) {
                expect(s.totalMoney[i] == before.totalMoney[i] && s.puzzlesWon[i] == before.puzzlesWon[i],
                       "the others bank nothing");
            }
        }
        ownTotals[player] = static_cast<Uint16>(std::min<int>(ownTotals[player] + before.roundMoney[player], totalCap));
        ++ownWon[player];
        ++figures.puzzlesWon;
        return;
    }
    // Any uncalled absent letter, vowel or consonant, makes the solution wrong.
    const std::string absent = uncalledAbsent(true) + uncalledAbsent(false);
    const char letter = pick(absent);
    before = d.state();
    d.chooseLetter(letter);
    s = d.state();
    expect(s.solved, "a wrong solution shows the whole board");
    expect(s.mode == PuzzleOver && s.sector == sectorWrong, std::string("the absent ") + letter + " ends the puzzle");
    expectStatus(players == 1 ? "STATUS_EQUIVOCADO_SOLO" : "STATUS_EQUIVOCADO", "a wrong solution");
    // In a game with more players, the player who erred sits out, stored 1-based; alone, nobody is
    // excluded.
    expect(s.excludedPlayer == (players == 1 ? 0 : player + 1), "a wrong solution excludes the player who erred");
    expect(sameTally(before, s), "a wrong solution moves no money");
    ++figures.puzzlesMissed;
}

// Enters Solving, perhaps shows one right letter (only when more than one is missing, so it cannot
// win), then restarts with slot 3 to a new puzzle that counts as dropped.
void SessionScript::dropAttempt()
{
    d.chooseSlot(3);
    expect(d.state().mode == Solving, "RESOLVER enters Solving");
    const std::string missing = uncalledOnBoard(false) + uncalledOnBoard(true);
    if (missing.size() > 1 && d.chance(0.5)) d.chooseLetter(pick(missing));
    const GameState before = d.state();
    d.chooseSlot(3);
    checkPuzzleStart(before, "REINICIAR");
    ++figures.puzzlesDropped;
}

// Slot 3 on a finished puzzle starts the next one, and the turn passes as at any puzzle start.
void SessionScript::nextPuzzle()
{
    const GameState before = d.state();
    d.chooseSlot(3);
    checkPuzzleStart(before, "JUGAR");
}

// Opens the exit question with slot 4 and checks that it pauses the count and changes nothing
// else.
void SessionScript::askExit()
{
    GameState before = d.state();
    d.chooseSlot(4);
    GameState s = d.state();
    expect(s.confirmingExit && s.mode == before.mode, "SALIR asks the exit question");
    expect(!s.countdownRunning || s.countdownPaused, "the exit question pauses the countdown");
    expect(sameTally(before, s) && s.currentPlayer == before.currentPlayer, "the question changes no money");
    // While it is shown, only SI and NO act.
    for (int n = d.choose(3); n > 0; --n) {
        before = d.state();
        const int what = d.choose(3);
        if (what == 0) d.chooseSlot(1);
        else if (what == 1) d.chooseSlot(4);
        else d.chooseLetter(keyLetters[static_cast<size_t>(d.choose(static_cast<int>(keyLetters.size())))]);
        s = d.state();
        expect(s.confirmingExit && s.mode == before.mode && s.called == before.called && sameTally(before, s) &&
                   s.countdown == before.countdown,
               "only SI and NO answer the exit question");
        ++figures.probes;
    }
}

// Answers NO with slot 3 and checks that the game and its count resume as they stood.
void SessionScript::answerNo()
{
    const GameState before = d.state();
    d.chooseSlot(3);
    const GameState s = d.state();
    expect(!s.confirmingExit && s.mode == before.mode && s.called == before.called, "NO goes back to the game");
    expect(!s.countdownPaused || !s.countdownRunning, "NO resumes the countdown");
    // A tick may fall between the answer and this look.
    expect(s.countdown == before.countdown || (s.countdownRunning && countNotAbove(s.countdown, before.countdown) &&
                                               s.countdown[1] + 1 == before.countdown[1]),
           "NO resumes the count where it stood");
    ++figures.exitNo;
}

// Plays a time-up case only if it is still wanted, and at most once; it is removed before it runs.
void SessionScript::tryTimeUp(const TimeUpCase& which)
{
    const auto wanted = std::find(timeUpsWanted.begin(), timeUpsWanted.end(), which);
    if (wanted == timeUpsWanted.end()) return;
    timeUpsWanted.erase(wanted);
    const char* const names[] = {"", "a fresh turn", "after a spin", "while buying", "after a pause"};
    if (!figures.timeUpPlaces.empty()) figures.timeUpPlaces += "; ";
    figures.timeUpPlaces += std::string(names[static_cast<int>(which)]) + " in game " + decimal(game + 1) + " (" +
                            decimal(players) + " players, " + decimal(d.state().excludedPlayer) + " sits out)";
    // Except for the pause case, the count is left to run out right away.
    if (which != TimeUpCase::AfterPause) {
        waitForTimeUp(0);
        return;
    }
    // Some seconds run, then the question holds the count.
    d.idle(2000);
    // The pause is timed from before the question opens until NO has been answered, so both the
    // question and the answer count as paused.
    const Uint32 paused = SDL_GetTicks();
    askExit();
    const std::string held = d.state().countdown;
    d.idle(pauseLength);
    expect(d.state().countdown == held, "the paused count stays at " + held);
    answerNo();
    waitForTimeUp(SDL_GetTicks() - paused);
}

// Passes every millisecond until the time-up status shows or a deadline 3 s past the expected
// time-up passes, checking on the way that the count never goes up.
void SessionScript::waitForTimeUp(const Uint32& pausedMs)
{
    const std::string timeUp = textOf("STATUS_TIEMPO_AGOTADO");
    const Uint32 deadline = countStarted + countTime + pausedMs + 3000;
    GameState before = d.state();
    bool came = false;
    // The signed difference keeps the deadline test right if the tick counter wraps.
    while (static_cast<Sint32>(deadline - SDL_GetTicks()) > 0) {
        d.idle(1);
        const GameState& s = d.state();
        if (s.status == timeUp) {
            came = true;
            break;
        }
        expect(countNotAbove(s.countdown, before.countdown), "the count went from " + before.countdown + " to " + s.countdown);
        // before ends as the last state before the time-up, so the money and turn checks compare
        // across that one pass.
        before = s;
    }
    const Uint32 took = SDL_GetTicks() - countStarted;
    countStarted = SDL_GetTicks();
    expect(came, "no time-up came");
    if (!came) return;
    ++figures.timeUps;
    figures.timeUpPlaces += ", after " + decimal(static_cast<int>(took)) + " ms";
    if (pausedMs > 0) figures.timeUpPlaces += " with " + decimal(static_cast<int>(pausedMs)) + " ms paused";
    // A pause keeps the digit but not the part of its second already gone.
    const Uint32 earliest = countTime + pausedMs - (pausedMs > 0 ? 1000 : 0) - earlyTolerance;
    const Uint32 latest = countTime + pausedMs + (pausedMs > 0 ? 1000 : 0) + lateTolerance;
    expect(took >= earliest && took <= latest, "the time-up came after " + decimal(static_cast<int>(took)) + " ms");
    const GameState& s = d.state();
    expect(s.mode == Choosing && !s.consonantAllowed, "a time-up ends the turn");
    expect(sameTally(before, s), "a time-up moves no money");
    expect(s.countdown == "08" && s.countdownRunning, "a time-up starts a fresh count");
    // A time-up passes the turn as an absent letter does.
    expectTurn(before, nextOf(before), "a time-up");
}

void SessionScript::expect(const bool& ok, const std::string& what)
{
    if (!ok) d.fault(what);
}

void SessionScript::expectTurn(const GameState& before, const Uint16& player, const std::string& move)
{
    const Uint16 now = d.state().currentPlayer;
    expect(now == player, move + ": the turn is with player " + decimal(now + 1) + ", not " + decimal(player + 1) +
           " (from " + decimal(before.currentPlayer + 1) + ", " + decimal(before.playerCount) + " players, " +
           decimal(before.excludedPlayer) + " sits out)");
}

// An empty key means a blank status, shown as a single space.
void SessionScript::expectStatus(const std::string& key, const std::string& move)
{
    const std::string wanted = key.empty() ? std::string(" ") : textOf(key);
    expect(d.state().status == wanted, move + ": status \"" + d.state().status + "\", not \"" + wanted + "\"");
}

// Checks everything but the status and board cells; the count text may only fall, since a tick can
// come during the move.
void SessionScript::expectUnchanged(const GameState& before, const std::string& move)
{
    const GameState& s = d.state();
    expect(s.screen == before.screen && s.mode == before.mode && s.confirmingExit == before.confirmingExit &&
               s.currentPlayer == before.currentPlayer && s.excludedPlayer == before.excludedPlayer &&
               s.consonantAllowed == before.consonantAllowed && s.sector == before.sector &&
               s.puzzle == before.puzzle && s.called == before.called && sameTally(before, s) &&
               s.countdownRunning == before.countdownRunning && s.countdownPaused == before.countdownPaused,
           move + " changes nothing");
    if (before.countdownRunning) {
        expect(countNotAbove(s.countdown, before.countdown), move + " restarts no count");
    }
}

void SessionScript::expectFreshCount(const std::string& move)
{
    const GameState& s = d.state();
    expect(s.countdown == "08" && s.countdownRunning && !s.countdownPaused,
           move + ": the countdown shows \"" + s.countdown + "\", not a fresh \"08\"");
}

// Checks what every new puzzle must show: play screen, Choosing, blank status, idle wheel, no
// calls, fresh count, no round money, and the turn passed on.
void SessionScript::checkPuzzleStart(const GameState& before, const std::string& move)
{
    const GameState& s = d.state();
    // Every puzzle start also starts the time-up clock.
    countStarted = SDL_GetTicks();
    expect(s.screen == 2 && s.mode == Choosing && !s.confirmingExit, move + " starts a puzzle");
    expectStatus("", move);
    expect(s.sector == sectorIdle && !s.consonantAllowed && s.called.empty(), move + ": a fresh board and wheel");
    expectFreshCount(move);
    for (int i = 0; i < 3; ++i) expect(s.roundMoney[i] == 0, move + ": no money in the new puzzle");
    expectTurn(before, nextOf(before), move);
    // Once every puzzle has been seen, a new cycle begins, so a puzzle may repeat only after all
    // have been played.
    if (puzzlesSeen.size() >= puzzleCount) puzzlesSeen.clear();
    expect(puzzlesSeen.insert(s.puzzle).second, move + ": puzzle " + decimal(s.puzzle) + " again in one cycle");
    // Lets the driver note, from this state, the player who sits out at the start of the puzzle.
    d.notePuzzleStart();
}

// The player the turn goes to: player 1 if none is current, otherwise the next in order, skipping
// the excluded player (1-based). Example: 3 players, current 0, player 2 excluded: next is 1,
// which is excluded, so the turn goes to 2.
Uint16 SessionScript::nextOf(const GameState& s) const
{
    const Uint16 count = s.playerCount;
    Uint16 next = s.currentPlayer == noPlayer ? 0 : static_cast<Uint16>((s.currentPlayer + 1) % count);
    if (s.excludedPlayer != 0 && next + 1 == s.excludedPlayer) next = static_cast<Uint16>((next + 1) % count);
    return next;
}

// Uncalled letters of one kind that the board holds, in key order.
std::string SessionScript::uncalledOnBoard(const bool& vowels) const
{
    const GameState& s = d.state();
    std::string letters;
    for (const char letter : keyLetters) {
        if (isVowel(letter) == vowels && countOnBoard(s.cells, letter) > 0 && s.called.find(letter) == std::string::npos) {
            letters.push_back(letter);
        }
    }
    return letters;
}

// Uncalled letters of one kind that the board lacks, in key order.
std::string SessionScript::uncalledAbsent(const bool& vowels) const
{
    const GameState& s = d.state();
    std::string letters;
    for (const char letter : keyLetters) {
        if (isVowel(letter) == vowels && countOnBoard(s.cells, letter) == 0 && s.called.find(letter) == std::string::npos) {
            letters.push_back(letter);
        }
    }
    return letters;
}

char SessionScript::pick(const std::string& letters)
{
    // An empty choice is recorded as a fault, and 'A' is returned so the session can go on.
    if (letters.empty()) {
        d.fault("no letter left to choose");
        return 'A';
    }
    return letters[static_cast<size_t>(d.choose(static_cast<int>(letters.size())))];
}

// The context that faults report: game, player count, puzzle in the game and puzzles finished.
void SessionScript::setContext()
{
    d.context = "game " + decimal(game + 1) + " (" + decimal(players) + " players), puzzle " +
                decimal(puzzleInGame + 1) + ", " + decimal(figures.puzzles()) + " finished";
}

}
