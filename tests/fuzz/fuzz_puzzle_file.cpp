// Feeds arbitrary bytes to the puzzle-file reader as
// ./data/lang/xx_paneles.txt, then plays on what loaded: chooses puzzles,
// counts and calls letters, asks whether the board is solved and draws it.
// Besides the sanitizers' checks, the lists loaded and whether an error was
// reported are compared with a reading of the format written from it
// afresh: lines up to LF (a CR before the LF is part of the line end), a
// board text and a hint split at the first ";", board lines split at "/"
// and centred in the rows their count gives, refused bytes left in place.
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/puzzle_board.h"
#include "tests/fuzz/fuzz_support.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using fuzz_support::expect;

const size_t maxPuzzles = 65535;

struct Expected {
    std::vector<std::string> puzzles;
    std::vector<std::string> hints;
    // Whether puzzle i has a fault of its own.
    std::vector<bool> faulty;
    // The report lines, in order.
    std::string reports;
};

const std::string puzzlePath = "./data/lang/xx_paneles.txt";

char foldedCell(char byte)
{
    const unsigned char u = static_cast<unsigned char>(byte);
    if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
    if (u == 0xE1) return '\xC1';
    if (u == 0xE9) return '\xC9';
    if (u == 0xED) return '\xCD';
    if (u == 0xF3) return '\xD3';
    if (u == 0xFA) return '\xDA';
    if (u == 0xF1) return '\xD1';
    if (byte == ' ') return '0';
    return byte;
}

bool allowed(char byte)
{
    const unsigned char u = static_cast<unsigned char>(byte);
    if (byte == '0' || byte == ' ') return true;
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
    switch (u) {
    case 0xD1: case 0xF1:
    case 0xE1: case 0xE9: case 0xED: case 0xF3: case 0xFA:
    case 0xC1: case 0xC9: case 0xCD: case 0xD3: case 0xDA:
    case 0xBF: case '?': case 0xA1: case '!': case 0xAD: case ',':
        return true;
    default:
        return false;
    }
}

// The board text's lines, split at every "/".
std::vector<std::string> boardLines(const std::string& board)
{
    std::vector<std::string> lines(1);
    for (const char byte : board) {
        if (byte == '/') lines.emplace_back();
        else lines.back().push_back(byte);
    }
    return lines;
}

// The messages of the reader, as the game writes them on standard output.
std::string errorLine(const std::string& message)
{
    return "Error: " + message + "\n";
}

std::string quoted(const std::string& board)
{
    return "\"" + board + "\"";
}

// The 76 cells of a board text, or the board text itself when it does not
// fit; each fault adds its report line to reports and sets faulty.
std::string layOut(const std::string& board, std::string& reports, bool& faulty)
{
    // Rows 0 to 4 hold 14, 16, 16, 16 and 14 cells; by the number of board
    // lines, the rows that take them.
    const size_t rowWidth[5] = {14, 16, 16, 16, 14};
    static const std::vector<int> rowsTaken[5] = {{2}, {2, 3}, {1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}};
    static const char* const ordinals[5] = {"primera", "segunda", "tercera", "cuarta", "quinta"};
    const std::vector<std::string> lines = boardLines(board);
    if (lines.size() > 5) {
        reports += errorLine("El panel " + quoted(board) + " supera el n\xFAmero m\xE1ximo de l\xEDneas.");
        faulty = true;
        return board;
    }
    std::vector<std::string> rows;
    for (const size_t width : rowWidth) rows.emplace_back(width, '0');
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string& row = rows[static_cast<size_t>(rowsTaken[lines.size() - 1][n])];
        if (lines[n].size() <= row.size()) {
            row.replace((row.size() - lines[n].size()) / 2, lines[n].size(), lines[n]);
            continue;
        }
        faulty = true;
        const std::string ordinal = ordinals[n];
        if (lines.size() == 5 && n == 4) {
            reports += errorLine("La quinta l\xEDnea del panel " + quoted(board) +
                                 " es mayor de 14 caracteres. Considera reconstruir el panel completo.");
        } else {
            reports += errorLine("La " + ordinal + " l\xEDnea del panel " + quoted(board) + " es mayor de " +
                                 std::to_string(row.size()) + " caracteres. Considera dividirla con \"/\".");
        }
    }
    if (faulty) {
        reports += errorLine("El panel " + quoted(board) + " no encaja en las casillas del panel.");
        return board;
    }
    std::string cells = rows[0] + rows[1] + rows[2] + rows[3] + rows[4];
    for (char& cell : cells) {
        if (allowed(cell)) {
            cell = foldedCell(cell);
        } else {
            reports += errorLine("El panel " + quoted(board) + " contiene un car\xE1" "cter irreconocible: " + cell);
            faulty = true;
        }
    }
    return cells;
}

