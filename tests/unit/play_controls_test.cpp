/*
 * Tests the play screen's keyboard of 27 letter keys and its four button slots. It covers hover
 * hit-testing against fixed inclusive rectangles, loading the 83 key and button pictures from
 * generated data, and drawing keys and slots in the look that the mode, the exit question and the
 * called letters require. The drawing tests run through PlayScreenFixture, which writes the data,
 * loads the play screen and holds app.stateLock. The load test sets up its own folder and screen
 * and removes three pictures first. Every test works on the global playControls, board, playScreen
 * and scoreboard, so state set in one step carries into the next.
 */
#include "frame/game_app.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"
#include "tests/support/test_support.h"
#include "tests/unit/play_fixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace play_fixture;
using testing_support::pixelRgb;
using testing_support::StdoutCapture;

namespace {

// A pointer position and the item number updateHover must record there: 1 to 27 for the keys in
// letter order, 28 to 31 for slots 1 to 4, and 0 for nothing.
struct HoverCase {
    int x;
    int y;
    Uint16 item;
};

TEST(PlayControlsHover, RecordsTheKeyOrSlotUnderThePointerByInclusiveRanges)
{
    // The cases pin both edges of every range. Keys are 56×42 cells from (12, 356), so A spans x
    // 12–67 and y 356–397, and the keys end at (515, 481). Slots are 170 columns wide from x 18,
    // 215, 412 and 609, on rows 488–521. For example (320, 420) is column 5 of row 1, index 14,
    // item 15.
    const HoverCase cases[] = {
        {12, 356, 1},    // A, top-left corner
        {67, 397, 1},    // A, bottom-right corner
        {68, 397, 2},    // B
        {11, 356, 0},    // left of the keys
        {460, 356, 9},   // I, last of row 1
        {12, 398, 10},   // J, first of row 2
        {320, 420, 15},  // the Ñ key
        {348, 439, 16},  // O
        {12, 440, 19},   // R
        {515, 481, 27},  // Z, bottom-right corner of the keys
        {516, 400, 0},   // right of the keys
        {300, 482, 0},   // below the keys
        {300, 355, 0},   // above the keys
        {18, 488, 28},   // slot 1
        {187, 521, 28},
        {188, 500, 0},   // between slots 1 and 2
        {214, 500, 0},
        {215, 500, 29},  // slot 2
        {384, 500, 29},
        {412, 500, 30},  // slot 3
        {581, 500, 30},
        {609, 488, 31},  // slot 4
        {778, 488, 31},
        {779, 488, 0},   // right of slot 4
        {17, 500, 0},    // left of slot 1
        {100, 522, 0},   // below the slots
        {100, 487, 0},   // between the keys and the slots
        {-5, -5, 0},
    };
    for (const HoverCase& c : cases) {
        // Seeding hovered with 99, which is no valid item, makes a case fail if updateHover leaves
        // the field alone instead of writing 0 off every control.
        playControls.hovered = 99;
        playControls.updateHover(c.x, c.y);
        EXPECT_EQ(playControls.getHovered(), c.item) << "pointer at (" << c.x << ", " << c.y << ")";
    }
}

// Maps a slot of playControls.images to the colour writePlayData gave its picture. Slots 0–80 are
// the 27 keys in each of the three looks, look-major, so slot / 27 is the look and slot % 27 the
// key (slot 41 is key 14 in look 1). Slot 81 is boton1 and slot 82 is boton2.
Uint32 expectedImageColour(const int& slot)
{
    if (slot == 81) return buttonColour;
    if (slot == 82) return buttonHighlightColour;
    return keyColour(slot % 27, static_cast<KeyLook>(slot / 27));
}

TEST(PlayControlsLoad, LoadsThe83PicturesInOrderAndReportsEachMissingOneInSlotOrder)
{
    testing_support::enterTempDir();
    testing_support::openTestScreen();
    writePlayData();
    // The removed files fall in slot 14 (disponible/nn), slot 80 (resaltado/z, 2 × 27 + 26) and
    // slot 82 (boton2). They are listed in slot order so that the expected report lines match the
    // order in which load tries them.
    const std::vector<std::string> missing = {
        "data/img/jugar/disponible/nn.png", "data/img/jugar/resaltado/z.png", "data/img/jugar/boton2.png"};
    std::string expected;
    for (const std::string& path : missing) {
        std::remove(path.c_str());
        // The loader's own text for a file it cannot open.
        EXPECT_EQ(IMG_Load(path.c_str()), nullptr);
        // The expected text is built from IMG_Load's own error after each removal, so the check
        // follows the loader's wording rather than a copy of it.
        expected += std::string("Error: ") + SDL_GetError() + "\n";
    }
    // quit is cleared first, so the check below shows that load itself sets it when a picture is
    // missing.
    app.quit = false;

    StdoutCapture out;
    playControls.load();
    EXPECT_EQ(out.take(), expected);
    EXPECT_TRUE(app.quit);

    EXPECT_EQ(std::string(playControls.letters.begin(), playControls.letters.end()), keyLetters);
    EXPECT_EQ(playControls.hovered, 0);
    EXPECT_EQ(playControls.letterRect.x, 12);
    EXPECT_EQ(playControls.letterRect.y, 356);
    EXPECT_EQ(playControls.buttonRect.x, 0);
    EXPECT_EQ(playControls.buttonRect.y, 488);
    // Every slot gets an entry even when its file is missing. The three missing ones stay null
    // while all the others load, so load goes on past a failure.
    ASSERT_EQ(playControls.images.size(), 83u);
    for (int slot = 0; slot < 83; ++slot) {
        SDL_Surface* image = playControls.images[slot];
        if (slot == 14 || slot == 80 || slot == 82) {
            EXPECT_EQ(image, nullptr) << "slot " << slot;
            continue;
        }
        ASSERT_NE(image, nullptr) << "slot " << slot;
        // The top-left pixel tells which file landed in the slot, because writePlayData fills each
        // picture with one flat colour from keyColour or the button colours.
        EXPECT_EQ(pixelRgb(image, 0, 0), expectedImageColour(slot)) << "slot " << slot;
    }

    playControls.release();
    for (SDL_Surface* image : playControls.images) EXPECT_EQ(image, nullptr);
    SDL_Quit();
}

// How the controls look: the 27 keys in letter order ('a' available,
// 'b' blocked, 'h' highlighted) and the four slots ('-' not drawn, 'p' plain,
// 'h' highlighted) with the label key each shows.
struct LookCase {
    const char* name;
    // Stored straight into playScreen.mode: one of Choosing, BuyingVowel, Solving or PuzzleOver.
    Uint16 mode;
    bool exitQuestion;
    const char* called;
    Uint16 hovered;
    // 27 characters, written in three groups of nine to match the three keyboard rows.
    const char* keys;
    const char* slots;
    // The text key each slot's label shows, null where the slot is not drawn. labelLength turns it
    // into the expected glyph count.
    const char* labels[4];
};

// In the first case hovered 2 is B, so keys[1] is 'h'. The vowels A, E, I, O and U sit at indices
// 0, 4, 8, 15 and 21 and read 'b'.
const LookCase lookCases[] = {
    {"choosing: vowels blocked, the consonant under the pointer lit", Choosing, false, "", 2,
     "bhaabaaab" "aaaaaabaa" "aaabaaaaa", "pppp",
     {"PLAY_TIRAR", "PLAY_COMPRAR", "PLAY_RESOLVER", "PLAY_SALIR"}},
    {"choosing: a called consonant is blocked, also under the pointer", Choosing, false, "BS", 2,
     "bbaabaaab" "aaaaaabaa" "ababaaaaa", "pppp",
     {"PLAY_TIRAR", "PLAY_COMPRAR", "PLAY_RESOLVER", "PLAY_SALIR"}},
    {"choosing: once every vowel is called slot 2 is not drawn", Choosing, false, "AEIOU", 0,
     "baaabaaab" "aaaaaabaa" "aaabaaaaa", "p-pp",
     {"PLAY_TIRAR", nullptr, "PLAY_RESOLVER", "PLAY_SALIR"}},
    {"choosing: slot 4 lit under the pointer", Choosing, false, "", 31,
     "baaabaaab" "aaaaaabaa" "aaabaaaaa", "ppph",
     {"PLAY_TIRAR", "PLAY_COMPRAR", "PLAY_RESOLVER", "PLAY_SALIR"}},
    {"buying: consonants blocked, the vowel under the pointer lit", BuyingVowel, false, "A", 5,
     "bbbbhbbba" "bbbbbbabb" "bbbabbbbb", "--pp",
     {nullptr, nullptr, "PLAY_CANCELAR", "PLAY_SALIR"}},
    {"solving: only called letters are blocked", Solving, false, "AS", 19,
     "baaaaaaaa" "aaaaaaaaa" "hbaaaaaaa", "--pp",
     {nullptr, nullptr, "PLAY_REINICIAR", "PLAY_SALIR"}},
    {"puzzle over: the pointer on undrawn slot 2 lights nothing", PuzzleOver, false, "T", 29,
     "aaaaaaaaa" "aaaaaaaaa" "aabaaaaaa", "--pp",
     {nullptr, nullptr, "PLAY_JUGAR", "PLAY_SALIR"}},
    {"exit question over choosing: keys of the mode, only SI and NO", Choosing, true, "", 28,
     "baaabaaab" "aaaaaabaa" "aaabaaaaa", "-pp-",
     {nullptr, "PLAY_SI", "PLAY_NO", nullptr}},
    {"exit question over buying: NO lit under the pointer", BuyingVowel, true, "", 30,
     "abbbabbba" "bbbbbbabb" "bbbabbbbb", "-ph-",
     {nullptr, "PLAY_SI", "PLAY_NO", nullptr}},
    {"exit question over solving: a key under the pointer stays lit", Solving, true, "E", 3,
     "aahabaaaa" "aaaaaaaaa" "aaaaaaaaa", "-pp-",
     {nullptr, "PLAY_SI", "PLAY_NO", nullptr}},
};

// The screen is filled with this before each draw, so an undrawn slot still reads as this colour.
const Uint32 canvasColour = 0x141414;
const int slotLeft[4] = {18, 215, 412, 609};
// Expected horizontal centre of each slot's label. expectText allows 2 pixels either way.
const int labelCentre[4] = {104, 301, 498, 695};

class PlayControlsDraw : public PlayScreenFixture {
protected:
    // Starts a two-player game, reveals the called letters on the board, and sets the mode, exit
    // question and hover. It then clears the screen and draws only the controls. Any text printed
    // while drawing fails the test.
    void drawControls(const Uint16& mode, const bool& exitQuestion, const std::string& called, const Uint16& hovered)
    {
        startGame(2);
        for (const char letter : called) board.reveal(letter);
        playScreen.mode = mode;
        playScreen.confirmingExit = exitQuestion;
        playControls.hovered = hovered;
        SDL_FillRect(screen, nullptr, canvasColour);
        StdoutCapture out;
        playControls.draw(screen);
        EXPECT_EQ(out.take(), "");
    }
};

TEST_F(PlayControlsDraw, KeysAndSlotsLookAsTheModeAndTheLettersCalledSay)
{
    for (const LookCase& c : lookCases) {
        SCOPED_TRACE(c.name);
        drawControls(c.mode, c.exitQuestion, c.called, c.hovered);
        for (int i = 0; i < 27; ++i) {
            // Centre of key i: column i % 9 and row i / 9 of the 56×42 grid from (12, 356). Key 10
            // (K) is column 1, row 1, giving (96, 419).
            const KeyLook look = c.keys[i] == 'b' ? Blocked : (c.keys[i] == 'h' ? Highlighted : Available);
            const int x = 12 + 56 * (i % 9) + 28;
            const int y = 356 + 42 * (i / 9) + 21;
            EXPECT_EQ(pixelRgb(screen, x, y), keyColour(i, look)) << "key " << keyLetters[i];
            // A key fills its whole cell.
            EXPECT_EQ(pixelRgb(screen, x - 28, y - 21), keyColour(i, look)) << "key " << keyLetters[i];
            // x - 28, y - 21 and x + 27, y + 20 are the cell's first and last pixels.
            EXPECT_EQ(pixelRgb(screen, x + 27, y + 20), keyColour(i, look)) << "key " << keyLetters[i];
        }
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k + 1));
            if (c.slots[k] == '-') {
                // An undrawn slot leaves the canvas three columns into its area, and no run of
                // font 1's colour crosses row 500 over its width.
                EXPECT_EQ(pixelRgb(screen, slotLeft[k] + 3, 490), canvasColour);
                EXPECT_EQ(glyphRow(screen, 1, 500, slotLeft[k], slotLeft[k] + 169).runs, 0);
                continue;
            }
            const Uint32 button = c.slots[k] == 'h' ? buttonHighlightColour : buttonColour;
            EXPECT_EQ(pixelRgb(screen, slotLeft[k] + 3, 490), button);
            EXPECT_EQ(pixelRgb(screen, slotLeft[k] + 169, 521), button);
            // The label is drawn in font 1 with its top at row 492. fillTexts made it labelLength
            // X's, so each X shows as one glyph run.
            expectText(screen, 1, slotLeft[k], slotLeft[k] + 169, 492,
                       static_cast<int>(labelLength(c.labels[k])), labelCentre[k]);
        }
    }
}

TEST_F(PlayControlsDraw, NothingDrawnDependsOnWhetherTheWheelWasSpun)
{
    // Rows 356 to 521 across the full width: every key and slot.
    const SDL_Rect area = {0, 356, 800, 166};
    auto snapshot = [&]() {
        std::vector<Uint32> pixels;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) pixels.push_back(pixelRgb(screen, x, y));
        }
        return pixels;
    };
    drawControls(Choosing, false, "T", 3);
    const std::vector<Uint32> before = snapshot();
    // Setting consonantAllowed and a sector, as a spin would, must leave every pixel of the area
    // as it was after startGame's reset.
    scoreboard.consonantAllowed = true;
    scoreboard.sector = 2;
    SDL_FillRect(screen, nullptr, canvasColour);
    playControls.draw(screen);
    EXPECT_TRUE(snapshot() == before);
}

}
