/*
 * Tests PuzzleBoard's choice of puzzles, its letter lookups and its drawing, filling the board's
 * lists directly so that no puzzle file is needed. newPuzzle is checked through the used flags
 * across cycles, and drawIndex is checked with two file-scope generators that show how many draws
 * it takes and how it combines them. countLetter, reveal, isRevealed, isSolved and revealAll are
 * checked by which letters gain an entry in revealed and what value each holds. The DrawnBoard
 * fixture writes a sheet and a frame picture into a temporary folder before load, gives every
 * sheet cell its own colour, and reads screen pixels to tell which sheet cell each board cell came
 * from.
 */
#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "game/puzzle_board.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using testing_support::StdoutCapture;
using testing_support::enterTempDir;
using testing_support::openTestScreen;
using testing_support::pixelRgb;

namespace {

// A board of one line in row 2 (cells 30 to 45), empty elsewhere.
std::string boardWith(const std::string& row2)
{
    // The 76 cells are rows of 14, 16, 16, 16 and 14, so row 2 starts at cell 14 + 16 = 30;
    // replace overwrites exactly row2.size() cells, so anything past 16 spills into row 3.
    std::string cells(76, '0');
    cells.replace(30, row2.size(), row2);
    return cells;
}

// The three lists get equal lengths, and every flag starts cleared, so the first newPuzzle begins
// a fresh cycle.
void setPuzzles(PuzzleBoard& board, const std::vector<std::string>& puzzles)
{
    board.puzzles = puzzles;
    board.hints.assign(puzzles.size(), "Pista");
    board.used.assign(puzzles.size(), false);
}

// Gives the letters that have an entry in revealed, whatever its value, so a test can tell a
// letter that was only looked up from one never touched.
std::set<char> entries(const PuzzleBoard& board)
{
    std::set<char> keys;
    for (const auto& entry : board.revealed) keys.insert(entry.first);
    return keys;
}

TEST(NewPuzzle, ACycleVisitsEveryPuzzleOnceThenStartsAgain)
{
    // The check holds for any seed, since it asks only that no index repeats; the fixed seed just
    // makes a failure repeatable.
    std::srand(11);
    PuzzleBoard board;
    setPuzzles(board, std::vector<std::string>(5, boardWith("SOL")));
    std::set<Uint16> chosen;
    // Two calls in the first game and three in the second make five, exactly the list size, so
    // every puzzle must come up once.
    for (int game = 0; game < 2; ++game) {
        // The flags outlive a game: the second game goes on with the rest.
        for (int call = 0; call < (game == 0 ? 2 : 3); ++call) {
            board.newPuzzle();
            EXPECT_TRUE(chosen.insert(board.current).second) << "puzzle " << board.current << " came back";
        }
    }
    EXPECT_EQ(chosen.size(), 5u);
    EXPECT_EQ(board.used, std::vector<bool>(5, true));
    // The sixth call finds every flag set and has to start a new cycle.
    board.newPuzzle();
    std::vector<bool> onlyCurrent(5, false);
    onlyCurrent[board.current] = true;
    EXPECT_EQ(board.used, onlyCurrent) << "a new cycle clears every flag first";
}

TEST(NewPuzzle, TheFirstOfANewCycleMayBeThePuzzleJustPlayed)
{
    bool repeated = false;
    // With two puzzles, the first pick of the second cycle is the last one played in about half
    // the seeds, so 64 seeds all but surely find one and show that the previous puzzle is not
    // excluded.
    for (unsigned int seed = 1; seed <= 64 && !repeated; ++seed) {
        std::srand(seed);
        PuzzleBoard board;
        setPuzzles(board, {boardWith("SOL"), boardWith("MAR")});
        board.newPuzzle();
        board.newPuzzle();
        const Uint16 last = board.current;
        board.newPuzzle();
        repeated = board.current == last;
    }
    EXPECT_TRUE(repeated);
}

TEST(NewPuzzle, WithOnePuzzleChoosesItAgainWithNothingCalled)
{
    PuzzleBoard board;
    setPuzzles(board, {boardWith("SOL")});
    for (int call = 0; call < 3; ++call) {
        // The reveal before each call shows that newPuzzle clears revealed even when it chooses
        // the same puzzle again.
        board.reveal('S');
        board.newPuzzle();
        EXPECT_EQ(board.current, 0);
        EXPECT_TRUE(board.revealed.empty());
        EXPECT_EQ(board.used, std::vector<bool>{true});
    }
}

TEST(NewPuzzle, FindsTheLastFreePuzzleOfTheLargestList)
{
    PuzzleBoard board;
    // 65535 is the largest count a Uint16 holds; with only the last flag clear, the choice must
    // land on index 65534.
    board.puzzles.assign(65535, boardWith("SOL"));
    board.hints.assign(65535, "Pista");
    board.used.assign(65535, true);
    board.used[65534] = false;
    board.newPuzzle();
    EXPECT_EQ(board.current, 65534);
}

// A generator of the narrowest range a C runtime may have, 0 to 32767, as
// the Windows runtime's rand is.
unsigned int narrowState;
int narrowDraw()
{
    narrowState = narrowState * 214013u + 2531011u;
    // Keeps bits 16 to 30 of the state, so every draw lies in 0 to 32767.
    return static_cast<int>((narrowState >> 16) & 0x7FFF);
}

TEST(NewPuzzle, AFifteenBitGeneratorReachesEveryIndexOfTheLargestList)
{
    // 32769 is the smallest count that one 15-bit draw cannot cover, and 65535 is the largest
    // count the index type holds.
    for (const Uint16 count : {Uint16(32769), Uint16(65535)}) {
        narrowState = 1;
        std::vector<bool> seen(count, false);
        size_t unseen = count;
        // About count * ln(count) draws find them all; allow three times that.
        for (int n = 0; n < 35 * count && unseen > 0; ++n) {
            const Uint16 index = PuzzleBoard::drawIndex(count, narrowDraw);
            ASSERT_LT(index, count);
            if (!seen[index]) {
                seen[index] = true;
                --unseen;
            }
        }
        EXPECT_EQ(unseen, 0u) << "of " << count << " puzzles";
    }
}

// Draws handed out in order, to see how many a choice takes and what it
// makes of them.
std::vector<int> scriptedDraws;
// at() throws if drawIndex asks for more draws than a case scripts, so taking too many fails the
// test instead of reading past the list.
size_t drawsTaken;
int scriptedDraw()
{
    return scriptedDraws.at(drawsTaken++);
}

TEST(NewPuzzle, ADrawIsTakenWholeWithinFifteenBitsAndJoinedAbove)
{
    struct Case {
        Uint16 count;
        std::vector<int> draws;
        Uint16 index;
        size_t taken;
    };
    // Worked example: for 65535 puzzles the draws 1 and 32766 join as 1 * 32768 + 32766 = 65534,
    // which is below the count and stays; 32767 and 32767 join as 1073741823, and 1073741823 %
    // 65535 = 16383.
    const Case cases[] = {
        // One draw, its remainder: a wider generator's whole value counts.
        {3, {100000}, 100000 % 3, 1},
        {32768, {2147483647}, 32767, 1},
        // Two draws of 15 bits each, the first the high half.
        {32769, {1, 0}, 32768 % 32769, 2},
        {65535, {1, 32766}, 65534, 2},
        {65535, {32767, 32767}, (32768 * 32768 - 1) % 65535, 2},
    };
    for (const Case& c : cases) {
        scriptedDraws = c.draws;
        drawsTaken = 0;
        EXPECT_EQ(PuzzleBoard::drawIndex(c.count, scriptedDraw), c.index) << c.count << " puzzles";
        EXPECT_EQ(drawsTaken, c.taken) << c.count << " puzzles";
    }
}

TEST(CountLetter, PlainVowelsCountTheirAccentedFormAndNoEntryIsMade)
{
    PuzzleBoard board;
    // The literal is split wherever a hex escape is followed by a character that could extend it,
    // as 0, A or E could. 'A' counts 4: three plain A cells and the byte after the third, which
    // the board counts with A.
    setPuzzles(board, {boardWith("ALA\xC1" "0NO\xD1" "A\xD1" "E\xC9")});
    board.newPuzzle();
    EXPECT_EQ(board.countLetter('A'), 4);
    EXPECT_EQ(board.countLetter('N'), 1) << "N does not count \xD1";
    EXPECT_EQ(board.countLetter('\xD1'), 2);
    EXPECT_EQ(board.countLetter('E'), 2);
    EXPECT_EQ(board.countLetter('Z'), 0);
    EXPECT_TRUE(board.revealed.empty());
    board.revealAll();
    EXPECT_TRUE(board.revealed.empty()) << "a counted letter is not marked by revealAll";
}

TEST(IsSolved, StopsAtTheFirstUncalledLetterAndCreatesEntriesUpToIt)
{
    PuzzleBoard board;
    // isSolved checks cells in reading order and stops at the first letter not revealed; its
    // lookup creates that letter's entry, so L gains one while A after it is never reached.
    setPuzzles(board, {boardWith("\xBFHOLA?0TOD\xD3!")});
    board.newPuzzle();
    board.reveal('H');
    board.reveal('O');
    EXPECT_FALSE(board.isSolved());
    EXPECT_EQ(entries(board), (std::set<char>{'H', 'O', 'L'}));
    // L's entry exists but holds false, as the lookup inside isSolved left it.
    EXPECT_FALSE(board.isRevealed('L'));
    board.reveal('L');
    board.reveal('A');
    board.reveal('T');
    board.reveal('D');
    EXPECT_TRUE(board.isSolved()) << "\xD3 is called with O";
}

TEST(IsSolved, ABoardOfSignsAndEmptyCellsIsSolvedAtOnce)
{
    PuzzleBoard board;
    // Only signs and one empty cell, so no letter is looked up and no entry is made.
    setPuzzles(board, {boardWith("\xBF?\xA1!,\xAD" "0")});
    board.newPuzzle();
    EXPECT_TRUE(board.isSolved());
    EXPECT_TRUE(board.revealed.empty());
}

TEST(RevealAll, MarksEveryLetterWithAnEntryAndAddsNone)
{
    PuzzleBoard board;
    setPuzzles(board, {boardWith("HOLA")});
    board.newPuzzle();
    // These lookups create the entries for H and Z, and revealAll then sets only those two.
    EXPECT_FALSE(board.isRevealed('H'));
    EXPECT_FALSE(board.isRevealed('Z'));
    board.revealAll();
    EXPECT_TRUE(board.isRevealed('H'));
    EXPECT_TRUE(board.isRevealed('Z'));
    EXPECT_EQ(entries(board), (std::set<char>{'H', 'Z'}));
    EXPECT_FALSE(board.isSolved()) << "O, L and A had no entry";
}

TEST(NoPuzzle, EveryOperationIsSafeOnAnEmptyList)
{
    SDL_Surface* screen = openTestScreen();
    // The empty temporary folder leaves load without any files; its report is taken and dropped,
    // since only the later calls are checked here.
    enterTempDir();
    PuzzleBoard board;
    StdoutCapture out;
    board.load();
    out.take();
    board.newPuzzle();
    EXPECT_EQ(board.current, 0);
    EXPECT_EQ(board.countLetter('A'), 0);
    EXPECT_TRUE(board.isSolved());
    StdoutCapture drawing;
    board.draw(screen);
    EXPECT_EQ(drawing.take(), "") << "no hint is drawn, so none is reported";
}

TEST(BrokenPuzzle, AnEntryThatWasNotLaidOutIsReadAsEmptyCellsPastItsEnd)
{
    PuzzleBoard board;
    // The raw 11-byte text was never laid out into 76 cells, yet the board reads 76 - 11 = 65
    // empty cells past its end, and A stays unrevealed.
    setPuzzles(board, {"A/B/C/D/E/F"});
    board.newPuzzle();
    EXPECT_EQ(board.countLetter('A'), 1);
    EXPECT_EQ(board.countLetter('0'), 76 - 11);
    EXPECT_FALSE(board.isSolved());
}

// The cell sheet in reading order: column = index % 8, row = index / 8;
// "0" stands for the empty-cell picture, and index 39 is the hidden tile.
const std::string sheetOrder = "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ\xBF?\xA1!0\xC1\xC9\xCD\xD3\xDA,\xAD";
// Example: index 39 gives column 39 % 8 = 7 and row 39 / 8 = 4, the last cell of the sheet.
const int hiddenTile = 39;

Uint32 sheetColour(int column, int row)
{
    // Red grows by 25 per column and green by 40 per row, while blue stays at 77, so each of the
    // 40 cells differs; column 7, row 4 gives red 195 and green 180.
    return (static_cast<Uint32>(20 + 25 * column) << 16) | (static_cast<Uint32>(20 + 40 * row) << 8) | 77;
}

const Uint32 frameColour = 0xFA00FA;
const Uint32 hintColour = 0x0A0B0C;
const Uint32 background = 0x000000;

// A board with a sheet whose 40 cells each have their own colour, a frame
// that is a band above the cells, and font 3 as a single 10-pixel glyph "H".
class DrawnBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = openTestScreen();
        enterTempDir();
        // 376 = 8 * 47 and 290 = 5 * 58, so the sheet is 8 by 5 cells of 47 by 58 pixels.
        SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 376, 290, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 8; ++column) {
                const Uint32 c = sheetColour(column, row);
                SDL_Rect cell = {static_cast<Sint16>(47 * column), static_cast<Sint16>(58 * row), 47, 58};
                SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, c >> 16, (c >> 8) & 0xFF, c & 0xFF));
            }
        }
        testing_support::writeFile("data/font/casillaspanel.png", picture_files::png(sheet));
        SDL_FreeSurface(sheet);
        SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 762, 5, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0xFA, 0, 0xFA));
        testing_support::writeFile("data/img/jugar/marcopanel.png", picture_files::png(frame));
        SDL_FreeSurface(frame);

        // The glyph is 10 by 4 pixels; the font tables are indexed from 0x20, and a left of 0 with
        // a right of 10 make H span the whole glyph.
        SDL_Surface* glyph = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 4, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        SDL_FillRect(glyph, nullptr, SDL_MapRGB(glyph->format, 0x0A, 0x0B, 0x0C));
        fonts[3].surface = glyph;
        fonts[3].glyphLeft['H' - 0x20] = 0;
        fonts[3].glyphRight['H' - 0x20] = 10;

        StdoutCapture out;
        board.load();
        // Load must stay silent, which shows it found both pictures at the paths written above.
        ASSERT_EQ(out.take(), "");
        // A black screen makes any pixel no blit reached read as background.
        SDL_FillRect(screen, nullptr, 0);
    }

    void TearDown() override
    {
        // The font surface was made by the fixture and is freed here, apart from the board's own
        // pictures.
        board.release();
        SDL_FreeSurface(fonts[3].surface);
    }

    // Where cell n lands: rows of 14, 16, 16, 16 and 14 cells, the short
    // ones one cell in.
    static SDL_Rect cellPlace(int n)
    {
        // The row start cells add up as 14 + 16 + 16 + 16 + 14. For example, cell 31 falls in row
        // 2 at x = 24 + 47 = 71 and y = 18 + 2 * 58 = 134.
        const int firsts[6] = {0, 14, 30, 46, 62, 76};
        int row = 0;
        while (n >= firsts[row + 1]) ++row;
        // The short rows start 47 pixels, one cell, further right: 71 = 24 + 47.
        const int left = (row == 0 || row == 4) ? 71 : 24;
        return {static_cast<Sint16>(left + 47 * (n - firsts[row])), static_cast<Sint16>(18 + 58 * row), 47, 58};
    }

    // Draws a board holding one puzzle with its hint; gives what was reported.
    std::string drawPuzzle(const std::string& cells, const std::string& hint)
    {
        setPuzzles(board, {cells});
        board.hints[0] = hint;
        board.newPuzzle();
        StdoutCapture out;
        board.draw(screen);
        return out.take();
    }

    SDL_Surface* screen = nullptr;
    PuzzleBoard board;
};

