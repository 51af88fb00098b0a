// Which picture files the game refuses before the image loader reads them:
// every PNG that a plain IMG_Load, in a process of its own, crashes or hangs
// on (the probe runs under AddressSanitizer and ends a hang by an alarm) is
// refused, and every other PNG goes on to the loader and loads or fails as
// it does there, but for one whose image data runs to the end of the file:
// only a decoder could tell whether libpng wants more of it, so it is
// refused whatever the loader would make of it. Files of other kinds are
// refused whatever the loader would make of them: the game's pictures are
// PNG.
#include "frame/picture_file.h"
#include "tests/support/picture_files.h"
#include "tests/support/plain_loads.h"
#include "tests/support/test_support.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const notPng = "Not a PNG picture";
const char* const chunkPastEnd = "PNG chunk runs past the end of the file";
const char* const imageDataToEnd = "PNG image data runs to the end of the file";

// A fresh folder and the image loader, for the checks' own verdicts.
class PictureFileFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::enterTempDir();
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG), IMG_INIT_PNG);
    }

    void TearDown() override
    {
        IMG_Quit();
        SDL_Quit();
    }
};

TEST_F(PictureFileFaults, RefusalsSayWhatIsWrong)
{
    const std::string whole = picture_files::editedPng();
    const std::vector<picture_files::Chunk> chunks = picture_files::chunksOf(whole);
    ASSERT_GE(chunks.size(), 3u);
    const picture_files::Chunk& second = chunks[1];
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"nothing", "", notPng},
        {"a GIF", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x2c\x00\x00\x00\x00"
                              "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                              35),
         notPng},
        {"a PNG signature off by one byte", "\x89PNG\r\n\x1a\r" + whole.substr(8), notPng},
        {"the signature alone", whole.substr(0, 8), chunkPastEnd},
        {"the second chunk cut in its data", whole.substr(0, second.start + 9), chunkPastEnd},
        {"a file that ends where the next chunk should start", whole.substr(0, second.start), chunkPastEnd},
        {"a PNG without its end chunk", whole.substr(0, chunks.back().start), imageDataToEnd},
        {"a PNG cut in the type of its end chunk", whole.substr(0, chunks.back().start + 6), imageDataToEnd},
    };
    for (const auto& c : cases) {
        testing_support::writeFile("picture.png", c.bytes);
        const PictureFile file("picture.png");
        EXPECT_STREQ(file.getFault(), c.fault) << c.what;
        SDL_ClearError();
        EXPECT_EQ(PictureFile::load("picture.png"), nullptr) << c.what;
        EXPECT_STREQ(SDL_GetError(), c.fault) << c.what;
    }
}

TEST_F(PictureFileFaults, AFileThatCannotBeOpenedIsLeftToTheLoadersOwnWords)
{
    EXPECT_EQ(PictureFile("missing.png").getFault(), nullptr);
    EXPECT_EQ(PictureFile::load("missing.png"), nullptr);
    EXPECT_STREQ(SDL_GetError(), "Couldn't open missing.png");
}

// The tables against a plain load in a child process under AddressSanitizer
// (fork, and a sanitizer that the Windows compiler lacks): Linux only.
#ifndef _WIN32

using plain_loads::Outcome;
using plain_loads::nameOf;

struct Picture {
    std::string what;
    std::string bytes;
    std::string path;
    // What a plain IMG_Load does with it.
    Outcome plainLoader;
};

Picture picture(const std::string& what, const std::string& bytes)
{
    return {what, bytes, "", Outcome::Fault};
}

// An editor's PNG cut at every chunk boundary and inside each chunk: in its
// length, its type, its data and its CRC.
std::vector<Picture> cutsOf(const std::string& whole)
{
    std::vector<Picture> cuts = {picture("nothing", ""), picture("half the signature", whole.substr(0, 4)),
                                 picture("the signature alone", whole.substr(0, 8))};
    for (const picture_files::Chunk& chunk : picture_files::chunksOf(whole)) {
        const size_t data = chunk.start + 8;
        const std::vector<std::pair<std::string, size_t>> places = {
            {"before", chunk.start},
            {"in the length of", chunk.start + 2},
            {"in the type of", chunk.start + 6},
            {"in the data of", data + chunk.length / 2},
            {"in the CRC of", data + chunk.length + 2},
            {"right after", data + chunk.length + 4}};
        for (const auto& place : places) {
            // An empty chunk has no middle of its data.
            if (place.first == "in the data of" && chunk.length == 0) continue;
            const std::string what = "cut " + place.first + " " + chunk.type + " at " + std::to_string(chunk.start);
            cuts.push_back(picture(what, whole.substr(0, place.second)));
        }
    }
    return cuts;
}

