/*
 * Exercises the shared global scoreboard through its calls and fields: the turn order for one to
 * three players, sitting out a player who erred, prize arithmetic and its caps, banking at a win,
 * and what reset and startPuzzle clear. It also covers loading the sounds and pictures, with and
 * without the real data. Because one object serves every test, each test sets its own player count
 * and starts a puzzle (or resets) before checking anything. The score bar tests build the expected
 * bar from the same pictures and font and compare it pixel by pixel with what draw leaves on the
 * screen.
 */
#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/scoreboard.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using testing_support::StdoutCapture;

namespace {

// Every money text is the figure followed by this suffix, so a round total of 3000 reads "3000" +
// pound, while an excluded player's text is just "-".
const std::string pound = " \xC2\xA3";

// Wheel positions by what they pay per consonant.
const int sector1000 = 25;
const int sector100 = 3;
const int sector25 = 9;
// Position 0 pays nothing. Positions 40 to 43 pay nothing either, and 43 is the position that
// reset and startPuzzle leave on the wheel.
const int bankruptSector = 0;

// A loaded scoreboard in an empty folder: no sound files, so the load's
// warnings are swallowed here.
class ScoreboardTest : public ::testing::Test {
protected:
    // Each test starts in a fresh, empty temporary folder, so load finds none of its six sound
    // files; the capture takes their warnings off stdout.
    void SetUp() override
    {
        testing_support::enterTempDir();
        StdoutCapture out;
        scoreboard.load();
    }
    // release runs first, while SDL is still up; SDL_Quit then shuts SDL down behind it.
    void TearDown() override
    {
        scoreboard.release();
        SDL_Quit();
    }

    // The count has to be set before startPuzzle, because the start works out the first player and
    // the "-" text for an excluded player from it.
    void startGame(const int& players)
    {
        scoreboard.setPlayerCount(players);
        scoreboard.startPuzzle();
    }
    // The current player, numbered 1 to 3 as on the bar, after each pass.
    std::vector<int> turns(const int& passes)
    {
        // Returns passes + 1 numbers, starting with the current player. For example, turns(3) from
        // player 1 with three players gives {1, 2, 3, 1}.
        std::vector<int> seen{scoreboard.currentPlayer + 1};
        for (int i = 0; i < passes; ++i) {
            scoreboard.nextPlayer();
            seen.push_back(scoreboard.currentPlayer + 1);
        }
        return seen;
    }
    // Pays count consonants at the sector's value to the current player only; earn(sector1000, 3)
    // adds 3000.
    void earn(const int& sector, const int& count)
    {
        scoreboard.setSector(sector);
        scoreboard.addMoney(count);
    }
};

}

