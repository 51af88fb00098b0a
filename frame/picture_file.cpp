#include "frame/picture_file.h"

#include <SDL_image.h>

#include <cstring>

namespace {

const char* const notPng = "Not a PNG picture";
const char* const chunkPastEnd = "PNG chunk runs past the end of the file";
const char* const imageDataToEnd = "PNG image data runs to the end of the file";

const Uint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A chunk's length and type before its data, and its CRC after.
const long chunkHeaderBytes = 8;
const long chunkCrcBytes = 4;

Uint32 bigEndian32(const Uint8* bytes)
{
    return Uint32(bytes[0]) << 24 | Uint32(bytes[1]) << 16 | Uint32(bytes[2]) << 8 | bytes[3];
}

bool isType(const Uint8* header, const char* type)
{
    return std::memcmp(header + 4, type, 4) == 0;
}

// Why the loader must not read the file, or nullptr: it is not a PNG, or
// libpng, as SDL_image drives it, would read past its end. libpng reads
// every chunk up to the image data, then the image data chunks for as long
// as the compressed stream wants more, and where it still does after the
// last of them, the header of the chunk that follows (and stops there,
// whatever the chunk is). Only a decoder knows whether the stream wants
// more, so the file must hold that header; SDL_image never asks for the
// chunks after it.
const char* walkChunks(SDL_RWops* file)
{
    Uint8 start[sizeof signature];
    if (SDL_RWread(file, start, sizeof start, 1) != 1 || std::memcmp(start, signature, sizeof start) != 0) {
        return notPng;
    }
    const long end = SDL_RWseek(file, 0, RW_SEEK_END);
    long position = sizeof signature;
    bool inImageData = false;
    while (true) {
        if (end - position < chunkHeaderBytes) return inImageData ? imageDataToEnd : chunkPastEnd;
        Uint8 header[chunkHeaderBytes];
        SDL_RWseek(file, static_cast<int>(position), RW_SEEK_SET);
        if (SDL_RWread(file, header, sizeof header, 1) != 1) return chunkPastEnd;
        const bool imageData = isType(header, "IDAT");
        if (inImageData && !imageData) return nullptr;
        inImageData = imageData;
        const long length = static_cast<long>(bigEndian32(header));
        if (end - position - chunkHeaderBytes - chunkCrcBytes < length) return chunkPastEnd;
        if (isType(header, "IEND")) return nullptr;
        position += chunkHeaderBytes + length + chunkCrcBytes;
    }
}

}

PictureFile::PictureFile(const char* path) : fault(nullptr)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return;
    fault = walkChunks(file);
    SDL_RWclose(file);
}

const char* PictureFile::getFault() const
{
    return fault;
}

SDL_Surface* PictureFile::load(const std::string& path)
{
    const PictureFile file(path.c_str());
    if (file.getFault()) {
        SDL_SetError("%s", file.getFault());
        return nullptr;
    }
    return IMG_Load(path.c_str());
}
