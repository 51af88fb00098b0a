#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

using testing_support::StdoutCapture;
using testing_support::enterTempDir;
using testing_support::openTestScreen;
using testing_support::pixelRgb;

namespace {

struct Rgba {
    Uint8 r, g, b, a;
};

const Rgba transparent = {0, 0, 0, 0};
const Rgba redMarker = {214, 31, 74, 255};
const Rgba blackMarker = {0, 0, 0, 255};
const int stripHeight = 6;

// The colour of run k's glyph pixels, distinct for every run.
Rgba runColour(int k)
{
    return {static_cast<Uint8>(k), 200, 100, 255};
}

Uint32 rgbOf(const Rgba& colour)
{
    return (static_cast<Uint32>(colour.r) << 16) | (static_cast<Uint32>(colour.g) << 8) | colour.b;
}


// Writes a strip from one character per column: 'X' a marked column (the
// marker in row 0, its run's colour below), 'x' a column whose only marker
// pixel is in its last row, '.' a transparent column, '-' a column of the
// marker's colour at half alpha (not a mark).
void writeStrip(const char* path, const std::string& columns, const Rgba& marker)
{
    const int width = static_cast<int>(columns.size());
    std::vector<Rgba> pixels(static_cast<size_t>(width * stripHeight), transparent);
    const auto marked = [&](int x) { return columns[x] == 'X' || columns[x] == 'x'; };
    int run = 0;
    for (int x = 0; x < width; ++x) {
        if (marked(x) && (x == 0 || !marked(x - 1))) ++run;
        for (int y = 0; y < stripHeight; ++y) {
            Rgba& p = pixels[static_cast<size_t>(y * width + x)];
            if (columns[x] == 'X') p = y == 0 ? marker : runColour(run);
            if (columns[x] == 'x' && y == stripHeight - 1) p = marker;
            if (columns[x] == '-') p = {marker.r, marker.g, marker.b, 128};
        }
    }
    static_assert(sizeof(Rgba) == 4, "a pixel is its four bytes");
    testing_support::writeFile(path, picture_files::rgbaPng(static_cast<Uint32>(width), stripHeight,
                                                            reinterpret_cast<const Uint8*>(pixels.data())));
}

std::string noRunsReport(const std::string& path)
{
    return "Error: No se han podido leer las letras de la fuente \"" + path +
           "\". Compruebe el par\xE1metro color RGBA.\n";
}

struct Slot {
    int slot;
    Uint16 left;
    Uint16 right;
};

struct ScanCase {
    const char* name;
    std::string columns;
    bool reported;
    std::vector<Slot> slots;  // every slot not listed holds 0 and 0
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.name;
}

class GlyphScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(GlyphScan, FindsTheRunsOfTheMarkerColour)
{
    const ScanCase& c = GetParam();
    openTestScreen();
    enterTempDir();
    writeStrip("strip.png", c.columns, redMarker);
    BitmapFont font{};
    StdoutCapture out;
    font.load("strip.png", 1, redMarker.r, redMarker.g, redMarker.b, redMarker.a);
    EXPECT_EQ(out.take(), c.reported ? noRunsReport("strip.png") : "");
    EXPECT_NE(font.surface, nullptr) << "the strip stays loaded whatever the scan found";
    std::vector<Slot> expected(128, Slot{0, 0, 0});
    for (const Slot& s : c.slots) expected[s.slot] = s;
    for (int slot = 0; slot < 128; ++slot) {
        EXPECT_EQ(font.glyphLeft[slot], expected[slot].left) << "left of slot " << slot;
        EXPECT_EQ(font.glyphRight[slot], expected[slot].right) << "right of slot " << slot;
    }
    font.release();
}

INSTANTIATE_TEST_SUITE_P(
    Strips, GlyphScan,
    ::testing::Values(
        ScanCase{"NoMarkerPixel", "........", true, {}},
        ScanCase{"MarkerAtHalfAlphaIsNoMark", "...--..", true, {}},
        ScanCase{"FirstRunAtTheMarginColumn", ".XX...X..", true, {{1, 0, 4}, {2, 5, 8}}},
        // A first column of 65535 would make the blank span the whole strip.
        ScanCase{"FirstRunLeftOfTheMargin", "XX..X..", true, {{1, 65535, 3}, {2, 3, 6}}},
        ScanCase{"RunsOneColumnApartShareIt", "....XX.X..", false, {{0, 0, 2}, {1, 3, 7}, {2, 6, 9}}},
        ScanCase{"BlankSpansUpToTheFirstGlyph", "..........XXX.", false, {{0, 0, 8}, {1, 9, 14}}},
        ScanCase{"RunOfTheLastColumnKeepsEndZero", "...X..XX", false, {{0, 0, 1}, {1, 2, 5}, {2, 5, 0}}},
        ScanCase{"MarkerInALowerRowMarksItsColumn", "...XxX.", false, {{0, 0, 1}, {1, 2, 7}}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(GlyphScanAlpha, TransparentPixelsOfTheMarkerColourMarkNothing)
{
    // Fonts 2 to 5 mark in opaque black over a background of transparent black.
    openTestScreen();
    enterTempDir();
    writeStrip("strip.png", "....XX..X...", blackMarker);
    BitmapFont font{};
    StdoutCapture out;
    font.load("strip.png", 1, 0, 0, 0, 255);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(font.glyphLeft[1], 3);
    EXPECT_EQ(font.glyphRight[1], 7);
    EXPECT_EQ(font.glyphLeft[2], 7);
    EXPECT_EQ(font.glyphRight[2], 10);
    EXPECT_EQ(font.glyphLeft[3], 0);
    font.release();
}

TEST(GlyphScanLimit, KeepsTheFirst127RunsAndWritesNothingPastTheTables)
{
    openTestScreen();
    enterTempDir();
    std::string columns = "....";
    for (int run = 0; run < 140; ++run) columns += "X.";
    writeStrip("strip.png", columns, redMarker);
    struct Guarded {
        BitmapFont font;
        Uint16 guard[16];
    } guarded;
    std::memset(&guarded, 0xA5, sizeof(guarded));
    guarded.font.surface = nullptr;
    StdoutCapture out;
    guarded.font.load("strip.png", 1, redMarker.r, redMarker.g, redMarker.b, redMarker.a);
    EXPECT_EQ(out.take(), "");
    for (int k = 1; k <= 127; ++k) {
        const int column = 4 + 2 * (k - 1);
        EXPECT_EQ(guarded.font.glyphLeft[k], column - 1) << "slot " << k;
        EXPECT_EQ(guarded.font.glyphRight[k], column + 2) << "slot " << k;
    }
    EXPECT_EQ(guarded.font.glyphLeft[0], 0);
    EXPECT_EQ(guarded.font.glyphRight[0], 2);
    for (const Uint16 word : guarded.guard) EXPECT_EQ(word, 0xA5A5);
    guarded.font.release();
}

TEST(FontLoad, AnUnreadablePictureReportsSdlsTextAndKeepsNoStrip)
{
    openTestScreen();
    enterTempDir();
    BitmapFont font{};
    std::memset(font.glyphLeft, 0xFF, sizeof(font.glyphLeft));
    StdoutCapture out;
    font.load("data/font/missing.png", 1, 0, 0, 0, 255);
    EXPECT_EQ(out.take(), "Error: " + std::string(SDL_GetError()) + "\n");
    EXPECT_NE(std::string(SDL_GetError()), "");
    EXPECT_EQ(font.surface, nullptr);
    for (int slot = 0; slot < 128; ++slot) {
        EXPECT_EQ(font.glyphLeft[slot], 0);
        EXPECT_EQ(font.glyphRight[slot], 0);
    }
    EXPECT_EQ(app.exitCode, 1);
}

// Without a mode the strip cannot be converted, whether SDL's video part
// started or not (the program carries on after a failed SDL_Init).
void loadWithoutVideoMode()
{
    enterTempDir();
    writeStrip("strip.png", "....XX..X..", redMarker);
    BitmapFont font{};
    StdoutCapture out;
    font.load("strip.png", 1, redMarker.r, redMarker.g, redMarker.b, redMarker.a);
    EXPECT_EQ(out.take(), "Error: No video mode has been set\n");
    EXPECT_EQ(font.surface, nullptr);
    EXPECT_EQ(font.glyphLeft[1], 0);
    EXPECT_EQ(font.glyphRight[0], 0);
    EXPECT_TRUE(app.quit);
}

TEST(FontLoad, WithoutAVideoModeReportsSdlsTextAndScansNothing)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0);
    loadWithoutVideoMode();
}

TEST(FontLoad, WithoutSdlsVideoPartReportsTheSameAndDoesNotCrash)
{
    loadWithoutVideoMode();
}

// A loaded font with all 109 drawn glyphs: the blank 4 wide, every glyph 5
// wide (a run of 3 and the margin on each side) except "M" (75) and "W" (101).
class DrawnFont : public ::testing::Test {
protected:
    static const int blankWidth = 4;
    static int runWidthOf(int slot)
    {
        if (slot == 'M' - 0x20) return 73;
        if (slot == 'W' - 0x20) return 99;
        return 3;
    }

    void SetUp() override
    {
        screen = openTestScreen();
        enterTempDir();
        std::string columns(blankWidth + 2, '.');
        for (int slot = 1; slot <= 109; ++slot) columns += std::string(runWidthOf(slot), 'X') + ".";
        writeStrip("strip.png", columns, redMarker);
        StdoutCapture out;
        font.load("strip.png", 1, redMarker.r, redMarker.g, redMarker.b, redMarker.a);
        ASSERT_EQ(out.take(), "");
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 16, 32, 48));
    }

