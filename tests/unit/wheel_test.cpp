#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/scoreboard.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

using testing_support::FlipObserver;
using testing_support::StdoutCapture;

namespace {

const std::string pound = " \xC2\xA3";

// No screen has this index: a spin's frames draw nothing and its event
// handling reaches no screen, so only the scoreboard and GameApp act.
const int noScreen = 9;

Uint32 pictureColour(const int& index)
{
    return 0x0A0000u + static_cast<Uint32>(index) * 0x000B07u;
}

// Two seconds of silence: long enough to be still playing when looked at.
std::vector<Uint8> silence(22050 * 2 * 2 * 2, 0);

bool playing(Mix_Chunk* chunk)
{
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
}

const Uint8 silencedTypes[] = {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
const Uint8 handledTypes[] = {SDL_MOUSEMOTION, SDL_ACTIVEEVENT, SDL_QUIT};

bool allInState(const Uint8* types, const size_t& count, const int& state)
{
    for (size_t i = 0; i < count; ++i) {
        if (SDL_EventState(types[i], SDL_QUERY) != state) return false;
    }
    return true;
}

std::vector<int> pendingEventTypes()
{
    SDL_Event events[32];
    const int count = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_ALLEVENTS);
    std::vector<int> types;
    for (int i = 0; i < count; ++i) types.push_back(events[i].type);
    return types;
}

void push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

SDL_Event keyEvent(const Uint8& type)
{
    SDL_Event event = {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_1;
    return event;
}

SDL_Event buttonEvent(const Uint8& type)
{
    SDL_Event event = {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 100;
    event.button.y = 100;
    return event;
}

// What a spin's frame showed and how the event types stood meanwhile.
struct Frame {
    Uint16 sector;
    bool keysAndClicksIgnored;
    bool othersEnabled;
    bool spinSoundPlaying;
};

// A three-player puzzle on the dummy drivers, with plain pictures coloured
// by index and silent sounds, drawn on no screen.
class WheelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::enterTempDir();
        screen = testing_support::openTestScreen();
        {
            StdoutCapture out;
            scoreboard.load();
        }
        // Paused, the device keeps every sound started on its channel.
        SDL_PauseAudio(1);
        for (Mix_Chunk*& sound : scoreboard.sounds) {
            sound = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
        }
        scoreboard.images.resize(22, nullptr);
        for (int i = 0; i < 22; ++i) {
            SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 255, 125, 32, 0xFF0000, 0xFF00, 0xFF, 0);
            SDL_FillRect(picture, nullptr, pictureColour(i));
            scoreboard.images[static_cast<size_t>(i)] = picture;
        }
        // The bar's names, which the wheel tests draw but do not look at.
        texts.byKey["PLAY_PLAYER1"] = "1";
        texts.byKey["PLAY_PLAYER2"] = "2";
        texts.byKey["PLAY_PLAYER3"] = "3";
        app.currentScreen = noScreen;
        scoreboard.setPlayerCount(3);
        scoreboard.startPuzzle();
        SDL_Event drained;
        while (SDL_PollEvent(&drained)) {
        }
    }
    void TearDown() override { scoreboard.release(); }

    // Spins once, noting every frame shown.
    std::vector<Frame> spinAndWatch()
    {
        std::vector<Frame> frames;
        FlipObserver observer([&](SDL_Surface*) {
            frames.push_back({scoreboard.sector, allInState(silencedTypes, 4, SDL_IGNORE),
                              allInState(handledTypes, 3, SDL_ENABLE), playing(scoreboard.sounds[0])});
        });
        scoreboard.spin();
        return frames;
    }

    SDL_Surface* screen = nullptr;
};

enum Outcome { Bankrupt, LoseATurn, Value };

Outcome outcomeOf(const int& result)
{
    if (result == 0 || result == 20) return Bankrupt;
    if (result == 10 || result == 30) return LoseATurn;
    return Value;
}

// A seed whose first random number lands on the outcome.
unsigned seedFor(const Outcome& outcome)
{
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (outcomeOf(std::rand() % 40) == outcome) return seed;
    }
}

}

TEST_F(WheelTest, EveryPositionShowsItsPictureAndPaysItsValue)
{
    struct Position {
        int picture;
        int value;
    };
    // Around the wheel: bankrupt 16, lose a turn 17, then the messages
    // solving, solved, wrong solution and the idle wheel.
    const Position wheel[44] = {
        {16, 0},    {12, 150}, {6, 50},   {10, 100}, {5, 50},   {7, 75},   {14, 200},  {9, 100},  {5, 50},
        {4, 25},    {17, 0},   {9, 100},  {8, 75},   {11, 150}, {13, 200}, {4, 25},    {9, 100},  {5, 50},
        {7, 75},    {11, 150}, {16, 0},   {12, 150}, {5, 50},   {9, 100},  {8, 75},    {15, 1000}, {10, 100},
        {4, 25},    {6, 50},   {8, 75},   {17, 0},   {9, 100},  {7, 75},   {14, 200},  {11, 150}, {4, 25},
        {13, 200},  {9, 100},  {8, 75},   {12, 150}, {18, 0},   {19, 0},   {20, 0},    {21, 0}};
    for (int p = 0; p < 44; ++p) {
        scoreboard.setSector(p);
        SDL_FillRect(screen, nullptr, 0);
        scoreboard.draw(screen);
        EXPECT_EQ(testing_support::pixelRgb(screen, 531, 356), pictureColour(wheel[p].picture)) << "position " << p;
        EXPECT_EQ(testing_support::pixelRgb(screen, 785, 480), pictureColour(wheel[p].picture)) << "position " << p;

        scoreboard.roundMoney[scoreboard.currentPlayer] = 0;
        scoreboard.addMoney(2);
        EXPECT_EQ(scoreboard.getRoundMoney(), 2 * wheel[p].value) << "position " << p;
    }
}

