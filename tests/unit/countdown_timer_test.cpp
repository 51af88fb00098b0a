#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "game/countdown_timer.h"
#include "game/scoreboard.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using testing_support::StdoutCapture;

namespace {

const std::string warningLine = "Warning: No se ha podido iniciar el contador de tiempo.\n";

void* runTag(const Uint32& run)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(run));
}

Uint32 notDueYet(Uint32 interval, void*)
{
    return interval;
}

// Starts the count, then swaps its SDL timer for one that is not due during
// the test: the count is running, but only the test's own ticks step it.
void startQuietly()
{
    countdown.start();
    SDL_RemoveTimer(countdown.timerId);
    countdown.timerId = SDL_AddTimer(24 * 3600 * 1000, notDueYet, nullptr);
}

// A tick as SDL's timer thread delivers it for the timer of the given run.
Uint32 timerTick(const Uint32& run)
{
    return CountdownTimer::onTimer(1000, runTag(run));
}

std::string displayUnderLock()
{
    std::lock_guard<std::mutex> hold(app.stateLock);
    return countdown.display;
}

// Ends the process with a message if the test has not finished in time: a
// deadlock would otherwise hang until ctest's timeout.
class Watchdog {
public:
    explicit Watchdog(const int& seconds)
        : thread([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!done.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished; })) {
                  std::fprintf(stderr, "deadlock: the test did not finish within %d s\n", seconds);
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError(); }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> hold(app.stateLock);
            countdown.stop();
        }
        SDL_Quit();
    }
};

}

TEST_F(CountdownTest, CountsFromEightToZeroThenTimeUpRestartsAtEight)
{
    // The time-up handling passes the turn and looks up its status text;
    // the texts are not loaded here, so that look-up reports.
    scoreboard.playerCount = 2;
    scoreboard.currentPlayer = 0;
    StdoutCapture out;
    startQuietly();
    const Uint32 firstRun = countdown.run;
    std::vector<std::string> shown{countdown.display};
    for (int second = 1; second <= 9; ++second) {
        countdown.tick();
        shown.push_back(countdown.display);
    }
    out.take();
    EXPECT_EQ(shown, (std::vector<std::string>{"08", "07", "06", "05", "04", "03", "02", "01", "00", "08"}));
    // The ninth tick reached the play screen's time-up: a fresh timer, and
    // the turn passed.
    EXPECT_NE(countdown.run, firstRun);
    EXPECT_NE(countdown.timerId, nullptr);
    EXPECT_FALSE(countdown.paused);
    EXPECT_EQ(scoreboard.currentPlayer, 1);
}

TEST_F(CountdownTest, PauseKeepsTheDigitAndStartClearsIt)
{
    startQuietly();
    countdown.tick();
    countdown.setPaused(true);
    for (int i = 0; i < 3; ++i) countdown.tick();
    EXPECT_EQ(countdown.display, "07");
    EXPECT_TRUE(countdown.isPaused());
    countdown.setPaused(false);
    countdown.tick();
    EXPECT_EQ(countdown.display, "06");

    countdown.setPaused(true);
    startQuietly();
    EXPECT_FALSE(countdown.isPaused());
    EXPECT_EQ(countdown.display, "08");
    countdown.tick();
    EXPECT_EQ(countdown.display, "07");
}

TEST_F(CountdownTest, StopShowsABlankAndNothingCountsAfterIt)
{
    StdoutCapture out;
    countdown.stop();
    EXPECT_EQ(countdown.display, " ");
    countdown.stop();
    EXPECT_EQ(countdown.display, " ");
    EXPECT_EQ(countdown.timerId, nullptr);

    startQuietly();
    countdown.setPaused(true);
    countdown.stop();
    EXPECT_TRUE(countdown.isPaused()) << "stop leaves the pause flag alone";
    countdown.setPaused(false);
    countdown.tick();
    EXPECT_EQ(countdown.display, " ");
    EXPECT_EQ(countdown.timerId, nullptr) << "resuming a stopped countdown starts no timer";
    EXPECT_EQ(out.take(), "");
}

TEST_F(CountdownTest, TickOfARemovedOrReplacedTimerChangesNothing)
{
    startQuietly();
    const Uint32 stoppedRun = countdown.run;
    countdown.stop();
    timerTick(stoppedRun);
    EXPECT_EQ(countdown.display, " ");

    startQuietly();
    const Uint32 replacedRun = countdown.run;
    startQuietly();
    timerTick(stoppedRun);
    timerTick(replacedRun);
    EXPECT_EQ(countdown.display, "08");
    timerTick(countdown.run);
    EXPECT_EQ(countdown.display, "07");
}

