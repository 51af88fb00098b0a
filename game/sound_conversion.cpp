#include "game/sound_conversion.h"

#include "game/sound_file.h"

#include <SDL_mixer.h>

#include <climits>

namespace {

// The parts of an SDL sample format that the conversion looks at.
const Uint16 byteOrderBit = 0x1000;
const Uint16 signBit = 0x8000;
const Uint16 sizeBits = 0x00FF;

int bitsOf(const Uint16& format)
{
    return format & sizeBits;
}

bool hasRateSteps(const Uint8& channels)
{
    return channels == 1 || channels == 2 || channels == 4 || channels == 6;
}

}

SoundConversion::SoundConversion(const SDL_AudioSpec& sound, const Uint32& length, const SDL_AudioSpec& device)
    : needed(sound.format != device.format || sound.channels != device.channels || sound.freq != device.freq),
      buildable(true),
      steps(0),
      lengthFactor(1),
      length(length),
      convertedLength(0)
{
    // The mixer converts only a sound whose format differs from the device's.
    if (!needed) return;

    const Uint16 from = sound.format;
    const Uint16 to = device.format;
    if ((from & byteOrderBit) != (to & byteOrderBit) && bitsOf(from) == 16 && bitsOf(to) == 16) addStep(1);
    if ((from & signBit) != (to & signBit)) addStep(1);
    if (bitsOf(from) != bitsOf(to)) {
        switch (to & (byteOrderBit | sizeBits)) {
        case AUDIO_U8:
            addStep(1);
            break;
        case AUDIO_U16LSB:
        case AUDIO_U16MSB:
            addStep(2);
            break;
        default:
            break;
        }
    }

    // SDL counts channels in 8 bits: a doubling past 255 wraps, and from no
    // channel at all it never ends.
    Uint8 channels = sound.channels;
    const Uint8 target = device.channels;
    if (channels != target) {
        if (channels == 1 && target > 1) {
            addStep(2);
            channels = 2;
        }
        if (channels == 2 && target == 6) {
            addStep(3);
            channels = 6;
        }
        if (channels == 2 && target == 4) {
            addStep(2);
            channels = 4;
        }
        while (channels * 2 <= target && !overflows()) {
            addStep(2);
            channels = static_cast<Uint8>(channels * 2);
        }
        if (channels == 6 && target <= 2) {
            addStep(1);
            channels = 2;
        }
        if (channels == 6 && target == 4) {
            addStep(1);
            channels = 4;
        }
        while (channels % 2 == 0 && channels / 2 >= target && !overflows()) {
            addStep(1);
            channels = static_cast<Uint8>(channels / 2);
        }
    }

    // The rate moves by whole doublings or halvings, in 32 bits as SDL
    // computes it, while the next one does not pass the other rate's
    // hundred; whatever is left is not converted. From a rate of 0, or one
    // whose doubling wraps to 0, it never ends.
    if (sound.freq / 100 != device.freq / 100) {
        if (!hasRateSteps(channels)) {
            buildable = false;
            return;
        }
        const bool halving = sound.freq > device.freq;
        const Uint32 high = static_cast<Uint32>(halving ? sound.freq : device.freq);
        Uint32 low = static_cast<Uint32>(halving ? device.freq : sound.freq);
        while ((low * 2) / 100 <= high / 100 && !overflows()) {
            addStep(halving ? 1 : 2);
            low *= 2;
        }
    }

    // The mixer's buffer holds the sound's whole frames, by SDL's mask, times
    // the factor; it copies the whole sound into it.
    const int frameBytes = (bitsOf(from) / 8) * sound.channels;
    convertedLength = length & ~static_cast<Uint32>(frameBytes - 1);
}

void SoundConversion::addStep(const int& growth)
{
    ++steps;
    lengthFactor *= static_cast<Uint32>(growth);
}

bool SoundConversion::overflows() const
{
    return steps > maxSteps;
}

bool SoundConversion::isBuildable() const
{
    return !needed || (buildable && !overflows());
}

bool SoundConversion::fitsBuffer() const
{
    // SDL sizes the buffer in an int; past its range the size wraps.
    const Uint64 buffer = static_cast<Uint64>(convertedLength) * lengthFactor;
    return !needed || (buffer <= static_cast<Uint64>(INT_MAX) && buffer >= length);
}

bool SoundConversion::allowsFile(const char* path)
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return true;
    SDL_AudioSpec device = {};
    device.freq = rate;
    device.format = format;
    device.channels = static_cast<Uint8>(channels);

    const SoundFile file(path);
    if (file.getFault()) {
        SDL_SetError("%s", file.getFault());
        return false;
    }
    if (!file.isRead()) return true;

    const SDL_AudioSpec& sound = file.getSpec();
    const Uint32 length = file.getLength();
    const SoundConversion conversion(sound, length, device);
    const char* kind = file.getKind();
    const int bits = bitsOf(sound.format);
    // The rate as the file gives it: SDL holds it in an int.
    const unsigned fileRate = static_cast<Uint32>(sound.freq);
    if (!conversion.isBuildable()) {
        SDL_SetError("Unsupported %s format (channels: %d, bits: %d, rate: %u Hz)", kind, sound.channels, bits,
                     fileRate);
        return false;
    }
    if (!conversion.fitsBuffer()) {
        SDL_SetError("%s data too long to convert (bytes: %u, channels: %d, bits: %d, rate: %u Hz)", kind,
                     static_cast<unsigned>(length), sound.channels, bits, fileRate);
        return false;
    }
    return true;
}
