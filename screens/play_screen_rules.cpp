// The rules of a turn: one state machine over the play mode, the exit
// question, the letters called on the board, the scoreboard's money and turn,
// and the countdown. Within each command the first test that holds decides.
#include "screens/play_screen.h"

#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/score_screen.h"

namespace {

const int vowelPrice = 100;

bool allVowelsCalled()
{
    for (const char letter : playControls.letters) {
        if (PlayControls::isVowel(letter) && !board.isRevealed(letter)) return false;
    }
    return true;
}

}

void PlayScreen::showStatus(const std::string& key)
{
    status = texts.lookup(key);
}

void PlayScreen::runSlot(const int& slot)
{
    if (confirmingExit) {
        answerExitQuestion(slot);
        return;
    }
    if (slot == 4) {
        // The question lies over the mode; the clock waits for the answer.
        countdown.setPaused(true);
        confirmingExit = true;
        return;
    }
    switch (mode) {
    case Choosing:
        runChoosingSlot(slot);
        break;
    case BuyingVowel:
        // Cancelling pays nothing and leaves the clock running.
        if (slot == 3) mode = Choosing;
        break;
    case Solving:
    case PuzzleOver:
        // Solving drops the attempt; after a puzzle the next one begins.
        if (slot == 3) startPuzzle();
        break;
    default:
        break;
    }
}

void PlayScreen::answerExitQuestion(const int& slot)
{
    if (slot == 2) {
        // Mode and question stay until the next game starts a puzzle; the
        // money of the puzzle in play is not banked.
        countdown.stop();
        scoreScreen.computeResults();
        app.setScreen(ScoreScreenIndex);
    } else if (slot == 3) {
        countdown.setPaused(false);
        confirmingExit = false;
    }
}

void PlayScreen::runChoosingSlot(const int& slot)
{
    const bool spun = scoreboard.mayCallConsonant();
    if (slot == 1) {
        if (board.isSolved()) {
            showStatus("STATUS_DEBE_RESOLVER");
        } else if (spun) {
            showStatus("STATUS_ESCOGE_CONSONANTE");
        } else {
            countdown.stop();
            scoreboard.spin();
            countdown.start();
            // The spin handles events: a window iconified meanwhile paused
            // the stopped clock, and the fresh count must keep that pause.
            if (app.inactive) countdown.setPaused(true);
        }
    } else if (slot == 2) {
        if (allVowelsCalled()) {
            // The slot is not offered.
        } else if (board.isSolved()) {
            showStatus("STATUS_DEBE_RESOLVER");
        } else if (spun) {
            showStatus("STATUS_ESCOGE_CONSONANTE");
        } else if (scoreboard.getRoundMoney() >= vowelPrice) {
            countdown.start();
            mode = BuyingVowel;
        } else {
            showStatus("STATUS_DINERO_INSUFICIENTE");
        }
    } else if (slot == 3) {
        if (board.isSolved()) {
            countdown.stop();
            finishSolvedPuzzle();
        } else if (spun) {
            showStatus("STATUS_ESCOGE_CONSONANTE");
        } else {
            // No time limit while the solution is spelled out.
            countdown.stop();
            scoreboard.setSector(SolvingSector);
            mode = Solving;
        }
    }
}

void PlayScreen::chooseLetter(const char& letter)
{
    if (confirmingExit) return;
    switch (mode) {
    case Choosing:
        if (PlayControls::isVowel(letter)) {
            showStatus(scoreboard.mayCallConsonant() ? "STATUS_ESCOGE_CONSONANTE" : "STATUS_DEBE_COMPRAR");
        } else {
            callConsonant(letter);
        }
        break;
    case BuyingVowel:
        buyVowel(letter);
        break;
    case Solving:
        spellSolution(letter);
        break;
    default:
        break;
    }
}

void PlayScreen::callConsonant(const char& letter)
{
    if (!scoreboard.mayCallConsonant()) {
        showStatus("STATUS_PRIMERO_TIRA");
        return;
    }
    // Calling a letter twice changes nothing: the spin still stands.
    if (board.isRevealed(letter)) return;
    const Uint16 count = playLetter(letter, "STATUS_CONSONANTE_ERRONEA");
    if (count > 0) scoreboard.addMoney(count);
    scoreboard.clearMayCallConsonant();
    countdown.start();
}

void PlayScreen::buyVowel(const char& letter)
{
    if (!PlayControls::isVowel(letter)) {
        showStatus("STATUS_SELECCIONA_VOCAL");
        return;
    }
    if (board.isRevealed(letter)) return;
    // The buyer pays before a miss passes the turn; a vowel earns nothing.
    scoreboard.subtractMoney(vowelPrice);
    playLetter(letter, "STATUS_VOCAL_ERRONEA");
    mode = Choosing;
    countdown.start();
}

Uint16 PlayScreen::playLetter(const char& letter, const std::string& missKey)
{
    board.reveal(letter);
    const Uint16 count = board.countLetter(letter);
    if (count > 0) {
        scoreboard.playSound(LetterPresentSound);
        status = " ";
    } else {
        scoreboard.playSound(LetterAbsentSound);
        scoreboard.nextPlayer();
        showStatus(missKey);
    }
    return count;
}

void PlayScreen::spellSolution(const char& letter)
{
    if (board.isRevealed(letter)) return;
    board.reveal(letter);
    const Uint16 count = board.countLetter(letter);
    if (count == 0) {
        finishWrongSolution();
    } else if (board.isSolved()) {
        finishSolvedPuzzle();
    }
}

void PlayScreen::finishSolvedPuzzle()
{
    scoreboard.playSound(SolvedSound);
    scoreboard.setSector(SolvedSector);
    scoreboard.setExcluded(false);
    scoreboard.winPuzzle();
    mode = PuzzleOver;
    showStatus("STATUS_CONGRATS");
}

void PlayScreen::finishWrongSolution()
{
    board.revealAll();
    scoreboard.playSound(WrongSolutionSound);
    scoreboard.setSector(WrongSolutionSector);
    // With two or three players the one who erred sits out the next puzzles.
    scoreboard.setExcluded(true);
    mode = PuzzleOver;
    showStatus(scoreboard.getPlayerCount() <= 1 ? "STATUS_EQUIVOCADO_SOLO" : "STATUS_EQUIVOCADO");
}

void PlayScreen::onTimeUp()
{
    // Runs on SDL's timer thread inside the countdown's tick, which holds
    // stateLock: nothing here may take it again.
    countdown.start();
    scoreboard.nextPlayer();
    scoreboard.clearMayCallConsonant();
    mode = Choosing;
    showStatus("STATUS_TIEMPO_AGOTADO");
}
