// Feeds arbitrary bytes to the game's picture loading as one of its picture
// files: the judgement of the file (PictureFile), then, where it lets the
// file through, the image loader's own reading of it (IMG_Load) and the
// display copy, run-length encoding and drawing the game does with every
// picture (GameApp::loadImages, after a 32-bit software mode of the dummy
// video driver is set, as the game sets its mode). The point is the
// difference between the two: a crash, a sanitizer's report or a timeout in
// the libraries on a file the judgement let through is a fault of the
// judgement. A refused file is reported, in one error line with the
// judgement's own words, and never reaches the loader.
//
// SDL_image's PNG reader lets libpng write its warnings and errors through
// stderr; they are caught, so that libFuzzer's lines stay readable, and each
// one, with the kind of picture that loaded, is a feature for libFuzzer,
// which sees no coverage inside the libraries.
#include "frame/game_app.h"
#include "frame/picture_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using fuzz_support::expect;

const char* const picturePath = "data/picture.png";

// The chunk types of PNG that libpng knows.
const char* const knownChunks[] = {"IHDR", "PLTE", "IDAT", "IEND", "bKGD", "cHRM", "eXIf", "gAMA", "hIST",
                                   "iCCP", "iTXt", "oFFs", "pCAL", "pHYs", "sBIT", "sCAL", "sPLT", "sRGB",
                                   "tEXt", "tIME", "tRNS", "zTXt"};

// One of libpng's lines ("libpng warning: tRNS: invalid") as a feature. A
// chunk name that libpng does not know counts as any such name, so that
// random names make no new features.
void markMessage(std::string line)
{
    const size_t text = line.find(": ");
    const size_t colon = text == std::string::npos ? text : line.find(": ", text + 2);
    if (colon != std::string::npos) {
        const std::string chunk = line.substr(text + 2, colon - text - 2);
        bool known = false;
        for (const char* name : knownChunks) known = known || chunk == name;
        if (!known) line.replace(text + 2, colon - text - 2, "chunk");
    }
    fuzz_support::markOutcome(fuzz_support::withoutNumbers(line));
}

// The header's colour type, bit depth and interlacing of a picture that
// loaded, as a feature.
void markHeader(const uint8_t* data, size_t size)
{
    const size_t fields = 8 + 8 + 8;
    if (size < fields + 5) return;
    fuzz_support::markOutcome("loaded, colour type " + std::to_string(data[fields + 1]) + ", depth " +
                              std::to_string(data[fields]) + ", interlace " + std::to_string(data[fields + 4]));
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
    fuzz_support::writeFile(picturePath, data, size);
    fuzz_support::InWorkDir inWorkDir;
    fuzz_support::resetReports();
    const char* const fault = PictureFile(picturePath).getFault();
    std::vector<SDL_Surface*> pictures(1, nullptr);
    std::string messages;
    {
        fuzz_support::LibraryMessages libpng;
        app.loadImages(pictures, {picturePath});
        messages = libpng.text();
    }
    for (size_t start = 0, end; start < messages.size(); start = end + 1) {
        end = messages.find('\n', start);
        if (end == std::string::npos) end = messages.size();
        markMessage(messages.substr(start, end - start));
    }
    const std::string reports = fuzz_support::takeReports();
    if (fault) {
        expect(!pictures[0], "a refused picture is not loaded");
        expect(reports == "Error: " + std::string(fault) + "\n", "a refused picture is reported with its fault");
        return 0;
    }
    expect(!pictures[0] == fuzz_support::errorReported(), "a picture is loaded or reported, not both");
    fuzz_support::markOutcome(fuzz_support::withoutNumbers(reports));
    if (pictures[0]) {
        markHeader(data, size);
        SDL_Rect at = {0, 0, 0, 0};
        SDL_BlitSurface(pictures[0], nullptr, app.videoSurface, &at);
    }
    app.releaseImages(pictures);
    return 0;
}