TEST_F(ScoreboardTest, TurnsCycleOverThePlayersFromTheFirst)
{
    struct Case {
        int players;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, {1, 1, 1, 1}},
        {2, {1, 2, 1, 2}},
        {3, {1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        // The scoreboard is shared across cases, so it is reset before each one; after a reset,
        // startPuzzle hands the turn to player 1.
        scoreboard.reset();
        startGame(c.players);
        EXPECT_EQ(turns(3), c.expected) << c.players << " players";
    }
}

TEST_F(ScoreboardTest, OnePlayerIsNeverExcluded)
{
    startGame(1);
    // With a single player, setExcluded leaves excludedPlayer at 0, which means nobody. The lone
    // player therefore keeps both the turn and the "0" money text.
    scoreboard.setExcluded(true);
    EXPECT_EQ(scoreboard.excludedPlayer, 0);
    scoreboard.startPuzzle();
    EXPECT_EQ(scoreboard.currentPlayer, 0);
    EXPECT_EQ(scoreboard.moneyText[0], "0" + pound);
}

TEST_F(ScoreboardTest, PlayerWhoErredSitsOutUntilAPuzzleIsSolved)
{
    startGame(3);
    scoreboard.nextPlayer();
    ASSERT_EQ(scoreboard.currentPlayer, 1);
    scoreboard.setExcluded(true);
    // excludedPlayer counts from 1: the current index 1, which is player 2, becomes 2.
    EXPECT_EQ(scoreboard.excludedPlayer, 2);

    scoreboard.startPuzzle();
    EXPECT_EQ(scoreboard.moneyText[1], "-");
    EXPECT_EQ(scoreboard.moneyText[0], "0" + pound);
    EXPECT_EQ(scoreboard.moneyText[2], "0" + pound);
    // The new puzzle begins with player 3, the one after the current player 2. Every later pass
    // then skips player 2.
    EXPECT_EQ(turns(3), (std::vector<int>{3, 1, 3, 1}));

    // Solved by player 1: from the next puzzle player 2 plays again.
    scoreboard.setExcluded(false);
    scoreboard.startPuzzle();
    EXPECT_EQ(scoreboard.moneyText[1], "0" + pound);
    // Player 1 was current at the solve, so the next puzzle begins with player 2, who is back in
    // the rotation.
    EXPECT_EQ(turns(3), (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(ScoreboardTest, WithTheFirstOfTwoSittingOutEveryTurnGoesToTheSecond)
{
    startGame(2);
    scoreboard.setExcluded(true);
    // startGame leaves player 1 current, setExcluded sits him out, and startPuzzle hands the first
    // turn to player 2.
    scoreboard.startPuzzle();
    EXPECT_EQ(turns(4), (std::vector<int>{2, 2, 2, 2, 2}));

    // Also from no player yet (65535): the next above it is not player 1.
    scoreboard.currentPlayer = 65535;
    scoreboard.nextPlayer();
    EXPECT_EQ(scoreboard.currentPlayer, 1);
}

// Starting from 3050, seven consonants at 1000 would make 10050, which is held at 9999. A count of
// 100000 does not push the total past that cap either.
TEST_F(ScoreboardTest, PrizeIsTheCountTimesTheSectorValueUpTo9999)
{
    startGame(2);
    earn(sector1000, 3);
    EXPECT_EQ(scoreboard.getRoundMoney(), 3000);
    EXPECT_EQ(scoreboard.moneyText[0], "3000" + pound);
    earn(sector25, 2);
    EXPECT_EQ(scoreboard.moneyText[0], "3050" + pound);
    earn(bankruptSector, 5);
    EXPECT_EQ(scoreboard.getRoundMoney(), 3050) << "a sector without a value pays nothing";
    for (const int position : {40, 41, 42, 43}) {
        earn(position, 1);
        EXPECT_EQ(scoreboard.getRoundMoney(), 3050) << "message position " << position;
    }

    earn(sector1000, 7);
    EXPECT_EQ(scoreboard.getRoundMoney(), 9999);
    EXPECT_EQ(scoreboard.moneyText[0], "9999" + pound);
    earn(sector1000, 100000);
    EXPECT_EQ(scoreboard.moneyText[0], "9999" + pound);
    EXPECT_EQ(scoreboard.moneyText[1], "0" + pound) << "only the current player is paid";
}

TEST_F(ScoreboardTest, BuyingAVowelCostsItsPriceAndNeverWrapsBelowZero)
{
    startGame(1);
    // Five consonants at 100 give 500, and a vowel at 100 leaves 400. Taking 450 from 400 would
    // give -50, so the total is held at 0.
    earn(sector100, 5);
    scoreboard.subtractMoney(100);
    EXPECT_EQ(scoreboard.getRoundMoney(), 400);
    EXPECT_EQ(scoreboard.moneyText[0], "400" + pound);

    scoreboard.subtractMoney(450);
    EXPECT_EQ(scoreboard.getRoundMoney(), 0);
    EXPECT_EQ(scoreboard.moneyText[0], "0" + pound);
}

// Player 1's 400 is lost at player 2's win; only the winner's round money, 200, moves into his
// total.
TEST_F(ScoreboardTest, WinnerBanksHisPuzzleMoneyOnly)
{
    startGame(3);
    earn(sector100, 4);
    scoreboard.nextPlayer();
    earn(sector100, 2);
    scoreboard.winPuzzle();
    EXPECT_EQ(scoreboard.getTotalMoney(1), 200);
    EXPECT_EQ(scoreboard.getPuzzlesWon(1), 1);
    EXPECT_EQ(scoreboard.getTotalMoney(0), 0);
    EXPECT_EQ(scoreboard.getPuzzlesWon(0), 0);

    scoreboard.startPuzzle();
    EXPECT_EQ(scoreboard.currentPlayer, 2) << "the next puzzle starts with the player after";
    EXPECT_EQ(scoreboard.roundMoney[0], 0);
    EXPECT_EQ(scoreboard.roundMoney[1], 0);
    EXPECT_EQ(scoreboard.getTotalMoney(1), 200);
}

TEST_F(ScoreboardTest, AbsentPlaceAndATotalOfExactly10000LookAlike)
{
    startGame(2);
    // With two players, the absent third place reports 10000 for both money and puzzles.
    EXPECT_EQ(scoreboard.getTotalMoney(2), 10000);
    EXPECT_EQ(scoreboard.getPuzzlesWon(2), 10000);
    for (int puzzle = 0; puzzle < 2; ++puzzle) {
        // After the first win, startPuzzle moves the turn to player 2, and one pass brings it back
        // to player 1. Two wins of 5 × 1000 then make player 1's total exactly 10000.
        if (scoreboard.currentPlayer != 0) scoreboard.nextPlayer();
        earn(sector1000, 5);
        scoreboard.winPuzzle();
        scoreboard.startPuzzle();
    }
    EXPECT_EQ(scoreboard.getTotalMoney(0), 10000);
    EXPECT_EQ(scoreboard.getPuzzlesWon(0), 2);
    EXPECT_EQ(scoreboard.getPlayerCount(), 2) << "what tells the two apart";
}

TEST_F(ScoreboardTest, TotalsStopAtTheTopOfTheirRange)
{
    startGame(1);
    // Each puzzle pays 10 × 1000, capped at 9999. Seven wins would come to 69993, so the total
    // stops at 65535 while the puzzle count goes on to 8.
    for (int puzzle = 0; puzzle < 8; ++puzzle) {
        earn(sector1000, 10);
        scoreboard.winPuzzle();
        scoreboard.startPuzzle();
    }
    EXPECT_EQ(scoreboard.getTotalMoney(0), 65535);
    EXPECT_EQ(scoreboard.getPuzzlesWon(0), 8);
}

TEST_F(ScoreboardTest, ResetClearsTheGameButKeepsThePlayerCount)
{
    // Before the reset: player 3 is current, has banked 300 and a win, is excluded, and may call a
    // consonant.
    startGame(3);
    scoreboard.nextPlayer();
    scoreboard.nextPlayer();
    earn(sector100, 3);
    scoreboard.winPuzzle();
    scoreboard.setExcluded(true);
    scoreboard.consonantAllowed = true;

    scoreboard.reset();
    EXPECT_EQ(scoreboard.getPlayerCount(), 3);
    EXPECT_EQ(scoreboard.sector, 43);
    EXPECT_EQ(scoreboard.excludedPlayer, 0);
    EXPECT_FALSE(scoreboard.mayCallConsonant());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scoreboard.getTotalMoney(i), 0);
        EXPECT_EQ(scoreboard.getPuzzlesWon(i), 0);
        EXPECT_EQ(scoreboard.moneyText[i], "0" + pound);
    }
    // After a reset the first turn goes to player 1.
    scoreboard.startPuzzle();
    EXPECT_EQ(scoreboard.currentPlayer, 0);
}

TEST_F(ScoreboardTest, StartOfAPuzzleClearsMoneyPermissionAndWheel)
{
    startGame(2);
    earn(sector100, 2);
    scoreboard.consonantAllowed = true;
    scoreboard.startPuzzle();
    EXPECT_EQ(scoreboard.roundMoney[0], 0);
    EXPECT_EQ(scoreboard.moneyText[0], "0" + pound);
    EXPECT_FALSE(scoreboard.mayCallConsonant());
    EXPECT_EQ(scoreboard.sector, 43);
}

// Not part of the fixture: each of the six missing files gives exactly one line, "Warning: "
// followed by the mixer's error text. playSound on a missing sound adds no line and starts no
// channel.
TEST(ScoreboardSounds, EachMissingSoundWarnsAndStaysSilent)
{
    testing_support::enterTempDir();
    StdoutCapture out;
    scoreboard.load();
    scoreboard.playSound(0);
    const std::string lines = out.take();

    std::istringstream in(lines);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        EXPECT_EQ(line.rfind("Warning: ", 0), 0u) << line;
        EXPECT_GT(line.size(), 9u) << "the warning carries the mixer's error text";
    }
    EXPECT_EQ(count, 6);
    for (Mix_Chunk* sound : scoreboard.sounds) EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(Mix_Playing(-1), 0);
    scoreboard.release();
}

TEST(ScoreboardSounds, RealSoundsLoadWithoutWarningAndPlayOnTheDummyDevice)
{
    testing_support::enterTempDir();
    testing_support::linkRealData("data");
    const char* const files[] = {"giroruleta", "letrabad", "letraok", "panelbad", "panelok", "quiebra"};
    for (const char* name : files) {
        const std::string path = std::string("data/sound/") + name + ".wav";
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing from the generated data";
    }

    StdoutCapture out;
    scoreboard.load();
    EXPECT_EQ(out.take(), "");

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when the device is not open. The expected format is 22050 Hz, signed
    // 16-bit little-endian, in stereo.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the dummy audio device did not open";
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);

    // Paused, the device keeps every sound started on its channel.
    SDL_PauseAudio(1);
    // All six sounds are started before any check, because the pause keeps each one on its
    // channel.
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(scoreboard.sounds[i], nullptr) << files[i];
        scoreboard.playSound(i);
    }
    for (int i = 0; i < 6; ++i) {
        bool playing = false;
        // Mix_AllocateChannels(-1) only asks for the channel count. Each sound has to be found on
        // some channel that is playing.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == scoreboard.sounds[i]) playing = true;
        }
        EXPECT_TRUE(playing) << files[i];
    }

    scoreboard.release();
    // Once release has run, the mixer reports no open device and all six sound pointers are null.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device stays open";
    for (Mix_Chunk* sound : scoreboard.sounds) EXPECT_EQ(sound, nullptr);
}

