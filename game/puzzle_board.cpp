/*
 * Holds the chosen language's puzzles and shows the one in play as a board of 76 cells.
 * loadPuzzles must run after texts.load has set the language code. It reads each line as a board
 * text and a hint, and layOutPuzzle turns each board text into 76 folded cells, centred in up to
 * five rows of 14, 16, 16, 16 and 14. newPuzzle picks an unused puzzle at random and clears the
 * called letters. reveal and isRevealed keep called letters in revealed by plain letter, which
 * isSolved, countLetter and draw read. load sets up the cell sheet and frame pictures that draw
 * blits.
 */
#include "game/puzzle_board.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// Every byte a board text may hold: '0' for an empty cell, the capital and small letters with
// their Ñ, the small and capital accented vowels, the signs and the blank.
constexpr char alphabetBytes[] =
    "0"
    "ABCDEFGHIJKLMN\xD1" "OPQRSTUVWXYZ"
    "abcdefghijklmn\xF1" "opqrstuvwxyz"
    "\xE1\xE9\xED\xF3\xFA"
    "\xC1\xC9\xCD\xD3\xDA"
    "\xBF" "?" "\xA1" "!" "\xAD" "," " ";
static_assert(sizeof(alphabetBytes) - 1 == 72, "a cell may hold 72 bytes before folding");

// The count is 14 + 16 + 16 + 16 + 14, the five rows that draw lays out.
const int cellCount = 76;
const size_t maxHintLength = 76;
// The count of puzzles is 16-bit.
const size_t maxPuzzles = 65535;

// The range every C runtime's generator covers: RAND_MAX is at least 32767.
const int drawRange = 32768;
static_assert(RAND_MAX >= drawRange - 1, "the generator yields at least 15 bits");

const char* const ordinals[5] = {"primera", "segunda", "tercera", "cuarta", "quinta"};

// Which rows the board lines take, by the number of board lines: empty cells
// before them, the width of each line's row, empty cells after them.
struct RowPlan {
    int before;
    int lineCount;
    Uint16 widths[5];
    int after;
};
// Each plan totals 76 cells. One line takes the middle row (cells 30 to 45), two lines take rows
// three and four, three take rows two to four, four take rows two to five, and five take every
// row.
const RowPlan rowPlans[5] = {
    {30, 1, {16}, 30},
    {30, 2, {16, 16}, 14},
    {14, 3, {16, 16, 16}, 14},
    {14, 4, {16, 16, 16, 14}, 0},
    {0, 5, {14, 16, 16, 16, 14}, 0},
};

const char softHyphen = '\xAD';