Expected readAsTheFormatSays(const std::string& bytes)
{
    Expected expected;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t lineEnd = bytes.find('\n', pos);
        std::string line;
        if (lineEnd == std::string::npos) {
            line = bytes.substr(pos);
            pos = bytes.size();
        } else {
            line = bytes.substr(pos, lineEnd - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pos = lineEnd + 1;
        }
        if (line.empty()) break;
        if (expected.puzzles.size() == maxPuzzles) {
            expected.reports += errorLine("El archivo de paneles " + quoted(puzzlePath) + " contiene m\xE1s de 65535 paneles.");
            break;
        }
        const size_t semicolon = line.find(';');
        expected.puzzles.push_back(semicolon == std::string::npos ? line : line.substr(0, semicolon));
        expected.hints.push_back(semicolon == std::string::npos ? line : line.substr(semicolon + 1));
        if (expected.hints.back().size() > 76) {
            expected.reports += "Warning: La pista " + quoted(expected.hints.back()) + " es mayor de 76 caracteres.\n";
        }
    }
    // A file without a puzzle leaves the game nothing to play.
    if (expected.puzzles.empty()) {
        expected.reports += errorLine("El archivo de paneles " + quoted(puzzlePath) + " no contiene ning\xFAn panel.");
    }
    for (std::string& puzzle : expected.puzzles) {
        bool faulty = false;
        puzzle = layOut(puzzle, expected.reports, faulty);
        expected.faulty.push_back(faulty);
    }
    return expected;
}

bool isLetterCell(char cell)
{
    const unsigned char u = static_cast<unsigned char>(cell);
    return (cell >= 'A' && cell <= 'Z') || u == 0xD1 || u == 0xC1 || u == 0xC9 || u == 0xCD || u == 0xD3 ||
           u == 0xDA;
}

const char callable[] = "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ";

void resetBoard()
{
    board.puzzles.clear();
    board.hints.clear();
    board.used.clear();
    board.revealed.clear();
    board.current = 0;
    // The board's pictures are not loaded here: drawing blits nothing.
    board.images.assign(2, nullptr);
}

// Plays the puzzle in the board: the letters on it are counted and called
// one by one; a puzzle laid out without errors is solved once every letter
// on it has been called, and not before.
void playCurrent(bool laidOut)
{
    const std::string& cells = board.puzzles[board.current];
    int letterCells = 0;
    for (const char cell : cells) letterCells += isLetterCell(cell) ? 1 : 0;
    if (laidOut) expect(board.isSolved() == (letterCells == 0), "a board with letters is not solved before a call");
    int counted = 0;
    for (const char* letter = callable; *letter; ++letter) {
        const Uint16 count = board.countLetter(*letter);
        counted += count;
        if (count > 0) board.reveal(*letter);
        expect(board.isRevealed(*letter) == (count > 0), "a called letter is revealed");
    }
    expect(counted <= 76, "no more letters are counted than there are cells");
    if (laidOut) {
        expect(counted == letterCells, "every letter cell is counted once");
        expect(board.isSolved(), "a board whose letters are all called is solved");
    }
    board.revealAll();
}

SDL_Surface* drawTarget = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::setUp();
    drawTarget = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::writeFile(puzzlePath, data, size);
    resetBoard();
    texts.languageCode = "xx";
    fuzz_support::resetReports();
    {
        fuzz_support::InWorkDir inWorkDir;
        board.loadPuzzles();
    }
    const std::string reports = fuzz_support::takeReports();
    const Expected expected = readAsTheFormatSays(std::string(reinterpret_cast<const char*>(data), size));
    const bool error = fuzz_support::errorReported();
    expect(board.puzzles == expected.puzzles, "the board texts are laid out as the format says");
    expect(board.hints == expected.hints, "the hints are read as the format says");
    expect(board.used.size() == expected.puzzles.size(), "one flag per puzzle");
    expect(reports == expected.reports, "the report lines are the format's, in its order");
    const bool errorLineExpected =
        expected.reports.compare(0, 7, "Error: ") == 0 || expected.reports.find("\nError: ") != std::string::npos;
    expect(error == errorLineExpected, "an error, and only that, sets the exit code");

    // A few puzzles in a row, one more than the file holds when it is short,
    // so that a cycle of choices begins anew.
    std::srand(static_cast<unsigned>(size));
    const size_t choices = board.used.empty() ? 1 : std::min<size_t>(board.used.size() + 1, 4);
    for (size_t round = 0; round < choices; ++round) {
        board.newPuzzle();
        expect(board.revealed.empty(), "a new puzzle starts with no letter called");
        if (board.used.empty()) break;
        expect(board.current < board.used.size() && board.used[board.current], "the puzzle chosen is marked used");
        playCurrent(!expected.faulty[board.current]);
        board.draw(drawTarget);
    }
    return 0;
}