TEST_F(WheelTest, SpinShowsTwelveStepsThenTheRandomResult)
{
    // Player 1 to play with 500 in the puzzle; what each outcome leaves.
    struct Case {
        Uint16 from;
        Outcome outcome;
        std::vector<Uint16> shown;
        bool bankruptSound;
        std::string firstPlayersMoney;
        Uint16 playerAfter;
        bool consonantAllowed;
    };
    const Case cases[] = {
        {43, Bankrupt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true, "0" + pound, 1, false},
        {38, LoseATurn, {39, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, "500" + pound, 1, false},
        {39, Value, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false, "500" + pound, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        scoreboard.reset();
        scoreboard.startPuzzle();
        scoreboard.roundMoney[0] = 500;
        scoreboard.moneyText[0] = "500" + pound;
        scoreboard.totalMoney[0] = 300;
        scoreboard.roundMoney[1] = 40;
        scoreboard.moneyText[1] = "40" + pound;
        scoreboard.setSector(c.from);
        Mix_HaltChannel(-1);
        const unsigned seed = seedFor(c.outcome);
        std::srand(seed);
        const int result = std::rand() % 40;
        std::srand(seed);

        const std::vector<Frame> frames = spinAndWatch();

        std::vector<Uint16> shown;
        for (const Frame& frame : frames) {
            shown.push_back(frame.sector);
            EXPECT_TRUE(frame.keysAndClicksIgnored);
            EXPECT_TRUE(frame.othersEnabled);
            EXPECT_TRUE(frame.spinSoundPlaying);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(scoreboard.sector, result);
        EXPECT_TRUE(allInState(silencedTypes, 4, SDL_ENABLE)) << "keys and clicks are on again after the spin";
        EXPECT_EQ(scoreboard.totalMoney[0], 300);
        EXPECT_EQ(scoreboard.moneyText[1], "40" + pound);
        EXPECT_EQ(playing(scoreboard.sounds[5]), c.bankruptSound);
        EXPECT_EQ(scoreboard.moneyText[0], c.firstPlayersMoney);
        EXPECT_EQ(scoreboard.roundMoney[0], c.outcome == Bankrupt ? 0 : 500);
        EXPECT_EQ(scoreboard.currentPlayer, c.playerAfter);
        EXPECT_EQ(scoreboard.mayCallConsonant(), c.consonantAllowed);
    }
}

TEST_F(WheelTest, SpinDropsKeysAndClicksButHandlesMotionActivationAndClose)
{
    // Pressed and clicked just before the spin, still queued. Switching the
    // event types off empties SDL 1.2's whole queue. (Presses made during
    // the spin cannot be pushed here: SDL_PushEvent skips the ignore test
    // that SDL applies to real input; the frames of the spin test check that
    // keys and clicks stay ignored throughout.)
    push(keyEvent(SDL_KEYDOWN));
    push(keyEvent(SDL_KEYUP));
    push(buttonEvent(SDL_MOUSEBUTTONDOWN));
    push(buttonEvent(SDL_MOUSEBUTTONUP));

    ASSERT_FALSE(app.quit);
    std::vector<std::vector<int>> pending;
    std::vector<bool> inactive;
    std::vector<bool> quit;
    {
        FlipObserver observer([&](SDL_Surface*) {
            pending.push_back(pendingEventTypes());
            inactive.push_back(app.inactive);
            quit.push_back(app.quit);
            // Each is pushed after a frame is drawn, before its events are handled.
            SDL_Event event = {};
            switch (pending.size()) {
            case 2:
                event.type = SDL_MOUSEMOTION;
                event.motion.x = 60;
                event.motion.y = 420;
                push(event);
                break;
            case 4:
                event.type = SDL_ACTIVEEVENT;
                event.active.gain = 0;
                event.active.state = SDL_APPACTIVE;
                push(event);
                break;
            case 6:
                event.type = SDL_QUIT;
                push(event);
                break;
            }
        });
        scoreboard.spin();
    }

    ASSERT_EQ(pending.size(), 12u) << "the close request cut the spin short";
    for (const std::vector<int>& types : pending) EXPECT_TRUE(types.empty()) << "an event was left unhandled";
    EXPECT_FALSE(inactive[3]);
    EXPECT_TRUE(inactive[4]) << "iconifying during the spin";
    EXPECT_FALSE(quit[5]);
    EXPECT_TRUE(quit[6]) << "the close request is taken during the spin";
    EXPECT_TRUE(app.quit);
    EXPECT_LT(scoreboard.sector, 40);
    EXPECT_TRUE(allInState(silencedTypes, 4, SDL_ENABLE));
}

TEST_F(WheelTest, ACloseRequestOrIconifyPendingAsTheSpinStartsIsNotLost)
{
    // SDL 1.2 empties its whole queue when the spin switches keys and clicks
    // off; what the game still handles during a spin must survive that.
    push(keyEvent(SDL_KEYDOWN));
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = 0;
    event.active.state = SDL_APPACTIVE;
    push(event);
    event = {};
    event.type = SDL_QUIT;
    push(event);

    std::vector<std::vector<int>> pending;
    {
        FlipObserver observer([&](SDL_Surface*) { pending.push_back(pendingEventTypes()); });
        scoreboard.spin();
    }
    ASSERT_EQ(pending.size(), 12u);
    EXPECT_EQ(pending[0], (std::vector<int>{SDL_ACTIVEEVENT, SDL_QUIT})) << "the key press is dropped, the rest kept";
    EXPECT_TRUE(app.inactive);
    EXPECT_TRUE(app.quit);
}
