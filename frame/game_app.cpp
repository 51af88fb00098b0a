#include "frame/game_app.h"

#include "frame/bitmap_font.h"
#include "frame/picture_file.h"
#include "game/countdown_timer.h"
#include "platform/timer_thread.h"
#include "platform/window_system.h"
#include "screens/language_screen.h"
#include "screens/play_screen.h"
#include "screens/score_screen.h"
#include "screens/start_screen.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct FontFile {
    const char* path;
    Uint8 r, g, b, a;
};

// Each font's strip and the colour that marks its glyph columns.
const FontFile fontFiles[6] = {
    {"data/font/berlinsans24.png", 214, 31, 74, 255},
    {"data/font/calibri24.png", 70, 40, 70, 255},
    {"data/font/erasdemi28.png", 0, 0, 0, 255},
    {"data/font/franklin22.png", 0, 0, 0, 255},
    {"data/font/showcardg48.png", 0, 0, 0, 255},
    {"data/font/trebuchet24.png", 0, 0, 0, 255},
};
const int fontMargin = 1;

// The game's title, in UTF-8 as the window caption takes it.
const char* const titleCaption = "Quelvora";

void writeReport(const char* prefix, const std::string& message)
{
    std::fputs(prefix, stdout);
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Whether every pixel of a picture in the display format with alpha is opaque.
bool fullyOpaque(SDL_Surface* picture)
{
    const Uint32 opaque = picture->format->Amask;
    bool every = true;
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h && every; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w && every; ++x) every = (row[x] & opaque) == opaque;
    }
    SDL_UnlockSurface(picture);
    return every;
}

// Run-length encodes a picture that SDL blends: its transparent runs are then
// skipped and its opaque runs copied, while its translucent pixels are blended
// as before. SDL encodes a picture when it first maps it to a target; a blit
// of nothing maps it to the video surface now, at load, not in the first pass
// that draws it.
void encodeRuns(SDL_Surface* picture)
{
    if (!(picture->flags & SDL_SRCALPHA)) return;
    SDL_SetAlpha(picture, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    SDL_Rect nothing = {0, 0, 0, 0};
    SDL_LowerBlit(picture, &nothing, SDL_GetVideoSurface(), &nothing);
}

}

GameApp::GameApp()
    : windowX(0), windowY(0), width(800), height(600), wmInfo(), inactive(false),
      videoSurface(nullptr), currentScreen(0), quit(false), idleTime(0), frameTime(20),
      frameStart(0), frameEnd(0), frameWork(0), exitCode(0)
{
    SDL_VERSION(&wmInfo.version);
}

GameApp::~GameApp()
{
}

void GameApp::init()
{
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        error(std::string("Error al iniciar SDL: ") + SDL_GetError());
    }
    if (IMG_Init(IMG_INIT_PNG) != IMG_INIT_PNG) {
        error(std::string("Error al iniciar el sistema SDL_image: ") + SDL_GetError());
    }
    if (Mix_Init(0) != 0) {
        error(std::string("Error al iniciar el sistema SDL_mixer: ") + SDL_GetError());
    }
    // SDL 1.2 takes an icon only before the first video mode.
    setWindowIcon();
    setVideoMode(width, height);
    placeWindow(windowX, windowY);
    SDL_WM_SetCaption("Cargando...", nullptr);
    const std::time_t now = std::time(nullptr);
    std::srand(static_cast<unsigned int>(now) + windowSystem::processId());
    loadResources();
}

void GameApp::setWindowIcon()
{
    SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromFile("data/img/wicon.bmp", "rb"), 1);
    if (!icon) {
        warning(SDL_GetError());
        return;
    }
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 255, 255));
    // SDL 1.2 crashes setting an icon when its video part failed to start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

