/*
 * Tests how the play screen loads, draws and answers input, and how it behaves next to the
 * countdown's timer thread. Drawing checks read pixels, which works because every test picture is
 * one plain colour. Glyph blocks are counted to tell which text is drawn, since each status text
 * is its own key. Input tests compare keys with clicks on the hovered item and check what each
 * leaves behind. The last test runs the main loop's lock pattern with the lock released, so a
 * time-up can land between passes.
 */
#include "frame/game_app.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"
#include "tests/support/test_support.h"
#include "tests/unit/play_fixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

using namespace play_fixture;
using testing_support::pixelRgb;
using testing_support::StdoutCapture;

namespace {

TEST(PlayScreenLoad, AMissingBackgroundIsReportedAndTheRestStillLoads)
{
    // Builds the screen and data by hand instead of using the fixture, because the fixture loads
    // the play screen itself.
    testing_support::enterTempDir();
    testing_support::openTestScreen();
    writePlayData();
    std::remove("data/img/jugar/fondo.png");
    // Loads the missing file once so SDL_GetError holds the exact message the play screen is
    // expected to print.
    EXPECT_EQ(IMG_Load("data/img/jugar/fondo.png"), nullptr);
    const std::string expected = std::string("Error: ") + SDL_GetError() + "\n";
    // Cleared so that a quit seen afterwards can only come from load.
    app.quit = false;

    StdoutCapture out;
    playScreen.load();
    EXPECT_EQ(out.take(), expected);
    EXPECT_TRUE(app.quit);
    EXPECT_EQ(playScreen.background, nullptr);
    // The other resources still load: 83 control images, 2 board images, 44 wheel pictures and
    // sound 5.
    ASSERT_EQ(playControls.images.size(), 83u);
    EXPECT_NE(playControls.images[82], nullptr);
    ASSERT_EQ(board.images.size(), 2u);
    EXPECT_NE(board.images[1], nullptr);
    EXPECT_EQ(scoreboard.wheel.size(), 44u);
    EXPECT_NE(scoreboard.sounds[5], nullptr);
    // Without the fixture's teardown, the test releases the screen and shuts SDL down itself.
    playScreen.release();
    SDL_Quit();
}

class PlayScreenTest : public PlayScreenFixture {
protected:
    // The layers drawn whether or not the exit question is shown: the status
    // line (the text of STATUS_CONGRATS), the idle wheel and the count "08".
    void expectStatusWheelAndCountdown()
    {
        // Fifteen glyphs is the length of "STATUS_CONGRATS", which is drawn as its own key, in
        // font 0 on row 570, centred on x 450.
        expectText(screen, 0, 0, 799, 570, 15, 450);
        EXPECT_EQ(pixelRgb(screen, 650, 420), scorePictureColour(scoreboard.wheel[43])) << "the idle wheel";
        // Two glyph blocks are the two digits of "08".
        const GlyphRow count = glyphRow(screen, 1, 580, 0, 80);
        EXPECT_EQ(count.runs, 2) << "the countdown";
        EXPECT_GE(count.first, 20);
    }
};

TEST_F(PlayScreenTest, DrawsBackgroundControlsBoardStatusScoreBarAndCountdown)
{
    startGame(2);
    playScreen.status = "STATUS_CONGRATS";
    drawOnce();

    EXPECT_EQ(pixelRgb(screen, 5, 5), backgroundColour);
    EXPECT_EQ(pixelRgb(screen, 600, 500), backgroundColour);
    EXPECT_EQ(pixelRgb(screen, 40, 377), keyColour(0, Blocked)) << "the A key of a turn";
    EXPECT_EQ(pixelRgb(screen, 20, 490), buttonColour) << "slot 1";
    EXPECT_EQ(pixelRgb(screen, 400, 100), boardFrameColour) << "the board";
    // The hint is drawn in font 3 on row 325.
    EXPECT_EQ(glyphRow(screen, 3, 325, 0, 799).runs, 5) << "the hint";
    // Font 2 on row 160 is where the exit question's text would show.
    EXPECT_EQ(glyphRow(screen, 2, 160, 0, 799).runs, 0) << "no exit question";
    expectStatusWheelAndCountdown();
}

TEST_F(PlayScreenTest, TheExitQuestionTakesThePlaceOfTheBoardOnly)
{
    startGame(2);
    playScreen.status = "STATUS_CONGRATS";
    playScreen.confirmingExit = true;
    drawOnce();

    EXPECT_EQ(pixelRgb(screen, 400, 100), backgroundColour) << "no board";
    EXPECT_EQ(pixelRgb(screen, 30, 20), backgroundColour) << "no frame";
    EXPECT_EQ(glyphRow(screen, 3, 325, 0, 799).runs, 0) << "no hint";
    // The text of STATUS_SEGURO, centred on the screen's width.
    expectText(screen, 2, 0, 799, 150, 13, 400);
    expectStatusWheelAndCountdown();
    EXPECT_EQ(pixelRgb(screen, 20, 490), backgroundColour) << "slot 1 is not offered";
    EXPECT_EQ(pixelRgb(screen, 217, 490), buttonColour) << "slot 2, SI";
}

TEST_F(PlayScreenTest, EveryKeyAndClickBlanksTheStatusLineAlsoOneThatDoesNothing)
{
    startGame(2);
    const SDLKey idleKeys[] = {SDLK_KP1, SDLK_KP4, SDLK_RETURN, SDLK_KP_ENTER, SDLK_5, SDLK_0,
                               SDLK_SPACE, SDLK_LSHIFT, SDLK_F1, SDLK_COMMA};
    for (const SDLKey key : idleKeys) {
        playScreen.status = "STATUS_CONGRATS";
        playScreen.onKey(key);
        EXPECT_EQ(playScreen.status, " ") << "key " << key;
        EXPECT_EQ(playScreen.mode, Choosing);
        EXPECT_FALSE(playScreen.confirmingExit);
    }
    // Points on no key, slot or board item, so hovering them leaves nothing under the pointer.
    const int nowhere[][2] = {{790, 10}, {188, 500}, {516, 400}};
    for (const auto& point : nowhere) {
        playScreen.updateHover(point[0], point[1]);
        playScreen.status = "STATUS_CONGRATS";
        // The press position plays no part: the click acts on the hovered item.
        playScreen.onClick(40, 377);
        // Even a click that does nothing blanks the status.
        EXPECT_EQ(playScreen.status, " ");
    }
    // None of the idle keys or clicks may call a letter or restart the count.
    EXPECT_EQ(calledLetters(), "");
    EXPECT_EQ(countdown.display, "08");
}

TEST_F(PlayScreenTest, LetterKeysAndLetterClicksChooseAToZAndTheEnye)
{
    // Every letter once, so that each one spelled while solving just shows.
    board.puzzles.assign(1, boardLayout("ABCDEFGHIJKLMN", "\xD1OPQRSTUVWXYZ"));
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "by click" : "by key");
        // Restarted for each pass so the click run starts from nothing called.
        startGame(2);
        setUpTurn(Solving, false, false, 40);
        std::string expected;
        for (int i = 0; i < 27; ++i) {
            const char letter = keyLetters[i];
            if (byClick) {
                // The keys lie in rows of 9, 56 pixels apart from x 12 and 42 pixels apart from y
                // 356, and 10 is added to land inside a key. For example, index 10 is column 1,
                // row 1, which gives (78, 408).
                playScreen.updateHover(12 + 56 * (i % 9) + 10, 356 + 42 * (i / 9) + 10);
                playScreen.onClick(0, 0);
            } else {
                playScreen.onKey(letterKey(letter));
            }
            expected.push_back(letter);
            EXPECT_EQ(calledLetters(), expected) << "letter key " << i + 1;
        }
        EXPECT_EQ(playScreen.mode, PuzzleOver) << "the last letter solves the board";
    }
}

