/*
 * Builds the files and global state that the play-screen tests run against. writePlayData writes
 * every picture, sound and font strip as a flat synthetic file whose colour encodes what it is, so
 * a test can tell from one pixel which file was drawn. fillTexts maps each text key to its own
 * name, but each button label becomes a run of X's whose length identifies it. glyphRow and
 * expectText read text back by counting runs of a font's colour. PlayScreenFixture::SetUp chains
 * all of these, sets up a one-puzzle board, then takes app.stateLock, which TearDown holds while
 * releasing the screen.
 */
#include "tests/unit/play_fixture.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"
#include "tests/support/picture_files.h"

#include <SDL_mixer.h>

#include <cstdint>

using testing_support::pixelRgb;
using testing_support::writeFile;

namespace play_fixture {

// The 27 letters in key order, with byte 0xD1 for Ñ between N and O. A letter's index is its hover
// item minus one and its image slot modulo 27.
const std::string_view keyLetters = "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ";

// One exact colour per font. SetUp passes its channels to the font's load, and glyphRow recognises
// text only by this value.
const Uint32 fontColour[6] = {0xFAFA0A, 0x0AFAFA, 0xFA0AFA, 0xFA820A, 0x0A82FA, 0x820AFA};

namespace {

// Every text key the tests fill; each maps to its own name until the labels are overwritten.
const char* const allKeys[] = {
    "PLAY_TIRAR", "PLAY_COMPRAR", "PLAY_RESOLVER", "PLAY_SALIR", "PLAY_SI", "PLAY_NO",
    "PLAY_CANCELAR", "PLAY_REINICIAR", "PLAY_JUGAR", "PLAY_PLAYER1", "PLAY_PLAYER2",
    "PLAY_PLAYER3", "START_TITLE1", "START_TITLE2", "START_PLAYERS", "START_JUGAR",
    "START_SALIR", "STATUS_SEGURO", "STATUS_PRIMERO_TIRA", "STATUS_ESCOGE_CONSONANTE",
    "STATUS_CONSONANTE_ERRONEA", "STATUS_DEBE_COMPRAR", "STATUS_SELECCIONA_VOCAL",
    "STATUS_VOCAL_ERRONEA", "STATUS_DINERO_INSUFICIENTE", "STATUS_DEBE_RESOLVER",
    "STATUS_EQUIVOCADO", "STATUS_EQUIVOCADO_SOLO", "STATUS_CONGRATS", "STATUS_TIEMPO_AGOTADO",
    "SCORE_TITLE", "SCORE_PANELES", "SCORE_PUNTOS", "SCORE_CONTINUAR", "SCORE_GANADOR",
    "SCORE_EMPATE", "SCORE_NINGUNO"};

// Position in this list sets a label's length: PLAY_TIRAR becomes 1 X and PLAY_JUGAR 9.
const char* const labelKeys[] = {
    "PLAY_TIRAR", "PLAY_COMPRAR", "PLAY_RESOLVER", "PLAY_SALIR", "PLAY_SI", "PLAY_NO",
    "PLAY_CANCELAR", "PLAY_REINICIAR", "PLAY_JUGAR"};

const char* const fontFiles[6] = {
    "data/font/berlinsans24.png", "data/font/calibri24.png", "data/font/erasdemi28.png",
    "data/font/franklin22.png", "data/font/showcardg48.png", "data/font/trebuchet24.png"};

// Picture i is filled with scorePictureColour(i). The first three are 267×34, the fourth is 268×36
// and the rest are 255×125.
const char* const scorePictures[22] = {
    "marcador1", "marcador2", "marcador3", "marcoboton", "ruleta/25a", "ruleta/50r",
    "ruleta/50v", "ruleta/75a", "ruleta/75m", "ruleta/100v", "ruleta/100y", "ruleta/150r",
    "ruleta/150a", "ruleta/200y", "ruleta/200m", "ruleta/1000", "ruleta/es/00n",
    "ruleta/es/00p", "ruleta/es/00a", "ruleta/es/00v", "ruleta/es/00r", "ruleta/es/00b"};

const char* const soundFiles[6] = {
    "giroruleta", "letrabad", "letraok", "panelbad", "panelok", "quiebra"};

// Glyph strips: run k (1-109) covers 3 columns from 3 + 4 (k - 1), one
// unmarked column after each; glyphs are 20 rows high below row 0.
const int glyphRuns = 109;
// 3 leading columns, 4 per run (3 marked, 1 gap), then one more: 440 columns in all.
const int stripWidth = 3 + glyphRuns * 4 + 1;
const int stripHeight = 21;

SDL_Surface* plainSurface(const int& w, const int& h, const Uint32& rgb)
{
    // 32 bits with masks for 0xRRGGBB and no alpha, so a colour value fills as written and
    // pixelRgb reads the same value back.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, rgb);
    return surface;
}

void savePicture(SDL_Surface* surface, const std::string& path)
{
    // The surface is freed here, so callers hand over ownership.
    writeFile(path, picture_files::png(surface));
    SDL_FreeSurface(surface);
}

void writeFontStrip(const std::string& path, const Uint32& marker)
{
    SDL_Surface* strip = plainSurface(stripWidth, stripHeight, 0x000000);
    for (int run = 0; run < glyphRuns; ++run) {
        // Run 0 fills columns 3–5 and run 1 columns 7–9. Column 6 stays black, so each run reads
        // as a separate glyph.
        SDL_Rect columns = {static_cast<Sint16>(3 + run * 4), 0, 3, stripHeight};
        SDL_FillRect(strip, &columns, marker);
    }
    savePicture(strip, path);
}

void putLittleEndian(std::string& bytes, const Uint32& value, const int& size)
{
    // Least significant byte first, size bytes long. For example, 22050 over 4 bytes writes 0x22,
    // 0x56, 0, 0.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A fifth of a second of silence in the device's format.
void writeSilentWav(const std::string& path)
{
    // 4410 frames of 4 bytes each (two 16-bit channels), which is 0.2 s at 22050 Hz.
    const Uint32 dataSize = 4410 * 4;
    std::string bytes = "RIFF";
    // RIFF size is the file length minus 8: the 36 header bytes that follow plus the data.
    putLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4);
    // PCM tag 1, then 2 channels, 22050 Hz, byte rate 22050 × 4, block align 4 and 16 bits per
    // sample.
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 2, 2);
    putLittleEndian(bytes, 22050, 4);
    putLittleEndian(bytes, 22050 * 4, 4);
    putLittleEndian(bytes, 4, 2);
    putLittleEndian(bytes, 16, 2);
    bytes += "data";
    putLittleEndian(bytes, dataSize, 4);
    bytes.append(dataSize, '\0');
    writeFile(path, bytes);
}

}