void GameApp::setVideoMode(const int& w, const int& h)
{
    // Centred for the size before this call (width and height, not w and h);
    // read before any mode is set, the current size is still the desktop's.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        error("Error al obtener la resoluci\xF3n de pantalla.");
    } else {
        windowX = centredOrigin(info->current_w, width);
        windowY = centredOrigin(info->current_h, height);
    }
    width = w;
    height = h;
    videoSurface = SDL_SetVideoMode(w, h, 0, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
    if (!videoSurface) {
        error(std::string("Error al establecer el modo de pantalla: ") + SDL_GetError());
    }
    if (SDL_GetWMInfo(&wmInfo) <= 0) {
        error(std::string("Error al obtener las propiedades de la ventana: ") + SDL_GetError());
    }
}

int GameApp::centredOrigin(const int& desktop, const int& size)
{
    return desktop / 2 - size / 2;
}

void GameApp::placeWindow(const int& x, const int& y)
{
    windowSystem::moveWindow(wmInfo, x, y);
}

void GameApp::loadResources()
{
    languageScreen.load();
    startScreen.load();
    playScreen.load();
    scoreScreen.load();
    for (int i = 0; i < 6; ++i) {
        const FontFile& file = fontFiles[i];
        fonts[i].load(file.path, fontMargin, file.r, file.g, file.b, file.a);
    }
}

void GameApp::run()
{
    SDL_WM_SetCaption(titleCaption, nullptr);
    while (!quit) {
        frameStart = SDL_GetTicks();
        {
            std::lock_guard<std::mutex> hold(stateLock);
            handleEvents();
        }
        if (inactive) {
            windowSystem::waitForMessage(wmInfo);
            idleTime = static_cast<Sint32>(SDL_GetTicks() - frameStart);
        } else {
            std::lock_guard<std::mutex> hold(stateLock);
            drawScreen();
        }
        frameEnd = SDL_GetTicks();
        paceFrame();
    }
    shutdown();
}

void GameApp::paceFrame()
{
    // Unsigned arithmetic read as signed: the tick counter may wrap in a pass.
    frameWork = static_cast<Sint32>(frameEnd - frameStart - static_cast<Uint32>(idleTime));
    if (frameWork < frameTime) {
        SDL_Delay(static_cast<Uint32>(frameTime - frameWork));
    }
    idleTime = 0;
}

void GameApp::shutdown()
{
    {
        // No tick may run while the play screen stops the countdown.
        std::lock_guard<std::mutex> hold(stateLock);
        languageScreen.release();
        startScreen.release();
        playScreen.release();
        scoreScreen.release();
    }
    if (videoSurface) SDL_FreeSurface(videoSurface);
    for (BitmapFont& font : fonts) font.release();
    Mix_Quit();
    IMG_Quit();
    // SDL_Quit ends SDL's timers; the thread that ran them must not be
    // left ending itself while the process ends.
    timerThread::keepUntilExit();
    SDL_Quit();
}

void GameApp::handleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_ACTIVEEVENT:
            if (event.active.state & SDL_APPACTIVE) {
                if (event.active.gain) onActivated();
                else onDeactivated();
            }
            break;
        case SDL_KEYDOWN:
            dispatchKey(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            dispatchMotion(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            dispatchClick(event.button.button, event.button.x, event.button.y);
            break;
        case SDL_QUIT:
            // Events queued behind the close request are still handled.
            quit = true;
            break;
        default:
            break;
        }
    }
}

void GameApp::dispatchKey(const SDLKey& key)
{
    switch (currentScreen) {
    case LanguageScreenIndex: languageScreen.onKey(key); break;
    case StartScreenIndex: startScreen.onKey(key); break;
    case PlayScreenIndex: playScreen.onKey(key); break;
    case ScoreScreenIndex: scoreScreen.onKey(key); break;
    }
}

void GameApp::dispatchMotion(const int& x, const int& y)
{
    switch (currentScreen) {
    case LanguageScreenIndex: languageScreen.updateHover(x, y); break;
    case StartScreenIndex: startScreen.updateHover(x, y); break;
    case PlayScreenIndex: playScreen.updateHover(x, y); break;
    case ScoreScreenIndex: scoreScreen.updateHover(x, y); break;
    }
}

