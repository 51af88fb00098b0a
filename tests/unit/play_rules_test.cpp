/*
 * Checks the play rules as a table: each RuleCase describes a state of play, one key or a time-up,
 * and the state that must follow. Every case is then compared field by field with the real game
 * objects. A field the case does not name must keep its value from before, or take a fixed
 * baseline such as a blank status or no sound. PlayRules builds the state through the fixture,
 * sends the input and compares mode, exit question, status, money, turn, sounds, wheel, count,
 * letters, permission, bank and screen. Two more tests run a real spin with a seeded random
 * generator and watch every frame it shows.
 */
#include "frame/game_app.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"
#include "tests/support/test_support.h"
#include "tests/unit/play_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

using namespace play_fixture;
using testing_support::pixelRgb;
using testing_support::StdoutCapture;

namespace {

// A wrong solution is expected to call every letter, so this is the "called" set for those cases;
// a copy at static start-up is allowed because keyLetters is set before any test file's globals.
const std::string allLetters(keyLetters);

// Letters of the set in key order, so that sets compare as strings.
std::string inKeyOrder(const std::string& letters)
{
    // Walks keyLetters rather than the input, so duplicates fold and the result is sorted by key
    // order: "SOLIA" gives "AILOS", and "S" plus "SOLIA" gives the same.
    std::string ordered;
    for (const char letter : keyLetters) {
        if (letters.find(letter) != std::string::npos) ordered.push_back(letter);
    }
    return ordered;
}

// One rule: a state of play (by default a two-player turn of player 1 on
// the board "SOSOS" / "LÍA", nothing called, no money, count running at
// "05"), one input, and what must follow. What a case does not expect to
// change must stay as it was; the status must be blank unless given.
struct RuleCase {
    // Only the pointer is kept; the names are string literals, which live as long as the program.
    explicit RuleCase(const char* caseName) : name(caseName) {}

    // The state before.
    RuleCase& in(const Uint16& m) { mode = m; sector = defaultSector(m); return *this; }
    RuleCase& asking() { exitQuestion = true; return *this; }
    // In a case name, sector 2 reads as a spin on 50 and sector 25 as a spin on 1000.
    RuleCase& spunOn(const Uint16& s) { spun = true; sector = s; return *this; }
    RuleCase& calledBefore(const std::string& letters) { called = letters; return *this; }
    RuleCase& money(const Uint16& m) { roundMoney = m; return *this; }
    RuleCase& players(const int& n) { playerCount = n; return *this; }
    RuleCase& excluding(const Uint16& n) { excluded = n; return *this; }

    // The input.
    RuleCase& slot(const int& k) { key = static_cast<SDLKey>(SDLK_0 + k); return *this; }
    RuleCase& escape() { key = SDLK_ESCAPE; return *this; }
    RuleCase& letter(const char& l) { key = letterKey(l); return *this; }
    // The test then calls onTimeUp instead of onKey, and key stays SDLK_UNKNOWN.
    RuleCase& timeUp() { timeIsUp = true; return *this; }