Uint32 keyColour(const int& index, const KeyLook& look)
{
    // Red steps 9 per key from 8 (key 26 gives 242), green steps 60 per look (60, 120, 180), and
    // blue is 7. Every key and look therefore differs; key 1 in look 2 is 0x11B407.
    const Uint32 red = 8 + 9 * static_cast<Uint32>(index);
    const Uint32 green = 60 + 60 * static_cast<Uint32>(look);
    return (red << 16) | (green << 8) | 7;
}

Uint32 scorePictureColour(const int& index)
{
    // Red 200, green 10 per index (0 to 210 over the 22 pictures), blue 33.
    return (200u << 16) | (static_cast<Uint32>(10 * index) << 8) | 33;
}

size_t labelLength(const std::string& key)
{
    // Returns the 1-based position in labelKeys, or 0 for any other key.
    for (size_t i = 0; i < sizeof labelKeys / sizeof labelKeys[0]; ++i) {
        if (key == labelKeys[i]) return i + 1;
    }
    return 0;
}

std::string boardLayout(const std::string& row0, const std::string& row1)
{
    // Cells in rows of 14, 16, 16, 16 and 14, padded with '0'. row0 may hold at most 14 characters
    // and row1 at most 16.
    std::string cells = row0 + std::string(14 - row0.size(), '0');
    cells += row1 + std::string(16 - row1.size(), '0');
    cells += std::string(16 + 16 + 14, '0');
    return cells;
}

