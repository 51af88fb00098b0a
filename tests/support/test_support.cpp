#include "tests/support/test_support.h"

#include "frame/game_app.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

std::function<void(SDL_Surface*)> flipObserver;

}

#ifdef _WIN32
// On Windows the test binary is linked with --wrap=SDL_Flip: every call of
// SDL_Flip comes here, and __real_SDL_Flip is SDL's own.
extern "C" int __real_SDL_Flip(SDL_Surface* screen);
extern "C" int __wrap_SDL_Flip(SDL_Surface* screen)
{
    if (flipObserver) flipObserver(screen);
    return __real_SDL_Flip(screen);
}
#else
// Stands in for SDL's own SDL_Flip in the test binary (the program links
// SDL's directly): calls the observer, then SDL's SDL_Flip.
extern "C" int SDL_Flip(SDL_Surface* screen)
{
    using Flip = int (*)(SDL_Surface*);
    static const Flip sdlFlip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    if (flipObserver) flipObserver(screen);
    return sdlFlip(screen);
}
#endif

namespace {

#ifdef _WIN32
int processId() { return _getpid(); }
int duplicate(int fd) { return _dup(fd); }
void redirect(int from, int to) { _dup2(from, to); }
void closeFd(int fd) { _close(fd); }
#else
int processId() { return getpid(); }
int duplicate(int fd) { return dup(fd); }
void redirect(int from, int to) { dup2(from, to); }
void closeFd(int fd) { close(fd); }
#endif

// A path in the system's temporary folder that nothing has taken yet:
// the process id and a count keep the tests' processes apart.
std::filesystem::path freshTempPath(const std::string& prefix)
{
    static std::atomic<int> count{0};
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    for (;;) {
        const std::filesystem::path path =
            folder / (prefix + std::to_string(processId()) + "-" + std::to_string(count++));
        if (!std::filesystem::exists(path)) return path;
    }
}

}

namespace testing_support {

FlipObserver::FlipObserver(std::function<void(SDL_Surface*)> observe)
{
    flipObserver = std::move(observe);
}

FlipObserver::~FlipObserver()
{
    flipObserver = nullptr;
}

StdoutCapture::StdoutCapture() : savedFd(-1), active(true)
{
    path = freshTempPath("quelvora-stdout-").string();
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot make " + path);
    std::fflush(stdout);
    savedFd = duplicate(fileno(stdout));
    redirect(fileno(file), fileno(stdout));
    std::fclose(file);
}

StdoutCapture::~StdoutCapture()
{
    if (active) take();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

std::string StdoutCapture::take()
{
    if (active) {
        std::fflush(stdout);
        redirect(savedFd, fileno(stdout));
        closeFd(savedFd);
        active = false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string written = bytes.str();
#ifdef _WIN32
    // Standard output is a text stream: the Windows runtime writes each line
    // end as CR LF. The reports are compared as the program wrote them.
    for (size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 1)) {
        written.erase(at, 1);
    }
#endif
    return written;
}

SDL_Surface* openTestScreen()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE) < 0) {
        throw std::runtime_error(SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    if (!screen) throw std::runtime_error(SDL_GetError());
    app.videoSurface = screen;
    return screen;
}

std::string buildDir()
{
    // Made whole (on Windows with its drive) while the working folder is
    // still the one the tests start in, below.
    static const std::string folder = std::filesystem::absolute(QUELVORA_BUILD_DIR).string();
    return folder;
}

namespace {

// Taken as the test program starts, before any test changes the working
// folder; the tests start in the build folder.
const std::string buildDirAtStart = buildDir();

}

void setEnvironment(const char* name, const char* value, bool replace)
{
#ifdef _WIN32
    if (replace || !std::getenv(name)) _putenv_s(name, value);
#else
    setenv(name, value, replace ? 1 : 0);
#endif
}

double slowdown()
{
    const char* factor = std::getenv("QUELVORA_E2E_SLOWDOWN");
    const double value = factor ? std::strtod(factor, nullptr) : 1.0;
    return value > 0 ? value : 1.0;
}

long long stretched(long long ms)
{
    return static_cast<long long>(ms * slowdown());
}

namespace {

// The folders enterTempDir made, removed when the test's process ends.
std::vector<std::string>& tempDirs()
{
    static std::vector<std::string> made;
    return made;
}

void removeTempDirs()
{
    std::error_code ignored;
    for (const std::string& path : tempDirs()) std::filesystem::remove_all(path, ignored);
}

void makeParentFolders(const std::string& relativePath)
{
    const std::filesystem::path parent = std::filesystem::path(relativePath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

}

std::string enterTempDir()
{
    const std::filesystem::path folder = freshTempPath("quelvora-test-");
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    if (tempDirs().empty()) std::atexit(removeTempDirs);
    tempDirs().push_back(folder.string());
    return folder.string();
}

void writeFile(const std::string& relativePath, const std::string& bytes)
{
    makeParentFolders(relativePath);
    std::ofstream out(relativePath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void linkRealData(const std::string& relativePath)
{
    makeParentFolders(relativePath);
    const std::filesystem::path target = buildDir() + "/" + relativePath;
#ifdef _WIN32
    // Windows lets only privileged users make links: a copy serves.
    std::filesystem::copy(target, relativePath, std::filesystem::copy_options::recursive);
#else
    std::filesystem::create_symlink(target, relativePath);
#endif
}

Uint32 pixelRgb(SDL_Surface* surface, int x, int y)
{
    Uint8 r, g, b;
    SDL_LockSurface(surface);
    const Uint32 pixel = *reinterpret_cast<Uint32*>(
        static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
    SDL_UnlockSurface(surface);
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return (static_cast<Uint32>(r) << 16) | (static_cast<Uint32>(g) << 8) | b;
}

}
