// Feeds arbitrary bytes to the game's sound loading as one of its sound
// files, of any kind the mixer reads (the first four bytes choose, as they
// choose the mixer's loader): the judgement of the file (SoundFile, and
// SoundConversion::allowsFile against the device the game opens, on SDL's
// dummy audio driver), then, where it lets the file through, the mixer's own
// loading and conversion of it (Mix_LoadWAV_RW), as the game loads its
// sounds. The point is the difference between the two: a crash, a
// sanitizer's report or a timeout in the libraries on a file the judgement
// let through is a fault of the judgement. Besides, a file is either read
// with a kind, or refused with a fault, or neither, never both. What the
// mixer made of a file (its error text, or that it loaded) is a feature for
// libFuzzer, which sees no coverage inside the libraries.
//
// SDL's and the mixer's readers allocate whatever length a header claims
// before they find the file shorter, and SDL's WAV reader, which the
// judgement itself runs, lets go of it again: such a claim, on a file that
// neither reads, is no finding. Where the judgement has read a sound and
// lets it through, the mixer's load of it must stay within 100 MB, far more
// than the game takes for all its data: a load that takes more makes room
// for what a header claims, not for what the file holds. The target counts
// the load's allocations through the sanitizer's allocator hooks; run it
// with ASan's allocator_may_return_null=1 and max_allocation_size_mb=100 (as
// the fuzz stage does), so that a single claim past the bound fails as on a
// machine without the memory, cheaply, and the target sees it fail.
//
// Every Ogg page carries a checksum of its bytes, and libogg drops a page
// that does not match it before the decoder sees it: a mutated page header
// (its granule position, which gives the stream's length, its segment
// table) or packet would never reach the decoder. The target's mutator
// makes every page's checksum anew after libFuzzer's own mutation of an Ogg
// stream; other inputs it leaves as libFuzzer mutated them.
#include "game/sound_conversion.h"
#include "game/sound_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/ogg_pages.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using fuzz_support::expect;

const char* const soundPath = "data/sound.wav";

// SDL_mixer's FLAC loader leaks one block, its decoder's client data, on
// every load (tests/sanitizers/lsan.supp says so). libFuzzer takes an input
// that makes more allocations than it frees for a leak: it runs the input
// again and a whole leak check, a twentieth of the speed, and after a
// thousand such checks that find only suppressed leaks it stops checking
// after each input, so that a later leak would be found only at exit,
// without its input. One block of a store made at start-up is freed with
// every FLAC load, which keeps the two counts even. The store is a plain
// array, which no destructor empties before the leak check at exit.
void* spareBlocks[1 << 18];
size_t sparesLeft = 0;

void balanceFlacLeak(const uint8_t* data, size_t size)
{
    if (size < 4 || std::memcmp(data, "fLaC", 4) != 0 || sparesLeft == 0) return;
    std::free(spareBlocks[--sparesLeft]);
}

// What the mixer's load of a sound the judgement lets through may take.
const long loadBound = 100L << 20;
const char* const overBound = "the mixer's load of a sound the judgement reads and allows stays within 100 MB";
// While a load is watched, the bytes it has allocated and not released.
std::atomic<bool> watching(false);
std::atomic<long> loadGrowth(0);

void countAllocation(const volatile void*, size_t bytes)
{
    if (!watching) return;
    if ((loadGrowth += static_cast<long>(bytes)) > loadBound) {
        watching = false;
        expect(false, overBound);
    }
}

void countRelease(const volatile void* block)
{
    if (watching && __sanitizer_get_ownership(block)) {
        loadGrowth -= static_cast<long>(__sanitizer_get_allocated_size(block));
    }
}

}

// libFuzzer's own mutation of an input, which it offers to a mutator.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) ogg_pages::renewChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::setUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_NOPARACHUTE) < 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        std::abort();
    }
    for (void*& block : spareBlocks) block = std::malloc(1);
    sparesLeft = sizeof spareBlocks / sizeof spareBlocks[0];
    __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease);
    // The device as the game opens it.
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) < 0) {
        std::fprintf(stderr, "Mix_OpenAudio: %s\n", SDL_GetError());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::writeFile(soundPath, data, size);
    fuzz_support::InWorkDir inWorkDir;
    const SoundFile file(soundPath);
    expect(!(file.isRead() && file.getFault()), "a file is read or refused, not both");
    if (file.isRead()) {
        expect(std::strlen(file.getKind()) > 0, "a file read has a kind");
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        SDL_AudioSpec device = {};
        device.freq = rate;
        device.format = format;
        device.channels = static_cast<Uint8>(channels);
        const SoundConversion conversion(file.getSpec(), file.getLength(), device);
        if (conversion.isBuildable()) conversion.fitsBuffer();
    }
    if (!SoundConversion::allowsFile(soundPath)) return 0;
    // As the game loads a sound it allows.
    SDL_RWops* stream = SDL_RWFromFile(soundPath, "rb");
    expect(stream != nullptr, "the sound file opens");
    SDL_ClearError();
    loadGrowth = 0;
    watching = file.isRead();
    // The allocator sets errno where it refuses a block too large for it.
    errno = 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    expect(!(watching && !chunk && errno == ENOMEM), overBound);
    watching = false;
    balanceFlacLeak(data, size);
    fuzz_support::markOutcome(std::string(file.getKind()) + (chunk ? " loaded: " : " refused: ") +
                              fuzz_support::withoutNumbers(SDL_GetError()));
    if (chunk) Mix_FreeChunk(chunk);
    return 0;
}