struct SlotState {
    const char* name;
    Uint16 mode;
    bool exitQuestion;
    bool spun;
};

// Everything a slot command can change, as one line.
std::string outcome()
{
    std::ostringstream line;
    line << "mode " << playScreen.mode << ", exit " << playScreen.confirmingExit << ", status '"
         << playScreen.status << "', screen " << app.currentScreen << ", count '" << countdown.display
         << "', paused " << countdown.paused << ", player " << scoreboard.currentPlayer << ", sector "
         << scoreboard.sector << ", money " << scoreboard.roundMoney[0] << ", called '" << calledLetters() << "'";
    return line.str();
}

TEST_F(PlayScreenTest, KeysOneToFourAndEscDoWhatAClickOnTheSlotDoes)
{
    const SlotState states[] = {
        {"a turn after a spin", Choosing, false, true},
        {"buying a vowel", BuyingVowel, false, false},
        {"solving", Solving, false, false},
        {"after the puzzle", PuzzleOver, false, false},
        {"the exit question", Choosing, true, false},
    };
    // The x centres of slots 1 to 4 on row 505.
    const int slotCentre[4] = {103, 300, 497, 694};
    for (const SlotState& state : states) {
        for (int slot = 1; slot <= 4; ++slot) {
            SCOPED_TRACE(std::string(state.name) + ", slot " + std::to_string(slot));
            // Puts the screen back to 2, because SI moves it to 3, and rebuilds the same state
            // before each input.
            auto prepare = [&]() {
                app.currentScreen = 2;
                startGame(2);
                scoreboard.roundMoney[0] = 500;
                setUpTurn(state.mode, state.exitQuestion, state.spun, state.spun ? 2 : 43);
            };
            prepare();
            playScreen.onKey(static_cast<SDLKey>(SDLK_0 + slot));
            const std::string byKey = outcome();
            prepare();
            playScreen.updateHover(slotCentre[slot - 1], 505);
            playScreen.onClick(0, 0);
            EXPECT_EQ(outcome(), byKey);
            if (slot == 4) {
                prepare();
                playScreen.onKey(SDLK_ESCAPE);
                EXPECT_EQ(outcome(), byKey) << "Esc";
            }
        }
    }
}

