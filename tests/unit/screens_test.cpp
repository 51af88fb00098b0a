// The language, start and score screens: hover bands, keys, clicks and the
// score screen's result line.
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/language_screen.h"
#include "screens/play_screen.h"
#include "screens/score_screen.h"
#include "screens/start_screen.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <mutex>

using testing_support::StdoutCapture;

namespace {

// A pointer position and the item index expected under it, where 0 means no item.
struct HoverCase {
    int x, y;
    Uint16 hovered;
};

TEST(LanguageScreenHover, BandsIncludeBothEdgesAndOneRowBelowTheBar)
{
    // The bands run from x 250 to 550 and from y 340 to 400, 420 to 480 and 500 to 560, with both
    // edges included; y 401 to 419 and 481 to 499 fall between bars.
    const HoverCase cases[] = {
        {250, 340, 1}, {550, 370, 1}, {400, 400, 1}, {400, 401, 0}, {400, 419, 0},
        {400, 420, 2}, {400, 480, 2}, {400, 481, 0}, {400, 500, 3}, {400, 560, 3},
        {400, 561, 0}, {249, 370, 0}, {551, 370, 0}, {400, 339, 0},
    };
    const Sint16 barTops[] = {0, 340, 420, 500};
    for (const HoverCase& c : cases) {
        languageScreen.updateHover(c.x, c.y);
        EXPECT_EQ(languageScreen.hovered, c.hovered) << c.x << "," << c.y;
        if (c.hovered) {
            // The highlight moves to the top of the bar under the pointer.
            EXPECT_EQ(languageScreen.highlight.y, barTops[c.hovered]);
        }
    }
    // Off the bars the highlight keeps its last place.
    languageScreen.updateHover(400, 500);
    languageScreen.updateHover(10, 10);
    EXPECT_EQ(languageScreen.highlight.y, 500);
}

TEST(LanguageScreenKeys, EscEndsTheProgramWithoutLoadingAnything)
{
    StdoutCapture out;
    // The keypad 1 key and Return choose nothing. Esc then quits with code 0, loads no language
    // and leaves screen 0 showing.
    languageScreen.onKey(SDLK_KP1);
    languageScreen.onKey(SDLK_RETURN);
    EXPECT_FALSE(app.quit);
    languageScreen.onKey(SDLK_ESCAPE);
    EXPECT_TRUE(app.quit);
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(texts.getLanguageCode(), "");
    EXPECT_EQ(app.currentScreen, 0);
    EXPECT_EQ(out.take(), "");
}

TEST(LanguageScreenClicks, AClickWithoutAnItemUnderThePointerDoesNothing)
{
    StdoutCapture out;
    languageScreen.onClick(400, 370);
    EXPECT_EQ(app.currentScreen, 0);
    languageScreen.updateHover(100, 370);
    // The click's own coordinates are not used: with the pointer last seen at x 100, off every
    // band, a click at a bar's position still does nothing.
    languageScreen.onClick(400, 370);
    EXPECT_EQ(app.currentScreen, 0);
    EXPECT_EQ(texts.getLanguageCode(), "");
    EXPECT_EQ(out.take(), "");
}

TEST(LanguageScreenChoice, LoadsTheTextsPuzzlesAndPicturesOfTheLanguageThenShowsTheStartScreen)
{
    testing_support::openTestScreen();
    testing_support::enterTempDir();
    testing_support::linkRealData();
    StdoutCapture out;
    // The 3 key picks the third language. This loads its texts, its puzzles and the scoreboard's
    // 22 pictures, then moves to screen 1.
    languageScreen.onKey(SDLK_3);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(texts.getLanguageCode(), "eu");
    EXPECT_FALSE(board.puzzles.empty());
    EXPECT_EQ(scoreboard.images.size(), 22u);
    EXPECT_EQ(app.currentScreen, 1);
    EXPECT_FALSE(app.quit);
    // This frees the pictures the choice loaded into the shared scoreboard.
    scoreboard.release();
}

TEST(LanguageScreenChoice, AMissingFileIsReportedAndTheStartScreenStillFollows)
{
    testing_support::openTestScreen();
    testing_support::enterTempDir();
    StdoutCapture out;
    // (300, 430) lies in the second band, so the click picks "es" even though the folder holds no
    // data.
    languageScreen.updateHover(300, 430);
    languageScreen.onClick(0, 0);
    const std::string lines = out.take();
    EXPECT_EQ(lines.rfind("Error: No se pudo abrir el archivo de idioma \"./data/lang/es_interface.txt\".\n", 0), 0u)
        << lines;
    EXPECT_EQ(texts.getLanguageCode(), "es");
    EXPECT_EQ(app.currentScreen, 1);
    // The missing file sets the exit code to 1, yet the language is recorded and the start screen
    // still follows.
    EXPECT_EQ(app.exitCode, 1);
}

TEST(StartScreenHover, ArrowAndButtonAreasAreInclusive)
{
    // The left arrow covers x 302 to 339 and the right arrow x 460 to 497, both over y 367 to 436.
    // The two buttons cover x 250 to 349 and 450 to 549 over y 450 to 549.
    const HoverCase cases[] = {
        {302, 367, 1}, {339, 436, 1}, {340, 400, 0}, {301, 400, 0}, {460, 367, 2},
        {497, 436, 2}, {498, 400, 0}, {320, 437, 0}, {250, 450, 3}, {349, 549, 3},
        {350, 500, 0}, {450, 450, 4}, {549, 549, 4}, {550, 500, 0}, {300, 550, 0},
    };
    for (const HoverCase& c : cases) {
        startScreen.updateHover(c.x, c.y);
        EXPECT_EQ(startScreen.hovered, c.hovered) << c.x << "," << c.y;
    }
    startScreen.updateHover(470, 400);
    EXPECT_EQ(startScreen.arrowHighlight.x, 460);
    startScreen.updateHover(310, 400);
    EXPECT_EQ(startScreen.arrowHighlight.x, 302);
    startScreen.updateHover(500, 500);
    EXPECT_EQ(startScreen.buttonHighlight.x, 450);
    // Off every button, the button highlight stays where it was last placed.
    startScreen.updateHover(10, 10);
    EXPECT_EQ(startScreen.buttonHighlight.x, 450);
}

class StartScreenCount : public ::testing::Test {
protected:
    // startScreen is shared, so every test begins from a count of "1".
    void SetUp() override { startScreen.playerCountDigit = "1"; }
    // onClick ignores its coordinates and acts on the item under the last hover.
    void clickItem(int x, int y)
    {
        startScreen.updateHover(x, y);
        startScreen.onClick(0, 0);
    }
};

TEST_F(StartScreenCount, KeysSetTheCountAndArrowsStayWithinOneToThree)
{
    clickItem(320, 400);
    EXPECT_EQ(startScreen.playerCountDigit, "1");
    startScreen.onKey(SDLK_3);
    EXPECT_EQ(startScreen.playerCountDigit, "3");
    clickItem(480, 400);
    EXPECT_EQ(startScreen.playerCountDigit, "3");
    // The left arrow steps the count down from 3 to 2 to 1, and a further click leaves it at 1.
    clickItem(320, 400);
    startScreen.onClick(0, 0);
    EXPECT_EQ(startScreen.playerCountDigit, "1");
    startScreen.onClick(0, 0);
    EXPECT_EQ(startScreen.playerCountDigit, "1");
    clickItem(480, 400);
    EXPECT_EQ(startScreen.playerCountDigit, "2");
    startScreen.onKey(SDLK_1);
    EXPECT_EQ(startScreen.playerCountDigit, "1");
    startScreen.onKey(SDLK_2);
    EXPECT_EQ(startScreen.playerCountDigit, "2");
}

TEST_F(StartScreenCount, KeypadKeysDoNothing)
{
    app.currentScreen = 1;
    // Only the top-row digit keys and Return act here; the keypad keys and 4 change nothing.
    startScreen.onKey(SDLK_KP3);
    startScreen.onKey(SDLK_KP_ENTER);
    startScreen.onKey(SDLK_4);
    EXPECT_EQ(startScreen.playerCountDigit, "1");
    EXPECT_EQ(app.currentScreen, 1);
    EXPECT_FALSE(app.quit);
}

TEST_F(StartScreenCount, EscAndTheQuitButtonEndTheProgram)
{
    startScreen.onKey(SDLK_ESCAPE);
    EXPECT_TRUE(app.quit);
    // quit is cleared by hand so the quit button's click can be told apart from the Esc before it.
    app.quit = false;
    clickItem(500, 500);
    EXPECT_TRUE(app.quit);
    EXPECT_EQ(app.exitCode, 0);
}

// A board and texts prepared in memory, so that a game can start.
void prepareOnePuzzle()
{
    // One puzzle of 76 cells, all '0' except an 'S' at cell 36, marked unused so a game can pick
    // it. Each player name key maps to itself.
    board.puzzles.assign(1, std::string(76, '0'));
    board.puzzles[0][36] = 'S';
    board.hints.assign(1, "Hint");
    board.used.assign(1, false);
    for (const char* key : {"PLAY_PLAYER1", "PLAY_PLAYER2", "PLAY_PLAYER3"}) texts.byKey[key] = key;
}

TEST_F(StartScreenCount, AGameStartedWithTwoSetsTheCountBeforeTheFirstPuzzle)
{
    // Starting a game starts the countdown, which needs SDL's timer.
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    prepareOnePuzzle();
    scoreboard.currentPlayer = 65535;   // no player yet, as after loading
    app.currentScreen = 1;
    {
        // As the main loop runs the handlers: with stateLock held, so that
        // the countdown the game starts cannot tick into them.
        std::lock_guard<std::mutex> hold(app.stateLock);
        startScreen.onKey(SDLK_2);
        startScreen.onKey(SDLK_RETURN);
    }
    EXPECT_EQ(scoreboard.getPlayerCount(), 2);
    EXPECT_EQ(app.currentScreen, 2);
    EXPECT_EQ(playScreen.getMode(), Choosing);
    EXPECT_EQ(scoreboard.currentPlayer, 0);
    // The game used the only puzzle, gave the first turn to player 1, and opened in Choosing mode
    // on screen 2.
    EXPECT_TRUE(board.used[0]);
    {
        std::lock_guard<std::mutex> hold(app.stateLock);
        // The countdown is stopped under the lock before SDL_Quit.
        countdown.stop();
    }
    SDL_Quit();
}

TEST(ScoreScreenHover, TheButtonIsExactlyThreeHundredBySixty)
{
    // The edges 250 and 549 are inside and 249 and 550 are outside, which makes the button 300
    // pixels wide; 500 to 559 makes it 60 tall.
    const HoverCase cases[] = {
        {250, 500, 1}, {549, 559, 1}, {249, 530, 0}, {550, 530, 0}, {400, 499, 0}, {400, 560, 0},
    };
    for (const HoverCase& c : cases) {
        scoreScreen.updateHover(c.x, c.y);
        EXPECT_EQ(scoreScreen.hovered, c.hovered) << c.x << "," << c.y;
    }
}

TEST(ScoreScreenKeys, EnterAndEscContinueAndTheKeypadEnterDoesNot)
{
    for (SDLKey key : {SDLK_RETURN, SDLK_ESCAPE}) {
        app.currentScreen = 3;
        scoreboard.totalMoney[0] = 500;
        // Return and Esc both go to screen 1 and clear the totals.
        scoreScreen.onKey(key);
        EXPECT_EQ(app.currentScreen, 1);
        EXPECT_EQ(scoreboard.totalMoney[0], 0);
    }
    app.currentScreen = 3;
    scoreScreen.onKey(SDLK_KP_ENTER);
    scoreScreen.onKey(SDLK_SPACE);
    EXPECT_EQ(app.currentScreen, 3);
}

struct ResultCase {
    const char* name;
    Uint16 players;
    Uint16 money[3];
    Uint16 won[3];
    const char* ending;
};

TEST(ScoreScreenResults, TheResultLineNamesTheWinnerATieOrNobody)
{
    // Highest money wins. A tie on money goes to whoever won more puzzles. A tie on both gives
    // SCORE_EMPATE, including all-zero games with two or three players. A lone player wins with at
    // least one puzzle and otherwise gets SCORE_NINGUNO. A present player's 10000 still counts as
    // money.
    const ResultCase cases[] = {
        {"one player with puzzles", 1, {1250, 0, 0}, {2, 0, 0}, "PLAY_PLAYER1"},
        {"one player without a puzzle", 1, {0, 0, 0}, {0, 0, 0}, "SCORE_NINGUNO"},
        {"player 2 ahead on puzzles", 2, {500, 500, 0}, {1, 2, 0}, "PLAY_PLAYER2"},
        {"two level players", 2, {500, 500, 0}, {1, 1, 0}, "SCORE_EMPATE"},
        {"two players, none won", 2, {0, 0, 0}, {0, 0, 0}, "SCORE_EMPATE"},
        {"player 1 ahead of 2", 2, {700, 500, 0}, {1, 3, 0}, "PLAY_PLAYER1"},
        {"player 3 breaks a tie", 3, {300, 300, 800}, {1, 1, 1}, "PLAY_PLAYER3"},
        {"1 and 2 level, 3 behind", 3, {300, 300, 100}, {1, 1, 1}, "SCORE_EMPATE"},
        {"1 ahead, 2 and 3 level", 3, {900, 300, 300}, {2, 1, 1}, "PLAY_PLAYER1"},
        {"2 and 3 level ahead of 1", 3, {100, 300, 300}, {1, 1, 1}, "SCORE_EMPATE"},
        {"1 and 3 level ahead of 2", 3, {300, 100, 300}, {1, 1, 1}, "SCORE_EMPATE"},
        {"three players, none won", 3, {0, 0, 0}, {0, 0, 0}, "SCORE_EMPATE"},
        {"a present total of 10000", 2, {9000, 10000, 0}, {1, 2, 0}, "PLAY_PLAYER2"},
    };
    for (const char* key : {"SCORE_GANADOR", "SCORE_EMPATE", "SCORE_NINGUNO", "PLAY_PLAYER1",
                            "PLAY_PLAYER2", "PLAY_PLAYER3"}) {
        // Each key maps to itself, so resultLine reads as the winner key followed by the ending
        // key.
        texts.byKey[key] = key;
    }
    for (const ResultCase& c : cases) {
        scoreboard.setPlayerCount(c.players);
        for (int i = 0; i < 3; ++i) {
            scoreboard.totalMoney[i] = c.money[i];
            scoreboard.puzzlesWon[i] = c.won[i];
        }
        scoreScreen.computeResults();
        EXPECT_EQ(scoreScreen.resultLine, std::string("SCORE_GANADOR") + c.ending) << c.name;
        for (int i = 0; i < 3; ++i) {
            if (i < c.players) {
                EXPECT_EQ(scoreScreen.totalMoneyText[i], app.toText(c.money[i]) + " \xC2\xA3") << c.name;
                EXPECT_EQ(scoreScreen.puzzlesWonText[i], app.toText(c.won[i])) << c.name;
            } else {
                EXPECT_EQ(scoreScreen.totalMoneyText[i], "-") << c.name;
                EXPECT_EQ(scoreScreen.puzzlesWonText[i], "-") << c.name;
                // An absent slot shows "-" and holds 10000 in the score screen's own totals.
                EXPECT_EQ(scoreScreen.totalMoney[i], 10000) << c.name;
            }
        }
    }
    EXPECT_FALSE(app.quit);
}

TEST(ScoreScreenResults, ANoughtTotalReadsAsNoughtPounds)
{
    texts.byKey["SCORE_GANADOR"] = "W";
    texts.byKey["SCORE_NINGUNO"] = "N";
    scoreboard.setPlayerCount(1);
    scoreScreen.computeResults();
    // A zero total is written as "0" with the suffix, not as an empty figure, and with one player
    // and no puzzles the line ends in the nobody text.
    EXPECT_EQ(scoreScreen.totalMoneyText[0], "0 \xC2\xA3");
    EXPECT_EQ(scoreScreen.puzzlesWonText[0], "0");
    EXPECT_EQ(scoreScreen.resultLine, "WN");
}

}
