// Windows only: what SDL_Quit leaves of the thread that ran SDL's timers.
#include "platform/timer_thread.h"
#include "tests/support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <set>

namespace {

// The ids of the threads this process has now.
std::set<DWORD> threadsOfThisProcess()
{
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return ids;
}

}

TEST(TimerThread, NoThreadEndsItselfOnceSdlHasEndedItsTimers)
{
    // Under Wine the multimedia timer thread that runs SDL's timers ends by
    // itself, within milliseconds, once SDL_Quit has killed SDL's timer;
    // the process would then end while that thread is still ending.
    timerThread::keepUntilExit();
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE), 0);
    SDL_Delay(50);
    const std::set<DWORD> running = threadsOfThisProcess();
    ASSERT_GE(running.size(), 2u) << "the timer thread runs beside the main thread";
    SDL_Quit();
    SDL_Delay(static_cast<Uint32>(testing_support::stretched(500)));
    EXPECT_EQ(threadsOfThisProcess(), running);
}
