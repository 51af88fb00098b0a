#ifndef QUELVORA_GAME_SOUND_FILE_H
#define QUELVORA_GAME_SOUND_FILE_H

#include <SDL.h>

// What the mixer's loader for a sound file hands SDL's converter: the sample
// format, the channel count as SDL keeps it, the rate and the length of the
// decoded samples. The mixer picks its loader by the file's first four bytes,
// whatever the file is called, and so does this: WAV, AIFF and 8SVX, VOC,
// Ogg Vorbis and FLAC, each read as that loader reads it. Only the samples
// of Ogg Vorbis and FLAC are decoded, and only counted: their loaders make
// room for the length the stream gives and hand over that room whether the
// samples fill it or not, and a FLAC's loader writes its frames without
// looking at that room.
class SoundFile {
public:
    // Reads the file at path.
    explicit SoundFile(const char* path);

    // Whether the loader would hand the converter a sound: false where it
    // refuses the file (the mixer then says why in its own words), where no
    // loader takes it, and where the loader itself fails unsafely.
    bool isRead() const;
    // Why the loader itself would mishandle the file before any conversion
    // (crash, or refuse it and leak), or nullptr: such a file must not reach
    // the mixer at all.
    const char* getFault() const;
    // The kind of file, as its messages name it ("WAV", "AIFF", ...).
    const char* getKind() const;
    const SDL_AudioSpec& getSpec() const;
    // The bytes of decoded samples the loader hands over.
    Uint32 getLength() const;

private:
    void readWav(SDL_RWops* file);
    // Why SDL's WAV reader would crash on the file's format chunk, or
    // nullptr: its ADPCM decoders divide by the block align.
    static const char* wavFormatFault(SDL_RWops* file);
    void readIff(SDL_RWops* file);
    void readVoc(SDL_RWops* file);
    void readOggVorbis(SDL_RWops* file);
    void readFlac(const char* path);
    // Keeps the sound that the loader hands over.
    void found(const SDL_AudioSpec& sound, const Uint32& bytes);

    const char* kind;
    const char* fault;
    bool read;
    SDL_AudioSpec spec;
    Uint32 length;
};

#endif