    void TearDown() override { font.release(); }

    // The first and last x of row y that hold the colour of char c's glyph,
    // or -1 and -1.
    std::pair<int, int> span(char c, int y)
    {
        const Uint32 colour = rgbOf(runColour(static_cast<unsigned char>(c) - 0x20));
        int first = -1, last = -1;
        for (int x = 0; x < screen->w; ++x) {
            if (pixelRgb(screen, x, y) == colour) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first, last};
    }

    SDL_Surface* screen = nullptr;
    BitmapFont font{};
    const Uint32 background = 0x102030;
};

TEST_F(DrawnFont, GlyphPixelsLandFromRowOneAtTheTextsCorner)
{
    font.drawText(screen, "A", 100, 50, 0);
    const Uint32 a = rgbOf(runColour('A' - 0x20));
    for (int y = 50; y < 50 + stripHeight - 1; ++y) {
        EXPECT_EQ(pixelRgb(screen, 100, y), background) << "left margin column, y " << y;
        for (int x = 101; x <= 103; ++x) EXPECT_EQ(pixelRgb(screen, x, y), a) << x << "," << y;
        EXPECT_EQ(pixelRgb(screen, 104, y), background) << "right margin column, y " << y;
    }
    // Row 0, the marker row, is not drawn; the glyph is the strip's height less one.
    EXPECT_EQ(pixelRgb(screen, 101, 49), background);
    EXPECT_EQ(pixelRgb(screen, 101, 50 + stripHeight - 1), background);
}

