#include "frame/game_app.h"
#include "game/countdown_timer.h"
#include "screens/score_screen.h"
#include "screens/start_screen.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_support.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>

using testing_support::StdoutCapture;

namespace {

struct DesktopCase {
    int desktopWidth, desktopHeight, x, y;
};

TEST(GameAppWindow, IsCentredOnTheDesktopAsItWasBeforeTheModeSwitch)
{
    const DesktopCase cases[] = {
        {1366, 768, 283, 84},
        {1024, 768, 112, 84},
        {1365, 767, 282, 83},
        {800, 600, 0, 0},
        {640, 480, -80, -60},
    };
    for (const DesktopCase& c : cases) {
        EXPECT_EQ(GameApp::centredOrigin(c.desktopWidth, 800), c.x) << c.desktopWidth;
        EXPECT_EQ(GameApp::centredOrigin(c.desktopHeight, 600), c.y) << c.desktopHeight;
    }
}

// Runs paceFrame a few times for a pass with the given tick counts and
// returns the shortest time it slept, in milliseconds. A busy machine can
// only make a sleep longer, so the shortest of the tries shows the delay
// that was asked for: every try slept at least that long, and the bounds
// above it hold for the try that the machine let wake in time. The sleep is
// timed by the steady clock: SDL's millisecond ticks can read a 10 ms sleep
// as 9.
double paceAndMeasure(Uint32 frameStart, Uint32 frameEnd, Sint32 idleTime)
{
    using Clock = std::chrono::steady_clock;
    const int tries = 5;
    double shortest = 1e9;
    for (int i = 0; i < tries; ++i) {
        app.frameStart = frameStart;
        app.frameEnd = frameEnd;
        app.idleTime = idleTime;
        const Clock::time_point before = Clock::now();
        app.paceFrame();
        const std::chrono::duration<double, std::milli> slept = Clock::now() - before;
        shortest = std::min(shortest, slept.count());
    }
    return shortest;
}

TEST(GameAppPacing, SleepsForWhatIsLeftOfTwentyMilliseconds)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    // A slower build stretches the bounds above the delay asked for.
    using testing_support::stretched;

    // The tick counter wraps within the pass: 10 ms of work, 10 ms of sleep.
    double slept = paceAndMeasure(4294967290u, 4, 0);
    EXPECT_EQ(app.frameWork, 10);
    EXPECT_GE(slept, 10.0);
    EXPECT_LT(slept, stretched(18));

    // A pass that worked 25 ms is not followed by a delay.
    slept = paceAndMeasure(1000, 1025, 0);
    EXPECT_EQ(app.frameWork, 25);
    EXPECT_LT(slept, stretched(5));

    // A pass that did not work at all sleeps the whole frame.
    slept = paceAndMeasure(1000, 1000, 0);
    EXPECT_EQ(app.frameWork, 0);
    EXPECT_GE(slept, 20.0);

    // Time blocked while iconified does not count as work, and is forgotten.
    slept = paceAndMeasure(1000, 1500, 495);
    EXPECT_EQ(app.frameWork, 5);
    EXPECT_GE(slept, 15.0);
    EXPECT_EQ(app.idleTime, 0);
}

TEST(GameAppReports, ErrorWritesTheLineAndEndsTheProgramWithCodeOne)
{
    StdoutCapture out;
    app.error("Error al obtener la resoluci\xF3n de pantalla.");
    app.error("");
    EXPECT_EQ(out.take(), "Error: Error al obtener la resoluci\xF3n de pantalla.\nError: \n");
    EXPECT_TRUE(app.quit);
    EXPECT_EQ(app.exitCode, 1);
}

TEST(GameAppReports, WarningWritesTheLineAndChangesNothingElse)
{
    StdoutCapture out;
    app.warning("Couldn't open data/img/wicon.bmp");
    EXPECT_EQ(out.take(), "Warning: Couldn't open data/img/wicon.bmp\n");
    EXPECT_FALSE(app.quit);
    EXPECT_EQ(app.exitCode, 0);
}

TEST(GameAppServices, ToTextIsPlainDecimal)
{
    EXPECT_EQ(app.toText(0), "0");
    EXPECT_EQ(app.toText(1500), "1500");
    EXPECT_EQ(app.toText(-5), "-5");
    EXPECT_EQ(app.toText(9999), "9999");
    EXPECT_EQ(app.toText(65535), "65535");
    EXPECT_EQ(app.toText(-2147483647 - 1), "-2147483648");
}

// Writes a small picture of one colour.
void writePicture(const std::string& path, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 3, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, r, g, b));
    testing_support::writeFile(path, picture_files::png(picture));
    SDL_FreeSurface(picture);
}