void writePicture(const std::string& path, const int& w, const int& h, const Uint32& rgb)
{
    savePicture(plainSurface(w, h, rgb), path);
}

void writePlayData()
{
    writePicture("data/img/jugar/fondo.png", 800, 600, backgroundColour);
    const char* const looks[3] = {"disponible", "bloqueado", "resaltado"};
    for (int look = 0; look < 3; ++look) {
        for (int i = 0; i < 27; ++i) {
            // The Ñ key's files are named nn; every other key uses its lower-case letter.
            const std::string name = keyLetters[i] == '\xD1'
                ? std::string("nn") : std::string(1, static_cast<char>(keyLetters[i] - 'A' + 'a'));
            writePicture(std::string("data/img/jugar/") + looks[look] + "/" + name + ".png", 56, 42,
                         keyColour(i, static_cast<KeyLook>(look)));
        }
    }
    writePicture("data/img/jugar/boton1.png", 170, 34, buttonColour);
    writePicture("data/img/jugar/boton2.png", 170, 34, buttonHighlightColour);
    writePicture("data/font/casillaspanel.png", 376, 290, cellSheetColour);
    writePicture("data/img/jugar/marcopanel.png", 762, 301, boardFrameColour);
    for (int i = 0; i < 22; ++i) {
        // Indices 0–2, index 3 and the rest get the sizes listed with scorePictures.
        const int w = i < 3 ? 267 : (i == 3 ? 268 : 255);
        const int h = i < 3 ? 34 : (i == 3 ? 36 : 125);
        writePicture(std::string("data/img/jugar/") + scorePictures[i] + ".png", w, h, scorePictureColour(i));
    }
    for (const char* sound : soundFiles) writeSilentWav(std::string("data/sound/") + sound + ".wav");
    for (int f = 0; f < 6; ++f) writeFontStrip(fontFiles[f], fontColour[f]);
}

void fillTexts()
{
    texts.languageCode = "es";
    for (const char* key : allKeys) texts.byKey[key] = key;
    for (const char* key : labelKeys) texts.byKey[key] = std::string(labelLength(key), 'X');
}

GlyphRow glyphRow(SDL_Surface* surface, const int& font, const int& y, const int& x0, const int& x1)
{
    // first and last stay -1 when no pixel matches.
    GlyphRow row = {0, -1, -1};
    bool inRun = false;
    for (int x = x0; x <= x1; ++x) {
        const bool glyph = pixelRgb(surface, x, y) == fontColour[font];
        if (glyph) {
            // A run counts once, at its first matching column, so each 3-column glyph counts as
            // one.
            if (!inRun) ++row.runs;
            if (row.first < 0) row.first = x;
            row.last = x;
        }
        inRun = glyph;
    }
    return row;
}

void expectText(SDL_Surface* surface, const int& font, const int& x0, const int& x1, const int& top,
                const int& glyphs, const int& centreX)
{
    // Row top + 8 lies inside the 20-row glyphs. The checks on rows top - 1 and top pin the text's
    // top exactly, and the centre is the midpoint of the first and last matching columns.
    const GlyphRow row = glyphRow(surface, font, top + 8, x0, x1);
    EXPECT_EQ(row.runs, glyphs) << "glyphs of font " << font << " at y " << top;
    EXPECT_NEAR((row.first + row.last) / 2.0, centreX, 2.0) << "centre of the text at y " << top;
    EXPECT_EQ(glyphRow(surface, font, top - 1, x0, x1).runs, 0) << "nothing above y " << top;
    EXPECT_EQ(glyphRow(surface, font, top, x0, x1).runs, glyphs) << "the text's top at y " << top;
}

