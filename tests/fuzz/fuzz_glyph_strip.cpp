// Feeds a glyph strip made from arbitrary bytes to the font loader, then
// measures and draws a few texts with the font. The input:
//   bytes 0-1  the strip's width - 1 (little-endian, modulo 16400): SDL 1.2
//              makes no 32-bit surface wider than 16383 pixels, so a few
//              widths past that check that such a strip is refused
//   byte 2     its height - 1 (modulo 40), lowered so that a strip holds at
//              most 2^16 pixels: wide and tall strips would slow the search
//   bytes 3-6  the marker colour r, g, b, a
//   bytes 7-9  where the texts are drawn: x / 8 and y / 4 (signed), spacing
//   the rest   one byte per pixel, row by row, repeated to fill the strip:
//              0 the marker, 1 to 8 the marker with one component one off,
//              9 transparent, any other byte a colour of its own
// The strip is written as an 8-bit RGBA PNG by libpng (the game loads only
// PNG pictures) and loaded after a 32-bit software mode of the dummy video
// driver is set, as the game loads its fonts. Besides the sanitizers'
// checks, the glyph tables and the widths of the texts are compared with a
// scan of the pixels written from the format afresh.
#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "tests/fuzz/fuzz_support.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fuzz_support::expect;

const int margin = 1;
const size_t headerSize = 10;
const size_t maxPixels = size_t(1) << 16;
// SDL 1.2 keeps a surface's pitch in 16 bits: 4 bytes times 16383 pixels.
const int widestSurface = 16383;

const char* const unreadableReport =
    "Error: No se han podido leer las letras de la fuente \"strip.png\". Compruebe el par\xE1metro color RGBA.\n";

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

struct Strip {
    int width;
    int height;
    Rgba marker;
    int x;
    int y;
    int spacing;
    std::vector<Rgba> pixels;
};

Rgba colourOf(uint8_t code, const Rgba& marker)
{
    if (code == 0) return marker;
    if (code <= 8) {
        Rgba near = marker;
        uint8_t* component[4] = {&near.r, &near.g, &near.b, &near.a};
        *component[(code - 1) / 2] = static_cast<uint8_t>(*component[(code - 1) / 2] + (code % 2 ? 1 : -1));
        return near;
    }
    if (code == 9) return {0, 0, 0, 0};
    return {static_cast<uint8_t>(code * 73), static_cast<uint8_t>(code * 151), static_cast<uint8_t>(code * 199),
            static_cast<uint8_t>(code < 128 ? 255 : code)};
}

Strip stripOf(const uint8_t* data, size_t size)
{
    uint8_t header[headerSize] = {};
    std::memcpy(header, data, size < headerSize ? size : headerSize);
    Strip strip;
    strip.width = 1 + (header[0] | (header[1] << 8)) % 16400;
    strip.height = 1 + header[2] % 40;
    const int tallest = static_cast<int>(maxPixels / static_cast<size_t>(strip.width));
    if (strip.height > tallest) strip.height = tallest < 1 ? 1 : tallest;
    strip.marker = {header[3], header[4], header[5], header[6]};
    strip.x = static_cast<int8_t>(header[7]) * 8;
    strip.y = static_cast<int8_t>(header[8]) * 4;
    strip.spacing = header[9] % 4;
    const uint8_t* codes = data + (size < headerSize ? size : headerSize);
    const size_t codeCount = size < headerSize ? 0 : size - headerSize;
    const size_t count = static_cast<size_t>(strip.width) * static_cast<size_t>(strip.height);
    strip.pixels.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        strip.pixels.push_back(colourOf(codeCount ? codes[i % codeCount] : 255, strip.marker));
    }
    return strip;
}

void appendPng(png_structp writer, png_bytep bytes, png_size_t length)
{
    std::vector<uint8_t>& file = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
    file.insert(file.end(), bytes, bytes + length);
}

void flushPng(png_structp) {}

// The strip as an 8-bit RGBA PNG, compressed for speed rather than size.
void writePng(const Strip& strip)
{
    std::vector<uint8_t> file;
    std::vector<png_byte> row(static_cast<size_t>(strip.width) * 4);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info || setjmp(png_jmpbuf(writer))) {
        std::fprintf(stderr, "libpng could not write the strip\n");
        std::abort();
    }
    png_set_write_fn(writer, &file, appendPng, flushPng);
    png_set_compression_level(writer, Z_BEST_SPEED);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(strip.width), static_cast<png_uint_32>(strip.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    const size_t width = static_cast<size_t>(strip.width);
    for (size_t y = 0; y < static_cast<size_t>(strip.height); ++y) {
        for (size_t x = 0; x < width; ++x) {
            const Rgba& p = strip.pixels[y * width + x];
            png_byte* to = &row[x * 4];
            to[0] = p.r;
            to[1] = p.g;
            to[2] = p.b;
            to[3] = p.a;
        }
        png_write_row(writer, row.data());
    }
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    fuzz_support::writeFile("strip.png", file.data(), file.size());
}

