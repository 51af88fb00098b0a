// Placeholder bodies until this component is built.
#include "game/puzzle_board.h"

const std::string puzzleAlphabet;
void PuzzleBoard::load() {}
void PuzzleBoard::loadPuzzles() {}
std::string PuzzleBoard::layoutLine(std::string&, const Uint16&, const std::string&, const Uint16&) { return std::string(); }
void PuzzleBoard::newPuzzle() {}
bool PuzzleBoard::isRevealed(const char&) { return false; }
void PuzzleBoard::reveal(const char&) {}
Uint16 PuzzleBoard::countLetter(const char&) const { return 0; }
bool PuzzleBoard::isSolved() { return false; }
void PuzzleBoard::revealAll() {}
void PuzzleBoard::draw(SDL_Surface*) {}
void PuzzleBoard::release() {}
