#ifndef QUELVORA_GAME_SOUND_CONVERSION_H
#define QUELVORA_GAME_SOUND_CONVERSION_H

#include <SDL.h>

// The conversion that SDL 1.2 chains to bring a sound to the audio device's
// format when the mixer loads it: byte order, sign, sample size, channel
// doublings and halvings, rate doublings and halvings, in that order and by
// SDL's own arithmetic. SDL keeps the steps in a table of ten entries, the
// last of them the end marker, and checks neither the table nor the size of
// the buffer the steps need: a sound that needs more runs past them and
// crashes the program, so such a sound is refused before the mixer sees it.
class SoundConversion {
public:
    // Plans the conversion of length bytes of sound samples to the device's format.
    SoundConversion(const SDL_AudioSpec& sound, const Uint32& length, const SDL_AudioSpec& device);

    // Whether SDL builds the conversion (it cannot for some channel counts)
    // within its table of steps.
    bool isBuildable() const;
    // Whether the buffer the conversion needs stays within SDL's int sizes
    // and holds the samples the mixer copies into it.
    bool fitsBuffer() const;

    // Checks the sound file at path, of any kind the mixer reads, against the
    // open audio device; false, with SDL's error text naming the sound's kind
    // and format, where the mixer could not load or convert it safely. A file
    // its loader refuses, and any file while no device is open, pass: the
    // mixer refuses them itself, in its own words.
    static bool allowsFile(const char* path);

    // The most steps SDL's table holds besides its end marker.
    static const int maxSteps = 9;

private:
    void addStep(const int& growth);
    // Counting stops one step past what the table holds.
    bool overflows() const;

    bool needed;
    bool buildable;
    int steps;
    // How many times its input the buffer of the conversion must hold.
    Uint32 lengthFactor;
    Uint32 length;
    Uint32 convertedLength;
};

#endif