TEST_F(PlayScreenTest, StartingAPuzzleClearsTheExitQuestionThatSiLeftAndBlanksTheStatus)
{
    startGame(2);
    // Reveals a letter so the test can see that startPuzzle clears the called letters.
    board.reveal('S');
    playScreen.onKey(SDLK_4);
    // SI leaves the score screen showing while confirmingExit is still true.
    playScreen.onKey(SDLK_2);
    ASSERT_EQ(app.currentScreen, 3);
    ASSERT_TRUE(playScreen.confirmingExit);
    playScreen.status = "STATUS_CONGRATS";

    // The next game, as the start screen begins it.
    app.setScreen(2);
    // startPuzzle must then drop the question and its pause.
    playScreen.startPuzzle();

    EXPECT_FALSE(playScreen.confirmingExit);
    EXPECT_EQ(playScreen.mode, Choosing);
    EXPECT_EQ(playScreen.status, " ");
    EXPECT_EQ(countdown.display, "08");
    EXPECT_NE(countdown.timerId, nullptr);
    EXPECT_FALSE(countdown.paused) << "the pause of the question is gone";
    EXPECT_EQ(calledLetters(), "");
    EXPECT_EQ(scoreboard.sector, 43);
    EXPECT_EQ(scoreboard.currentPlayer, 1);
}

TEST_F(PlayScreenTest, ReleaseFreesTheBackgroundStopsTheCountAndReleasesTheControls)
{
    startGame(2);
    // Tells the fixture's TearDown that the play screen is already released.
    released = true;
    playScreen.release();
    EXPECT_EQ(playScreen.background, nullptr);
    EXPECT_EQ(countdown.display, " ");
    EXPECT_EQ(countdown.timerId, nullptr);
    for (SDL_Surface* image : playControls.images) EXPECT_EQ(image, nullptr);
}

void pushKey(const SDLKey& key)
{
    // Every keysym field is set, so handlers see no modifier, Unicode or scancode.
    SDL_Event press;
    press.type = SDL_KEYDOWN;
    press.key.state = SDL_PRESSED;
    press.key.keysym.sym = key;
    press.key.keysym.mod = KMOD_NONE;
    press.key.keysym.unicode = 0;
    press.key.keysym.scancode = 0;
    SDL_PushEvent(&press);
}

