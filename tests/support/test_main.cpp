// Runs the unit tests with SDL's dummy drivers unless a driver is chosen.
#include "platform/timer_thread.h"
#include "tests/support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

// On Windows SDL's header renames main to SDL_main for its start-up library,
// which is the game's entry alone: the tests are a console program of their own.
#undef main

int main(int argc, char** argv)
{
    testing_support::setEnvironment("SDL_VIDEODRIVER", "dummy", false);
    testing_support::setEnvironment("SDL_AUDIODRIVER", "dummy", false);
    // Tests end SDL in their own tear-downs, and the process ends right
    // after: the thread that ran SDL's timers must not be ending itself then.
    timerThread::keepUntilExit();
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // SDL's timer and audio threads end before the process does, as in the
    // game's shutdown: under Wine a thread still running a timer at the
    // process's exit could leave it hanging there.
    SDL_Quit();
    return failed;
}