namespace {

// Both the screen and the expected surface are filled with this colour first, so any area that
// neither side paints compares equal.
const Uint32 barBackground = 0x102030;

// Holds the player count, the current player's index, the excluded player counted from 1 (0 for
// none), and each player's money in multiples of 25.
struct BarCase {
    int players;
    int current;
    int excluded;
    std::vector<int> money;
    // The texts the bar must show for each player's money.
    std::vector<std::string> moneyShown;
};

// The score bar on real data: pictures, interface texts and the bar's font.
class ScoreBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::enterTempDir();
        testing_support::linkRealData("data");
        screen = testing_support::openTestScreen();
        expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        StdoutCapture out;
        texts.load("es");
        fonts[5].load("data/font/trebuchet24.png", 1, 0, 0, 0, 255);
        scoreboard.load();
        scoreboard.loadLanguageImages();
        const std::string reports = out.take();
        // The sounds may still be missing: only their warnings are let through.
        std::istringstream in(reports);
        for (std::string line; std::getline(in, line);) {
            // Any other line, such as an error about a missing picture or text, fails the setup.
            ASSERT_EQ(line.rfind("Warning: ", 0), 0u) << "the real data does not load: " << line;
        }
    }
    void TearDown() override
    {
        scoreboard.release();
        SDL_FreeSurface(expected);
    }

    // For example, 9975 is paid as 399 consonants at sector25. nextPlayer skips the excluded
    // player, so the case must give that player 0 money and must not make him current, or the
    // loops below never stop.
    void setUp(const BarCase& c)
    {
        scoreboard.reset();
        scoreboard.setPlayerCount(c.players);
        scoreboard.excludedPlayer = static_cast<Uint16>(c.excluded);
        scoreboard.startPuzzle();
        for (int i = 0; i < c.players; ++i) {
            if (c.money[i] == 0) continue;
            while (scoreboard.currentPlayer != i) scoreboard.nextPlayer();
            {
                scoreboard.setSector(sector25);
                scoreboard.addMoney(c.money[i] / 25);
            }
        }
        // This puts the wheel back on the no-sector position before the bar is drawn.
        scoreboard.setSector(43);
        while (scoreboard.currentPlayer != c.current) scoreboard.nextPlayer();
    }

    void blit(SDL_Surface* picture, const int& x, const int& y)
    {
        // SDL_BlitSurface reads only the x and y of the destination rectangle.
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(picture, nullptr, expected, &at);
    }

    // The bar as its layout describes it, from the same pictures and font.
    void compose(const BarCase& c, const bool& withTexts)
    {
        // These are the positions the bar uses. The second marker sits at x 266, one pixel left of
        // its frame at 267.
        const int frameX[] = {0, 267, 532};
        const int nameX[] = {87, 354, 619};
        const int moneyX[] = {220, 487, 754};
        const int markerX[] = {0, 266, 532};
        const char* const nameKeys[] = {"PLAY_PLAYER1", "PLAY_PLAYER2", "PLAY_PLAYER3"};
        SDL_FillRect(expected, nullptr, barBackground);
        // Picture 21 is blitted at (531, 356) whatever the player count.
        blit(scoreboard.images[21], 531, 356);
        for (int i = 0; i < c.players; ++i) {
            blit(scoreboard.images[static_cast<size_t>(i)], frameX[i], 531);
            if (!withTexts) continue;
            // Names are drawn with spacing 1 and money with spacing 0, both centred on y 535, in
            // font 5.
            fonts[5].drawTextCentredAt(expected, texts.lookup(nameKeys[i]), nameX[i], 535, 1);
            fonts[5].drawTextCentredAt(expected, c.moneyShown[static_cast<size_t>(i)], moneyX[i], 535, 0);
        }
        // The turn marker appears only when there is more than one player.
        if (c.players > 1) blit(scoreboard.images[3], markerX[c.current], 531);
    }

    int differingPixels()
    {
        int differing = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (testing_support::pixelRgb(screen, x, y) != testing_support::pixelRgb(expected, x, y)) ++differing;
            }
        }
        return differing;
    }

    SDL_Surface* screen = nullptr;
    SDL_Surface* expected = nullptr;
};

}

