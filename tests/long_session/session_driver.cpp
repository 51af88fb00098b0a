/*
 * Runs the game's frame loop in process by pushing synthetic SDL key, mouse, motion and activation
 * events and calling pass for each frame. After every frame it copies the game's shared state into
 * a GameState under the state lock, checks it against the previous copy and the play rules, and
 * counts each failed check as a fault. start must succeed before any pass. notePuzzleStart turns
 * on everything but the screen and quit checks. chance and choose draw from one member engine, so
 * a seed replays the same choices.
 */
#include "tests/long_session/session_driver.h"

#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

namespace long_session {

// The letters in on-screen key order; a letter's position gives its cell in the nine-wide key
// grid.
const std::string keyLetters = "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ";
// Appended to a round-money amount to form the exact text the scoreboard shows.
const std::string moneySuffix = " \xC2\xA3";

namespace {

// Screen 3 also counts as in-game in checkInvariants.
const int playScreenIndex = 2;
const int maxPlayers = 3;
// Milliseconds slept before each pass in idle.
const Uint32 frameTime = 20;
// Fault lines printed in full; later ones are only counted.
const int faultsShown = 60;

// Letter keys, rows of nine from (12, 356), 56 x 42 each; the four action
// slots, 170 x 34 from y 488.
const int keysLeft = 12;
const int keysTop = 356;
const int keyWidth = 56;
const int keyHeight = 42;
const int slotLeft[4] = {18, 215, 412, 609};
const int slotTop = 488;

// Any status other than a blank must equal the translated text of one of these keys.
const char* const statusKeys[] = {
    "STATUS_PRIMERO_TIRA", "STATUS_ESCOGE_CONSONANTE", "STATUS_CONSONANTE_ERRONEA",
    "STATUS_DEBE_COMPRAR", "STATUS_SELECCIONA_VOCAL", "STATUS_VOCAL_ERRONEA",
    "STATUS_DINERO_INSUFICIENTE", "STATUS_DEBE_RESOLVER", "STATUS_EQUIVOCADO",
    "STATUS_EQUIVOCADO_SOLO", "STATUS_CONGRATS", "STATUS_TIEMPO_AGOTADO"};

bool knownStatus(const std::string& status)
{
    // A single space is the blank status.
    if (status == " ") return true;
    for (const char* key : statusKeys) {
        const auto entry = texts.byKey.find(key);
        // A key missing from the texts is skipped rather than counted as a fault.
        if (entry != texts.byKey.end() && entry->second == status) return true;
    }
    return false;
}

bool countdownShows(const std::string& display)
{
    // Accepts a blank or "00" to "08".
    return display == " " || (display.size() == 2 && display[0] == '0' && display[1] >= '0' && display[1] <= '8');
}

void push(SDL_Event event)
{
    // A full queue is only printed; it is not counted as a fault.
    if (SDL_PushEvent(&event) != 0) std::fprintf(stderr, "long session: the event queue is full\n");
}

// A press (SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN) or release of a key or of the left button.
SDL_Event keyEvent(const Uint8& type, const SDLKey& key)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    // Example: SDL_KEYUP gives state SDL_RELEASED.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event buttonEvent(const Uint8& type, const int& x, const int& y)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}

SDLKey keyOfLetter(const char& letter)
{
    // The one letter outside A to Z sits on the semicolon key.
    if (letter == '\xD1') return SDLK_SEMICOLON;
    // Relies on SDLK_a to SDLK_z being consecutive, so 'C' gives SDLK_a + 2.
    return static_cast<SDLKey>(SDLK_a + (letter - 'A'));
}

}

char letterOfCell(const char& cell)
{
    // The five listed cell bytes count as their base vowel; any other byte not in keyLetters gives
    // 0.
    switch (cell) {
    case '\xC1': return 'A';
    case '\xC9': return 'E';
    case '\xCD': return 'I';
    case '\xD3': return 'O';
    case '\xDA': return 'U';
    default: return keyLetters.find(cell) == std::string::npos ? 0 : cell;
    }
}

int countOnBoard(const std::string& cells, const char& letter)
{
    int count = 0;
    for (const char cell : cells) {
        // Cells that are not letters give 0 and never match a letter.
        if (letterOfCell(cell) == letter) ++count;
    }
    return count;
}

bool isVowel(const char& letter)
{
    return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U';
}

std::string decimal(const int& value)
{
    return std::to_string(value);
}

std::string textOf(const std::string& key)
{
    const auto entry = texts.byKey.find(key);
    // A missing key yields a marker naming it, so a later comparison fails visibly instead of
    // matching an empty text.
    return entry == texts.byKey.end() ? std::string("<missing " + key + ">") : entry->second;
}

#ifdef _WIN32
long residentKb()
{
    PROCESS_MEMORY_COUNTERS counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    // The working set size in kB; -1 if the query fails.
    return static_cast<long>(counters.WorkingSetSize / 1024);
}
#else
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // atol skips the spaces after the field name and stops at " kB".
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}
#endif