// The cell as the board shows it: small letters and accented vowels as
// capitals, the blank as an empty cell.
char fold(char byte)
{
    switch (byte) {
    case '\xE1': case '\xE9': case '\xED': case '\xF3': case '\xFA': case '\xF1':
        // A small accented vowel or the small Ñ sits 0x20 above its capital, so the subtraction
        // gives the capital the board shows.
        return static_cast<char>(byte - 0x20);
    case ' ':
        return '0';
    default:
        return (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
    }
}

// An accented vowel is called with its plain vowel.
char letterKey(char cell)
{
    switch (cell) {
    case '\xC1': return 'A';
    case '\xC9': return 'E';
    case '\xCD': return 'I';
    case '\xD3': return 'O';
    case '\xDA': return 'U';
    default: return cell;
    }
}

char accentedForm(char letter)
{
    switch (letter) {
    case 'A': return '\xC1';
    case 'E': return '\xC9';
    case 'I': return '\xCD';
    case 'O': return '\xD3';
    case 'U': return '\xDA';
    default: return letter;
    }
}

bool isLetter(char cell)
{
    // A cell is a letter if it is a capital, the Ñ, or an accented capital that letterKey maps to
    // a plain vowel.
    return (cell >= 'A' && cell <= 'Z') || cell == '\xD1' || letterKey(cell) != cell;
}

// Cells that are shown whatever is called.
bool isSign(char cell)
{
    return cell == '\xBF' || cell == '\xA1' || cell == '!' || cell == ',' || cell == softHyphen;
}

// Cell n of the board in play. Without a puzzle, and past the end of an
// entry that an error left unlaid, the board is empty cells: a start in the
// same event drain as the failed load must not read out of range.
char cellAt(const PuzzleBoard& board, int n)
{
    if (board.current >= board.puzzles.size()) return '0';
    const std::string& cells = board.puzzles[board.current];
    return static_cast<size_t>(n) < cells.size() ? cells[n] : '0';
}

struct SheetCell {
    Sint16 x;
    Sint16 y;
};

const SheetCell emptyCell = {329, 174};
const SheetCell hiddenCell = {329, 232};
const SheetCell questionCell = {188, 174};

// Where a letter or sign stands on the cell sheet: 8 columns of 47 pixels,
// 5 rows of 58; "U" and "W" sit one pixel left of their columns.
SheetCell sheetCellOf(char cell)
{
    // For example, 'K' has index 10, giving column 2 and row 1, so it sits at (94, 58). 'U' has
    // index 21 and sits at (235, 116), moved to (234, 116). Any byte without an index, '?' among
    // them, shows the question cell.
    int index;
    if (cell >= 'A' && cell <= 'N') index = cell - 'A';
    else if (cell == '\xD1') index = 14;
    else if (cell >= 'O' && cell <= 'Z') index = cell - 'O' + 15;
    else {
        switch (cell) {
        case '\xBF': index = 27; break;
        case '\xA1': index = 29; break;
        case '!': index = 30; break;
        case '\xC1': index = 32; break;
        case '\xC9': index = 33; break;
        case '\xCD': index = 34; break;
        case '\xD3': index = 35; break;
        case '\xDA': index = 36; break;
        case ',': index = 37; break;
        case softHyphen: index = 38; break;
        default: return questionCell;
        }
    }
    SheetCell place = {static_cast<Sint16>(47 * (index % 8)), static_cast<Sint16>(58 * (index / 8))};
    if (cell == 'U' || cell == 'W') --place.x;
    return place;
}

}

const std::string puzzleAlphabet(alphabetBytes, sizeof(alphabetBytes) - 1);

void PuzzleBoard::load()
{
    // Index 0 names the first puzzle; until puzzles are loaded, cellAt treats the board as empty.
    current = 0;
    cellTarget.w = 0;
    cellTarget.h = 0;
    cellSource.w = 47;
    cellSource.h = 58;
    frameTarget.x = 19;
    frameTarget.y = 13;
    frameTarget.w = 762;
    frameTarget.h = 301;
    images.assign(2, nullptr);
    // images[0] is the cell sheet and images[1] the frame.
    app.loadImages(images, {"data/font/casillaspanel.png", "data/img/jugar/marcopanel.png"});
}

void PuzzleBoard::loadPuzzles()
{
    // The file is found by the language code that texts.load keeps.
    const std::string path = "./data/lang/" + texts.getLanguageCode() + "_paneles.txt";
    std::ifstream file;
    if (!GameApp::openTextFile(file, path)) {
        app.error("No se pudo abrir el archivo \"" + path + "\".");
        return;
    }
    const size_t count = readPuzzleLines(file, path);
    file.close();
    // There is one used flag per puzzle read, including puzzles whose layout fails later.
    used.resize(count);
    // Without a puzzle there is no game to start.
    if (count == 0) {
        app.error("El archivo de paneles \"" + path + "\" no contiene ning\xFAn panel.");
        return;
    }
    // Each puzzle is laid out in place. A puzzle whose layout fails is reported and stays as read.
    for (size_t i = 0; i < count; ++i) layOutPuzzle(static_cast<Uint16>(i));
}

size_t PuzzleBoard::readPuzzleLines(std::istream& file, const std::string& path)
{
    size_t count = 0;
    std::string line;
    // A line without ';' serves as both board text and hint. Otherwise the text before the first
    // ';' is the board and the rest is the hint. The first empty line ends the list.
    while (std::getline(file, line)) {
        // A CR before the LF belongs to the line end, whatever the platform.
        if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        // The check comes before the push, so the count fits the 16-bit count that newPuzzle uses.
        if (count == maxPuzzles) {
            app.error("El archivo de paneles \"" + path + "\" contiene m\xE1s de 65535 paneles.");
            break;
        }
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos) {
            puzzles.push_back(line);
            hints.push_back(line);
        } else {
            puzzles.push_back(line.substr(0, semicolon));
            hints.push_back(line.substr(semicolon + 1));
        }
        // A long hint is warned about but kept.
        if (hints.back().size() > maxHintLength) {
            app.warning("La pista \"" + hints.back() + "\" es mayor de 76 caracteres.");
        }
        ++count;
    }
    return count;
}