void GameApp::dispatchClick(const int& button, const int& x, const int& y)
{
    if (button != SDL_BUTTON_LEFT) return;
    switch (currentScreen) {
    case LanguageScreenIndex: languageScreen.onClick(x, y); break;
    case StartScreenIndex: startScreen.onClick(x, y); break;
    case PlayScreenIndex: playScreen.onClick(x, y); break;
    case ScoreScreenIndex: scoreScreen.onClick(x, y); break;
    }
}

void GameApp::onActivated()
{
    inactive = false;
    if (currentScreen == PlayScreenIndex) countdown.setPaused(false);
}

void GameApp::onDeactivated()
{
    inactive = true;
    if (currentScreen == PlayScreenIndex) countdown.setPaused(true);
}

void GameApp::drawScreen()
{
    if (!videoSurface) return;
    const bool mustLock = SDL_MUSTLOCK(videoSurface);
    if (mustLock && SDL_LockSurface(videoSurface) < 0) return;
    switch (currentScreen) {
    case LanguageScreenIndex: languageScreen.draw(videoSurface); break;
    case StartScreenIndex: startScreen.draw(videoSurface); break;
    case PlayScreenIndex: playScreen.draw(videoSurface); break;
    case ScoreScreenIndex: scoreScreen.draw(videoSurface); break;
    }
    if (mustLock) SDL_UnlockSurface(videoSurface);
    SDL_Flip(videoSurface);
}

void GameApp::setScreen(const int& index)
{
    currentScreen = index;
}

void GameApp::requestQuit()
{
    quit = true;
}

void GameApp::error(const std::string& message)
{
    quit = true;
    exitCode = 1;
    writeReport("Error: ", message);
}

void GameApp::warning(const std::string& message)
{
    writeReport("Warning: ", message);
}

void GameApp::loadImages(std::vector<SDL_Surface*>& images, std::vector<std::string> paths)
{
    for (size_t i = 0; i < images.size(); ++i) {
        SDL_Surface* loaded = PictureFile::load(paths[i]);
        if (!loaded) {
            error(SDL_GetError());
            continue;
        }
        images[i] = displayCopy(loaded);
        SDL_FreeSurface(loaded);
        // Encoded here, where whole pictures are loaded, and not in displayCopy:
        // a glyph of a font strip is a clipped blit, which on an encoded strip
        // walks every row from the strip's left edge.
        if (images[i]) encodeRuns(images[i]);
        // A picture too large for its display copy must not pass unnoticed;
        // without a video mode the failed start-up has been reported already.
        if (!images[i] && SDL_GetVideoSurface()) error(SDL_GetError());
    }
}

void GameApp::releaseImages(std::vector<SDL_Surface*>& images)
{
    for (SDL_Surface*& image : images) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
}

SDL_Surface* GameApp::displayCopy(SDL_Surface* picture)
{
    if (!SDL_GetVideoSurface()) {
        // The text SDL itself gives when its video part is up without a mode.
        SDL_SetError("No video mode has been set");
        return nullptr;
    }
    SDL_Surface* copy = SDL_DisplayFormatAlpha(picture);
    // An opaque pixel replaces what lies below it whether it is blended or
    // copied, so a picture whose every pixel is opaque (a background, the
    // board's cell sheet) is copied: the same pixels in a fraction of the time.
    if (copy && fullyOpaque(copy)) SDL_SetAlpha(copy, 0, SDL_ALPHA_OPAQUE);
    return copy;
}

bool GameApp::openTextFile(std::ifstream& file, const std::string& path)
{
    file.open(path);
    if (!file) return false;
    // A look at the first byte tells a folder, or a file whose read fails,
    // from a readable file, an empty one included.
    file.peek();
    if (file.bad()) {
        file.close();
        return false;
    }
    file.clear();
    return true;
}

int GameApp::random()
{
    return std::rand();
}

std::string GameApp::toText(const int& value)
{
    // Formatted by hand: independent of the C locale, and no stream per call.
    char digits[16];
    int length = 0;
    long long rest = value;
    const bool negative = rest < 0;
    if (negative) rest = -rest;
    do {
        digits[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    std::string text;
    text.reserve(static_cast<size_t>(length) + 1);
    if (negative) text.push_back('-');
    while (length > 0) text.push_back(digits[--length]);
    return text;
}