bool SessionDriver::start(const unsigned& seed)
{
    // The program's start-up, but on a software mode of the dummy driver,
    // which has no window manager to place a window with.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        fault(std::string("SDL_Init: ") + SDL_GetError());
        return false;
    }
    // A failed image start-up is counted as a fault, but the session goes on.
    if (IMG_Init(IMG_INIT_PNG) != IMG_INIT_PNG) fault(std::string("IMG_Init: ") + SDL_GetError());
    Mix_Init(0);
    app.setWindowIcon();
    app.videoSurface = SDL_SetVideoMode(app.width, app.height, 32, SDL_SWSURFACE);
    if (!app.videoSurface) {
        fault(std::string("SDL_SetVideoMode: ") + SDL_GetError());
        return false;
    }
    SDL_WM_SetCaption("Cargando...", nullptr);
    // Seeded before loadResources, so any rand the game calls there replays the same way for a
    // given seed.
    std::srand(seed);
    app.loadResources();
    SDL_WM_SetCaption("Quelvora", nullptr);
    // Gives the first pass a previous state to compare with.
    last = read();
    return !app.quit;
}

void SessionDriver::pass()
{
    // As GameApp::run: the lock around the event handling and around the
    // drawing, never across the pass.
    app.frameStart = SDL_GetTicks();
    {
        std::lock_guard<std::mutex> hold(app.stateLock);
        app.handleEvents();
    }
    if (!app.inactive) {
        std::lock_guard<std::mutex> hold(app.stateLock);
        app.drawScreen();
    }
    app.frameEnd = SDL_GetTicks();
    // The state is read after drawing, then checked, then kept as the previous state.
    const GameState now = read();
    checkInvariants(now);
    last = now;
}

void SessionDriver::idle(const Uint32& ms)
{
    const Uint32 until = SDL_GetTicks() + ms;
    // The signed difference keeps the loop correct when the tick counter wraps.
    while (static_cast<Sint32>(until - SDL_GetTicks()) > 0) {
        SDL_Delay(frameTime);
        pass();
    }
}

void SessionDriver::pressKey(const SDLKey& key)
{
    // Both the press and the release are queued before the single frame that follows.
    push(keyEvent(SDL_KEYDOWN, key));
    push(keyEvent(SDL_KEYUP, key));
    ++moves;
    pass();
}

void SessionDriver::queueMotion(const int& x, const int& y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    push(event);
}

void SessionDriver::queueActivation(const bool& gain)
{
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.type = SDL_ACTIVEEVENT;
    event.active.gain = gain ? 1 : 0;
    event.active.state = SDL_APPACTIVE;
    push(event);
}

void SessionDriver::letterCentre(const char& letter, int& x, int& y)
{
    // letterItem is 1-based: for 'K', item 11 gives index 10, so row 1 and column 1, centre (96,
    // 419).
    const int index = letterItem(letter) - 1;
    x = keysLeft + (index % 9) * keyWidth + keyWidth / 2;
    y = keysTop + (index / 9) * keyHeight + keyHeight / 2;
}

int SessionDriver::letterItem(const char& letter)
{
    // A letter not in keyLetters gives npos, which converts to -1, so the result is 0;
    // chooseLetter rejects such letters first.
    return static_cast<int>(keyLetters.find(letter)) + 1;
}

void SessionDriver::clickAt(const int& x, const int& y)
{
    // Motion comes first, so the pointer is already over the target when the button goes down.
    queueMotion(x, y);
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, x, y));
    push(buttonEvent(SDL_MOUSEBUTTONUP, x, y));
    ++moves;
    pass();
}