TEST_F(DrawnBoard, EveryCellIsTakenFromItsSheetCell)
{
    const std::string cells = std::string("ABCDEFGHIJKLMN") + "\xD1OPQRSTUVWXYZ\xBF?\xA1" +
                              "!,\xAD\xC1\xC9\xCD\xD3\xDA" "0BE\xC9" "0AUW" + "%" + std::string(15, '0') +
                              std::string(14, '0');
    ASSERT_EQ(cells.size(), 76u);
    setPuzzles(board, {cells});
    board.newPuzzle();
    // Every letter except B and E is revealed, so B, E and the accented form called with E show
    // the hidden tile, while signs and empty cells always show their own picture.
    for (const char letter : std::string("ACDFGHIJKLMN\xD1OPQRSTUVWXYZ")) board.reveal(letter);
    StdoutCapture out;
    board.draw(screen);
    EXPECT_EQ(out.take(), "");
    for (int n = 0; n < 76; ++n) {
        const char cell = cells[n];
        int index;
        if (cell == 'B' || cell == 'E' || cell == '\xC9') index = hiddenTile;
        else if (sheetOrder.find(cell) == std::string::npos) index = sheetOrder.find('?');
        else index = static_cast<int>(sheetOrder.find(cell));
        const int column = index % 8, row = index / 8;
        const SDL_Rect place = cellPlace(n);
        // "U" and "W" are read one pixel left of their column: their first
        // column shows the cell before them on the sheet.
        const bool shifted = cell == 'U' || cell == 'W';
        EXPECT_EQ(pixelRgb(screen, place.x, place.y), sheetColour(shifted ? column - 1 : column, row))
            << "cell " << n << " left column";
        // Reading the pixel one in from the corner and the opposite corner at +46, +57 shows the
        // whole 47 by 58 cell came from one sheet cell.
        EXPECT_EQ(pixelRgb(screen, place.x + 1, place.y + 1), sheetColour(column, row)) << "cell " << n;
        EXPECT_EQ(pixelRgb(screen, place.x + 46, place.y + 57), sheetColour(column, row))
            << "cell " << n << " bottom right";
    }
    // The cells lie side by side: nothing of the background between them.
    EXPECT_EQ(pixelRgb(screen, 23, 100), background);
    // 24 + 16 * 47 = 776, just right of a long row; 70 lies just left of row 0's first cell at 71,
    // and 308 = 18 + 5 * 58 lies just below the last row.
    EXPECT_EQ(pixelRgb(screen, 776, 100), background);
    EXPECT_EQ(pixelRgb(screen, 70, 30), background);
    EXPECT_EQ(pixelRgb(screen, 100, 308), background);
}

