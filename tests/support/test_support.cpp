#include "tests/support/test_support.h"

#include "frame/game_app.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::function<void(SDL_Surface*)> flipObserver;

}

// Stands in for SDL's own SDL_Flip in the test binary (the program links
// SDL's directly): calls the observer, then SDL's SDL_Flip.
extern "C" int SDL_Flip(SDL_Surface* screen)
{
    using Flip = int (*)(SDL_Surface*);
    static const Flip sdlFlip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    if (flipObserver) flipObserver(screen);
    return sdlFlip(screen);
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
    char pattern[] = "/tmp/quelvora-stdout-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    path = pattern;
    std::fflush(stdout);
    savedFd = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

StdoutCapture::~StdoutCapture()
{
    if (active) take();
    unlink(path.c_str());
}

std::string StdoutCapture::take()
{
    if (active) {
        std::fflush(stdout);
        dup2(savedFd, STDOUT_FILENO);
        close(savedFd);
        active = false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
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
    return QUELVORA_BUILD_DIR;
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
    for (size_t slash = relativePath.find('/'); slash != std::string::npos;
         slash = relativePath.find('/', slash + 1)) {
        mkdir(relativePath.substr(0, slash).c_str(), 0755);
    }
}

}

std::string enterTempDir()
{
    char pattern[] = "/tmp/quelvora-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    if (chdir(pattern) != 0) throw std::runtime_error("chdir failed");
    if (tempDirs().empty()) std::atexit(removeTempDirs);
    tempDirs().push_back(pattern);
    return pattern;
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
    const std::string target = buildDir() + "/" + relativePath;
    if (symlink(target.c_str(), relativePath.c_str()) != 0) {
        throw std::runtime_error("symlink failed: " + relativePath);
    }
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