    // What follows.
    RuleCase& toMode(const Uint16& m) { after.mode = m; after.modeSet = true; return *this; }
    RuleCase& toExitQuestion(const bool& shown) { after.exit = shown; after.exitSet = true; return *this; }
    RuleCase& status(const char* key) { after.status = key; return *this; }
    // The second player's money is always checked: it is 0 unless a case sets it here.
    RuleCase& toMoney(const Uint16& first, const Uint16& second = 0)
    {
        after.money[0] = first;
        after.money[1] = second;
        after.moneySet = true;
        return *this;
    }
    // Compared directly with currentPlayer, and it defaults to 0, the player on turn in every
    // starting state; toPlayer(1) expects the turn to pass to the second player.
    RuleCase& toPlayer(const Uint16& p) { after.player = p; return *this; }
    RuleCase& sounds(const char* played) { after.sounds = played; return *this; }
    RuleCase& toSector(const Uint16& s) { after.sector = s; after.sectorSet = true; return *this; }
    // Left null, the count must show what it showed before the input; " " means stopped, and the
    // test then also requires that no timer is held.
    RuleCase& count(const char* display) { after.display = display; return *this; }
    RuleCase& paused(const bool& flag) { after.paused = flag; after.pausedSet = true; return *this; }
    // Letters called by the input, beside those called before.
    RuleCase& calls(const std::string& letters) { after.called = letters; return *this; }
    RuleCase& clearsLetters() { after.lettersCleared = true; return *this; }
    // Expects the consonant permission to be gone after the input.
    RuleCase& spinSpent() { after.spunSet = true; after.spun = false; return *this; }
    // Banking always comes with one puzzle won; without it the test expects nothing banked and no
    // win.
    RuleCase& banks(const Uint16& total) { after.banked = total; after.won = 1; return *this; }
    RuleCase& toExcluded(const Uint16& n) { after.excluded = n; after.excludedSet = true; return *this; }
    // The default of 2 is the play screen itself; the SI cases expect 3.
    RuleCase& toScreen(const int& s) { after.screen = s; return *this; }
    // A fresh puzzle: the turn passed on, money and letters cleared, idle wheel.
    RuleCase& newPuzzle()
    {
        // Sector 43 and a fresh count of "08" are what startGame leaves, so a new puzzle must look
        // like the start of a game with the turn moved on.
        return toMode(Choosing).toMoney(0, 0).toPlayer(1).toSector(43).count("08").clearsLetters().paused(false);
    }
    RuleCase& wins(const Uint16& total)
    {
        // A win stops the count, shows sector 41 (the wheel picture of PuzzleOver), plays sound 4
        // and clears any exclusion.
        return sounds("4").toSector(41).toMode(PuzzleOver).status("STATUS_CONGRATS").count(" ").banks(total).toExcluded(0);
    }

    // These are the sectors a mode starts with when no spin is given. The same values reappear in
    // newPuzzle and wins.
    static Uint16 defaultSector(const Uint16& m)
    {
        if (m == Solving) return 40;
        if (m == PuzzleOver) return 41;
        return 43;
    }

    const char* name;
    Uint16 mode = Choosing;
    bool exitQuestion = false;
    bool spun = false;
    Uint16 sector = 43;
    std::string called;
    Uint16 roundMoney = 0;
    int playerCount = 2;
    Uint16 excluded = 0;
    SDLKey key = SDLK_UNKNOWN;
    bool timeIsUp = false;