TEST(GameAppImages, MissingPicturesAreReportedInSlotOrderAndLeaveEmptySlots)
{
    testing_support::openTestScreen();
    testing_support::enterTempDir();
    writePicture("first.png", 255, 0, 0);
    writePicture("third.png", 0, 255, 0);
    writePicture("fifth.png", 0, 0, 255);

    std::vector<SDL_Surface*> images(5, nullptr);
    StdoutCapture out;
    app.loadImages(images, {"first.png", "second.png", "third.png", "fourth.png", "fifth.png"});
    EXPECT_EQ(out.take(), "Error: Couldn't open second.png\nError: Couldn't open fourth.png\n");
    EXPECT_EQ(app.exitCode, 1);

    ASSERT_NE(images[0], nullptr);
    EXPECT_EQ(images[1], nullptr);
    ASSERT_NE(images[2], nullptr);
    EXPECT_EQ(images[3], nullptr);
    ASSERT_NE(images[4], nullptr);
    // Converted to the display format with an alpha channel.
    EXPECT_EQ(images[0]->format->BitsPerPixel, 32);
    EXPECT_NE(images[0]->format->Amask, 0u);
    EXPECT_EQ(images[2]->w, 4);
    for (SDL_Surface* image : images) SDL_FreeSurface(image);
}

TEST(GameAppImages, WithoutAVideoModeSlotsStayEmptyWithoutAFurtherReport)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    testing_support::enterTempDir();
    writePicture("only.png", 255, 0, 0);
    std::vector<SDL_Surface*> images(1, nullptr);
    StdoutCapture out;
    app.loadImages(images, {"only.png"});
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(images[0], nullptr);
}

void pushKey(SDLKey key)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pushButton(Uint8 type, Uint8 button)
{
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.x = 400;
    event.button.y = 530;
    SDL_PushEvent(&event);
}

void pushActive(Uint8 gain, Uint8 state)
{
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    event.active.type = SDL_ACTIVEEVENT;
    event.active.gain = gain;
    event.active.state = state;
    SDL_PushEvent(&event);
}

class GameAppEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::openTestScreen();
        // The score screen continues on Esc, Enter or a click on its button,
        // which makes the start screen current: an easy effect to observe.
        app.currentScreen = 3;
        scoreScreen.hovered = 1;
        startScreen.playerCountDigit = "1";
    }
};

TEST_F(GameAppEvents, ACloseRequestDoesNotStopTheDrain)
{
    SDL_Event close = {};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    pushKey(SDLK_ESCAPE);
    app.handleEvents();
    EXPECT_TRUE(app.quit);
    EXPECT_EQ(app.currentScreen, 1);
}

TEST_F(GameAppEvents, TheNextEventOfTheDrainReachesTheNewScreen)
{
    pushKey(SDLK_RETURN);
    pushKey(SDLK_3);
    app.handleEvents();
    EXPECT_EQ(app.currentScreen, 1);
    EXPECT_EQ(startScreen.playerCountDigit, "3");
}

TEST_F(GameAppEvents, OnlyALeftButtonPressActs)
{
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    app.handleEvents();
    EXPECT_EQ(app.currentScreen, 3);

    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    app.handleEvents();
    EXPECT_EQ(app.currentScreen, 1);
}

TEST_F(GameAppEvents, PointerMotionReachesTheCurrentScreensHoverTest)
{
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    SDL_PushEvent(&motion);
    app.handleEvents();
    EXPECT_EQ(scoreScreen.hovered, 0);
}

TEST_F(GameAppEvents, IconifyAndRestoreSetInactiveAndPauseOnlyThePlayScreensCountdown)
{
    pushActive(0, SDL_APPACTIVE);
    app.handleEvents();
    EXPECT_TRUE(app.inactive);
    EXPECT_FALSE(countdown.paused);
    pushActive(1, SDL_APPACTIVE);
    app.handleEvents();
    EXPECT_FALSE(app.inactive);

    // Focus changes alone are not iconify or restore.
    pushActive(0, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS);
    app.handleEvents();
    EXPECT_FALSE(app.inactive);

    app.currentScreen = 2;
    pushActive(0, SDL_APPACTIVE | SDL_APPINPUTFOCUS);
    app.handleEvents();
    EXPECT_TRUE(app.inactive);
    EXPECT_TRUE(countdown.paused);
    pushActive(1, SDL_APPACTIVE);
    app.handleEvents();
    EXPECT_FALSE(app.inactive);
    EXPECT_FALSE(countdown.paused);
}

}
