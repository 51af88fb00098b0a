// Writes the PNG seeds of the picture-file fuzz target into a folder, one
// file per seed, all written by libpng: every colour type and bit depth,
// interlaced pictures, and the ancillary chunks that image editors write
// before and after the image data. make_corpus.py runs it:
//   picture_seed_maker OUT_FOLDER
#include "tests/support/picture_files.h"

#include <png.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// libpng write callback that appends each block to the std::string given to png_set_write_fn as
// its I/O pointer.
void appendPng(png_structp writer, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

// Nothing to flush, because output goes straight into memory.
void flushPng(png_structp) {}

using Chunks = std::function<void(png_structp, png_infop)>;

// Parameters of one seed picture, passed to write; depth, colourType and interlace take libpng's
// IHDR values.
struct Picture {
    png_uint_32 width;
    png_uint_32 height;
    // Bits per sample; for a palette picture it also sets the palette size.
    int depth;
    int colourType;
    int interlace;
    // Sets the chunks written before the image data.
    Chunks before;
    // Sets the chunks written after it.
    Chunks after;
};

// Used for before or after when a seed needs no extra chunks.
void noChunks(png_structp, png_infop) {}

// A picture of a busy pattern, so that every filter and every pass has work;
// a palette picture gets a palette of all its indices.
std::string write(const Picture& picture)
{
    std::string out;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    // libpng reports errors by longjmp back to here; the empty string returned makes main report
    // the seed as not written.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return "";
    }
    png_set_write_fn(writer, &out, appendPng, flushPng);
    png_set_IHDR(writer, info, picture.width, picture.height, picture.depth, picture.colourType, picture.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One entry per index the depth can express: depth 4 gives 16 entries, depth 1 gives 2.
    std::vector<png_color> palette(size_t(1) << picture.depth);
    if (picture.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (size_t i = 0; i < palette.size(); ++i) {
            // The channels wrap at 256: entry 3 is (111, 252, 33), and entry 7 has red 259
            // wrapping to 3.
            palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 11)};
        }
        png_set_PLTE(writer, info, palette.data(), static_cast<int>(palette.size()));
    }
    // Chunks set here are written by png_write_info, before the image data.
    picture.before(writer, info);
    png_write_info(writer, info);
    // png_get_rowbytes counts channels and bit depth, so a 13-pixel 8-bit RGB row takes 39 bytes.
    std::vector<std::vector<png_byte>> rows(picture.height, std::vector<png_byte>(png_get_rowbytes(writer, info)));
    std::vector<png_bytep> rowPointers;
    for (png_uint_32 y = 0; y < picture.height; ++y) {
        // Byte i of row y is i*29 + y*71 + i*y/3, truncated to a byte: i = 2 and y = 3 give 58 +
        // 213 + 2 = 273, stored as 17.
        for (size_t i = 0; i < rows[y].size(); ++i) rows[y][i] = static_cast<png_byte>(i * 29 + y * 71 + (i * y) / 3);
        rowPointers.push_back(rows[y].data());
    }
    // png_write_image writes every pass of an interlaced picture.
    png_write_image(writer, rowPointers.data());
    // Chunks set after png_write_info are written by png_write_end, after the image data.
    picture.after(writer, info);
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return out;
}

// Covers each text form libpng writes: tEXt, zTXt and uncompressed and compressed iTXt. The
// zero-initialised array leaves the language fields of the first two entries null.
void setTexts(png_structp writer, png_infop info)
{
    png_text texts[4] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<char*>("Title");
    texts[0].text = const_cast<char*>("a letter cell");
    texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
    texts[1].key = const_cast<char*>("Comment");
    texts[1].text = const_cast<char*>("compressed comment, compressed comment, compressed comment");
    texts[2].compression = PNG_ITXT_COMPRESSION_NONE;
    texts[2].key = const_cast<char*>("Author");
    texts[2].lang = const_cast<char*>("eu");
    texts[2].lang_key = const_cast<char*>("Egilea");
    // The trailing bytes are UTF-8, which only iTXt may carry.
    texts[2].text = const_cast<char*>("Quelvora \xC3\xB1");
    texts[3].compression = PNG_ITXT_COMPRESSION_zTXt;
    texts[3].key = const_cast<char*>("Description");
    texts[3].lang = const_cast<char*>("es");
    texts[3].text = const_cast<char*>("descripci\xC3\xB3n comprimida, descripci\xC3\xB3n comprimida");
    png_set_text(writer, info, texts, 4);
}

void setTime(png_structp writer, png_infop info)
{
    // Fixed fields, so that repeated runs write identical seed files.
    png_time time = {2026, 12, 16, 16, 41, 0};
    png_set_tIME(writer, info, &time);
}

// The smallest ICC profile header libpng takes: an RGB monitor profile with
// no tags.
std::string iccProfile()
{
    // 132 zero bytes; put copies exactly four bytes at each listed offset and leaves the rest
    // zero.
    std::string profile(132, '\0');
    auto put = [&](size_t at, const char* bytes) {
        for (size_t i = 0; i < 4; ++i) profile[at + i] = bytes[i];
    };
    put(0, "\0\0\0\x84");
    put(8, "\x02\x10\0\0");
    put(12, "mntr");
    put(16, "RGB ");
    put(20, "XYZ ");
    put(36, "acsp");
    put(68, "\0\0\xF6\xD6");
    put(72, "\0\x01\0\0");
    put(76, "\0\0\xD3\x2D");
    return profile;
}

}

