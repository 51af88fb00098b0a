#ifndef QUELVORA_FRAME_GAME_APP_H
#define QUELVORA_FRAME_GAME_APP_H

#include <SDL.h>
#include "platform/window_info.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

// The screens by their place in GameApp::currentScreen.
enum ScreenIndex : Sint32 {
    LanguageScreenIndex = 0,
    StartScreenIndex = 1,
    PlayScreenIndex = 2,
    ScoreScreenIndex = 3
};

// The one application object: start-up, main loop, event routing to the
// current screen, drawing and frame pacing, shutdown, and the small services
// (reports, image lists, random numbers, integer-to-text) that every
// component uses through the global `app`.
class GameApp {
public:
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Start-up: SDL and its add-ons, icon, video mode, window, caption, seed, resources.
    void init();
    // Start-up steps, in the order init runs them.
    void setWindowIcon();
    void setVideoMode(const int& width, const int& height);
    void placeWindow(const int& x, const int& y);
    void loadResources();
    // Where a window of size pixels starts so that it is centred on a
    // desktop of desktop pixels; each half is an integer division.
    static int centredOrigin(const int& desktop, const int& size);

    // Main loop until quit, then shutdown.
    void run();
    // Sleeps for what is left of the frame time after the pass's work.
    void paceFrame();
    // Releases everything in order and ends SDL.
    void shutdown();

    // Handles every pending event without waiting; the caller holds stateLock.
    void handleEvents();
    void dispatchKey(const SDLKey& key);
    void dispatchMotion(const int& x, const int& y);
    void dispatchClick(const int& button, const int& x, const int& y);
    void onActivated();
    void onDeactivated();
    // Draws the current screen and flips; the caller holds stateLock.
    void drawScreen();
    void setScreen(const int& index);
    void requestQuit();

    // Writes "Error: " + message, sets quit and the exit code 1.
    void error(const std::string& message);
    // Writes "Warning: " + message and changes nothing else.
    void warning(const std::string& message);
    // Fills each slot of images from the path of the same index.
    void loadImages(std::vector<SDL_Surface*>& images, std::vector<std::string> paths);
    // Frees every picture of an image list and empties its slots.
    void releaseImages(std::vector<SDL_Surface*>& images);
    // A copy of picture in the display's format with an alpha channel, or
    // null with SDL's error text set when no video mode is set (SDL 1.2
    // would crash converting then). The picture itself is left to the caller.
    SDL_Surface* displayCopy(SDL_Surface* picture);
    // Opens path for reading as text; false where it cannot be opened or its
    // first read fails (a folder opens on some systems and only fails then).
    static bool openTextFile(std::ifstream& file, const std::string& path);
    // The next value of the runtime's generator, 0 to RAND_MAX.
    int random();
    // Decimal text of value, with a leading "-" when negative.
    std::string toText(const int& value);

    // Application state; public so that the screens' tests can set it up.
    Sint32 windowX;
    Sint32 windowY;
    Sint32 width;
    Sint32 height;
    SDL_SysWMinfo wmInfo;
    bool inactive;
    SDL_Surface* videoSurface;
    Sint32 currentScreen;
    // Atomic because the loop tests it without the lock while the timer
    // thread may set it through error().
    std::atomic<bool> quit;
    Sint32 idleTime;
    Sint32 frameTime;
    Uint32 frameStart;
    Uint32 frameEnd;
    Sint32 frameWork;
    Sint32 exitCode;
    // Keeps the countdown's tick (SDL's timer thread) out of the main loop's
    // event handling and drawing. Not recursive: nothing below handleEvents
    // or drawScreen takes it.
    std::mutex stateLock;
};

extern GameApp app;

#endif
