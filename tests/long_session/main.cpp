// The long session: 200 puzzles of scripted play in one run of the game's
// code on the real data, with the scoreboard's and the play screen's
// invariants checked after every move, no report line allowed on standard
// output, and the resident memory compared between the end of the first
// game and the end of the session. Prints a summary; exits 1 on any fault.
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "tests/long_session/session_driver.h"
#include "tests/long_session/session_script.h"
#include "tests/support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// On Windows SDL's header renames main to SDL_main for its start-up library,
// which is the game's entry alone: the session is a console program of its own.
#undef main

namespace {

const unsigned defaultSeed = 20250611;
// Spanish: its puzzles call the letter on the ";" key most.
const int defaultLanguage = 2;
const long memoryGrowthKb = 1024;

// Sanitizers keep freed memory in quarantine, so the resident size says
// nothing about leaks there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool memoryBound = false;
#else
const bool memoryBound = true;
#endif

void require(long_session::SessionDriver& driver, const bool& ok, const std::string& what)
{
    if (!ok) driver.fault(what);
}

}

int main()
{
    testing_support::setEnvironment("SDL_VIDEODRIVER", "dummy", true);
    testing_support::setEnvironment("SDL_AUDIODRIVER", "dummy", true);
    unsigned seed = defaultSeed;
    // Another seed or language replays the session along other paths.
    if (const char* chosen = std::getenv("QUELVORA_SESSION_SEED")) seed = static_cast<unsigned>(std::strtoul(chosen, nullptr, 10));
    int language = defaultLanguage;
    if (const char* chosen = std::getenv("QUELVORA_SESSION_LANGUAGE")) language = std::atoi(chosen);
    if (language < 1 || language > 3) language = defaultLanguage;

    long_session::SessionDriver driver;
    long_session::SessionScript script(driver, language);
    const long_session::Figures& f = script.figures;
    std::string reports;
    Uint32 took = 0;
    {
        testing_support::StdoutCapture out;
        if (driver.start(seed)) {
            const Uint32 began = SDL_GetTicks();
            script.run();
            took = SDL_GetTicks() - began;
        }
        driver.shutdown();
        reports = out.take();
    }

    driver.context = "summary";
    if (!reports.empty()) {
        driver.fault("report lines on standard output:");
        std::fwrite(reports.data(), 1, reports.size(), stderr);
    }
    require(driver, app.exitCode == 0, "exit code " + long_session::decimal(app.exitCode));
    require(driver, f.puzzles() >= 200, "only " + long_session::decimal(f.puzzles()) + " puzzles played");
    require(driver, f.spins() >= 100, "only " + long_session::decimal(f.spins()) + " spins");
    require(driver, f.valueSpins > 0 && f.bankrupts > 0 && f.lostTurns > 0, "a kind of spin result never came");
    require(driver, f.consonantsPresent > 0 && f.consonantsAbsent > 0, "consonants present and absent");
    require(driver, f.vowelsPresent > 0 && f.vowelsAbsent > 0 && f.purchasesCancelled > 0,
            "vowels bought present and absent, and a purchase cancelled");
    require(driver, f.puzzlesWon > 0 && f.puzzlesMissed > 0 && f.puzzlesDropped > 0, "puzzles won, missed and dropped");
    require(driver, f.timeUps >= 3 && f.timeUps <= 5, "time-ups: " + long_session::decimal(f.timeUps));
    require(driver, f.exitNo > 0 && f.exitSi == f.games, "the exit question answered NO and SI");
    const long growth = f.endKb - f.firstGameKb;
    if (memoryBound) {
        require(driver, f.firstGameKb > 0 && growth < memoryGrowthKb,
                "resident memory grew by " + long_session::decimal(static_cast<int>(growth)) + " kB");
    }

    std::printf("long session, language %s, seed %u, %.1f s\n", texts.getLanguageCode().c_str(), seed, took / 1000.0);
    std::printf("puzzles: %d (won %d, missed %d), dropped %d, left open %d; solved on the wheel %d\n",
                f.puzzles(), f.puzzlesWon, f.puzzlesMissed, f.puzzlesDropped, f.puzzlesLeftOpen, f.solvedInChoosing);
    std::printf("spins: %d (value %d, bankrupt %d, lose a turn %d), each %u to %u ms\n", f.spins(), f.valueSpins,
                f.bankrupts, f.lostTurns, f.shortestSpinMs, f.longestSpinMs);
    std::printf("moves: %d; consonants present %d, absent %d; vowels present %d, absent %d, purchases cancelled %d; "
                "money capped %d; other rule probes %d\n",
                driver.moves, f.consonantsPresent, f.consonantsAbsent, f.vowelsPresent, f.vowelsAbsent,
                f.purchasesCancelled, f.moneyCapped, f.probes);
    std::printf("time-ups: %d (%s)\n", f.timeUps, f.timeUpPlaces.c_str());
    std::printf("exit question: NO %d, SI %d; games: %d (players %s)\n", f.exitNo, f.exitSi, f.games,
                f.playersPerGame.c_str());
    std::printf("memory (VmRSS): %ld kB after the first game, %ld kB at the end, growth %ld kB%s\n", f.firstGameKb,
                f.endKb, growth, memoryBound ? "" : " (not bounded under a sanitizer)");
    std::printf("faults: %d\n", driver.faults);
    return driver.faults == 0 ? 0 : 1;
}