void SessionDriver::chooseLetter(const char& letter)
{
    if (keyLetters.find(letter) == std::string::npos) {
        fault(std::string("no key for the letter ") + letter);
        return;
    }
    // Half of the choices use the keyboard and half the mouse, so both input paths are exercised.
    if (chance(0.5)) {
        pressKey(keyOfLetter(letter));
    } else {
        int x = 0;
        int y = 0;
        letterCentre(letter, x, y);
        clickAt(x, y);
    }
}

void SessionDriver::chooseSlot(const int& slot)
{
    if (chance(0.5)) {
        // Slots 1 to 4 map to keys 1 to 4; half of the keyboard choices for slot 4 use Escape
        // instead.
        SDLKey key = static_cast<SDLKey>(SDLK_1 + (slot - 1));
        if (slot == 4 && chance(0.5)) key = SDLK_ESCAPE;
        pressKey(key);
    } else {
        // Centre of a 170 x 34 slot: slot 2 is clicked at (300, 505).
        clickAt(slotLeft[slot - 1] + 85, slotTop + 17);
    }
}

void SessionDriver::shutdown()
{
    app.shutdown();
}

const GameState& SessionDriver::state() const
{
    return last;
}

bool SessionDriver::chance(const double& p)
{
    // Draws from the member engine, so the sequence depends only on the seed.
    return std::uniform_real_distribution<double>(0.0, 1.0)(choices) < p;
}

int SessionDriver::choose(const int& n)
{
    // n must be at least 1.
    return std::uniform_int_distribution<int>(0, n - 1)(choices);
}

void SessionDriver::fault(const std::string& what)
{
    ++faults;
    // Every fault is counted, but only the first faultsShown are printed.
    if (faults <= faultsShown) {
        std::fprintf(stderr, "FAULT [%s, move %d]: %s\n", context.c_str(), moves, what.c_str());
    }
}

void SessionDriver::notePuzzleStart()
{
    puzzleStarted = true;
    // Remembers who sat out when the puzzle began, because that player's money text may stay "-"
    // once the puzzle is over.
    satOut = last.excludedPlayer;
}

GameState SessionDriver::read() const
{
    // Copies every field under the same lock pass uses, so no frame can run halfway through a
    // read.
    std::lock_guard<std::mutex> hold(app.stateLock);
    GameState s;
    s.screen = app.currentScreen;
    s.quit = app.quit;
    s.inactive = app.inactive;
    s.mode = playScreen.mode;
    s.confirmingExit = playScreen.confirmingExit;
    s.status = playScreen.status;
    s.playerCount = scoreboard.playerCount;
    s.currentPlayer = scoreboard.currentPlayer;
    s.excludedPlayer = scoreboard.excludedPlayer;
    for (int i = 0; i < maxPlayers; ++i) {
        s.roundMoney[i] = scoreboard.roundMoney[i];
        s.moneyText[i] = scoreboard.moneyText[i];
        s.totalMoney[i] = scoreboard.totalMoney[i];
        s.puzzlesWon[i] = scoreboard.puzzlesWon[i];
    }
    s.consonantAllowed = scoreboard.consonantAllowed;
    s.sector = scoreboard.sector;
    s.countdown = countdown.display;
    // The countdown counts as running exactly while a timer id is held.
    s.countdownRunning = countdown.timerId != nullptr;
    s.countdownPaused = countdown.paused;
    s.puzzle = board.current;
    // An out-of-range puzzle index gives an empty board.
    s.cells = board.current < board.puzzles.size() ? board.puzzles[board.current] : std::string();
    // Read without operator[], which would add entries to the board's map.
    for (const char letter : keyLetters) {
        const auto entry = board.revealed.find(letter);
        if (entry != board.revealed.end() && entry->second) s.called.push_back(letter);
    }
    s.solved = true;
    for (const char cell : s.cells) {
        const char letter = letterOfCell(cell);
        // A board is solved once every letter cell's letter has been called; an empty board counts
        // as solved.
        if (letter && s.called.find(letter) == std::string::npos) s.solved = false;
    }
    return s;
}