TEST_F(DrawnFont, MeasuresEveryGlyphWithItsSpacing)
{
    EXPECT_EQ(font.textWidth("", 3), 0);
    EXPECT_EQ(font.textWidth("A", 0), 5);
    EXPECT_EQ(font.textWidth("AB", 2), 14);
    EXPECT_EQ(font.textWidth(" ", 1), blankWidth + 1);
    EXPECT_EQ(font.textWidth("M", 0), 75);
    EXPECT_EQ(font.textWidth("\xD1\xA3", 1), 12);
}

TEST_F(DrawnFont, ABlankDrawsNothingAndMovesThePen)
{
    font.drawText(screen, " A", 100, 20, 1);
    for (int x = 100; x < 106; ++x) EXPECT_EQ(pixelRgb(screen, x, 20), background) << x;
    EXPECT_EQ(span('A', 20), std::make_pair(100 + blankWidth + 1 + 1, 100 + blankWidth + 1 + 3));
}

TEST_F(DrawnFont, ByteWithoutAGlyphMovesThePenBySpacingOnly)
{
    for (const char* byte : {"\xC2", "\x01", "\x1F", "\x7F", "\x80", "\xFC"}) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 16, 32, 48));
        const std::string text = std::string("a") + byte + "b";
        EXPECT_EQ(font.textWidth(text, 2), font.textWidth("ab", 2)) << int(byte[0] & 0xFF);
        font.drawText(screen, text, 100, 20, 2);
        // "a" is 5 wide: "b" would start at 107, the extra byte adds its spacing.
        EXPECT_EQ(span('b', 20), std::make_pair(110, 112)) << int(byte[0] & 0xFF);
        font.drawText(screen, text, 100, 40, 0);
        EXPECT_EQ(span('b', 40), std::make_pair(106, 108)) << int(byte[0] & 0xFF);
    }
}