// Exits 2 on bad usage, 1 if any seed could not be written, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Pairs of a file name and its PNG bytes; the first two seeds come from the shared
    // picture_files helpers.
    const std::vector<std::pair<const char*, std::string>> seeds = {
        {"edited_rgba", picture_files::editedPng()},
        {"grey_1_bit", picture_files::blackPng(40, 30)},
        {"rgb_texts_time_phys",
         write({13, 11, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    setTexts(writer, info);
                    setTime(writer, info);
                    // A pixels-per-unit value with no physical unit.
                    png_set_pHYs(writer, info, 72, 72, PNG_RESOLUTION_UNKNOWN);
                },
                noChunks})},
        {"rgba_texts_after_image_data",
         write({9, 7, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, noChunks,
                [](png_structp writer, png_infop info) {
                    setTexts(writer, info);
                    setTime(writer, info);
                }})},
        {"rgb_srgb_gama_chrm",
         write({8, 8, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    // Writes an sRGB chunk together with the gAMA and cHRM values that match it.
                    png_set_sRGB_gAMA_and_cHRM(writer, info, PNG_sRGB_INTENT_PERCEPTUAL);
                },
                noChunks})},
        {"rgba_iccp",
         write({8, 6, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    // Static, so the profile is built once and stays alive for as long as libpng
                    // might use the pointer.
                    static const std::string profile = iccProfile();
                    png_set_iCCP(writer, info, "tiny RGB", PNG_COMPRESSION_TYPE_BASE,
                                 reinterpret_cast<png_const_bytep>(profile.data()),
                                 static_cast<png_uint_32>(profile.size()));
                },
                noChunks})},
        {"palette_trns_bkgd",
         write({12, 10, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    png_byte alpha[16];
                    // Alphas 0, 17, ..., 255 for the first 16 of the picture's 256 palette
                    // entries; the entries after them keep full opacity.
                    for (int i = 0; i < 16; ++i) alpha[i] = static_cast<png_byte>(i * 17);
                    png_set_tRNS(writer, info, alpha, 16, nullptr);
                    png_color_16 background = {};
                    // For a palette picture only the index field of bKGD is used.
                    background.index = 3;
                    png_set_bKGD(writer, info, &background);
                },
                noChunks})},
        {"palette_4_bit_interlaced",
         write({13, 11, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_ADAM7,
                [](png_structp writer, png_infop info) {
                    png_byte alpha[2] = {0, 128};
                    // Only the first two of the 16 palette entries get alpha values.
                    png_set_tRNS(writer, info, alpha, 2, nullptr);
                },
                noChunks})},
        {"palette_1_bit", write({17, 3, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, noChunks, noChunks})},
        {"grey_2_bit_interlaced", write({10, 9, 2, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_ADAM7, noChunks, noChunks})},
        {"grey_8_gama",
         write({7, 5, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) { png_set_gAMA(writer, info, 1.0 / 2.2); }, noChunks})},
        {"grey_16_trns_sbit",
         write({6, 6, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    png_color_16 key = {};
                    // A 16-bit grey key, so the whole 16-bit range of the tRNS value is exercised.
                    key.gray = 0x1234;
                    png_set_tRNS(writer, info, nullptr, 0, &key);
                    png_color_8 significant = {};
                    // Declares 12 significant bits out of the 16 stored.
                    significant.gray = 12;
                    png_set_sBIT(writer, info, &significant);
                },
                noChunks})},
        {"grey_alpha_8", write({5, 9, 8, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, noChunks, noChunks})},
        {"grey_alpha_16_interlaced",
         write({9, 9, 16, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_ADAM7, noChunks, noChunks})},
        {"rgb_16_trns",
         write({6, 4, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    png_color_16 key = {};
                    key.red = 0x0102;
                    key.green = 0x0304;
                    key.blue = 0x0506;
                    // Passing null for the palette alpha makes this an RGB colour-key tRNS.
                    png_set_tRNS(writer, info, nullptr, 0, &key);
                },
                noChunks})},
        {"rgba_16_interlaced", write({11, 10, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, noChunks, noChunks})},
        {"rgb_interlaced_bkgd",
         write({16, 16, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                [](png_structp writer, png_infop info) {
                    png_color_16 background = {};
                    background.red = 0xFF;
                    background.green = 0x80;
                    // Blue stays 0 from the zero initialisation.
                    png_set_bKGD(writer, info, &background);
                },
                noChunks})},
        {"rgba_image_data_in_small_chunks",
         write({20, 20, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop) { png_set_compression_buffer_size(writer, 64); }, noChunks})},
        {"rgba_unknown_chunks",
         write({8, 8, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                [](png_structp writer, png_infop info) {
                    // A private ancillary chunk before the image data, as
                    // some editors keep their own settings.
                    static png_unknown_chunk chunk = {};
                    // Five bytes including the terminating null, copied into the fixed-size name
                    // field.
                    const char name[] = "prVt";
                    for (int i = 0; i < 5; ++i) chunk.name[i] = static_cast<png_byte>(name[i]);
                    // Static like chunk, so the data pointer stays valid until the chunk is
                    // written.
                    static png_byte settings[] = {1, 2, 3, 4, 5, 6};
                    chunk.data = settings;
                    chunk.size = sizeof settings;
                    // Written after PLTE would be, which places it ahead of the image data.
                    chunk.location = PNG_HAVE_PLTE;
                    png_set_unknown_chunks(writer, info, &chunk, 1);
                },
                noChunks})},
    };
    int failed = 0;
    for (const auto& [name, bytes] : seeds) {
        const std::string path = folder + "/" + name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // An empty seed means write failed; fclose is also checked because buffered data may fail
        // to reach the disk only then.
        if (bytes.empty() || !out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
            std::fclose(out) != 0) {
            std::fprintf(stderr, "%s: not written\n", path.c_str());
            failed = 1;
        }
    }
    // 1 if any seed failed, but the remaining seeds are still written.
    return failed;
}
