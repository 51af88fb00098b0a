// Time of one drawn pass (GameApp::drawScreen: draw and flip) of every screen
// and play mode, of the services a pass calls, and of the language choice,
// each against one opaque 800 x 600 blit onto the same 32-bit software
// screen. The game is loaded for real from data/ with SDL's dummy drivers.
//
//   ./quelvora_bench              benchmarks, then a summary with the ratios
//   ./quelvora_bench --hashes     the pixel hash of each scene, nothing timed
//
// Google Benchmark's own flags (--benchmark_filter=play, ...) work as usual.
// The ratios are of real time; on a busy machine, repetitions
// (--benchmark_repetitions=5) steady them.
#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "tests/support/screen_scenes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const SDLKey languageKey = SDLK_2;
const char* const baselineName = "baseline: opaque 800x600 blit";
const char* const languageChoiceName = "language choice (texts, puzzles, 22 pictures)";
// Forty bytes, as long as the longer texts of the screens.
const char fortyBytes[] = "\xBF" "Compras la vocal E por 100 \xA3? S\xED" ", o no.";
static_assert(sizeof fortyBytes - 1 == 40, "the text drawn is forty bytes");
const std::string fortyByteText = fortyBytes;

SDL_Surface* screen = nullptr;
SDL_Surface* opaquePicture = nullptr;
double startupLoadMs = 0.0;

double millisecondsSince(const Clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads data/ of the working folder, or of the build folder when the
// working folder has none.
void enterDataFolder()
{
    struct stat info;
    if (stat("data", &info) == 0) return;
    if (chdir(QUELVORA_BUILD_DIR) != 0 || stat("data", &info) != 0) {
        std::fprintf(stderr, "no data/ here nor in %s\n", QUELVORA_BUILD_DIR);
        std::exit(2);
    }
}

// SDL as the game starts it, but a 32-bit software screen on the dummy driver.
void startGame()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    enterDataFolder();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0 ||
        !(screen = SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE))) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        std::exit(2);
    }
    IMG_Init(IMG_INIT_PNG);
    Mix_Init(0);
    app.videoSurface = screen;
    const Clock::time_point start = Clock::now();
    app.loadResources();
    startupLoadMs = millisecondsSince(start);
    app.dispatchKey(languageKey);
    if (app.exitCode != 0) {
        std::fprintf(stderr, "the game did not load from %s/data\n", getcwd(nullptr, 0));
        std::exit(2);
    }
    // The play background without its alpha channel: a blit that is a copy.
    opaquePicture = SDL_DisplayFormat(playScreen.background);
}

void stopGame()
{
    SDL_FreeSurface(opaquePicture);
    app.shutdown();
}

// Undoes a language choice, so that the next one loads everything again.
void forgetLanguage()
{
    for (SDL_Surface* picture : scoreboard.images) SDL_FreeSurface(picture);
    scoreboard.images.clear();
    board.puzzles.clear();
    board.hints.clear();
    board.used.clear();
    texts.byKey.clear();
}

void benchBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_Rect origin = {0, 0, 0, 0};
        SDL_BlitSurface(opaquePicture, nullptr, screen, &origin);
    }
}

// Not a goal, a yardstick for the baseline: SDL copies an opaque picture onto
// a surface of its own format 8 bytes at a time with stores that bypass the
// cache (MMX movntq), the C library's copy moves the same bytes through it.
void benchMemcpy(benchmark::State& state)
{
    std::vector<Uint8> bytes(static_cast<size_t>(screen->pitch) * screen->h);
    for (auto _ : state) {
        std::memcpy(screen->pixels, bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
}

void benchScene(benchmark::State& state, const screen_scenes::Scene& scene)
{
    scene.prepare();
    for (auto _ : state) app.drawScreen();
    if (app.exitCode != 0) state.SkipWithError("the scene reported an error");
}

void benchDrawText(benchmark::State& state)
{
    for (auto _ : state) fonts[2].drawText(screen, fortyByteText, 20, 20, 0);
}

void benchLookup(benchmark::State& state)
{
    const std::string key = "STATUS_ESCOGE_CONSONANTE";
    for (auto _ : state) benchmark::DoNotOptimize(texts.lookup(key));
}

// The longest test: a board with every letter called is scanned to its end.
void benchIsSolved(benchmark::State& state)
{
    screen_scenes::preparePlay(PuzzleOver, false);
    for (auto _ : state) benchmark::DoNotOptimize(board.isSolved());
}

void benchLanguageChoice(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        forgetLanguage();
        app.currentScreen = 0;
        state.ResumeTiming();
        app.dispatchKey(languageKey);
    }
}

struct Measured {
    double seconds = 0.0;
    double iterations = 0.0;
};

// The console report, and the mean real time of every benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            Measured& entry = measured[run.run_name.function_name];
            entry.seconds += run.real_accumulated_time;
            entry.iterations += static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Measured> measured;
    std::vector<std::string> order;
};

void printSummary(SummaryReporter& reporter)
{
    const Measured& base = reporter.measured[baselineName];
    if (base.iterations == 0) return;
    const double baseUs = base.seconds / base.iterations * 1e6;
    std::printf("\nEach against the baseline (real time; goals: play screen 4, other screens 3)\n");
    std::printf("%-48s %12s %10s %6s\n", "benchmark", "us each", "x baseline", "goal");
    for (const std::string& name : reporter.order) {
        const auto found = reporter.measured.find(name);
        if (found == reporter.measured.end() || found->second.iterations == 0) continue;
        const double us = found->second.seconds / found->second.iterations * 1e6;
        const double ratio = us / baseUs;
        std::string goal;
        if (name.rfind("pass: play", 0) == 0) goal = ratio <= 4.0 ? "ok" : "OVER 4";
        else if (name.rfind("pass: ", 0) == 0) goal = ratio <= 3.0 ? "ok" : "OVER 3";
        std::printf("%-48s %12.2f %10.3f %6s\n", name.c_str(), us, ratio, goal.c_str());
    }
    std::printf("%-48s %12.2f   (once, at start-up)\n", "loading screens and fonts", startupLoadMs * 1000.0);
}

void printHashes()
{
    for (const screen_scenes::Scene& scene : screen_scenes::scenes) {
        scene.prepare();
        app.drawScreen();
        std::printf("%016llx %s\n", static_cast<unsigned long long>(screen_scenes::hashPixels(screen)), scene.name);
    }
}

}

int main(int argc, char** argv)
{
    bool hashes = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hashes") == 0) hashes = true;
        else args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    startGame();
    if (hashes) {
        printHashes();
        stopGame();
        return 0;
    }

    SummaryReporter reporter;
    auto add = [&reporter](const std::string& name, auto function) {
        reporter.order.push_back(name);
        return benchmark::RegisterBenchmark(name.c_str(), function);
    };
    add(baselineName, benchBaseline);
    add("reference: memcpy of the 800x600 screen", benchMemcpy);
    for (const screen_scenes::Scene& scene : screen_scenes::scenes) {
        add(std::string("pass: ") + scene.name, [&scene](benchmark::State& state) { benchScene(state, scene); });
    }
    add("BitmapFont::drawText, 40 bytes", benchDrawText);
    add("InterfaceTexts::lookup", benchLookup);
    add("PuzzleBoard::isSolved, every letter called", benchIsSolved);
    add(languageChoiceName, benchLanguageChoice)->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    stopGame();
    benchmark::Shutdown();
    return 0;
}