TEST_F(DrawnFont, CentringTruncatesEachHalf)
{
    font.drawTextCentred(screen, "M", 100, 0);
    // 400 - 75 / 2 = 363; the glyph's run starts one margin column in.
    EXPECT_EQ(span('M', 100), std::make_pair(364, 364 + 72));
    font.drawTextCentredAt(screen, "W", 450, 200, 0);
    // 450 - 101 / 2 = 400.
    EXPECT_EQ(span('W', 200), std::make_pair(401, 401 + 98));
}

TEST_F(DrawnFont, AZeroByteEndsTheTextForDrawingMeasuringAndCentring)
{
    const std::string text("M\0W", 3);
    EXPECT_EQ(font.textWidth(text, 0), font.textWidth("M", 0));
    font.drawTextCentred(screen, text, 100, 0);
    // Centred as the "M" it draws: 400 - 75 / 2 = 363, and no "W" after it.
    EXPECT_EQ(span('M', 100), std::make_pair(364, 364 + 72));
    EXPECT_EQ(span('W', 100), std::make_pair(-1, -1));
}

TEST_F(DrawnFont, TextStartingLeftOfTheTargetIsLaidOutFromXZero)
{
    for (const int x : {-3, -40, -4000}) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 16, 32, 48));
        font.drawText(screen, "AB", x, 30, 1);
        // The pen restarts at 0: "B" starts at 0 + 5 + 1 and its run one column in.
        EXPECT_EQ(span('B', 30), std::make_pair(7, 9)) << "x " << x;
    }
    font.drawText(screen, "AB", -3, 60, 1);
    // The first glyph is cut at x 0: only the last column of its run shows.
    EXPECT_EQ(span('A', 60), std::make_pair(0, 0));
}

TEST_F(DrawnFont, EmptyTextIsReportedOnceAndDrawsNothing)
{
    const std::vector<Uint8> before(static_cast<Uint8*>(screen->pixels),
                                    static_cast<Uint8*>(screen->pixels) + screen->pitch * screen->h);
    const std::string report = "Error: Intento de escritura sin texto especificado.\n";
    {
        StdoutCapture out;
        font.drawText(screen, "", 10, 10, 0);
        EXPECT_EQ(out.take(), report);
    }
    {
        StdoutCapture out;
        font.drawTextCentred(screen, "", 10, 0);
        EXPECT_EQ(out.take(), report);
    }
    {
        StdoutCapture out;
        font.drawTextCentredAt(screen, "", 450, 10, 2);
        EXPECT_EQ(out.take(), report);
    }
    const std::vector<Uint8> after(static_cast<Uint8*>(screen->pixels),
                                   static_cast<Uint8*>(screen->pixels) + screen->pitch * screen->h);
    EXPECT_TRUE(before == after);
    EXPECT_TRUE(app.quit);
}

}
