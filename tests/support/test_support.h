#ifndef QUELVORA_TESTS_TEST_SUPPORT_H
#define QUELVORA_TESTS_TEST_SUPPORT_H

#include <SDL.h>

#include <functional>
#include <string>

namespace testing_support {

// Collects everything written to standard output (the report lines) between
// construction and take(), byte for byte.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    // Stops capturing and returns what was written.
    std::string take();

private:
    int savedFd;
    std::string path;
    bool active;
};

// Starts SDL with the dummy drivers and sets a 32-bit 800 x 600 software mode
// as app.videoSurface, so that pictures convert and blits land in memory.
SDL_Surface* openTestScreen();

// The build directory, whose data/ folder holds the generated data tree.
std::string buildDir();

// Sets an environment variable of the process, leaving one that is set
// already alone unless replace is true.
void setEnvironment(const char* name, const char* value, bool replace);

// How many times slower this build runs (QUELVORA_E2E_SLOWDOWN, set for the
// sanitizers; 1 when unset): a test stretches its real-time bounds by it.
double slowdown();

// A real-time bound of ms milliseconds, stretched by slowdown().
long long stretched(long long ms);

// Makes a fresh empty folder the working directory for the rest of the test
// (the program reads everything relative to it); returns its path.
std::string enterTempDir();
// Writes bytes to a file below the working directory, creating its folders.
void writeFile(const std::string& relativePath, const std::string& bytes);
// Links the real data tree (or one of its sub-folders) into the working directory.
void linkRealData(const std::string& relativePath = "data");

// Reads the colour of one pixel of a 32-bit surface as r, g, b.
Uint32 pixelRgb(SDL_Surface* surface, int x, int y);

// While one exists, every SDL_Flip in the test binary first calls observe
// with the surface about to be shown, on the flipping thread, then flips as
// usual: a test sees each frame that GameApp::drawScreen shows (the wheel's
// spin calls it from inside a handler, where nothing else can look).
class FlipObserver {
public:
    explicit FlipObserver(std::function<void(SDL_Surface*)> observe);
    ~FlipObserver();
    FlipObserver(const FlipObserver&) = delete;
    FlipObserver& operator=(const FlipObserver&) = delete;
};

}

#endif