TEST_F(DrawnBoard, TheFrameGoesAtItsPlaceAndTheHintCentredBelow)
{
    EXPECT_EQ(drawPuzzle(boardWith("SOL"), "H"), "");
    // The frame is 762 by 5 pixels placed at (19, 13), so it covers x 19 to 780 and y 13 to 17.
    EXPECT_EQ(pixelRgb(screen, 19, 13), frameColour);
    EXPECT_EQ(pixelRgb(screen, 780, 17), frameColour);
    EXPECT_EQ(pixelRgb(screen, 18, 13), background);
    EXPECT_EQ(pixelRgb(screen, 19, 12), background);
    // 400 - 10 / 2: x 395 to 404, y 318 to 320 (the glyph's rows below row 0).
    EXPECT_EQ(pixelRgb(screen, 395, 318), hintColour);
    EXPECT_EQ(pixelRgb(screen, 404, 320), hintColour);
    EXPECT_EQ(pixelRgb(screen, 394, 318), background);
    EXPECT_EQ(pixelRgb(screen, 405, 318), background);
    EXPECT_EQ(pixelRgb(screen, 395, 321), background);
    EXPECT_EQ(board.frameTarget.w, 762) << "the frame's rectangle keeps its size";
}

TEST_F(DrawnBoard, AnEmptyHintIsReportedByTheFont)
{
    // The empty hint still reaches the font, whose message is the only output of the draw.
    EXPECT_EQ(drawPuzzle(boardWith("SOL"), ""), "Error: Intento de escritura sin texto especificado.\n");
}