std::string calledLetters()
{
    std::string called;
    for (const char letter : keyLetters) {
        // Collects the revealed letters in key order, e.g. "ST" after S and T.
        if (board.isRevealed(letter)) called.push_back(letter);
    }
    return called;
}

SDLKey letterKey(const char& letter)
{
    // The Ñ key is typed with the semicolon key. Other letters offset from SDLK_a, so 'C' gives
    // SDLK_a + 2.
    if (letter == '\xD1') return SDLK_SEMICOLON;
    return static_cast<SDLKey>(SDLK_a + (letter - 'A'));
}

std::string soundsPlaying()
{
    std::string played;
    // For each scoreboard sound, scans every allocated channel (Mix_AllocateChannels(-1) only
    // queries the count) for one playing that chunk. The indices are joined with commas, e.g.
    // "0,3".
    for (int k = 0; k < Scoreboard::soundCount; ++k) {
        bool playing = false;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (scoreboard.sounds[k] && Mix_Playing(channel) && Mix_GetChunk(channel) == scoreboard.sounds[k]) {
                playing = true;
            }
        }
        if (!playing) continue;
        if (!played.empty()) played += ",";
        played += std::to_string(k);
    }
    return played;
}

void haltSounds()
{
    // -1 halts every channel.
    Mix_HaltChannel(-1);
}

void PlayScreenFixture::SetUp()
{
    testing_support::enterTempDir();
    screen = testing_support::openTestScreen();
    writePlayData();
    fillTexts();
    // Any text printed while loading fails the check below.
    testing_support::StdoutCapture out;
    for (int f = 0; f < 6; ++f) {
        const Uint32 c = fontColour[f];
        // The font colour split into its red, green and blue bytes.
        fonts[f].load(fontFiles[f], 1, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                      static_cast<Uint8>(c), 255);
    }
    playScreen.load();
    scoreboard.loadLanguageImages();
    // Sounds played stay on their channels while the device is paused.
    SDL_PauseAudio(1);
    // The literal is split after \xCD so that A is not read as another hex digit of the escape.
    board.puzzles.assign(1, boardLayout("SOSOS", "L\xCD" "A"));
    board.hints.assign(1, "PISTA");
    board.used.assign(1, false);
    app.currentScreen = 2;
    EXPECT_EQ(out.take(), "") << "loading the play screen from the test data";
    // app.stateLock stays held through the test body. TearDown retakes it if a test let it go.
    hold = std::unique_lock<std::mutex>(app.stateLock);
}

void PlayScreenFixture::TearDown()
{
    if (!hold.owns_lock()) hold.lock();
    // As at shutdown: released with the lock held, so that no tick runs meanwhile.
    if (!released) playScreen.release();
    hold.unlock();
    // Fonts are released after the lock is dropped, then SDL is shut down.
    for (BitmapFont& font : fonts) font.release();
    SDL_Quit();
}

void PlayScreenFixture::startGame(const int& players)
{
    scoreboard.reset();
    scoreboard.setPlayerCount(players);
    playScreen.startPuzzle();
    drawOnce();
}

void PlayScreenFixture::setUpTurn(const Uint16& mode, const bool& exitQuestion, const bool& spun,
                                  const Uint16& sector)
{
    playScreen.mode = mode;
    scoreboard.consonantAllowed = spun;
    scoreboard.sector = sector;
    // Modes with a running clock show "05"; others stop the countdown.
    if (mode == Choosing || mode == BuyingVowel) countdown.display = "05";
    else countdown.stop();
    if (exitQuestion) {
        // The exit question pauses the countdown as well as setting confirmingExit.
        countdown.setPaused(true);
        playScreen.confirmingExit = true;
    }
}

void PlayScreenFixture::drawOnce()
{
    testing_support::StdoutCapture out;
    playScreen.draw(screen);
    EXPECT_EQ(out.take(), "") << "drawing the play screen";
}

}
