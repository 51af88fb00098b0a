/*
 * Tests loadPuzzles, which reads the puzzle file chosen by texts.languageCode, splits each line
 * into board text and hint, lays the text out over 76 cells and reports each problem on stdout.
 * Every parameterised case writes its bytes into a fresh temporary folder and then compares the
 * exact report, the laid-out puzzles, the hints, the cleared used flags and app.exitCode. Layouts
 * are built with rows, so a row of the wrong length fails as a mismatch and is not taken as a
 * shifted board. Further tests cover a file that cannot be opened, the 65535-puzzle limit, and
 * layoutLine on its own.
 */
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/puzzle_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using testing_support::StdoutCapture;
using testing_support::enterTempDir;
using testing_support::writeFile;

namespace {

const std::string puzzlePath = "./data/lang/es_paneles.txt";

// A 76-cell layout from its five rows, written out cell by cell; a row
// of the wrong length gives a text that no layout matches.
std::string rows(const std::string& r0, const std::string& r1, const std::string& r2,
                 const std::string& r3, const std::string& r4)
{
    // The widths 14 + 16 + 16 + 16 + 14 add up to the board's 76 cells.
    const bool sized = r0.size() == 14 && r1.size() == 16 && r2.size() == 16 && r3.size() == 16 &&
                       r4.size() == 14;
    return sized ? r0 + r1 + r2 + r3 + r4 : "rows of the wrong length: " + r0 + "|" + r1 + "|" + r2 + "|" + r3 + "|" + r4;
}

// An empty short row and an empty long row, the parts of a board left blank.
const std::string edge(14, '0');
const std::string middle(16, '0');

std::string oneLine(const std::string& row2)
{
    return rows(edge, middle, row2, middle, edge);
}

std::string tooManyLines(const std::string& board)
{
    return "Error: El panel \"" + board + "\" supera el n\xFAmero m\xE1ximo de l\xEDneas.\n";
}

std::string fifthTooLong(const std::string& board)
{
    return "Error: La quinta l\xEDnea del panel \"" + board +
           "\" es mayor de 14 caracteres. Considera reconstruir el panel completo.\n";
}

// width is the size of the row the line overflowed, 16 or 14, and ordinal is the word naming that
// line in the message.
std::string lineTooLong(const std::string& ordinal, const std::string& board, int width)
{
    return "Error: La " + ordinal + " l\xEDnea del panel \"" + board + "\" es mayor de " + std::to_string(width) +
           " caracteres. Considera dividirla con \"/\".\n";
}

std::string doesNotFit(const std::string& board)
{
    return "Error: El panel \"" + board + "\" no encaja en las casillas del panel.\n";
}

std::string refused(const std::string& board, char byte)
{
    return "Error: El panel \"" + board + "\" contiene un car\xE1" "cter irreconocible: " + byte + "\n";
}

std::string longHint(const std::string& hint)
{
    return "Warning: La pista \"" + hint + "\" es mayor de 76 caracteres.\n";
}

const std::string noPuzzle =
    "Error: El archivo de paneles \"./data/lang/es_paneles.txt\" no contiene ning\xFAn panel.\n";

// For a board that fails to lay out, the puzzles list holds its raw text, which is what the loader
// keeps.
struct LoaderCase {
    const char* name;
    std::string file;
    std::string output;
    std::vector<std::string> puzzles;
    std::vector<std::string> hints;  // not checked when empty
};

std::vector<LoaderCase> loaderCases()
{
    // A 76-byte hint loads without a report; 77 bytes gives a warning, yet the hint is kept whole.
    const std::string hint76(76, 'h');
    const std::string hint77(77, 'h');
    // The split literal stops the hex escape from swallowing the b that follows it.
    const std::string folded = "\xBFqu\xE9 tal, ni\xF1o?/\xA1ol\xE1 \xE1rbol!/a\xAD" "b \xC1\xC9\xCD\xD3\xDA \xED\xF3\xFA";
    const std::string oddBytes = "O'K 2.-\xFC\xDC:";
    // Layout rules these cases pin down: one line goes in row 2, two in rows 2 and 3, three in
    // rows 1 to 3, four in rows 1 to 4, and five fill every row. Each line is centred with any odd
    // cell on the right, so CASA MESA, 9 cells in 16, gets 3 empty cells before and 4 after. An
    // over-long line gives its own message plus the does-not-fit message, six lines give only the
    // line-count message, and warnings come before any puzzle's messages.
    return {
        {"OneLineTakesRowTwo", "HOLA;Saludo\n", "", {oneLine("000000HOLA000000")}, {"Saludo"}},
        {"BlankIsAnEmptyCellAndTheOddCellGoesRight", "CASA MESA;Cosa\n", "", {oneLine("000CASA0MESA0000")}, {}},
        {"DigitZeroIsAnEmptyCell", "A0B;x\n", "", {oneLine("000000A0B0000000")}, {}},
        {"TwoLinesTakeRowsTwoAndThree", "EL GATO/CON BOTAS;Cuento\n", "",
         {rows(edge, middle, "0000EL0GATO00000", "000CON0BOTAS0000", edge)}, {"Cuento"}},
        {"ThreeLinesTakeRowsOneToThree", "UNO/DOS/TRES;x\n", "",
         {rows(edge, "000000UNO0000000", "000000DOS0000000", "000000TRES000000", edge)}, {}},
        {"FourLinesEndInTheShortRow", "A/BB/CCC/DDDD;x\n", "",
         {rows(edge, "0000000A00000000", "0000000BB0000000", "000000CCC0000000", "00000DDDD00000")}, {}},
        {"FiveLinesFillEveryRow", "AB/CD/EF/GH/IJ;x\n", "",
         {rows("000000AB000000", "0000000CD0000000", "0000000EF0000000", "0000000GH0000000", "000000IJ000000")},
         {}},
        {"ExactWidths", "ABCDEFGHIJKLM/ABCDEFGHIJKLMNOP/Q/R/ABCDEFGHIJKLMN;x\n", "",
         {rows("ABCDEFGHIJKLM0", "ABCDEFGHIJKLMNOP", "0000000Q00000000", "0000000R00000000", "ABCDEFGHIJKLMN")},
         {}},
        // Not laid out, so its refused byte is never looked at.
        {"SeventeenInARowOfSixteen", "ABCDEFGHIJKLMNOP.;x\n",
         lineTooLong("primera", "ABCDEFGHIJKLMNOP.", 16) + doesNotFit("ABCDEFGHIJKLMNOP."),
         {"ABCDEFGHIJKLMNOP."}, {}},
        {"FourthOfFourOverFourteen", "A/B/C/ABCDEFGHIJKLMNO;x\n",
         lineTooLong("cuarta", "A/B/C/ABCDEFGHIJKLMNO", 14) + doesNotFit("A/B/C/ABCDEFGHIJKLMNO"),
         {"A/B/C/ABCDEFGHIJKLMNO"}, {}},
        {"FirstOfFiveOverFourteen", "ABCDEFGHIJKLMNO/B/C/D/E;x\n",
         lineTooLong("primera", "ABCDEFGHIJKLMNO/B/C/D/E", 14) + doesNotFit("ABCDEFGHIJKLMNO/B/C/D/E"),
         {"ABCDEFGHIJKLMNO/B/C/D/E"}, {}},
        {"FifthOfFiveOverFourteen", "A/B/C/D/ABCDEFGHIJKLMNO;x\n",
         fifthTooLong("A/B/C/D/ABCDEFGHIJKLMNO") + doesNotFit("A/B/C/D/ABCDEFGHIJKLMNO"),
         {"A/B/C/D/ABCDEFGHIJKLMNO"}, {}},
        {"TwoOverLongLinesInLineOrder", "ABCDEFGHIJKLMNOPQ/B/ABCDEFGHIJKLMNOPQ;x\n",
         lineTooLong("primera", "ABCDEFGHIJKLMNOPQ/B/ABCDEFGHIJKLMNOPQ", 16) +
             lineTooLong("tercera", "ABCDEFGHIJKLMNOPQ/B/ABCDEFGHIJKLMNOPQ", 16) +
             doesNotFit("ABCDEFGHIJKLMNOPQ/B/ABCDEFGHIJKLMNOPQ"),
         {"ABCDEFGHIJKLMNOPQ/B/ABCDEFGHIJKLMNOPQ"}, {}},
        {"SixLinesGiveOnlyTheLineCount", "A/B/C/D/E/ABCDEFGHIJKLMNOPQRS.;x\n",
         tooManyLines("A/B/C/D/E/ABCDEFGHIJKLMNOPQRS."), {"A/B/C/D/E/ABCDEFGHIJKLMNOPQRS."}, {}},
        {"EmptyBoardLinesAreRowsOfEmptyCells", "/HOLA;x\nHOLA/;x\nA//B;x\n", "",
         {rows(edge, middle, middle, "000000HOLA000000", edge),
          rows(edge, middle, "000000HOLA000000", middle, edge),
          rows(edge, "0000000A00000000", middle, "0000000B00000000", edge)},
         {}},
        {"EmptyBoardTextAndEmptyHint", ";Pista\nSOL;\n", "",
         {std::string(76, '0'), oneLine("000000SOL0000000")}, {"Pista", ""}},
        {"NoSemicolonUsesTheLineTwice", "HOLA/MUNDO\n", "",
         {rows(edge, middle, "000000HOLA000000", "00000MUNDO000000", edge)}, {"HOLA/MUNDO"}},
        {"LaterSemicolonBelongsToTheHint", "SOL;Astro; el mayor\n", "", {oneLine("000000SOL0000000")},
         {"Astro; el mayor"}},
        {"SmallLettersAndAccentsFoldToCapitals", folded + ";x\n", "",
         {rows(edge, "\xBFQU\xC9" "0TAL,0NI\xD1O?0", "00\xA1OL\xC1" "0\xC1RBOL!000",
               "0A\xAD" "B0\xC1\xC9\xCD\xD3\xDA" "0\xCD\xD3\xDA" "00", edge)},
         {}},
        // One message per refused cell, in cell order, the byte itself last;
        // the refused bytes stay in the layout.
        {"RefusedBytes", oddBytes + ";x\n",
         refused(oddBytes, '\'') + refused(oddBytes, '2') + refused(oddBytes, '.') + refused(oddBytes, '-') +
             refused(oddBytes, '\xFC') + refused(oddBytes, '\xDC') + refused(oddBytes, ':'),
         {oneLine("000O'K02.-\xFC\xDC:000")}, {}},
        {"HintsOf76And77Bytes", "A;" + hint76 + "\nB;" + hint77 + "\n", longHint(hint77),
         {oneLine("0000000A00000000"), oneLine("0000000B00000000")}, {hint76, hint77}},
        {"WarningsFirstThenEachPuzzleInFileOrder", "A/B/C/D/E/F;x\nB;" + hint77 + "\nC.;y\n",
         longHint(hint77) + tooManyLines("A/B/C/D/E/F") + refused("C.", '.'),
         {"A/B/C/D/E/F", oneLine("0000000B00000000"), oneLine("0000000C.0000000")}, {}},
        {"CrLfReadsLikeLf", "EL GATO/CON BOTAS;Cuento\r\nHOLA;Saludo\r\n\r\nMUNDO.;y\r\n", "",
         {rows(edge, middle, "0000EL0GATO00000", "000CON0BOTAS0000", edge), oneLine("000000HOLA000000")},
         {"Cuento", "Saludo"}},
        // Text mode: the Windows runtime ends a text file at its first
        // Ctrl-Z byte; elsewhere the byte is read like any other.
#ifdef _WIN32
        {"CtrlZ", "HOLA;x\nSOL\x1A;y\nMAR;z\n", "", {oneLine("000000HOLA000000"), oneLine("000000SOL0000000")},
         {"x", "SOL"}},
#else
        {"CtrlZ", "HOLA;x\nSOL\x1A;y\nMAR;z\n", refused("SOL\x1A", '\x1A'),
         {oneLine("000000HOLA000000"), oneLine("000000SOL\x1A" "000000"), oneLine("000000MAR0000000")},
         {"x", "y", "z"}},
#endif
        {"NothingAfterAnEmptyLineIsRead", "HOLA;x\n\nA/B/C/D/E/F.;y\n", "", {oneLine("000000HOLA000000")}, {}},
        {"LastLineWithoutLineFeedCounts", "HOLA;x\nSOL;y", "",
         {oneLine("000000HOLA000000"), oneLine("000000SOL0000000")}, {"x", "y"}},
        {"EmptyFirstLineYieldsNoPuzzle", "\nHOLA;x\n", noPuzzle, {}, {}},
        {"EmptyFileYieldsNoPuzzle", "", noPuzzle, {}, {}},
    };
}

// Loads bytes as the Spanish puzzle file of a fresh folder; gives what was reported.
std::string loadFile(PuzzleBoard& loaded, const std::string& bytes)
{
    // The fresh folder holds only this file, and the es code makes the loader look for exactly
    // that path.
    enterTempDir();
    writeFile("data/lang/es_paneles.txt", bytes);
    texts.languageCode = "es";
    StdoutCapture out;
    loaded.loadPuzzles();
    return out.take();
}

// Failure messages name the case rather than dump its bytes.
void PrintTo(const LoaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class PuzzleFile : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(PuzzleFile, LaysOutAndReportsExactly)
{
    const LoaderCase& c = GetParam();
    PuzzleBoard loaded;
    EXPECT_EQ(loadFile(loaded, c.file), c.output);
    EXPECT_EQ(loaded.puzzles, c.puzzles);
    // Cases with no hints given leave the hints unchecked, but the two lists must still match in
    // length.
    if (!c.hints.empty()) {
        EXPECT_EQ(loaded.hints, c.hints);
    }
    EXPECT_EQ(loaded.hints.size(), loaded.puzzles.size());
    // Loading clears every flag, one per puzzle, including for boards that failed to lay out.
    EXPECT_EQ(loaded.used, std::vector<bool>(loaded.puzzles.size(), false));
    // The exit code is 1 exactly when an Error line was printed; warnings alone leave it at 0.
    EXPECT_EQ(app.exitCode, c.output.find("Error: ") == std::string::npos ? 0 : 1);
}

// The case name becomes the test name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Files, PuzzleFile, ::testing::ValuesIn(loaderCases()),
                         [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

TEST(PuzzleLoader, AFileThatCannotBeOpenedIsReportedAndLeavesTheListsEmpty)
{
    // Missing, or a folder in its place, which opens on Linux and fails only when read.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "missing");
        enterTempDir();
        // A folder at the file's path tests the failure that comes only at reading.
        if (folder) std::filesystem::create_directories("data/lang/eu_paneles.txt");
        texts.languageCode = "eu";
        PuzzleBoard loaded;
        // A flag set beforehand shows that a failed open leaves used as it was.
        loaded.used.push_back(true);
        StdoutCapture out;
        loaded.loadPuzzles();
        EXPECT_EQ(out.take(), "Error: No se pudo abrir el archivo \"./data/lang/eu_paneles.txt\".\n");
        EXPECT_TRUE(loaded.puzzles.empty());
        EXPECT_TRUE(loaded.hints.empty());
        EXPECT_EQ(loaded.used, std::vector<bool>{true}) << "the flags are not touched";
    }
}

std::string manyPuzzles(size_t count)
{
    std::string bytes;
    // Each puzzle is the 6 bytes of SOL;x plus a newline, so reserving count * 6 avoids regrowth
    // across some 393000 bytes.
    bytes.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) bytes += "SOL;x\n";
    return bytes;
}

TEST(PuzzleLoader, ReadsUpToTheSixteenBitCount)
{
    PuzzleBoard loaded;
    EXPECT_EQ(loadFile(loaded, manyPuzzles(65535)), "");
    EXPECT_EQ(loaded.puzzles.size(), 65535u);
    EXPECT_EQ(loaded.used.size(), 65535u);
    EXPECT_EQ(loaded.puzzles.back(), oneLine("000000SOL0000000"));
}

TEST(PuzzleLoader, MorePuzzlesThanTheCountHoldsAreReportedNotWrapped)
{
    PuzzleBoard loaded;
    // Two puzzles past the limit are reported once; the first 65535 are kept in all three lists,
    // and the exit code becomes 1.
    EXPECT_EQ(loadFile(loaded, manyPuzzles(65537)),
              "Error: El archivo de paneles \"./data/lang/es_paneles.txt\" contiene m\xE1s de 65535 paneles.\n");
    EXPECT_EQ(loaded.puzzles.size(), 65535u);
    EXPECT_EQ(loaded.hints.size(), 65535u);
    EXPECT_EQ(loaded.used.size(), 65535u);
    EXPECT_EQ(app.exitCode, 1);
}

TEST(PuzzleLoader, LayoutLineTakesOneLineOffTheRest)
{
    PuzzleBoard loaded;
    loaded.puzzles.push_back("AB/CDEFGHIJKLMNOPQR/C");
    std::string rest = loaded.puzzles[0];
    StdoutCapture out;
    // layoutLine cuts the first slash-separated line off rest and returns it centred in a row of
    // the given width; the 0 picks puzzles[0] as the text quoted in any message.
    EXPECT_EQ(loaded.layoutLine(rest, 0, "primera", 14), "000000AB000000");
    EXPECT_EQ(rest, "CDEFGHIJKLMNOPQR/C");
    // CDEFGHIJKLMNOPQR is 16 cells, over the 14 given, so the result is empty and one message
    // quoting the whole puzzle is printed, yet the line is still removed from rest.
    EXPECT_EQ(loaded.layoutLine(rest, 0, "segunda", 14), "");
    EXPECT_EQ(rest, "C");
    EXPECT_EQ(loaded.layoutLine(rest, 0, "tercera", 16), "0000000C00000000");
    EXPECT_EQ(rest, "C") << "the last line is left in place";
    EXPECT_EQ(out.take(), lineTooLong("segunda", "AB/CDEFGHIJKLMNOPQR/C", 14));
}

}