struct Tables {
    uint16_t left[128] = {};
    uint16_t right[128] = {};
    bool unreadable = false;
};

// Runs of marked columns from left to right, run k in slot k; a glyph is its
// run and one column on each side; the blank ends a column short of the
// first glyph, which must begin right of the margin.
Tables scan(const Strip& strip)
{
    Tables tables;
    int slot = 1;
    bool open = false;
    int firstRun = -1;
    for (int x = 0; x < strip.width; ++x) {
        bool marked = false;
        for (int y = 0; y < strip.height && !marked; ++y) {
            marked = strip.pixels[static_cast<size_t>(y) * static_cast<size_t>(strip.width) + static_cast<size_t>(x)] ==
                     strip.marker;
        }
        if (marked && !open && slot <= 127) {
            if (firstRun < 0) firstRun = x;
            tables.left[slot] = static_cast<uint16_t>(x - margin);
            open = true;
        } else if (!marked && open) {
            tables.right[slot] = static_cast<uint16_t>(x + margin);
            ++slot;
            open = false;
        }
    }
    tables.unreadable = firstRun <= margin;
    if (!tables.unreadable) tables.right[0] = static_cast<uint16_t>(tables.left[1] - 1);
    return tables;
}

int slotOf(unsigned char byte)
{
    if (byte >= 0x20 && byte <= 0x7E) return byte - 0x20;
    const unsigned char extra[] = {0xBF, 0xA1, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xE1,
                                   0xE9, 0xED, 0xF3, 0xFA, 0xD1, 0xF1, 0xA3};
    for (int i = 0; i < 15; ++i) {
        if (extra[i] == byte) return 95 + i;
    }
    return -1;
}

int widthOf(const Tables& tables, const std::string& text, int spacing)
{
    int width = 0;
    for (const char byte : text) {
        if (byte == '\0') break;
        const int slot = slotOf(static_cast<unsigned char>(byte));
        if (slot >= 0) width += tables.right[slot] - tables.left[slot] + spacing;
    }
    return width;
}

std::vector<std::string> probeTexts()
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
    return {everyByte,
            " ",
            "\xBFQu\xE9 pasa, Mu\xF1oz? \xA1Ol\xE9!",
            " \xC2\xA3" "100",
            std::string("A\0B", 3),
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"};
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::setUp();
    fuzz_support::openDummyScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Strip strip = stripOf(data, size);
    writePng(strip);
    BitmapFont& font = fonts[0];
    std::memset(&font, 0, sizeof(font));
    fuzz_support::resetReports();
    {
        fuzz_support::InWorkDir inWorkDir;
        font.load("strip.png", margin, strip.marker.r, strip.marker.g, strip.marker.b, strip.marker.a);
    }
    if (strip.width > widestSurface) {
        // The image loader refuses it; the font keeps no strip and says so.
        expect(font.surface == nullptr, "a strip wider than SDL allows is refused");
        const std::string reports = fuzz_support::takeReports();
        expect(fuzz_support::errorReported() && reports.compare(0, 7, "Error: ") == 0 &&
                   reports.find('\n') == reports.size() - 1,
               "a refused strip is reported in one line, with SDL's error text");
        const Tables none;
        expect(std::memcmp(font.glyphLeft, none.left, sizeof(none.left)) == 0 &&
                   std::memcmp(font.glyphRight, none.right, sizeof(none.right)) == 0,
               "a refused strip leaves empty tables");
        return 0;
    }
    expect(font.surface != nullptr, "the strip is read");
    expect(font.surface->w == strip.width && font.surface->h == strip.height, "the strip keeps its size");
    const Tables tables = scan(strip);
    expect(std::memcmp(font.glyphLeft, tables.left, sizeof(tables.left)) == 0, "first columns as the scan gives");
    expect(std::memcmp(font.glyphRight, tables.right, sizeof(tables.right)) == 0, "end columns as the scan gives");
    expect(fuzz_support::takeReports() == (tables.unreadable ? unreadableReport : ""),
           "an unreadable strip, and only that, is reported");
    expect(fuzz_support::errorReported() == tables.unreadable, "an unreadable strip sets the exit code");

    fuzz_support::resetReports();
    SDL_Surface* screen = app.videoSurface;
    for (const std::string& text : probeTexts()) {
        expect(font.textWidth(text, strip.spacing) == widthOf(tables, text, strip.spacing), "a text's width");
        font.drawText(screen, text, strip.x, strip.y, strip.spacing);
        font.drawTextCentredAt(screen, text, strip.x, strip.y, strip.spacing);
        font.drawTextCentred(screen, text, strip.y, strip.spacing);
    }
    expect(!fuzz_support::errorReported() && fuzz_support::takeReports().empty(),
           "texts that are not empty draw without a report");
    font.release();
    font.surface = nullptr;
    return 0;
}