void pushMotion(const int& x, const int& y)
{
    SDL_Event motion;
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = 0;
    motion.motion.x = static_cast<Uint16>(x);
    motion.motion.y = static_cast<Uint16>(y);
    motion.motion.xrel = 0;
    motion.motion.yrel = 0;
    SDL_PushEvent(&motion);
}

// The main loop's pattern: events handled and the screen drawn under
// stateLock, the lock free in between, while the countdown's ticks run on
// SDL's timer thread. Each pass first looks at what the last pass left: a
// time-up that came in between must show whole (turn passed, mode, status,
// fresh count, permission cleared) or not at all.
TEST_F(PlayScreenTest, TimeUpFromTheTimerThreadNeverShowsHalfDoneToHandlersOrDraws)
{
    startGame(2);
    // Both players hold 5000, so slot 2 can start a purchase on either turn, and the final checks
    // can show that no purchase paid.
    scoreboard.roundMoney[0] = 5000;
    scoreboard.roundMoney[1] = 5000;
    // Starting at "00" lets the very next tick run out.
    countdown.display = "00";
    // Releases the fixture's hold so the timer thread can take stateLock between passes.
    hold.unlock();

    int timeUps = 0;
    Uint16 player = 0;
    Uint16 lastMode = Choosing;
    std::string lastStatus = " ";
    // The 20-second deadline ends the loop even if three time-ups never come.
    const Uint32 deadline = SDL_GetTicks() + 20000;
    for (int pass = 0; timeUps < 3 && SDL_GetTicks() < deadline; ++pass) {
        {
            std::lock_guard<std::mutex> section(app.stateLock);
            // A change of player means a time-up arrived between passes, and everything it sets
            // must already be visible together.
            if (scoreboard.currentPlayer != player) {
                ++timeUps;
                player = scoreboard.currentPlayer;
                EXPECT_EQ(playScreen.mode, Choosing);
                EXPECT_EQ(playScreen.status, "STATUS_TIEMPO_AGOTADO");
                // One tick may have passed between the time-up and this check, so "07" is accepted
                // too.
                EXPECT_TRUE(countdown.display == "08" || countdown.display == "07") << countdown.display;
                EXPECT_NE(countdown.timerId, nullptr);
                EXPECT_FALSE(scoreboard.mayCallConsonant());
                // The next time-up comes while a vowel is being bought.
                pushKey(SDLK_2);
            } else {
                EXPECT_EQ(playScreen.mode, lastMode);
                EXPECT_EQ(playScreen.status, lastStatus);
            }
            // Moves the hover across the key grid and presses a letter on every pass, so the
            // handlers act while a time-up may come in.
            pushMotion(12 + (pass * 7) % 760, 356 + (pass * 3) % 170);
            pushKey(SDLK_b);
            app.handleEvents();
            // Let each fresh count run out with its next tick.
            if (countdown.display == "08") countdown.display = "00";
            // A count decremented below "00" would show '/', the character just before '0'.
            EXPECT_NE(countdown.display, "0/");
            lastMode = playScreen.mode;
            lastStatus = playScreen.status;
        }
        {
            std::lock_guard<std::mutex> section(app.stateLock);
            // Drawing takes the lock in its own section, as the main loop does, so a time-up can
            // also land between handling and drawing.
            app.drawScreen();
        }
        // The pause gives the timer thread a chance to take the lock.
        SDL_Delay(2);
    }
    // Takes the hold back before TearDown, which expects to own it.
    hold.lock();
    EXPECT_EQ(timeUps, 3);
    // Letter presses cost nothing and a purchase ended by time-up pays nothing, so both players
    // still hold their starting 5000.
    EXPECT_EQ(scoreboard.roundMoney[0], 5000) << "a purchase ended by time-up pays nothing";
    EXPECT_EQ(scoreboard.roundMoney[1], 5000);
}

}
