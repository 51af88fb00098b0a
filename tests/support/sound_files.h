#ifndef QUELVORA_TESTS_SOUND_FILES_H
#define QUELVORA_TESTS_SOUND_FILES_H

#include <SDL.h>

#include <string>

// Sound files of every kind the mixer reads, whose headers claim whatever
// they are given: the unit tests' fixtures, and the end-to-end tests' through
// the sound_file_maker tool. Ogg Vorbis and FLAC streams are real ones, made
// by the codecs' own encoder libraries, and so are ADPCM WAVs, by libsndfile.
namespace sound_files {

// value as the given number of bytes, least significant first (the other
// fixtures, BMP headers among them, write their numbers with it too).
std::string littleEndian(Uint32 value, int bytes);
// A PCM WAV file of dataBytes bytes of silence whose header claims channels,
// rate and bits, whatever they are.
std::string pcmWav(Uint16 channels, Uint32 rate, Uint16 bits, Uint32 dataBytes);
// An AIFF of frames frames of silence, its rate as the 80-bit float AIFF
// keeps it (0 written as 0).
std::string aiff(Uint16 channels, Uint16 bits, Uint32 rate, Uint32 frames);
// An AIFF whose chunks come after a chunk that the mixer skips, of a body
// and a length it claims (one that wraps the 32-bit position leads back).
std::string aiffAfterChunk(const std::string& body, Uint32 claimed);
// An IFF 8SVX voice of bytes bytes of silence.
std::string svx(Uint16 rate, Uint32 bytes);
// A Creative Voice file of the given blocks and an end block.
std::string voc(const std::string& blocks);
// One Creative Voice block of a type and a body.
std::string vocBlock(Uint8 type, const std::string& body);
// A sample block with a rate in hertz, sample bits and channels, then bytes
// bytes of silence.
std::string vocSamples(Uint8 channels, Uint8 bits, Uint32 rate, Uint32 bytes);
// An Ogg Vorbis stream of frames frames of a quiet tone, its pages of
// samples ending once they hold pageBytes bytes (4096, libogg's own
// choice, unless given); empty where the encoder takes no such stream.
std::string oggVorbis(int channels, long rate, long frames, int pageBytes = 4096);
// A FLAC stream of frames frames of a quiet tone; empty where the encoder
// takes no such stream.
std::string flac(unsigned channels, unsigned bits, unsigned rate, unsigned frames);
// A FLAC stream that lacks its first frame: its samples start after 0.
std::string flacWithoutFirstFrame(unsigned channels, unsigned bits, unsigned rate, unsigned frames);
// A file whose length, as its kind gives it, claims claimed instead: the
// last block of a Creative Voice file, its 24-bit length raised and the
// file ended with its body (no end block); a FLAC stream's header, its
// 36-bit number of frames; an Ogg Vorbis stream's last page, its granule
// position (the stream's length in frames) with the page's checksum made
// anew. The stream needs a page of samples before its last: a decoder takes
// the granule position of the first for where the stream starts. Empty for
// a file of another kind.
std::string claiming(std::string file, Uint64 claimed);
// An Ogg Vorbis stream with its page of the given index (0 is the first)
// left out.
std::string oggVorbisWithoutPage(const std::string& stream, size_t page);
// A FLAC stream whose header says it is stereo, whatever its frames hold.
std::string flacClaimingStereo(std::string stream);

enum class Adpcm { Ms, Ima };
// An MS ADPCM or IMA ADPCM WAV of frames frames of a quiet tone, as
// libsndfile writes it; empty where it takes no such file.
std::string adpcmWav(Adpcm encoding, int channels, int rate, long frames);
// A WAV whose format chunk gives another block align.
std::string wavWithBlockAlign(std::string wav, Uint16 blockAlign);

}

#endif