TEST_F(ScoreBarTest, ShowsFramesNamesMoneyAndTheTurnMarker)
{
    const BarCase cases[] = {
        {1, 0, 0, {250}, {"250" + pound}},
        {2, 1, 0, {0, 9975}, {"0" + pound, "9975" + pound}},
        {3, 2, 2, {1500, 0, 75}, {"1500" + pound, "-", "75" + pound}},
        {3, 0, 0, {25, 50, 100}, {"25" + pound, "50" + pound, "100" + pound}},
    };
    for (const BarCase& c : cases) {
        setUp(c);
        SDL_FillRect(screen, nullptr, barBackground);
        scoreboard.draw(screen);
        compose(c, true);
        EXPECT_EQ(differingPixels(), 0) << c.players << " players, player " << c.current + 1 << " to play";
        // Because the frame without texts must differ, this proves that draw actually wrote the
        // names and money.
        compose(c, false);
        EXPECT_GT(differingPixels(), 0) << "no text drawn on the bar";

        // Frames of absent players are not drawn: the bar there keeps the background.
        for (int i = c.players; i < 3; ++i) {
            // x 400 falls inside the second frame, which starts at 267, and x 700 inside the
            // third, which starts at 532; y 548 lies 17 rows below the frames' top.
            const int x = i == 1 ? 400 : 700;
            EXPECT_EQ(testing_support::pixelRgb(screen, x, 548), barBackground) << "frame " << i + 1;
        }
    }
}

