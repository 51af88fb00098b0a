/*
 * Builds PNG files in memory for tests with libpng: from packed RGBA pixels, from an SDL surface,
 * as an all-black one-bit picture, or as a picture carrying the ancillary chunks an image editor
 * writes. It can also list a file's chunks and split its image data into IDAT chunks of chosen
 * sizes. writePng is the shared writer: libpng hands each piece of output to appendPng, which
 * appends it to a std::string. chunksOf walks the chunk layout, and withImageDataChunks uses it to
 * regroup the data. A libpng error makes any of the builders return an empty string.
 */
#include "tests/support/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace picture_files {

namespace {

// Write callback: the io pointer is the std::string that writePng or withImageDataChunks passed to
// png_set_write_fn.
void appendPng(png_structp writer, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

// Output goes only to a string, so there is nothing to flush.
void flushPng(png_structp) {}

// Writes rows of width x height pixels of the given bit depth and colour
// type; row(y, bytes) fills one row. extra sets the chunks before the
// image data.
template <typename Rows, typename Extra>
std::string writePng(Uint32 width, Uint32 height, int depth, int colourType, Rows row, Extra extra)
{
    // Declared before the jump point, so that an error's jump back leaves
    // them to be released as usual.
    std::string out;
    std::vector<png_byte> bytes;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return "";
    }
    png_set_write_fn(writer, &out, appendPng, flushPng);
    // Non-interlaced, so the rows go to libpng one at a time, top to bottom, in the loop below.
    png_set_IHDR(writer, info, width, height, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Called before png_write_info, so whatever it sets is written ahead of the first IDAT chunk.
    extra(writer, info);
    png_write_info(writer, info);
    // One buffer of a row's byte length, refilled and rewritten for each row.
    bytes.resize(png_get_rowbytes(writer, info));
    for (Uint32 y = 0; y < height; ++y) {
        row(y, bytes.data());
        png_write_row(writer, bytes.data());
    }
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return out;
}

Uint32 bigEndian32(const std::string& bytes, size_t at)
{
    Uint32 value = 0;
    // Reads four bytes as big-endian: 00 00 00 0D gives 13.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<Uint8>(bytes[at + i]);
    return value;
}

}

std::string rgbaPng(Uint32 width, Uint32 height, const Uint8* pixels)
{
    return writePng(
        width, height, 8, PNG_COLOR_TYPE_RGBA,
        [&](Uint32 y, png_bytep bytes) { std::memcpy(bytes, pixels + size_t(y) * width * 4, size_t(width) * 4); },
        [](png_structp, png_infop) {});
}

std::string png(SDL_Surface* surface)
{
    SDL_PixelFormat rgba = {};
    rgba.BitsPerPixel = 32;
    rgba.BytesPerPixel = 4;
    // Byte-swapped on little-endian machines, so in memory each pixel is always red, green, blue,
    // alpha, the order rgbaPng expects.
    rgba.Rmask = SDL_SwapBE32(0xFF000000);
    rgba.Gmask = SDL_SwapBE32(0x00FF0000);
    rgba.Bmask = SDL_SwapBE32(0x0000FF00);
    rgba.Amask = SDL_SwapBE32(0x000000FF);
    // Counts trailing zero bits to get the shift; the masks are never zero, so the loops end. On
    // little-endian, Amask 0xFF000000 gives Ashift 24.
    for (Uint32 mask = rgba.Rmask; !(mask & 1); mask >>= 1) ++rgba.Rshift;
    for (Uint32 mask = rgba.Gmask; !(mask & 1); mask >>= 1) ++rgba.Gshift;
    for (Uint32 mask = rgba.Bmask; !(mask & 1); mask >>= 1) ++rgba.Bshift;
    for (Uint32 mask = rgba.Amask; !(mask & 1); mask >>= 1) ++rgba.Ashift;
    SDL_Surface* pixels = SDL_ConvertSurface(surface, &rgba, SDL_SWSURFACE);
    if (!pixels) return "";
    // A fresh software surface of four bytes a pixel has no padding.
    SDL_LockSurface(pixels);
    const std::string out = rgbaPng(static_cast<Uint32>(pixels->w), static_cast<Uint32>(pixels->h),
                                    static_cast<const Uint8*>(pixels->pixels));
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return out;
}

std::string blackPng(Uint32 width, Uint32 height)
{
    return writePng(
        width, height, 1, PNG_COLOR_TYPE_GRAY, [&](Uint32, png_bytep bytes) { std::memset(bytes, 0, (width + 7) / 8); },
        [](png_structp writer, png_infop) { png_set_compression_level(writer, 9); });
}

std::string editedPng()
{
    const Uint32 side = 48;
    return writePng(
        side, side, 8, PNG_COLOR_TYPE_RGBA,
        [&](Uint32 y, png_bytep bytes) {
            // A pattern that compresses to some kilobytes.
            for (Uint32 x = 0; x < side; ++x) {
                const Uint32 seed = (x * 2654435761u) ^ (y * 40503u);
                for (Uint32 c = 0; c < 4; ++c) bytes[x * 4 + c] = static_cast<png_byte>(seed >> (c * 8));
            }
        },
        [](png_structp writer, png_infop info) {
            png_set_gAMA(writer, info, 1.0 / 2.2);
            png_set_cHRM(writer, info, 0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
            png_set_pHYs(writer, info, 2835, 2835, PNG_RESOLUTION_METER);
            png_text text = {};
            text.compression = PNG_TEXT_COMPRESSION_NONE;
            text.key = const_cast<char*>("Software");
            text.text = const_cast<char*>("an image editor");
            png_set_text(writer, info, &text, 1);
            png_color_16 background = {};
            background.red = background.green = background.blue = 0x80;
            png_set_bKGD(writer, info, &background);
            png_time time = {2026, 12, 16, 12, 0, 0};
            png_set_tIME(writer, info, &time);
            // The image data in chunks of at most 1 KB.
            png_set_compression_buffer_size(writer, 1024);
        });
}

std::vector<Chunk> chunksOf(const std::string& png)
{
    std::vector<Chunk> chunks;
    // Skips the eight-byte signature. Each chunk is a 4-byte length, a 4-byte type, its data and a
    // 4-byte CRC, hence 12 + length; IHDR at 8 with length 13 puts the next chunk at 33.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const size_t length = bigEndian32(png, at);
        // A chunk that runs past the end stops the walk, so a cut-off file yields only its whole
        // chunks.
        if (at + 12 + length > png.size()) break;
        chunks.push_back({at, length, png.substr(at + 4, 4)});
        at += 12 + length;
    }
    return chunks;
}

std::string withImageDataChunks(const std::string& png, const std::vector<size_t>& sizes, bool withEnd)
{
    std::string out = png.substr(0, 8);
    std::string stream;
    for (const Chunk& c : chunksOf(png)) {
        if (c.type == "IDAT") {
            // Only the data of each IDAT is kept, joined into one stream; its length field and CRC
            // are dropped.
            stream += png.substr(c.start + 8, c.length);
        } else if (c.type != "IEND") {
            // Other chunks are copied whole with their CRC, all ahead of the new image data; IEND
            // is left out here and written again only when withEnd is set.
            out += png.substr(c.start, c.length + 12);
        }
    }
    // libpng writes each chunk with its length and CRC.
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, nullptr);
        return "";
    }
    png_set_write_fn(writer, &out, appendPng, flushPng);
    size_t taken = 0;
    for (const size_t size : sizes) {
        // A stream of 3000 bytes split as {1024, 1024, 1024} gives pieces of 1024, 1024 and 952.
        // Sizes beyond the stream give empty IDAT chunks, and bytes the sizes do not cover are
        // dropped.
        const std::string piece = stream.substr(std::min(taken, stream.size()), size);
        taken += piece.size();
        png_write_chunk(writer, reinterpret_cast<png_const_bytep>("IDAT"),
                        reinterpret_cast<png_const_bytep>(piece.data()), piece.size());
    }
    if (withEnd) png_write_chunk(writer, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&writer, nullptr);
    return out;
}

}
