// Writes one sound file of a kind the mixer reads, for the end-to-end
// tests' bad-data fixtures:
//   sound_file_maker aiff CHANNELS BITS RATE FRAMES OUT
//   sound_file_maker 8svx RATE BYTES OUT
//   sound_file_maker voc CHANNELS BITS RATE BYTES OUT
//   sound_file_maker ogg CHANNELS RATE FRAMES [PAGE_BYTES] OUT
//   sound_file_maker flac CHANNELS BITS RATE FRAMES OUT
//   sound_file_maker flac-claiming-stereo BITS RATE FRAMES OUT   (mono frames)
//   sound_file_maker ms-adpcm|ima-adpcm CHANNELS RATE FRAMES OUT
// and one whose length, as its kind gives it, claims CLAIMED instead (a
// VOC's last block, a FLAC's header, an Ogg Vorbis stream's last page):
//   sound_file_maker claiming CLAIMED FILE OUT
#include "tests/support/sound_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

unsigned long number(const char* text)
{
    return std::strtoul(text, nullptr, 10);
}

std::string contentOf(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    std::string bytes;
    if (kind == "aiff" && argc == 7) {
        bytes = sound_files::aiff(static_cast<Uint16>(number(argv[2])), static_cast<Uint16>(number(argv[3])),
                                  static_cast<Uint32>(number(argv[4])), static_cast<Uint32>(number(argv[5])));
    } else if (kind == "8svx" && argc == 5) {
        bytes = sound_files::svx(static_cast<Uint16>(number(argv[2])), static_cast<Uint32>(number(argv[3])));
    } else if (kind == "voc" && argc == 7) {
        bytes = sound_files::voc(sound_files::vocSamples(static_cast<Uint8>(number(argv[2])),
                                                         static_cast<Uint8>(number(argv[3])),
                                                         static_cast<Uint32>(number(argv[4])),
                                                         static_cast<Uint32>(number(argv[5]))));
    } else if (kind == "ogg" && (argc == 6 || argc == 7)) {
        bytes = sound_files::oggVorbis(static_cast<int>(number(argv[2])), static_cast<long>(number(argv[3])),
                                       static_cast<long>(number(argv[4])),
                                       argc == 7 ? static_cast<int>(number(argv[5])) : 4096);
    } else if (kind == "flac" && argc == 7) {
        bytes = sound_files::flac(static_cast<unsigned>(number(argv[2])), static_cast<unsigned>(number(argv[3])),
                                  static_cast<unsigned>(number(argv[4])), static_cast<unsigned>(number(argv[5])));
    } else if (kind == "flac-claiming-stereo" && argc == 6) {
        bytes = sound_files::flac(1, static_cast<unsigned>(number(argv[2])), static_cast<unsigned>(number(argv[3])),
                                  static_cast<unsigned>(number(argv[4])));
        if (!bytes.empty()) bytes = sound_files::flacClaimingStereo(bytes);
    } else if ((kind == "ms-adpcm" || kind == "ima-adpcm") && argc == 6) {
        bytes = sound_files::adpcmWav(kind == "ms-adpcm" ? sound_files::Adpcm::Ms : sound_files::Adpcm::Ima,
                                      static_cast<int>(number(argv[2])), static_cast<int>(number(argv[3])),
                                      static_cast<long>(number(argv[4])));
    } else if (kind == "claiming" && argc == 5) {
        bytes = sound_files::claiming(contentOf(argv[3]), std::strtoull(argv[2], nullptr, 10));
    } else {
        std::fprintf(stderr,
                     "usage: %s aiff|8svx|voc|ogg|flac|flac-claiming-stereo|ms-adpcm|ima-adpcm NUMBERS... OUT\n"
                     "       %s claiming CLAIMED FILE OUT\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (bytes.empty()) {
        std::fprintf(stderr, "%s\n",
                     kind == "claiming" ? "no length to claim with: not a VOC, a FLAC, or an Ogg Vorbis stream with a "
                                          "page of samples before its last"
                                        : "the encoder takes no such stream");
        return 1;
    }
    FILE* out = std::fopen(argv[argc - 1], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::perror(argv[argc - 1]);
        return 1;
    }
    return 0;
}