TEST_F(CountdownTest, NextIntervalIsThePeriodLessTheTickNeverZero)
{
    startQuietly();
    const Uint32 quick = timerTick(countdown.run);
    EXPECT_GE(quick, 990u);
    EXPECT_LE(quick, 1000u);
    // After a slow tick SDL calls with the shortened interval; the one after
    // is again a full second less its own time.
    const Uint32 afterShortened = CountdownTimer::onTimer(10, runTag(countdown.run));
    EXPECT_GE(afterShortened, 990u);
    EXPECT_LE(afterShortened, 1000u);
    EXPECT_EQ(countdown.display, "06");

    // A tick that waited longer than a second for the lock: due at once, but
    // neither 0 (which would end the timer) nor a wrapped-around interval.
    std::mutex ready;
    std::condition_variable held;
    bool locked = false;
    std::thread holder([&] {
        std::lock_guard<std::mutex> hold(app.stateLock);
        {
            std::lock_guard<std::mutex> lock(ready);
            locked = true;
        }
        held.notify_one();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    });
    {
        std::unique_lock<std::mutex> lock(ready);
        held.wait(lock, [&] { return locked; });
    }
    const Uint32 slow = timerTick(countdown.run);
    holder.join();
    EXPECT_EQ(slow, 1u);
    EXPECT_EQ(countdown.display, "05");
}

TEST_F(CountdownTest, RealTimerStepsOnceASecondAndKeepsRunningThroughAPause)
{
    using Clock = std::chrono::steady_clock;
    // A slower build stretches the bounds and waits; the step never comes
    // before the timer's own period.
    using testing_support::stretched;
    const auto startedAt = Clock::now();
    {
        std::lock_guard<std::mutex> hold(app.stateLock);
        countdown.start();
    }
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startedAt).count();
    };
    // Samples the display as a frame would draw it until it changes.
    auto waitForChange = [&](const std::string& from, const long long& limitMs) {
        std::string seen = from;
        while (seen == from && elapsedMs() < limitMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            seen = displayUnderLock();
        }
        return seen;
    };

    EXPECT_EQ(waitForChange("08", stretched(1600)), "07");
    const long long firstStep = elapsedMs();
    EXPECT_GE(firstStep, 950);
    EXPECT_LE(firstStep, stretched(1500));

    {
        std::lock_guard<std::mutex> hold(app.stateLock);
        countdown.setPaused(true);
    }
    // Over a tick: the digit stays.
    EXPECT_EQ(waitForChange("07", firstStep + stretched(1200)), "07");
    long long resumedAt;
    {
        std::lock_guard<std::mutex> hold(app.stateLock);
        countdown.setPaused(false);
        resumedAt = elapsedMs();
    }
    EXPECT_EQ(waitForChange("07", resumedAt + stretched(1300)), "06");
    EXPECT_LE(elapsedMs() - resumedAt, stretched(1100)) << "the next step comes with the timer's next tick";
}

TEST_F(CountdownTest, StopAndStartNeverWaitForATickBlockedOnTheLock)
{
    Watchdog watchdog(20);
    std::unique_lock<std::mutex> hold(app.stateLock);
    countdown.start();
    const Uint32 blockedRun = countdown.run;

    // A callback on SDL's timer thread that delivers one countdown tick and
    // so blocks on stateLock, held here as the main loop holds it.
    struct Blocker {
        std::atomic<int> calls{0};
        std::atomic<bool> entered{false};
        std::atomic<bool> finished{false};
        Uint32 run = 0;
    } blocker;
    blocker.run = blockedRun;
    auto blockingTick = [](Uint32, void* param) -> Uint32 {
        Blocker& b = *static_cast<Blocker*>(param);
        if (b.calls++ > 0) return 10;
        b.entered = true;
        CountdownTimer::onTimer(1000, runTag(b.run));
        b.finished = true;
        return 10;
    };
    SDL_TimerID blockerId = SDL_AddTimer(10, blockingTick, &blocker);
    ASSERT_NE(blockerId, nullptr);
    while (!blocker.entered) SDL_Delay(1);
    SDL_Delay(20);
    EXPECT_FALSE(blocker.finished) << "the tick must still be waiting for stateLock";

    // The spin's pattern: stop, then start again, with the lock held and
    // the timer thread stuck in a callback.
    const Uint32 before = SDL_GetTicks();
    countdown.stop();
    countdown.start();
    EXPECT_LT(SDL_GetTicks() - before, 500u);
    hold.unlock();

    while (!blocker.finished) SDL_Delay(1);
    SDL_RemoveTimer(blockerId);
    EXPECT_EQ(displayUnderLock(), "08") << "a tick of the removed timer took a second off the new count";
}