void PuzzleBoard::layOutPuzzle(const Uint16& index)
{
    const std::string boardText = puzzles[index];
    // Each '/' starts a new line, so "A/B" is two lines.
    const size_t lineCount = 1 + std::count(boardText.begin(), boardText.end(), '/');
    if (lineCount > 5) {
        app.error("El panel \"" + boardText + "\" supera el n\xFAmero m\xE1ximo de l\xEDneas.");
        return;
    }
    const RowPlan& plan = rowPlans[lineCount - 1];
    // For example, "HOLA" alone takes the first plan: 30 empty cells, then (16 - 4) / 2 = 6 empty
    // cells, HOLA and 6 more, then 30 more, 76 in all.
    std::string layout(static_cast<size_t>(plan.before), '0');
    std::string rest = boardText;
    for (int n = 0; n < plan.lineCount; ++n) {
        layout += layoutLine(rest, index, ordinals[n], plan.widths[n]);
    }
    layout.append(static_cast<size_t>(plan.after), '0');
    // A line that was too long comes back empty, so the size falls short and the puzzle keeps its
    // text as read.
    if (layout.size() != cellCount) {
        app.error("El panel \"" + boardText + "\" no encaja en las casillas del panel.");
        return;
    }
    for (char& cell : layout) {
        // An unknown byte is reported and left unfolded, and the layout is still stored.
        if (puzzleAlphabet.find(cell) == std::string::npos) {
            app.error("El panel \"" + boardText + "\" contiene un car\xE1" "cter irreconocible: " + cell);
        } else {
            cell = fold(cell);
        }
    }
    puzzles[index] = layout;
}

std::string PuzzleBoard::layoutLine(std::string& rest, const Uint16& puzzleIndex,
                                    const std::string& ordinal, const Uint16& width)
{
    const size_t slash = rest.find('/');
    const size_t length = slash == std::string::npos ? rest.size() : slash;
    std::string cells;
    // Any odd cell goes after the line: a 5-byte line in a row of 16 gets 5 empty cells before it
    // and 6 after.
    if (length <= width) {
        const size_t before = (width - length) / 2;
        cells.append(before, '0');
        cells.append(rest, 0, length);
        cells.append(width - length - before, '0');
    } else {
        const std::string& boardText = puzzles[puzzleIndex];
        // The fifth line has its own message; any other 14-wide line (the first of five or the
        // fourth of four) gets the 14 message, and the rest get the 16 message.
        if (ordinal == "quinta") {
            app.error("La quinta l\xEDnea del panel \"" + boardText +
                      "\" es mayor de 14 caracteres. Considera reconstruir el panel completo.");
        } else if (width == 14) {
            app.error("La " + ordinal + " l\xEDnea del panel \"" + boardText +
                      "\" es mayor de 14 caracteres. Considera dividirla con \"/\".");
        } else {
            app.error("La " + ordinal + " l\xEDnea del panel \"" + boardText +
                      "\" es mayor de 16 caracteres. Considera dividirla con \"/\".");
        }
    }
    // The line and its '/' leave rest, so the next call starts at the next line; after the last
    // line, rest is left unchanged.
    if (slash != std::string::npos) rest.erase(0, length + 1);
    return cells;
}

void PuzzleBoard::newPuzzle()
{
    // Every letter counts as uncalled again, so revealAll only shows what is recorded for this
    // puzzle.
    revealed.clear();
    const Uint16 count = static_cast<Uint16>(used.size());
    // Nothing to choose from: the loader has reported the empty puzzle file.
    if (count == 0) return;
    // Once every puzzle has been used, all become usable again, so the retry loop below always
    // finds an unused one and ends.
    if (std::find(used.begin(), used.end(), false) == used.end()) {
        std::fill(used.begin(), used.end(), false);
    }
    // The lambda captures nothing, since app is global, so it converts to the plain function
    // pointer that drawIndex takes.
    const auto draw = [] { return app.random(); };
    Uint16 choice = drawIndex(count, draw);
    while (used[choice]) choice = drawIndex(count, draw);
    used[choice] = true;
    current = choice;
}