// The whole PNG with one chunk claiming more bytes than the file holds.
std::vector<Picture> overlongChunksOf(const std::string& whole)
{
    std::vector<Picture> pictures;
    for (const picture_files::Chunk& chunk : picture_files::chunksOf(whole)) {
        std::string bytes = whole;
        bytes.replace(chunk.start, 4, std::string("\x00\x01\x00\x06", 4));
        pictures.push_back(picture(chunk.type + " at " + std::to_string(chunk.start) + " claiming 65542 bytes", bytes));
    }
    return pictures;
}

class PictureFileTest : public PictureFileFaults {
protected:
    // Writes the pictures and has the plain loader load each.
    void prepare(std::vector<Picture> list)
    {
        pictures = std::move(list);
        std::vector<std::string> paths;
        for (size_t i = 0; i < pictures.size(); ++i) {
            pictures[i].path = "picture" + std::to_string(i) + ".png";
            testing_support::writeFile(pictures[i].path, pictures[i].bytes);
            paths.push_back(pictures[i].path);
        }
        const std::vector<Outcome> outcomes = plain_loads::probe("picture", paths);
        for (size_t i = 0; i < pictures.size(); ++i) pictures[i].plainLoader = outcomes[i];
    }

    // The game's verdict matches the plain loader's: a fault is refused by
    // the check, anything else takes the game's whole path to the outcome
    // the plain loader has.
    void expectTheLoadersOutcome()
    {
        for (const Picture& p : pictures) {
            const PictureFile file(p.path.c_str());
            if (p.plainLoader == Outcome::Fault) {
                EXPECT_NE(file.getFault(), nullptr) << p.what << ": the plain loader faults, the game lets it through";
                continue;
            }
            if (file.getFault() && std::string(file.getFault()) == imageDataToEnd) continue;
            SDL_Surface* loaded = PictureFile::load(p.path);
            const Outcome game = loaded ? Outcome::Loaded : Outcome::Refused;
            SDL_FreeSurface(loaded);
            EXPECT_EQ(game, p.plainLoader)
                << p.what << ": the game's load " << nameOf(game) << ", the plain loader's " << nameOf(p.plainLoader);
        }
    }

    std::vector<Picture> pictures;
};

TEST_F(PictureFileTest, APngCutAnywhereIsRefusedWhereThePlainLoaderCrashesOrHangs)
{
    const std::string whole = picture_files::editedPng();
    std::vector<Picture> list = cutsOf(whole);
    const std::vector<Picture> overlong = overlongChunksOf(whole);
    list.insert(list.end(), overlong.begin(), overlong.end());
    prepare(list);
    expectTheLoadersOutcome();
    // The cuts before the image data are what hangs the plain loader.
    const auto hangs = std::count_if(pictures.begin(), pictures.end(),
                                     [](const Picture& p) { return p.plainLoader == Outcome::Fault; });
    EXPECT_GT(hangs, 0) << "no cut faults the plain loader: the table shows nothing";
}

TEST_F(PictureFileTest, WholePngsAndOnesCutInTheirEndChunksCrcLoadWithoutAWord)
{
    const std::string edited = picture_files::editedPng();
    const std::vector<picture_files::Chunk> chunks = picture_files::chunksOf(edited);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(chunks.back().type, "IEND");
    prepare({picture("an editor's PNG", edited),
             // The end chunk after its CRC is never read.
             picture("an editor's PNG cut in the CRC of its end chunk", edited.substr(0, edited.size() - 2)),
             picture("a 1-bit grey PNG", picture_files::blackPng(300, 200))});
    for (const Picture& p : pictures) {
        EXPECT_EQ(p.plainLoader, Outcome::Loaded) << p.what;
        EXPECT_EQ(PictureFile(p.path.c_str()).getFault(), nullptr) << p.what;
    }
    expectTheLoadersOutcome();
}