    // The defaults here are baselines for a blank status, no sounds, player 0, nothing banked or
    // won and the play screen. They are checked even when a case says nothing about them.
    struct After {
        bool modeSet = false;
        Uint16 mode = 0;
        bool exitSet = false;
        bool exit = false;
        const char* status = " ";
        bool moneySet = false;
        Uint16 money[2] = {0, 0};
        Uint16 player = 0;
        const char* sounds = "";
        bool sectorSet = false;
        Uint16 sector = 0;
        const char* display = nullptr;
        bool pausedSet = false;
        bool paused = false;
        std::string called;
        bool lettersCleared = false;
        bool spunSet = false;
        bool spun = false;
        Uint16 banked = 0;
        Uint16 won = 0;
        bool excludedSet = false;
        Uint16 excluded = 0;
        int screen = 2;
    } after;
};

// googletest finds PrintTo by argument-dependent lookup and uses it to print a failing parameter,
// so failures show the case's name.
void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

// Worked example: "spun on 50" reveals S, which occurs three times in "SOSOS", so roundMoney[0]
// becomes 3 × 50 = 150. In "spun on 1000", 9000 + 3 × 1000 = 12000 is capped, so 9999 is expected.
const RuleCase ruleCases[] = {
    // The exit question.
    RuleCase("exit question: slot 1 does nothing").asking().slot(1),
    RuleCase("exit question: Esc does nothing").asking().escape(),
    RuleCase("exit question: slot 4 does nothing").asking().in(BuyingVowel).slot(4),
    RuleCase("exit question: a consonant after a spin does nothing").asking().spunOn(2).letter('S'),
    RuleCase("exit question: a vowel while buying does nothing").asking().in(BuyingVowel).money(500).letter('E'),
    RuleCase("exit question: NO resumes the count of a turn").asking().slot(3)
        .toExitQuestion(false).paused(false),
    RuleCase("exit question: NO resumes the count of a purchase").asking().in(BuyingVowel).slot(3)
        .toExitQuestion(false).paused(false),
    RuleCase("exit question: NO leaves the count stopped while solving").asking().in(Solving).slot(3)
        .toExitQuestion(false).paused(false),
    RuleCase("exit question: NO leaves the count stopped after the puzzle").asking().in(PuzzleOver).slot(3)
        .toExitQuestion(false).paused(false),
    RuleCase("exit question: SI stops the count and shows the score screen, banking nothing")
        .asking().money(500).slot(2).count(" ").toScreen(3),
    RuleCase("exit question: SI while buying").asking().in(BuyingVowel).money(500).slot(2).count(" ").toScreen(3),
    RuleCase("exit question: SI while solving").asking().in(Solving).slot(2).toScreen(3),
    RuleCase("exit question: SI after the puzzle").asking().in(PuzzleOver).slot(2).toScreen(3),

    // Slot 4 asks, in every mode.
    RuleCase("choosing: slot 4 asks and pauses the count").slot(4).toExitQuestion(true).paused(true),
    RuleCase("choosing: Esc asks like slot 4").escape().toExitQuestion(true).paused(true),
    RuleCase("buying: slot 4 asks and pauses the count").in(BuyingVowel).slot(4).toExitQuestion(true).paused(true),
    RuleCase("solving: slot 4 asks; the count stays stopped").in(Solving).slot(4).toExitQuestion(true).paused(true),
    RuleCase("puzzle over: Esc asks").in(PuzzleOver).escape().toExitQuestion(true).paused(true),

    // Choosing: the slots.
    RuleCase("choosing, solved: slot 1 must solve").calledBefore("SOLIA").slot(1).status("STATUS_DEBE_RESOLVER"),
    RuleCase("choosing, spun: slot 1 asks for a consonant").spunOn(2).slot(1).status("STATUS_ESCOGE_CONSONANTE"),
    RuleCase("choosing, every vowel called: slot 2 does nothing").calledBefore("AEIOU").money(500).slot(2),
    RuleCase("choosing, every vowel called on a solved board: slot 2 does nothing")
        .calledBefore("AEIOUSL").money(500).slot(2),
    RuleCase("choosing, solved with a vowel left: slot 2 must solve")
        .calledBefore("SOLIA").money(500).slot(2).status("STATUS_DEBE_RESOLVER"),
    RuleCase("choosing, spun: slot 2 asks for a consonant").spunOn(2).money(500).slot(2)
        .status("STATUS_ESCOGE_CONSONANTE"),
    RuleCase("choosing: slot 2 with exactly 100 starts a purchase").money(100).slot(2)
        .toMode(BuyingVowel).count("08"),
    RuleCase("choosing: slot 2 with 99 is too little").money(99).slot(2).status("STATUS_DINERO_INSUFICIENTE"),
    RuleCase("choosing, solved: slot 3 wins at once and lifts an exclusion")
        .calledBefore("SOLIA").money(300).excluding(2).slot(3).wins(300),
    RuleCase("choosing, spun: slot 3 asks for a consonant").spunOn(2).slot(3).status("STATUS_ESCOGE_CONSONANTE"),
    RuleCase("choosing: slot 3 starts solving with the count stopped").slot(3)
        .toMode(Solving).toSector(40).count(" "),

    // Choosing: the letters.
    RuleCase("choosing, not spun: a vowel must be bought").letter('A').status("STATUS_DEBE_COMPRAR"),
    RuleCase("choosing, spun: a vowel asks for a consonant").spunOn(2).letter('E').status("STATUS_ESCOGE_CONSONANTE"),
    RuleCase("choosing, not spun: a consonant asks for a spin").letter('S').status("STATUS_PRIMERO_TIRA"),
    RuleCase("choosing, not spun: a called consonant asks for a spin too")
        .calledBefore("S").letter('S').status("STATUS_PRIMERO_TIRA"),
    RuleCase("choosing, solved: a consonant asks for a spin").calledBefore("SOLIA").letter('T')
        .status("STATUS_PRIMERO_TIRA"),
    RuleCase("choosing, solved: a vowel must be bought").calledBefore("SOLIA").letter('E')
        .status("STATUS_DEBE_COMPRAR"),
    RuleCase("choosing, spun: a called consonant does nothing and keeps the spin")
        .spunOn(2).calledBefore("S").letter('S'),
    RuleCase("choosing, spun on 50: S three times pays 150 and the turn stays")
        .spunOn(2).letter('S').calls("S").sounds("2").toMoney(150).spinSpent().count("08"),
    RuleCase("choosing, spun: an absent consonant passes the turn")
        .spunOn(2).money(200).letter('T').calls("T").sounds("1").toPlayer(1)
        .status("STATUS_CONSONANTE_ERRONEA").spinSpent().count("08"),
    RuleCase("choosing, spun: the \xD1 is a consonant")
        .spunOn(2).letter('\xD1').calls("\xD1").sounds("1").toPlayer(1)
        .status("STATUS_CONSONANTE_ERRONEA").spinSpent().count("08"),
    RuleCase("choosing, spun on 1000: the money stops at 9999")
        .spunOn(25).money(9000).letter('S').calls("S").sounds("2").toMoney(9999).spinSpent().count("08"),

    // Buying a vowel.
    RuleCase("buying: CANCELAR pays nothing and the count runs on").in(BuyingVowel).money(500).slot(3)
        .toMode(Choosing),
    RuleCase("buying: slot 1 does nothing").in(BuyingVowel).money(500).slot(1),
    RuleCase("buying: slot 2 does nothing").in(BuyingVowel).money(500).slot(2),
    RuleCase("buying: a consonant asks for a vowel").in(BuyingVowel).money(500).letter('S')
        .status("STATUS_SELECCIONA_VOCAL"),
    RuleCase("buying: a called vowel does nothing").in(BuyingVowel).money(500).calledBefore("A").letter('A'),
    RuleCase("buying: a present vowel costs 100 and earns nothing").in(BuyingVowel).money(500).letter('O')
        .calls("O").toMoney(400).sounds("2").toMode(Choosing).count("08"),
    RuleCase("buying: I is present through its accented form").in(BuyingVowel).money(100).letter('I')
        .calls("I").toMoney(0).sounds("2").toMode(Choosing).count("08"),
    RuleCase("buying: an absent vowel costs the buyer 100 and passes the turn")
        .in(BuyingVowel).money(500).letter('E').calls("E").toMoney(400).sounds("1").toPlayer(1)
        .status("STATUS_VOCAL_ERRONEA").toMode(Choosing).count("08"),

    // Solving.
    RuleCase("solving: REINICIAR starts a new puzzle").in(Solving).money(300).calledBefore("S").slot(3).newPuzzle(),
    RuleCase("solving: slot 1 does nothing").in(Solving).slot(1),
    RuleCase("solving: slot 2 does nothing").in(Solving).money(500).slot(2),
    RuleCase("solving: a called letter does nothing").in(Solving).calledBefore("S").letter('S'),
    RuleCase("solving: a letter of the board shows, nothing more").in(Solving).money(300).letter('S')
        .calls("S"),
    RuleCase("solving: the last missing letter wins and lifts an exclusion")
        .in(Solving).money(300).excluding(2).calledBefore("SOLI").letter('A').calls("SOLIA").wins(300),
    RuleCase("solving: a letter off the board shows the phrase and excludes the player")
        .in(Solving).money(300).letter('T').calls(allLetters).sounds("3").toSector(42).toExcluded(1)
        .toMode(PuzzleOver).status("STATUS_EQUIVOCADO"),
    RuleCase("solving: a vowel off the board is wrong too")
        .in(Solving).calledBefore("S").letter('E').calls(allLetters).sounds("3").toSector(42).toExcluded(1)
        .toMode(PuzzleOver).status("STATUS_EQUIVOCADO"),
    RuleCase("solving, three players: a wrong solution")
        .in(Solving).players(3).letter('T').calls(allLetters).sounds("3").toSector(42).toExcluded(1)
        .toMode(PuzzleOver).status("STATUS_EQUIVOCADO"),
    RuleCase("solving, one player: a wrong solution excludes nobody")
        .in(Solving).players(1).letter('T').calls(allLetters).sounds("3").toSector(42)
        .toMode(PuzzleOver).status("STATUS_EQUIVOCADO_SOLO"),

    // After the puzzle.
    RuleCase("puzzle over: JUGAR starts a new puzzle").in(PuzzleOver).money(300).calledBefore("SOLIA").slot(3)
        .newPuzzle(),
    RuleCase("puzzle over: slot 1 does nothing").in(PuzzleOver).slot(1),
    RuleCase("puzzle over: slot 2 does nothing").in(PuzzleOver).money(500).slot(2),
    RuleCase("puzzle over: a letter of the board does nothing").in(PuzzleOver).letter('S'),
    RuleCase("puzzle over: a vowel does nothing").in(PuzzleOver).letter('E'),

    // Time-up.
    RuleCase("time-up after a spin clears the permission and passes the turn")
        .spunOn(2).money(200).timeUp().toPlayer(1).spinSpent().count("08").status("STATUS_TIEMPO_AGOTADO"),
    RuleCase("time-up while buying pays nothing and ends the purchase")
        .in(BuyingVowel).money(500).timeUp().toMode(Choosing).toPlayer(1).count("08")
        .status("STATUS_TIEMPO_AGOTADO"),
    RuleCase("time-up with one player keeps the turn").players(1).timeUp().count("08")
        .status("STATUS_TIEMPO_AGOTADO"),
};

// The fixture supplies the screen and stateLock; WithParamInterface supplies the RuleCase for each
// instantiated test.
class PlayRules : public PlayScreenFixture, public ::testing::WithParamInterface<RuleCase> {
protected:
    void prepare(const RuleCase& c)
    {
        // startGame comes first because it resets the game; the letters, money and exclusion below
        // are written over its fresh state.
        startGame(c.playerCount);
        for (const char letter : c.called) board.reveal(letter);
        scoreboard.roundMoney[0] = c.roundMoney;
        // The shown money text is set together with the number, so the drawn scoreboard matches
        // roundMoney.
        scoreboard.moneyText[0] = app.toText(c.roundMoney) + " \xC2\xA3";
        scoreboard.excludedPlayer = c.excluded;
        // setUpTurn runs after the board and money are set, and drawOnce runs after it, as the
        // main loop draws before any input.
        setUpTurn(c.mode, c.exitQuestion, c.spun, c.sector);
        drawOnce();
        // Stops whatever drawing or setup started, so soundsPlaying afterwards reports only the
        // sounds of the input.
        haltSounds();
    }
};

TEST_P(PlayRules, InputGivesTheStateThatFollows)
{
    const RuleCase& c = GetParam();
    prepare(c);
    // Taken after prepare, so an unchanged count is compared with the running "05" set by
    // setUpTurn.
    const std::string clockBefore = countdown.display;

    // Any report printed while the input is handled fails the case.
    StdoutCapture out;
    if (c.timeIsUp) playScreen.onTimeUp();
    else playScreen.onKey(c.key);
    EXPECT_EQ(out.take(), "") << "no report";

    const RuleCase::After& e = c.after;
    EXPECT_EQ(playScreen.mode, e.modeSet ? e.mode : c.mode) << "mode";
    EXPECT_EQ(playScreen.confirmingExit, e.exitSet ? e.exit : c.exitQuestion) << "exit question";
    EXPECT_EQ(playScreen.status, e.status) << "status";
    EXPECT_EQ(scoreboard.roundMoney[0], e.moneySet ? e.money[0] : c.roundMoney) << "money of player 1";
    EXPECT_EQ(scoreboard.roundMoney[1], e.moneySet ? e.money[1] : 0) << "money of player 2";
    EXPECT_EQ(scoreboard.currentPlayer, e.player) << "player on turn";
    EXPECT_EQ(soundsPlaying(), e.sounds) << "sounds played";
    EXPECT_EQ(scoreboard.sector, e.sectorSet ? e.sector : c.sector) << "wheel picture";
    const std::string display = e.display ? e.display : clockBefore;
    EXPECT_EQ(countdown.display, display) << "countdown shown";
    // A timer must be held exactly when the count shows something other than " ".
    EXPECT_EQ(countdown.timerId != nullptr, display != " ") << "countdown timer held";
    // With no paused() in the case, the count stays paused exactly when the exit question was
    // already shown.
    EXPECT_EQ(countdown.paused, e.pausedSet ? e.paused : c.exitQuestion) << "countdown paused";
    // Letters from before and from the input are merged through inKeyOrder, so a letter called
    // twice counts once.
    EXPECT_EQ(calledLetters(), e.lettersCleared ? "" : inKeyOrder(c.called + e.called)) << "letters called";
    EXPECT_EQ(scoreboard.mayCallConsonant(), e.spunSet ? e.spun : c.spun) << "consonant permission";
    EXPECT_EQ(scoreboard.totalMoney[0], e.banked) << "banked by player 1";
    EXPECT_EQ(scoreboard.puzzlesWon[0], e.won) << "puzzles won by player 1";
    EXPECT_EQ(scoreboard.excludedPlayer, e.excludedSet ? e.excluded : c.excluded) << "player sitting out";
    EXPECT_EQ(app.currentScreen, e.screen) << "screen";
}

// googletest names allow only letters, digits and underscores. Every run of other bytes, Ñ
// included, becomes one underscore, and the index prefix keeps the names unique. For example, case
// 0 becomes "0_exit_question_slot_1_does_nothing".
std::string caseName(const ::testing::TestParamInfo<RuleCase>& info)
{
    std::string name = std::to_string(info.index) + "_";
    for (const char* p = info.param.name; *p; ++p) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) name.push_back(*p);
        else if (name.back() != '_') name.push_back('_');
    }
    while (name.back() == '_') name.pop_back();
    return name;
}