TEST_F(CountdownTest, RacingTicksNeitherLoseNorDoubleAStep)
{
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(frame, nullptr);
    Watchdog watchdog(100);
    std::mt19937 random(20240611);
    const int rounds = 300;
    const int threadCount = 4;
    enum Interference { None = 0, Stop = 1, Restart = 2 };

    for (int round = 0; round < rounds; ++round) {
        Uint32 current;
        {
            std::lock_guard<std::mutex> hold(app.stateLock);
            startQuietly();
            current = countdown.run;
        }
        // Ticks of the running timer (at most eight: the ninth would be the
        // time-up) mixed with ticks of timers removed in earlier rounds.
        const int currentTicks = static_cast<int>(random() % 9);
        std::vector<Uint32> tickRuns(static_cast<size_t>(currentTicks), current);
        for (int i = static_cast<int>(random() % 9); i > 0; --i) {
            tickRuns.push_back(current - 1 - static_cast<Uint32>(random() % 4));
        }
        std::shuffle(tickRuns.begin(), tickRuns.end(), random);
        const int total = static_cast<int>(tickRuns.size());
        const Interference interference = static_cast<Interference>(round % 3);

        std::atomic<int> started{0};
        std::atomic<int> completed{0};
        std::vector<std::thread> tickers;
        for (int t = 0; t < threadCount; ++t) {
            tickers.emplace_back([&, t] {
                for (int i = t; i < total; i += threadCount) {
                    ++started;
                    timerTick(tickRuns[static_cast<size_t>(i)]);
                    ++completed;
                }
            });
        }

        // Meanwhile the main thread draws, as the main loop does, and half-way
        // through stops the count or stops and restarts it (the spin).
        std::string failure;
        int lastDigit = 8;
        bool interfered = false;
        std::string afterInterference;
        for (bool allDone = false; !allDone && failure.empty();) {
            allDone = completed == total;
            std::lock_guard<std::mutex> hold(app.stateLock);
            countdown.draw(frame);
            const std::string shown = countdown.display;
            if (interfered) {
                if (shown != afterInterference) failure = "changed after stop/start: " + shown;
                continue;
            }
            const int digit = shown.size() == 2 && shown[0] == '0' ? shown[1] - '0' : -1;
            if (digit < 8 - currentTicks || digit > lastDigit) {
                failure = "shown \"" + shown + "\" after \"0" + std::to_string(lastDigit) + "\"";
                continue;
            }
            lastDigit = digit;
            if (interference != None && completed * 2 >= total) {
                // Ticks that returned before this lock was taken have landed,
                // those under way may have.
                if (8 - digit < 0 || 8 - digit > started) failure = "steps beyond the ticks begun";
                countdown.stop();
                if (interference == Restart) startQuietly();
                afterInterference = countdown.display;
                interfered = true;
            }
        }
        for (std::thread& ticker : tickers) ticker.join();
        ASSERT_EQ(failure, "") << "round " << round;
        const std::string finalDisplay = displayUnderLock();
        if (interfered) {
            EXPECT_EQ(finalDisplay, interference == Stop ? " " : "08") << "round " << round;
        } else {
            EXPECT_EQ(finalDisplay, "0" + std::to_string(8 - currentTicks))
                << "round " << round << ": a step was lost or doubled";
        }
    }
    SDL_FreeSurface(frame);
}

TEST(CountdownWithoutTimer, EachFailedStartWarnsOnceAndDoesNotCount)
{
    // SDL's timer part was never started: SDL_AddTimer gives no timer.
    StdoutCapture out;
    countdown.start();
    EXPECT_EQ(countdown.display, "08");
    EXPECT_EQ(countdown.timerId, nullptr);
    countdown.tick();
    EXPECT_EQ(countdown.display, "08");
    countdown.start();
    countdown.stop();
    EXPECT_EQ(out.take(), warningLine + warningLine);
    EXPECT_EQ(countdown.display, " ");
}

TEST(CountdownDrawing, DrawsTheDigitsWithTheButtonFontAtTheBottomLeft)
{
    testing_support::enterTempDir();
    testing_support::linkRealData("data");
    SDL_Surface* screen = testing_support::openTestScreen();
    StdoutCapture out;
    fonts[1].load("data/font/calibri24.png", 1, 70, 40, 70, 255);
    ASSERT_EQ(out.take(), "") << "the font strip data/font/calibri24.png did not load";
    SDL_Surface* expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const Uint32 background = 0x203040;

    std::lock_guard<std::mutex> hold(app.stateLock);
    countdown.start();
    SDL_FillRect(screen, nullptr, background);
    countdown.draw(screen);
    SDL_FillRect(expected, nullptr, background);
    fonts[1].drawText(expected, "08", 20, 571, 3);
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Uint32 got = testing_support::pixelRgb(screen, x, y);
            if (got != background) ++inked;
            if (got != testing_support::pixelRgb(expected, x, y)) ++differing;
            if (got != background) {
                ASSERT_GE(x, 20);
                ASSERT_GE(y, 571);
            }
        }
    }
    EXPECT_GT(inked, 0) << "nothing drawn";
    EXPECT_EQ(differing, 0);
    countdown.stop();
    SDL_FreeSurface(expected);
}