TEST(ScoreboardPictures, LoadsTheLanguagesWheelPicturesInTableOrder)
{
    testing_support::enterTempDir();
    testing_support::linkRealData("data");
    testing_support::openTestScreen();
    for (const char* code : {"en", "es", "eu"}) {
        // The list is emptied so that loadLanguageImages fills 22 fresh slots. The pictures are
        // freed at the end of each pass, before the next language loads.
        scoreboard.images.clear();
        texts.languageCode = code;
        StdoutCapture out;
        scoreboard.loadLanguageImages();
        EXPECT_EQ(out.take(), "") << code;
        ASSERT_EQ(scoreboard.images.size(), 22u);
        for (size_t i = 0; i < 22; ++i) EXPECT_NE(scoreboard.images[i], nullptr) << code << " picture " << i;
        for (SDL_Surface* picture : scoreboard.images) SDL_FreeSurface(picture);
    }

    // A code without pictures: the six language pictures fail, in slot order.
    scoreboard.images.clear();
    // No picture folder exists for this code.
    texts.languageCode = "xx";
    StdoutCapture out;
    scoreboard.loadLanguageImages();
    std::istringstream in(out.take());
    const char* const order[] = {"00n", "00p", "00a", "00v", "00r", "00b"};
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        ASSERT_LT(count, 6) << line;
        EXPECT_EQ(line.rfind("Error: ", 0), 0u) << line;
        EXPECT_NE(line.find(std::string("ruleta/xx/") + order[count] + ".png"), std::string::npos) << line;
    }
    EXPECT_EQ(count, 6);
    // Slots 0 to 15 come from paths that do not depend on the language. Slots 16 to 21 are the six
    // language pictures, loaded in the order listed above.
    for (size_t i = 0; i < 22; ++i) EXPECT_EQ(scoreboard.images[i] == nullptr, i >= 16) << "picture " << i;
    scoreboard.release();
}
