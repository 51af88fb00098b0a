// Feeds arbitrary bytes to the sound-file reader as a file of any kind the
// mixer reads (the first four bytes choose, as they choose the mixer's
// loader), then has the conversion to the game's device format judged on
// what it read. Besides the sanitizers' checks and libFuzzer's timeout (a
// reading must end even where the file would have the mixer go round its
// chunks for ever), a file is either read with a kind, or refused with a
// fault, or neither, never both. WAV files are left out: SDL's own reader
// allocates whatever length a header claims, before the game judges it.
#include "game/sound_conversion.h"
#include "game/sound_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using fuzz_support::expect;

const char* const soundPath = "data/sound.wav";

bool isWav(const uint8_t* data, size_t size)
{
    return size >= 4 && (std::memcmp(data, "RIFF", 4) == 0 || std::memcmp(data, "WAVE", 4) == 0);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (isWav(data, size)) return 0;
    fuzz_support::writeFile(soundPath, data, size);
    fuzz_support::InWorkDir inWorkDir;
    const SoundFile file(soundPath);
    expect(!(file.isRead() && file.getFault()), "a file is read or refused, not both");
    if (file.isRead()) {
        expect(std::strlen(file.getKind()) > 0, "a file read has a kind");
        SDL_AudioSpec device = {};
        device.freq = 22050;
        device.format = AUDIO_S16LSB;
        device.channels = 2;
        const SoundConversion conversion(file.getSpec(), file.getLength(), device);
        if (conversion.isBuildable()) conversion.fitsBuffer();
    }
    return 0;
}
