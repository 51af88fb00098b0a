/*
 * Shows the final tally of up to three players. computeResults copies each player's money and
 * puzzles won from the scoreboard, turns them into texts and builds the result line; draw shows
 * these under fixed headings. The play screen's exit calls computeResults before showing this
 * screen, and load clears the figures beforehand. Enter, Escape or a click on the hovered button
 * resets the scoreboard and returns to the start screen.
 */
#include "screens/score_screen.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/scoreboard.h"

namespace {

const char* const absentText = "-";
// The tops of the three player rows, 80 pixels apart.
const int rowTops[3] = {230, 310, 390};

// Resets the game and returns to the start screen.
void continueToStart()
{
    scoreboard.reset();
    app.setScreen(StartScreenIndex);
}

}

void ScoreScreen::load()
{
    for (int i = 0; i < 3; ++i) {
        totalMoney[i] = 0;
        puzzlesWon[i] = 0;
        totalMoneyText[i].clear();
        puzzlesWonText[i].clear();
    }
    hovered = 0;
    // The button's area, the same rectangle updateHover tests: x 250 to 549, y 500 to 559.
    highlight = {250, 500, 300, 60};
    images.assign(2, nullptr);
    // images[0] is the background; images[1] is the hovered button drawn over it.
    app.loadImages(images, {"data/img/recuento/background.png", "data/img/recuento/boton.png"});
}

void ScoreScreen::computeResults()
{
    // Places from players to 2 count as absent: a count of 2 leaves the third place absent.
    const int players = scoreboard.getPlayerCount();
    for (int i = 0; i < 3; ++i) {
        totalMoney[i] = scoreboard.getTotalMoney(i);
        puzzlesWon[i] = scoreboard.getPuzzlesWon(i);
        // An absent place is told by its index: a present total can be 10000 too.
        if (i >= players) {
            totalMoneyText[i] = absentText;
            puzzlesWonText[i] = absentText;
        } else {
            totalMoneyText[i] = Scoreboard::moneyTextOf(totalMoney[i]);
            puzzlesWonText[i] = app.toText(puzzlesWon[i]);
        }
    }

    // Player 0 leads first, with no tie.
    winner = 0;
    bool tie = false;
    // The heading is followed by the winner's name, the tie text or the no-one text.
    resultLine = texts.lookup("SCORE_GANADOR");
    // Players 2 and 3 challenge the leader in turn: more money wins, equal
    // money is decided by puzzles won, and equal in both is a tie.
    for (Uint16 challenger = 1; challenger < players && challenger < 3; ++challenger) {
        // Totals 500, 500 and 300 with 1, 2 and 0 puzzles: player 2 passes player 1 on puzzles,
        // and player 3 changes nothing.
        const bool ahead = totalMoney[challenger] > totalMoney[winner] ||
                           (totalMoney[challenger] == totalMoney[winner] &&
                            puzzlesWon[challenger] > puzzlesWon[winner]);
        const bool level = totalMoney[challenger] == totalMoney[winner] &&
                           puzzlesWon[challenger] == puzzlesWon[winner];
        if (ahead) {
            winner = challenger;
            // A new leader ends any tie with the previous one, so totals 300, 300 and 500 end with
            // no tie and the third player winning.
            tie = false;
        } else if (level) {
            tie = true;
        }
    }

    if (tie) {
        resultLine += texts.lookup("SCORE_EMPATE");
    } else if (winner > 0 || puzzlesWon[0] > 0) {
        resultLine += texts.lookup(Scoreboard::playerNameKey(winner));
    } else {
        resultLine += texts.lookup("SCORE_NINGUNO");
    }
}

void ScoreScreen::release()
{
    app.releaseImages(images);
}

void ScoreScreen::draw(SDL_Surface* target)
{
    SDL_BlitSurface(images[0], nullptr, target, nullptr);
    if (hovered == 1) {
        // A copy is passed because SDL_BlitSurface writes the clipped rectangle back into it.
        SDL_Rect place = highlight;
        SDL_BlitSurface(images[1], nullptr, target, &place);
    }
    fonts[TitleFont].drawTextCentred(target, texts.lookup("SCORE_TITLE"), 60, 2);
    fonts[ScreenFont].drawTextCentredAt(target, texts.lookup("SCORE_PANELES"), 400, 150, 0);
    fonts[ScreenFont].drawTextCentredAt(target, texts.lookup("SCORE_PUNTOS"), 650, 150, 0);
    for (int i = 0; i < 3; ++i) {
        // Absent places still show their name, with "-" in both columns.
        fonts[ScreenFont].drawText(target, texts.lookup(Scoreboard::playerNameKey(i)), 60, rowTops[i], 0);
        fonts[ScreenFont].drawTextCentredAt(target, puzzlesWonText[i], 400, rowTops[i], 0);
        fonts[ScreenFont].drawTextCentredAt(target, totalMoneyText[i], 650, rowTops[i], 0);
    }
    fonts[ScreenFont].drawTextCentred(target, resultLine, 450, 0);
    fonts[ScreenFont].drawTextCentred(target, texts.lookup("SCORE_CONTINUAR"), 510, 0);
}

void ScoreScreen::onKey(const SDLKey& key)
{
    if (key == SDLK_RETURN || key == SDLK_ESCAPE) continueToStart();
}

void ScoreScreen::updateHover(const int& x, const int& y)
{
    // The same rectangle as highlight, with both edges counted.
    hovered = (x >= 250 && x <= 549 && y >= 500 && y <= 559) ? 1 : 0;
}

void ScoreScreen::onClick(const int&, const int&)
{
    // Only the hover state counts, as on the other screens.
    if (hovered == 1) continueToStart();
}