TEST_F(DrawnBoard, AfterADrawRevealAllShowsTheWholeBoard)
{
    // Drawing looks up S, L and O, the last through the accented cell, so all three get entries
    // that revealAll can then mark.
    drawPuzzle(boardWith("S\xD3L"), "Pista");
    EXPECT_EQ(entries(board), (std::set<char>{'S', 'O', 'L'})) << "drawing looks up every letter";
    EXPECT_FALSE(board.isSolved());
    board.revealAll();
    EXPECT_TRUE(board.isSolved());
    board.draw(screen);
    // Cell 31 holds the accented letter; once revealed, it shows its own sheet cell in row 4
    // rather than the hidden tile.
    const SDL_Rect accented = cellPlace(31);
    EXPECT_EQ(pixelRgb(screen, accented.x + 1, accented.y + 1),
              sheetColour(static_cast<int>(sheetOrder.find('\xD3')) % 8, 4));
}

TEST_F(DrawnBoard, WithoutPuzzlesDrawsEmptyCells)
{
    // No puzzle was ever chosen, so cells 0, 37 and 75 (first, middle and last) all show the
    // empty-cell picture.
    board.draw(screen);
    const int empty = static_cast<int>(sheetOrder.find('0'));
    for (const int n : {0, 37, 75}) {
        const SDL_Rect place = cellPlace(n);
        EXPECT_EQ(pixelRgb(screen, place.x + 1, place.y + 1), sheetColour(empty % 8, empty / 8)) << "cell " << n;
    }
}

}