// libpng reads image data chunks for as long as its stream wants more. Where
// the last of them is empty and no chunk follows, SDL_image's reader leaves
// that chunk's header in libpng's buffer, and libpng reads it again for ever.
TEST_F(PictureFileTest, APngWhoseImageDataEndsInEmptyChunksIsRefusedWhereThePlainLoaderHangs)
{
    const Uint8 pixels[4 * 4 * 4] = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80};
    const struct {
        const char* what;
        std::string png;
    } originals[] = {{"an editor's PNG", picture_files::editedPng()},
                     {"a 1x1 RGBA PNG", picture_files::rgbaPng(1, 1, pixels)},
                     {"a 4x4 RGBA PNG", picture_files::rgbaPng(4, 4, pixels)}};
    const size_t all = std::string::npos;
    std::vector<Picture> list;
    // What the game must make of each: a whole PNG loads, one without an
    // end chunk is refused, and the rest fail in the loader as they do there.
    enum class Verdict { Loads, DataToEnd, AsTheLoader };
    std::vector<Verdict> verdicts;
    for (const auto& original : originals) {
        size_t stream = 0;
        for (const picture_files::Chunk& chunk : picture_files::chunksOf(original.png)) {
            if (chunk.type == "IDAT") stream += chunk.length;
        }
        const struct {
            const char* what;
            std::vector<size_t> sizes;
            bool allData;
        } layouts[] = {{"all its image data, then two empty chunks", {all, 0, 0}, true},
                       {"an empty chunk between the halves of its image data", {stream / 2, 0, all}, true},
                       {"half its image data, then an empty chunk", {stream / 2, 0}, false},
                       {"its first two bytes of image data, then two empty chunks", {2, 0, 0}, false},
                       {"two empty image data chunks", {0, 0}, false}};
        for (const auto& layout : layouts) {
            for (const bool withEnd : {true, false}) {
                list.push_back(picture(std::string(original.what) + " of " + layout.what +
                                           (withEnd ? ", and its end chunk" : ", without an end chunk"),
                                       picture_files::withImageDataChunks(original.png, layout.sizes, withEnd)));
                verdicts.push_back(!withEnd         ? Verdict::DataToEnd
                                   : layout.allData ? Verdict::Loads
                                                    : Verdict::AsTheLoader);
            }
        }
    }
    prepare(list);
    expectTheLoadersOutcome();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const char* const fault = PictureFile(p.path.c_str()).getFault();
        if (verdicts[i] == Verdict::Loads) {
            EXPECT_EQ(p.plainLoader, Outcome::Loaded) << p.what;
            EXPECT_EQ(fault, nullptr) << p.what;
        } else if (verdicts[i] == Verdict::DataToEnd) {
            EXPECT_STREQ(fault, imageDataToEnd) << p.what;
        }
    }
    const auto hangs = std::count_if(pictures.begin(), pictures.end(),
                                     [](const Picture& p) { return p.plainLoader == Outcome::Fault; });
    EXPECT_GT(hangs, 0) << "no layout hangs the plain loader: the table shows nothing";
}

// Other kinds reach readers of their own, which hang or crash on a file cut
// short; none of them is let through.
TEST_F(PictureFileTest, PicturesOfOtherKindsAreRefusedWhateverTheirReaderWouldDo)
{
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x2c\x00\x00\x00\x00"
                          "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                          35);
    const std::string xpm = "/* XPM */\nstatic char *picture[] = {\n\"4 2 2 1\",\n\"  c None\",\n\". c #000000\",\n"
                            "\"....\",\n\".  .\"};\n";
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const std::string bmpPath = "picture.bmp";
    SDL_SaveBMP(surface, bmpPath.c_str());
    SDL_FreeSurface(surface);
    std::string bmp;
    {
        FILE* file = std::fopen(bmpPath.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bmp.append(buffer, got);
        std::fclose(file);
    }
    prepare({picture("a GIF", gif), picture("a GIF cut short", gif.substr(0, 26)), picture("an XPM", xpm),
             picture("an XPM cut short", xpm.substr(0, 60)), picture("a BMP", bmp)});
    EXPECT_EQ(pictures[0].plainLoader, Outcome::Loaded);
    EXPECT_EQ(pictures[2].plainLoader, Outcome::Loaded);
    EXPECT_EQ(pictures[4].plainLoader, Outcome::Loaded);
    for (const Picture& p : pictures) {
        EXPECT_STREQ(PictureFile(p.path.c_str()).getFault(), notPng) << p.what << " (the plain loader "
                                                                      << nameOf(p.plainLoader) << ")";
    }
}

#endif

}
