#ifndef QUELVORA_GAME_PUZZLE_BOARD_H
#define QUELVORA_GAME_PUZZLE_BOARD_H

#include <SDL.h>

#include <istream>
#include <map>
#include <string>
#include <vector>

// The 72 bytes a board text may hold before folding (Windows-1252).
extern const std::string puzzleAlphabet;

// The puzzles of the chosen language, the choice of the next one without
// repetition, the letters called on the board in play, and the board's
// drawing: 76 cells from a sheet of cell pictures, a frame and the hint.
class PuzzleBoard {
public:
    PuzzleBoard() = default;
    PuzzleBoard(const PuzzleBoard&) = delete;
    PuzzleBoard& operator=(const PuzzleBoard&) = delete;

    // Sets the rectangles and loads the cell sheet and the frame.
    void load();
    // Reads the puzzle file of the chosen language and lays out every board.
    void loadPuzzles();
    // Lays out the next board line of rest in a row of width cells.
    std::string layoutLine(std::string& rest, const Uint16& puzzleIndex,
                           const std::string& ordinal, const Uint16& width);
    // Empties the called letters and chooses a puzzle not yet played in this cycle.
    void newPuzzle();
    // An index below count from draw, a generator of at least 15 bits (the
    // C runtime's narrowest RAND_MAX is 32767): one draw where count fits
    // within 15 bits, two joined into 30 bits above, so that every index of
    // the largest puzzle list can come up whatever the runtime's range.
    static Uint16 drawIndex(const Uint16& count, int (*draw)());
    bool isRevealed(const char& letter);
    void reveal(const char& letter);
    // Cells holding the letter; a plain vowel also counts its accented form.
    Uint16 countLetter(const char& letter) const;
    // Whether every letter on the board has been called.
    bool isSolved();
    // Marks called every letter that has an entry in revealed.
    void revealAll();
    void draw(SDL_Surface* target);
    void release();

    std::vector<SDL_Surface*> images;
    SDL_Rect cellSource;
    SDL_Rect cellTarget;
    SDL_Rect frameTarget;
    // Each puzzle's 76 cells; while loadPuzzles runs, and for an entry that
    // it reported, the board text as read.
    std::vector<std::string> puzzles;
    std::vector<std::string> hints;
    std::vector<bool> used;
    Uint16 current;
    std::map<char, bool> revealed;

private:
    // The first pass: appends each line's board text and hint, up to the
    // first empty line; returns how many puzzles it read.
    size_t readPuzzleLines(std::istream& file, const std::string& path);
    // The second pass for one puzzle: its 76 folded cells, or its reports.
    void layOutPuzzle(const Uint16& index);
};

extern PuzzleBoard board;

#endif