// One test per entry of ruleCases, named by caseName.
INSTANTIATE_TEST_SUITE_P(EveryModeSlotAndLetter, PlayRules, ::testing::ValuesIn(ruleCases), caseName);

// A seed whose first spin result, the next random number modulo 40,
// is a value sector (not bankrupt 0 and 20 nor lose-a-turn 10 and 30).
unsigned int seedForValueSector(int& result)
{
    // Tries seeds from 1 upward until the first rand() % 40 is not a multiple of 10, which rules
    // out 0, 10, 20 and 30. result receives that number, and the caller reseeds with the returned
    // seed so the spin draws the same value.
    for (unsigned int seed = 1;; ++seed) {
        std::srand(seed);
        result = std::rand() % 40;
        if (result % 10 != 0) return seed;
    }
}

class PlayRulesSpin : public PlayScreenFixture {};

TEST_F(PlayRulesSpin, SlotOneSpinsWithTheCountStoppedAndStartsAFreshCountAfter)
{
    startGame(2);
    // A count of "05" makes a restart to "08" visible after the spin.
    countdown.display = "05";
    haltSounds();
    int result = 0;
    std::srand(seedForValueSector(result));
    int frames = 0;
    int framesWithDigits = 0;
    // Called on each screen flip during the spin: frame n must show wheel picture n at the wheel's
    // pixel.
    testing_support::FlipObserver everyFrame([&](SDL_Surface* shown) {
        // The spin shows wheel positions 0 to 11 after the idle wheel.
        EXPECT_EQ(pixelRgb(shown, 650, 420), scorePictureColour(scoreboard.wheel[frames])) << "frame " << frames;
        // Font 1 on row 580 near the left edge is where the countdown digits are drawn.
        if (glyphRow(shown, 1, 580, 0, 80).runs > 0) ++framesWithDigits;
        ++frames;
    });

    playScreen.onKey(SDLK_1);

    EXPECT_EQ(frames, 12);
    EXPECT_EQ(framesWithDigits, 0) << "the count is stopped while the wheel turns";
    // The spin lands on the sector drawn from the reseeded generator.
    EXPECT_EQ(scoreboard.sector, result);
    EXPECT_TRUE(scoreboard.mayCallConsonant());
    EXPECT_EQ(soundsPlaying(), "0");
    EXPECT_EQ(countdown.display, "08");
    EXPECT_NE(countdown.timerId, nullptr);
    EXPECT_FALSE(countdown.paused);
    EXPECT_EQ(playScreen.mode, Choosing);
    EXPECT_EQ(playScreen.status, " ");
}

TEST_F(PlayRulesSpin, AWindowIconifiedDuringTheSpinKeepsTheFreshCountPaused)
{
    startGame(2);
    bool iconified = false;
    // Pushes the event only once, at the first flip, so the spin's own event handling sees it
    // while the wheel still turns.
    testing_support::FlipObserver firstFrame([&](SDL_Surface*) {
        if (iconified) return;
        // Handled by the spin's own event handling right after this frame.
        SDL_Event away;
        away.type = SDL_ACTIVEEVENT;
        // Losing SDL_APPACTIVE is SDL's signal that the window was iconified.
        away.active.gain = 0;
        away.active.state = SDL_APPACTIVE;
        SDL_PushEvent(&away);
        iconified = true;
    });

    playScreen.onKey(SDLK_1);

    // The fresh count still starts at "08" with its timer, but the spin must leave it paused
    // because the app is inactive.
    EXPECT_TRUE(app.inactive);
    EXPECT_EQ(countdown.display, "08");
    EXPECT_NE(countdown.timerId, nullptr);
    EXPECT_TRUE(countdown.paused);
}

}
