#ifndef QUELVORA_TESTS_PICTURE_FILES_H
#define QUELVORA_TESTS_PICTURE_FILES_H

#include <SDL.h>

#include <string>
#include <vector>

// PNG pictures written by libpng, for the tests' fixtures: the game loads
// only PNG pictures.
namespace picture_files {

// width x height pixels of four bytes, red, green, blue and alpha, row by
// row, as an 8-bit RGBA PNG.
std::string rgbaPng(Uint32 width, Uint32 height, const Uint8* pixels);
// A surface's pixels as an 8-bit RGBA PNG.
std::string png(SDL_Surface* surface);
// A 1-bit grey PNG of width x height black pixels: some kilobytes on disk,
// width x height bytes once loaded.
std::string blackPng(Uint32 width, Uint32 height);
// A small RGBA picture as an image editor writes it: gAMA, cHRM, pHYs,
// tEXt, bKGD and tIME chunks before its image data, and the image data in
// several chunks.
std::string editedPng();

// One chunk of a PNG: where it starts (its length field), the bytes of its
// data, its type.
struct Chunk {
    size_t start;
    size_t length;
    std::string type;
};
// The chunks of a PNG, after its signature, as far as they are whole.
std::vector<Chunk> chunksOf(const std::string& png);

// The PNG with its compressed image data laid out anew in image data chunks
// of the given sizes, taken from the stream in turn (0 makes an empty chunk,
// a size past what is left takes the rest, and what no size takes is
// dropped), and with its end chunk or without it.
std::string withImageDataChunks(const std::string& png, const std::vector<size_t>& sizes, bool withEnd);

}

#endif