Uint16 PuzzleBoard::drawIndex(const Uint16& count, int (*draw)())
{
    // Up to 32768 puzzles, one draw covers every index. Above that, two draws make a number from 0
    // to 32768 * 32768 - 1. For example, with a count of 40000, a high draw of 1 and a low draw of
    // 5 give 32773.
    if (count <= drawRange) return static_cast<Uint16>(draw() % count);
    const int high = draw() % drawRange;
    const int wide = high * drawRange + draw() % drawRange;
    return static_cast<Uint16>(wide % count);
}

bool PuzzleBoard::isRevealed(const char& letter)
{
    // operator[] adds a false entry for an unseen letter. That is why this method is not const,
    // and why revealAll reaches only letters that were asked about or drawn. Accented cells share
    // their plain vowel's entry.
    return revealed[letterKey(letter)];
}

void PuzzleBoard::reveal(const char& letter)
{
    revealed[letterKey(letter)] = true;
}

Uint16 PuzzleBoard::countLetter(const char& letter) const
{
    // A plain vowel also counts its accented cells; for any other letter both forms are the same
    // byte, so each cell counts once.
    const char accented = accentedForm(letter);
    Uint16 count = 0;
    for (int n = 0; n < cellCount; ++n) {
        const char cell = cellAt(*this, n);
        if (cell == letter || cell == accented) ++count;
    }
    return count;
}

bool PuzzleBoard::isSolved()
{
    for (int n = 0; n < cellCount; ++n) {
        const char cell = cellAt(*this, n);
        // Empty cells, '?' and signs need no call; every other cell's letter key must be revealed.
        if (cell == '0' || cell == '?' || isSign(cell)) continue;
        if (!revealed[letterKey(cell)]) return false;
    }
    return true;
}

void PuzzleBoard::revealAll()
{
    // Only letters that already have an entry are shown. The board's draw creates an entry for
    // each letter on the board, and the key drawing creates one for every key.
    for (auto& entry : revealed) entry.second = true;
}

void PuzzleBoard::draw(SDL_Surface* target)
{
    cellTarget.x = 71;
    cellTarget.y = 18;
    for (int n = 0; n < cellCount; ++n) {
        const char cell = cellAt(*this, n);
        // A hidden letter shows the hidden cell; signs, '?' and unknown bytes always show their
        // sheet cell.
        SheetCell source = hiddenCell;
        if (cell == '0') {
            source = emptyCell;
        } else if (isLetter(cell)) {
            if (revealed[letterKey(cell)]) source = sheetCellOf(cell);
        } else {
            source = sheetCellOf(cell);
        }
        cellSource.x = source.x;
        cellSource.y = source.y;
        SDL_BlitSurface(images[0], &cellSource, target, &cellTarget);
        cellTarget.x = static_cast<Sint16>(cellTarget.x + 47);
        // Rows end after cells 13, 29, 45 and 61. The three 16-cell rows start at x 24, one cell
        // left of the 14-cell rows at 71.
        if (n == 13 || n == 29 || n == 45) {
            cellTarget.x = 24;
            cellTarget.y = static_cast<Sint16>(cellTarget.y + 58);
        } else if (n == 61) {
            cellTarget.x = 71;
            cellTarget.y = static_cast<Sint16>(cellTarget.y + 58);
        }
    }
    // SDL's blit writes the clipped rectangle back into its target, so the blit gets a copy and
    // frameTarget stays as it is for the next draw.
    SDL_Rect frame = frameTarget;
    SDL_BlitSurface(images[1], nullptr, target, &frame);
    // The frame is drawn after the cells, so it lies over them. The hint is drawn only while a
    // puzzle is in play.
    if (current < hints.size()) fonts[HintFont].drawTextCentred(target, hints[current], 318, 0);
}

void PuzzleBoard::release()
{
    // These are the two pictures that load set up.
    app.releaseImages(images);
}
