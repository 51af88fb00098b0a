// Checks of the generated data tree (build/data) through the game's own
// readers: the glyph strips, the interface texts measured where they are
// drawn, and the puzzle files.
#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/puzzle_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <string>
#include <vector>

using testing_support::StdoutCapture;
using testing_support::buildDir;
using testing_support::enterTempDir;
using testing_support::linkRealData;
using testing_support::openTestScreen;

namespace {

const char* const languages[3] = {"en", "es", "eu"};

// Fails the test with the missing file's name: the data generator may not
// have written it yet.
void requireFile(const std::string& relativePath)
{
    ASSERT_TRUE(std::filesystem::exists(buildDir() + "/" + relativePath))
        << "missing data file " << buildDir() << "/" << relativePath << " (is the data generator complete?)";
}

// A temporary working folder with the real data, SDL up, and everything
// loaded as the program's start-up loads it: the screens and the six fonts
// with their paths and marker colours. Released as the program's shutdown
// releases it.
class RealData : public ::testing::Test {
protected:
    void TearDown() override { app.shutdown(); }
};

void loadRealFonts()
{
    openTestScreen();
    enterTempDir();
    linkRealData();
    ASSERT_NO_FATAL_FAILURE(requireFile("data/font"));
    StdoutCapture out;
    app.loadResources();
    ASSERT_EQ(out.take(), "");
}

// The bytes the fonts draw: the blank, printable ASCII and ¿ ¡ Á É Í Ó Ú á é í ó ú Ñ ñ £.
bool drawable(char byte)
{
    const unsigned char b = static_cast<unsigned char>(byte);
    return (b >= 0x20 && b <= 0x7E) || std::string("\xBF\xA1\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA\xD1\xF1\xA3").find(byte) != std::string::npos;
}

TEST_F(RealData, TheSixStripsLoadWithEveryGlyph)
{
    ASSERT_NO_FATAL_FAILURE(loadRealFonts());
    for (int i = 0; i < 6; ++i) {
        const BitmapFont& font = fonts[i];
        ASSERT_NE(font.surface, nullptr) << "font " << i;
        EXPECT_GT(font.glyphRight[0], 0) << "font " << i << ": the blank has no width";
        for (int slot = 1; slot <= 109; ++slot) {
            EXPECT_GT(font.glyphRight[slot], font.glyphLeft[slot]) << "font " << i << ", slot " << slot;
        }
        EXPECT_EQ(font.glyphRight[110], 0) << "font " << i << ": runs beyond the 109 glyphs";
    }
}

struct Place {
    int font;
    int spacing;
    int width;
};

const Place button = {1, 0, 170};
const Place status = {0, 0, 700};

const std::vector<std::pair<std::string, Place>> places = {
    {"PLAY_TIRAR", button}, {"PLAY_COMPRAR", button}, {"PLAY_RESOLVER", button},
    {"PLAY_SALIR", button}, {"PLAY_SI", button}, {"PLAY_NO", button},
    {"PLAY_CANCELAR", button}, {"PLAY_REINICIAR", button}, {"PLAY_JUGAR", button},
    // Left-aligned titles, to the right edge.
    {"START_TITLE1", {4, 2, 800 - 80}}, {"START_TITLE2", {4, 2, 800 - 170}},
    {"START_PLAYERS", {2, 0, 800}},
    // The start screen's buttons are 100 pixels wide.
    {"START_JUGAR", {2, 0, 100}}, {"START_SALIR", {2, 0, 100}},
    {"STATUS_SEGURO", {2, 1, 800}},
    {"STATUS_PRIMERO_TIRA", status}, {"STATUS_ESCOGE_CONSONANTE", status},
    {"STATUS_CONSONANTE_ERRONEA", status}, {"STATUS_DEBE_COMPRAR", status},
    {"STATUS_SELECCIONA_VOCAL", status}, {"STATUS_VOCAL_ERRONEA", status},
    {"STATUS_DINERO_INSUFICIENTE", status}, {"STATUS_DEBE_RESOLVER", status},
    {"STATUS_EQUIVOCADO", status}, {"STATUS_EQUIVOCADO_SOLO", status},
    {"STATUS_CONGRATS", status}, {"STATUS_TIEMPO_AGOTADO", status},
    {"SCORE_TITLE", {4, 2, 800}},
    // The money column is centred on x 650.
    {"SCORE_PUNTOS", {2, 0, 2 * (800 - 650)}},
    // The continue button is 300 pixels wide.
    {"SCORE_CONTINUAR", {2, 0, 300}},
};

const char* const otherKeys[7] = {"PLAY_PLAYER1", "PLAY_PLAYER2", "PLAY_PLAYER3", "SCORE_PANELES",
                                  "SCORE_GANADOR", "SCORE_EMPATE", "SCORE_NINGUNO"};

TEST_F(RealData, EveryInterfaceTextFitsWhereItIsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(loadRealFonts());
    for (const char* code : languages) {
        SCOPED_TRACE(code);
        ASSERT_NO_FATAL_FAILURE(requireFile(std::string("data/lang/") + code + "_interface.txt"));
        InterfaceTexts texts;
        StdoutCapture out;
        texts.load(code);
        std::vector<std::string> keys;
        for (const auto& place : places) keys.push_back(place.first);
        keys.insert(keys.end(), std::begin(otherKeys), std::end(otherKeys));
        ASSERT_EQ(keys.size(), 37u);
        for (const std::string& key : keys) {
            const std::string text = texts.lookup(key);
            EXPECT_FALSE(text.empty()) << key;
            for (const char byte : text) EXPECT_TRUE(drawable(byte)) << key << ": byte " << (byte & 0xFF);
        }
        EXPECT_EQ(out.take(), "") << "every key is in the file";
        const auto width = [&](const std::string& key, int font, int spacing) {
            return fonts[font].textWidth(texts.lookup(key), spacing);
        };
        for (const auto& place : places) {
            EXPECT_LE(width(place.first, place.second.font, place.second.spacing), place.second.width) << place.first;
        }
        // The column heads on x 400 and 650 keep apart.
        EXPECT_LE(width("SCORE_PANELES", 2, 0) / 2 + width("SCORE_PUNTOS", 2, 0) / 2, 650 - 400)
            << "SCORE_PANELES";
        const int money = fonts[5].textWidth("9999 \xC2\xA3", 0);
        for (const char* player : {"PLAY_PLAYER1", "PLAY_PLAYER2", "PLAY_PLAYER3"}) {
            // In the score bar a name centred on x 87 stays in its frame, clear
            // of the money centred on x 220.
            const int bar = width(player, 5, 1);
            EXPECT_GE(87 - bar / 2, 0) << player;
            EXPECT_LE(87 - bar / 2 + bar, 220 - money / 2) << player;
            // On the score screen a name from x 60 ends before the puzzles column on x 400.
            EXPECT_LE(60 + width(player, 2, 0), 400 - fonts[2].textWidth("99", 0) / 2) << player;
            EXPECT_LE(width("SCORE_GANADOR", 2, 0) + width(player, 2, 0), 800) << player;
        }
        for (const char* ending : {"SCORE_EMPATE", "SCORE_NINGUNO"}) {
            EXPECT_LE(width("SCORE_GANADOR", 2, 0) + width(ending, 2, 0), 800) << ending;
        }
    }
}

// The bytes the board draws a cell for.
bool boardCell(char byte)
{
    return byte == '0' || (byte >= 'A' && byte <= 'Z') ||
           std::string("\xD1\xC1\xC9\xCD\xD3\xDA\xBF?\xA1!,\xAD").find(byte) != std::string::npos;
}

TEST_F(RealData, ThePuzzleFilesLoadAndEveryPuzzleIsDrawable)
{
    ASSERT_NO_FATAL_FAILURE(loadRealFonts());
    for (const char* code : languages) {
        SCOPED_TRACE(code);
        ASSERT_NO_FATAL_FAILURE(requireFile(std::string("data/lang/") + code + "_paneles.txt"));
        texts.languageCode = code;
        PuzzleBoard loaded;
        StdoutCapture out;
        loaded.loadPuzzles();
        EXPECT_EQ(out.take(), "");
        EXPECT_FALSE(loaded.puzzles.empty());
        for (size_t i = 0; i < loaded.puzzles.size(); ++i) {
            const std::string& cells = loaded.puzzles[i];
            const std::string& hint = loaded.hints[i];
            ASSERT_EQ(cells.size(), 76u) << "puzzle " << i;
            for (const char byte : cells) EXPECT_TRUE(boardCell(byte)) << "puzzle " << i << ": byte " << (byte & 0xFF);
            EXPECT_FALSE(hint.empty()) << "puzzle " << i;
            for (const char byte : hint) EXPECT_TRUE(drawable(byte)) << "hint " << i << ": byte " << (byte & 0xFF);
            EXPECT_LE(fonts[3].textWidth(hint, 0), 800) << "hint " << i << " " << hint;
        }
    }
}

}