void SessionDriver::checkInvariants(const GameState& now)
{
    // Screens 0 to 3 are valid.
    if (now.screen < 0 || now.screen > 3) fault("current screen " + decimal(now.screen));
    if (now.quit != quitExpected) fault("the quit flag is " + decimal(now.quit));
    // Before the first puzzle, only the screen and the quit flag are checked.
    if (!puzzleStarted) return;

    if (now.playerCount < 1 || now.playerCount > maxPlayers) fault("playerCount " + decimal(now.playerCount));
    // excludedPlayer is 1-based, and 0 means nobody sits out; with one player it must be 0.
    if (now.playerCount == 1 ? now.excludedPlayer != 0 : now.excludedPlayer > now.playerCount) {
        fault("excludedPlayer " + decimal(now.excludedPlayer) + " with " + decimal(now.playerCount) + " players");
    }
    const bool inGame = now.screen == playScreenIndex || now.screen == 3;
    if (inGame) {
        if (now.currentPlayer >= now.playerCount) fault("currentPlayer " + decimal(now.currentPlayer));
        // After a wrong solution the player who erred keeps the turn until
        // the next puzzle starts.
        if (now.mode != PuzzleOver && now.excludedPlayer != 0 && now.currentPlayer + 1 == now.excludedPlayer) {
            fault("the turn is with the player who sits out, " + decimal(now.excludedPlayer));
        }
    }
    for (int i = 0; i < maxPlayers; ++i) {
        if (now.roundMoney[i] > moneyCap) fault("roundMoney[" + decimal(i) + "] " + decimal(now.roundMoney[i]));
        const std::string money = decimal(now.roundMoney[i]) + moneySuffix;
        // Worked case: with excludedPlayer 2, player index 1 sits out and must show "-", while the
        // others must show their amount followed by moneySuffix.
        const bool sitsOut = now.excludedPlayer == i + 1 || (now.mode == PuzzleOver && satOut == i + 1);
        if (now.moneyText[i] == "-" ? !sitsOut : now.moneyText[i] != money) {
            fault("moneyText[" + decimal(i) + "] \"" + now.moneyText[i] + "\" for " + decimal(now.roundMoney[i]));
        }
        if (inGame && now.mode != PuzzleOver && now.excludedPlayer == i + 1 && now.moneyText[i] != "-") {
            fault("the player who sits out shows \"" + now.moneyText[i] + "\"");
        }
        // Totals only grow within a game; the start screen follows a reset.
        if (now.screen != 1 && (now.totalMoney[i] < totalsSeen[i] || now.puzzlesWon[i] < wonSeen[i])) {
            fault("player " + decimal(i + 1) + "'s totals fell to " + decimal(now.totalMoney[i]) + " / " +
                  decimal(now.puzzlesWon[i]));
        }
        // Updated on every pass, including the start screen, so a reset becomes the new baseline.
        totalsSeen[i] = now.totalMoney[i];
        wonSeen[i] = now.puzzlesWon[i];
    }

    if (now.mode > PuzzleOver) fault("mode " + decimal(now.mode));
    if (!knownStatus(now.status)) fault("status \"" + now.status + "\"");
    if (!countdownShows(now.countdown)) fault("countdown shows \"" + now.countdown + "\"");
    // A blank countdown must go with no timer, and a digit display with a running one.
    if (now.countdownRunning == (now.countdown == " ")) fault("countdown \"" + now.countdown + "\" with its timer held or not");
    if (now.screen == playScreenIndex) {
        // On the play screen, the timer runs only while choosing a letter or buying a vowel.
        const bool timed = now.mode == Choosing || now.mode == BuyingVowel;
        if (timed != now.countdownRunning) fault("countdown running " + decimal(now.countdownRunning) + " in mode " + decimal(now.mode));
        // A running countdown must be paused exactly while the exit question is open or the window
        // is iconified.
        if (now.countdownRunning && now.countdownPaused != (now.confirmingExit || now.inactive)) {
            fault("countdown paused " + decimal(now.countdownPaused) + " with the exit question " +
                  decimal(now.confirmingExit) + ", iconified " + decimal(now.inactive));
        }
    } else if (now.countdownRunning) {
        fault("the countdown runs on screen " + decimal(now.screen));
    }
}

}
