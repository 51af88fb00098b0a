/*
 * Runs the start screen. The player count is kept as one digit character from 1 to 3, set by keys
 * 1 to 3 or stepped by the two arrows. updateHover records which of four items the mouse is over
 * and moves the shared highlight rectangles to it; draw and onClick then act on that item, not on
 * the click's coordinates. Starting a game sets the scoreboard's player count from the digit,
 * starts the first puzzle and shows the play screen.
 */
#include "screens/start_screen.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"

namespace {

// LeftArrow and RightArrow double as indexes of their pictures in images.
enum Item { NoItem = 0, LeftArrow = 1, RightArrow = 2, PlayButton = 3, QuitButton = 4 };

// Sets the player count, sets up the first puzzle and shows the play screen.
void startGame(const std::string& digit)
{
    // Subtracting '0' turns the digit character into the count, so "2" gives 2.
    scoreboard.setPlayerCount(digit[0] - '0');
    playScreen.startPuzzle();
    app.setScreen(PlayScreenIndex);
}

// Both bounds count, so 302 to 339 spans 38 columns.
bool within(const int& value, const int& low, const int& high)
{
    return value >= low && value <= high;
}

}

void StartScreen::load()
{
    hovered = NoItem;
    // Each load starts again from one player.
    playerCountDigit = "1";
    // Only x changes later, set by updateHover to the hovered arrow or button; y and size stay
    // fixed.
    arrowHighlight = {0, 367, 38, 70};
    buttonHighlight = {0, 450, 102, 100};
    images.assign(4, nullptr);
    app.loadImages(images, {"data/img/inicio/background.png", "data/img/inicio/flechaizq.png",
                            "data/img/inicio/flechader.png", "data/img/inicio/boton.png"});
}

void StartScreen::release()
{
    app.releaseImages(images);
}

void StartScreen::draw(SDL_Surface* target)
{
    SDL_BlitSurface(images[0], nullptr, target, nullptr);
    if (hovered == LeftArrow || hovered == RightArrow) {
        SDL_Rect place = arrowHighlight;
        // images[hovered] works only because items 1 and 2 sit at the arrows' picture indexes.
        SDL_BlitSurface(images[hovered], nullptr, target, &place);
    } else if (hovered == PlayButton || hovered == QuitButton) {
        SDL_Rect place = buttonHighlight;
        // Both buttons share one highlight picture, images[3].
        SDL_BlitSurface(images[3], nullptr, target, &place);
    }
    fonts[TitleFont].drawText(target, texts.lookup("START_TITLE1"), 80, 140, 2);
    fonts[TitleFont].drawText(target, texts.lookup("START_TITLE2"), 170, 200, 2);
    fonts[ScreenFont].drawTextCentredAt(target, texts.lookup("START_PLAYERS"), 400, 320, 0);
    // The digit is drawn between the arrows, at x 400.
    fonts[ScreenFont].drawTextCentredAt(target, playerCountDigit, 400, 382, 0);
    fonts[ScreenFont].drawTextCentredAt(target, texts.lookup("START_JUGAR"), 300, 480, 0);
    fonts[ScreenFont].drawTextCentredAt(target, texts.lookup("START_SALIR"), 500, 480, 0);
}

void StartScreen::onKey(const SDLKey& key)
{
    switch (key) {
    case SDLK_1: playerCountDigit = "1"; break;
    case SDLK_2: playerCountDigit = "2"; break;
    case SDLK_3: playerCountDigit = "3"; break;
    case SDLK_RETURN: startGame(playerCountDigit); break;
    case SDLK_ESCAPE: app.requestQuit(); break;
    default: break;
    }
}

void StartScreen::updateHover(const int& x, const int& y)
{
    hovered = NoItem;
    // Each x range matches a highlight: the arrows' 38 columns start at 302 or 460, the buttons'
    // at 250 or 450.
    if (within(y, 367, 436)) {
        if (within(x, 302, 339)) {
            arrowHighlight.x = 302;
            hovered = LeftArrow;
        } else if (within(x, 460, 497)) {
            arrowHighlight.x = 460;
            hovered = RightArrow;
        }
    } else if (within(y, 450, 549)) {
        if (within(x, 250, 349)) {
            buttonHighlight.x = 250;
            hovered = PlayButton;
        } else if (within(x, 450, 549)) {
            buttonHighlight.x = 450;
            hovered = QuitButton;
        }
    }
}

void StartScreen::onClick(const int&, const int&)
{
    switch (hovered) {
    case LeftArrow:
        // Works on the character itself, so the count stays within 1 to 3.
        if (playerCountDigit[0] > '1') --playerCountDigit[0];
        break;
    case RightArrow:
        // '1' and '2' step up once; at '3' nothing changes.
        if (playerCountDigit[0] <= '2') ++playerCountDigit[0];
        break;
    // A click on Play and the Enter key start the game the same way.
    case PlayButton: startGame(playerCountDigit); break;
    case QuitButton: app.requestQuit(); break;
    default: break;
    }
}
