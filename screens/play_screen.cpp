// The play screen object: loading, drawing, and the routing of keys and
// clicks to the rules of a turn (screens/play_screen_rules.cpp).
#include "screens/play_screen.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"

#include <vector>

namespace {

// The key of the exit question, drawn in place of the board while confirmingExit holds.
const char* const backgroundPath = "data/img/jugar/fondo.png";
const std::string exitQuestionKey = "STATUS_SEGURO";

// Hovered items: 1-27 letter keys, 28-31 action slots 1-4.
const Uint16 lastLetterItem = 27;
// onClick turns items 28 to 31 into slots 1 to 4 by subtracting lastLetterItem, so item 29 runs
// slot 2.
const Uint16 lastSlotItem = 31;

}

void PlayScreen::load()
{
    // One picture, loaded and reported as every image list is.
    std::vector<SDL_Surface*> loaded(1, nullptr);
    // The background is whatever the single loaded entry holds after loadImages.
    app.loadImages(loaded, {backgroundPath});
    background = loaded[0];
    playControls.load();
    board.load();
    scoreboard.load();
}

void PlayScreen::release()
{
    if (background) SDL_FreeSurface(background);
    background = nullptr;
    // The countdown is stopped along with freeing the layers, so no count keeps running on a
    // released screen.
    countdown.stop();
    playControls.release();
    board.release();
    scoreboard.release();
}

void PlayScreen::startPuzzle()
{
    mode = Choosing;
    // Leaving for the score screen leaves the question set, so a new puzzle clears it here.
    confirmingExit = false;
    board.newPuzzle();
    scoreboard.startPuzzle();
    countdown.start();
    status = " ";
}

void PlayScreen::draw(SDL_Surface* target)
{
    SDL_Rect origin = {0, 0, 0, 0};
    SDL_UpperBlit(background, nullptr, target, &origin);
    playControls.draw(target);
    // While the exit question is open it replaces the board; the controls, status line, scoreboard
    // and countdown still draw.
    if (confirmingExit) {
        fonts[ScreenFont].drawTextCentred(target, texts.lookup(exitQuestionKey), 150, 1);
    } else {
        board.draw(target);
    }
    fonts[StatusFont].drawTextCentredAt(target, status, 450, 570, 0);
    scoreboard.draw(target);
    countdown.draw(target);
}

void PlayScreen::onKey(const SDLKey& key)
{
    // Each key first clears the previous message; a rule that refuses the key then writes its own.
    status = " ";
    switch (key) {
    case SDLK_1: runSlot(1); break;
    case SDLK_2: runSlot(2); break;
    case SDLK_3: runSlot(3); break;
    case SDLK_4:
    // Escape shares slot 4: it opens the exit question, and while the question is open it sends
    // slot 4, which the answer ignores.
    case SDLK_ESCAPE: runSlot(4); break;
    case SDLK_SEMICOLON: chooseLetter(PlayControls::letterEnye); break;
    default:
        // The letter is the key's distance from SDLK_a; SDLK_c gives 'A' + 2, that is 'C'.
        if (key >= SDLK_a && key <= SDLK_z) chooseLetter(static_cast<char>('A' + (key - SDLK_a)));
        break;
    }
}

void PlayScreen::updateHover(const int& x, const int& y)
{
    playControls.updateHover(x, y);
}

void PlayScreen::onClick(const int&, const int&)
{
    // The click's coordinates are unused: the item recorded by the last updateHover decides.
    const Uint16 item = playControls.getHovered();
    status = " ";
    // Item n picks letters[n - 1], and only while the control holds that many letters; item 27
    // needs 27.
    if (item >= 1 && item <= lastLetterItem && item <= playControls.letters.size()) {
        chooseLetter(playControls.letters[item - 1]);
    } else if (item > lastLetterItem && item <= lastSlotItem) {
        runSlot(item - lastLetterItem);
    }
}

Uint16 PlayScreen::getMode() const
{
    return mode;
}

bool PlayScreen::isConfirmingExit() const
{
    return confirmingExit;
}
