#ifndef QUELVORA_TESTS_UNIT_PLAY_FIXTURE_H
#define QUELVORA_TESTS_UNIT_PLAY_FIXTURE_H

// A play screen on the dummy video and audio drivers, loaded from a temp data
// folder of plain-coloured test pictures, silent sounds and block-glyph fonts,
// with every interface text present (a status text is its own key).

#include "tests/support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>

namespace play_fixture {

// Letters in key order: A to N, Ñ, O to Z. A constant that is set
// before any test file's own globals, which may copy it.
extern const std::string_view keyLetters;

enum KeyLook { Available = 0, Blocked = 1, Highlighted = 2 };

// Colour (0xRRGGBB) of letter key index 0-26 in each look.
Uint32 keyColour(const int& index, const KeyLook& look);
const Uint32 buttonColour = 0x2828FA;
const Uint32 buttonHighlightColour = 0xFA2828;
const Uint32 backgroundColour = 0x1E1E1E;
const Uint32 cellSheetColour = 0x646465;
const Uint32 boardFrameColour = 0x6E6E6F;
// Colour of scoreboard picture index 0-21.
Uint32 scorePictureColour(const int& index);
// Glyph colour of each font: every glyph is a block of its marker colour
// between unmarked black columns.
extern const Uint32 fontColour[6];

// The text of each action label: the label keys have texts of distinct
// lengths (PLAY_TIRAR one glyph ... PLAY_JUGAR nine), so a drawn label tells
// which key it shows by its glyph count.
size_t labelLength(const std::string& key);

// The 76-cell layout with row texts from the left of rows 0 and 1.
std::string boardLayout(const std::string& row0, const std::string& row1);

// Writes every picture, sound and font strip that the play screen, its
// controls, the board and the scoreboard load, under data/ of the working dir.
void writePlayData();
void writePicture(const std::string& path, const int& w, const int& h, const Uint32& rgb);

// Fills texts with all 37 keys.
void fillTexts();

// Glyph blocks of font f on row y between x0 and x1 inclusive, and the first
// and last x that shows the font's colour there (-1 when none).
struct GlyphRow {
    int runs;
    int first;
    int last;
};
GlyphRow glyphRow(SDL_Surface* surface, const int& font, const int& y, const int& x0, const int& x1);
// Expects a text of glyphs glyphs in font between x0 and x1 with its top at
// y top, centred on centreX.
void expectText(SDL_Surface* surface, const int& font, const int& x0, const int& x1, const int& top,
                const int& glyphs, const int& centreX);

// The letters called on the board, in key order.
std::string calledLetters();
// The key that chooses the letter: a to z, ";" for the Ñ.
SDLKey letterKey(const char& letter);

// Indices of the scoreboard sounds playing now (audio is paused, so a sound
// played stays playing until halted), as "2" or "0,5"; empty for none.
std::string soundsPlaying();
void haltSounds();

// Loads the play screen for a game of two players on a one-puzzle board:
// "SOSOS" / "LÍA" (S three times, O twice, L, Í and A once; E, U, T, Ñ absent).
// The fixture holds stateLock for the test, as the main loop does while it
// handles events and draws; the countdown's ticks wait for it.
class PlayScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts a new game of players on the loaded puzzle, then draws once, as
    // the main loop does before the first input.
    void startGame(const int& players);
    // Puts the turn in mode, with a spin on sector or none, and the exit
    // question shown or not; the count of a turn or a purchase runs at "05"
    // (some seconds gone, so that a restart shows), else it is stopped.
    void setUpTurn(const Uint16& mode, const bool& exitQuestion, const bool& spun, const Uint16& sector);
    void drawOnce();

    SDL_Surface* screen = nullptr;
    std::unique_lock<std::mutex> hold;
    // Set by a test that released the play screen itself.
    bool released = false;
};

}

#endif
