#include "game/sound_file.h"

#include <FLAC/stream_decoder.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

namespace {

// Four characters as the mixer reads them, in a little-endian 32-bit number.
constexpr Uint32 tag(const char (&name)[5])
{
    Uint32 value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<Uint8>(name[i]);
    return value;
}

// The first four bytes of each kind.
const Uint32 riffMagic = tag("RIFF");
const Uint32 waveMagic = tag("WAVE");
const Uint32 formMagic = tag("FORM");
const Uint32 oggMagic = tag("OggS");
const Uint32 flacMagic = tag("fLaC");
const Uint32 vocMagic = tag("Crea");

// WAV chunks that SDL's reader passes over before the format, and the format.
const Uint32 factChunk = tag("fact");
const Uint32 listChunk = tag("LIST");
const Uint32 formatChunk = tag("fmt ");

// The WAV encodings whose decoders divide the data's length by the block align.
const Uint16 msAdpcmCode = 0x0002;
const Uint16 imaAdpcmCode = 0x0011;

// IFF form types and chunks.
const Uint32 aiffForm = tag("AIFF");
const Uint32 svxForm = tag("8SVX");
const Uint32 soundChunk = tag("SSND");
const Uint32 commonChunk = tag("COMM");
const Uint32 voiceChunk = tag("VHDR");
const Uint32 bodyChunk = tag("BODY");

// SDL's own readers return whatever their variable held when the file
// ends; these say whether the bytes were there.
bool readRaw(SDL_RWops* file, void* to, const int& size)
{
    return SDL_RWread(file, to, size, 1) == 1;
}

enum ByteOrder { LittleEndian, BigEndian };

// A number of the given size and byte order.
template <typename Number>
bool readNumber(SDL_RWops* file, const ByteOrder& order, Number& value)
{
    Uint8 bytes[sizeof(Number)];
    if (!readRaw(file, bytes, sizeof bytes)) return false;
    value = 0;
    for (size_t i = 0; i < sizeof bytes; ++i) {
        const Uint8 byte = bytes[order == BigEndian ? i : sizeof bytes - 1 - i];
        value = static_cast<Number>((value << 8) | byte);
    }
    return true;
}

// The bytes from the read position to the end of the file.
long bytesLeft(SDL_RWops* file)
{
    const long position = SDL_RWtell(file);
    const long end = SDL_RWseek(file, 0, RW_SEEK_END);
    SDL_RWseek(file, static_cast<int>(position), RW_SEEK_SET);
    return end - position;
}

// Moves the read position forward as a loop of one-byte reads does: false,
// and at the end of the file, where fewer bytes are left.
bool skip(SDL_RWops* file, const Uint32& bytes)
{
    if (bytesLeft(file) < static_cast<long>(bytes)) {
        SDL_RWseek(file, 0, RW_SEEK_END);
        return false;
    }
    SDL_RWseek(file, static_cast<int>(bytes), RW_SEEK_CUR);
    return true;
}

// An AIFF rate, an 80-bit float, as the mixer converts it: 0 below 2 Hz and
// from 2^30 Hz on.
Uint32 rateOfExtended(const Uint8* sane)
{
    if ((sane[0] & 0x80) || sane[0] <= 0x3F || sane[0] > 0x40 || (sane[0] == 0x40 && sane[1] > 0x1C)) return 0;
    const Uint32 mantissa = (Uint32(sane[2]) << 23) | (Uint32(sane[3]) << 15) | (Uint32(sane[4]) << 7) | (sane[5] >> 1);
    return mantissa >> (29 - sane[1]);
}

// The blocks of a Creative Voice file as the mixer walks them: rate codes,
// data, silences, extensions, and blocks it skips.
class VocBlocks {
public:
    enum Block { End = 0, Data = 1, Continuation = 2, Silence = 3, Marker = 4, Text = 5, Loop = 6,
                 LoopEnd = 7, Extended = 8, Data16 = 9 };
    // The two sample sizes, in bytes.
    enum Size { Unset = 0, Byte = 1, Word = 2 };
    // The rate code before any block sets one.
    static const Uint32 noRate = 0xFFFFFFFF;

    VocBlocks(SDL_RWops* file, SDL_AudioSpec& spec) : file(file), spec(spec) {}

    // Moves to the next block that holds samples or silence, keeping its
    // rate and format; false where the mixer gives up on the file, or its
    // loader would itself crash (fault then says why).
    bool next();
    // Passes over the current block's samples as the mixer reads them; the
    // count it would call read (0 at the end). Where the current block is
    // empty the mixer's reader moves to the next block itself, and writes its
    // samples where the loader has made no room for them.
    Uint32 pass();

    // Whether the file holds the current block's samples. The mixer's reader
    // takes a short read for part of the block and reads the rest again, and
    // its loader makes room for that rest once more: a block's length, up to
    // 16 MB, costs its loader twice that, and the converter many times more.
    bool holdsSamples()
    {
        if (static_cast<long>(rest) <= bytesLeft(file)) return true;
        fault = "VOC block runs past the end of the file";
        return false;
    }

    // A rate code other than the file's first; its blocks must all agree.
    bool differs(const Uint32& code) const
    {
        return rate != noRate && code != rate;
    }

    SDL_RWops* file;
    SDL_AudioSpec& spec;
    Uint32 rate = noRate;
    Uint32 rest = 0;
    bool silent = false;
    Uint32 size = Unset;
    Uint8 channels = 0;
    bool hasExtended = false;
    const char* fault = nullptr;
};

bool VocBlocks::next()
{
    silent = false;
    while (rest == 0) {
        Uint8 block = 0;
        if (!readRaw(file, &block, 1) || block == End) return true;
        Uint8 bits24[3];
        if (!readRaw(file, bits24, sizeof bits24)) return true;
        const Uint32 blockLength = bits24[0] | (bits24[1] << 8) | (bits24[2] << 16);
        Uint8 code = 0;
        switch (block) {
        case Data:
            if (!readRaw(file, &code, 1)) return false;
            // After an extended block the data block's rate code means nothing.
            if (!hasExtended) {
                if (code == 0 || differs(code)) return false;
                rate = code;
                spec.freq = static_cast<Uint16>(static_cast<int>(1000000.0 / (256 - rate)));
                channels = 1;
            }
            if (!readRaw(file, &code, 1) || code != 0) return false;
            hasExtended = false;
            rest = blockLength - 2;
            size = Byte;
            return holdsSamples();
        case Data16: {
            Uint32 newRate = 0;
            if (!readNumber(file, LittleEndian, newRate) || newRate == 0 || differs(newRate)) return false;
            rate = newRate;
            spec.freq = static_cast<int>(newRate);
            if (!readRaw(file, &code, 1) || (code != 8 && code != 16)) return false;
            size = code == 16 ? Word : Byte;
            if (!readRaw(file, &channels, 1)) return false;
            Uint8 unused[6];
            if (SDL_RWread(file, unused, 1, 6) != 6) return false;
            rest = blockLength - 12;
            return holdsSamples();
        }
        case Continuation:
            rest = blockLength;
            return holdsSamples();
        case Silence: {
            Uint16 period = 0;
            if (!readNumber(file, LittleEndian, period) || !readRaw(file, &code, 1) || code == 0) return false;
            // A silence of another rate code is stretched to the current one.
            if (differs(code)) {
                if (rate == 256) {
                    fault = "Unsupported VOC format (a silence after a rate of 256 Hz)";
                    return false;
                }
                period = static_cast<Uint16>(static_cast<Uint32>(period * (256 - code)) / (256 - rate));
            } else {
                rate = code;
            }
            rest = period;
            silent = true;
            return true;
        }
        case Loop:
        case LoopEnd:
            if (!skip(file, blockLength)) return false;
            break;
        case Extended: {
            hasExtended = true;
            Uint16 newRate = 0;
            if (!readNumber(file, LittleEndian, newRate) || newRate == 0 || differs(newRate)) return false;
            rate = newRate;
            if (!readRaw(file, &code, 1) || code != 0) return false;
            if (!readRaw(file, &code, 1)) return false;
            if (code) spec.channels = 2;
            // The mixer divides the rate by the channels it has so far.
            if (spec.channels == 0) {
                fault = "Unsupported VOC format (a mono extended block)";
                return false;
            }
            spec.freq = static_cast<int>((256000000L / (65536L - rate)) / spec.channels);
            continue;
        }
        case Marker: {
            Uint8 unused[2];
            if (SDL_RWread(file, unused, 1, 2) != 2) return false;
            if (!skip(file, blockLength)) return false;
            break;
        }
        default:
            if (!skip(file, blockLength)) return false;
            break;
        }
    }
    return true;
}

Uint32 VocBlocks::pass()
{
    const bool uncounted = rest == 0;
    if (uncounted && !next()) return 0;
    if (rest == 0) return 0;
    Uint32 done = rest;
    if (silent) {
        rest = 0;
    } else {
        done = static_cast<Uint32>(std::min<long>(rest, std::max(0L, bytesLeft(file))));
        SDL_RWseek(file, static_cast<int>(done), RW_SEEK_CUR);
        rest -= done;
    }
    if (uncounted && done > 0) fault = "Unsupported VOC format (samples after an empty or end block)";
    return size == Word && !silent ? done >> 1 : done;
}

// Ogg Vorbis reads its file through SDL, as the mixer has it read.
size_t readOgg(void* to, size_t size, size_t count, void* file)
{
    return SDL_RWread(static_cast<SDL_RWops*>(file), to, static_cast<int>(size), static_cast<int>(count));
}

int seekOgg(void* file, ogg_int64_t offset, int whence)
{
    return SDL_RWseek(static_cast<SDL_RWops*>(file), static_cast<int>(offset), whence);
}

long tellOgg(void* file)
{
    return SDL_RWtell(static_cast<SDL_RWops*>(file));
}

// The bytes of samples the mixer's Ogg Vorbis loader decodes into its room
// of room bytes, kept nowhere: 16-bit signed little-endian, until the room,
// whose size it holds in an int, is full or ov_read gives nothing more (at
// the end of the stream, and at a missing page or a broken link).
Uint32 decodedBytes(OggVorbis_File& stream, const Uint32& room)
{
    char scratch[4096];
    int left = static_cast<int>(room);
    Uint32 decoded = 0;
    int link = -1;
    while (left > 0) {
        const long got = ov_read(&stream, scratch, std::min<int>(left, sizeof scratch), 0, 2, 1, &link);
        if (got <= 0) break;
        left -= static_cast<int>(got);
        decoded += static_cast<Uint32>(got);
    }
    return decoded;
}

// What the mixer's FLAC loader does frame by frame: it makes room for the
// length the header gives at the frame of the first sample, and writes every
// frame after the last without looking at that room or at its int count, or
// at the frame's own channels.
struct FlacFrames {
    // The loader keeps the last stream header its decoder reports.
    bool hasStreamInfo = false;
    FLAC__StreamMetadata_StreamInfo streamInfo = {};
    Uint32 room = 0;
    bool started = false;
    Uint64 written = 0;
    const char* fault = nullptr;
};

FLAC__StreamDecoderWriteStatus passFlacFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                             const FLAC__int32* const[], void* data)
{
    FlacFrames& frames = *static_cast<FlacFrames*>(data);
    if (frame->header.number.sample_number == 0) {
        frames.started = true;
        frames.written = 0;
    }
    frames.written += 4ull * frame->header.blocksize;
    // The loader takes two channels from every frame, whatever the frame holds.
    if (frame->header.channels < 2) {
        frames.fault = "Unsupported FLAC format (a frame of one channel in a stereo stream)";
    } else if (!frames.started) {
        frames.fault = "FLAC data that does not start at its first sample";
    } else if (frames.written > frames.room || frames.written > static_cast<Uint64>(INT_MAX)) {
        frames.fault = "FLAC data longer than its header gives";
    }
    return frames.fault ? FLAC__STREAM_DECODER_WRITE_STATUS_ABORT : FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void keepFlacStreamInfo(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data)
{
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
    FlacFrames& frames = *static_cast<FlacFrames*>(data);
    frames.hasStreamInfo = true;
    frames.streamInfo = metadata->data.stream_info;
}

void ignoreFlacError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

}

SoundFile::SoundFile(const char* path) : kind(""), fault(nullptr), read(false), spec(), length(0)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return;
    Uint32 magic = 0;
    const bool hasMagic = readNumber(file, LittleEndian, magic);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    if (hasMagic) {
        switch (magic) {
        case riffMagic:
        case waveMagic:
            readWav(file);
            break;
        case formMagic:
            readIff(file);
            break;
        case vocMagic:
            readVoc(file);
            break;
        case oggMagic:
            readOggVorbis(file);
            break;
        case flacMagic:
            readFlac(path);
            break;
        default:
            break;
        }
    }
    SDL_RWclose(file);
}

bool SoundFile::isRead() const
{
    return read;
}

const char* SoundFile::getFault() const
{
    return fault;
}

const char* SoundFile::getKind() const
{
    return kind;
}

const SDL_AudioSpec& SoundFile::getSpec() const
{
    return spec;
}

Uint32 SoundFile::getLength() const
{
    return length;
}

void SoundFile::found(const SDL_AudioSpec& sound, const Uint32& bytes)
{
    spec = sound;
    length = bytes;
    read = true;
}

void SoundFile::readWav(SDL_RWops* file)
{
    kind = "WAV";
    fault = wavFormatFault(file);
    if (fault) return;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    SDL_AudioSpec sound = {};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(file, 0, &sound, &samples, &bytes)) return;
    SDL_FreeWAV(samples);
    found(sound, bytes);
}

const char* SoundFile::wavFormatFault(SDL_RWops* file)
{
    Uint32 riff = 0;
    Uint32 riffLength = 0;
    Uint32 wave = 0;
    if (!readNumber(file, LittleEndian, riff) || !readNumber(file, LittleEndian, riffLength)) return nullptr;
    // SDL's reader also takes a file that starts at the form type.
    if (riffLength == waveMagic) {
        riff = riffMagic;
        wave = riffLength;
    } else if (!readNumber(file, LittleEndian, wave)) {
        return nullptr;
    }
    if (riff != riffMagic || wave != waveMagic) return nullptr;
    // The format is the first chunk but for facts and lists; wherever a
    // chunk is not all there, SDL's reader refuses the file itself.
    Uint32 type = 0;
    Uint32 length = 0;
    while (readNumber(file, LittleEndian, type) && readNumber(file, LittleEndian, length)) {
        if (type != factChunk && type != listChunk) break;
        if (!skip(file, length)) return nullptr;
    }
    // The decoders take only a format chunk that holds the whole format.
    Uint16 encoding = 0;
    Uint8 unused[10];
    Uint16 blockAlign = 0;
    if (type != formatChunk || length < 16 || !readNumber(file, LittleEndian, encoding) ||
        !readRaw(file, unused, sizeof unused) || !readNumber(file, LittleEndian, blockAlign)) {
        return nullptr;
    }
    if (blockAlign != 0) return nullptr;
    if (encoding == msAdpcmCode) return "Unsupported WAV format (MS ADPCM with a block align of 0)";
    if (encoding == imaAdpcmCode) return "Unsupported WAV format (IMA ADPCM with a block align of 0)";
    return nullptr;
}

void SoundFile::readIff(SDL_RWops* file)
{
    kind = "AIFF";
    Uint32 formChunk = 0;
    Uint32 chunkLength = 0;
    Uint32 form = 0;
    if (!readNumber(file, LittleEndian, formChunk) || !readNumber(file, BigEndian, chunkLength)) return;
    // The loader also takes a file that starts at the form type.
    if (chunkLength == aiffForm) {
        form = chunkLength;
        formChunk = formMagic;
    } else if (!readNumber(file, LittleEndian, form)) {
        return;
    }
    if (formChunk != formMagic || (form != aiffForm && form != svxForm)) return;
    if (form == svxForm) kind = "8SVX";

    bool soundFound = false;
    bool commonFound = false;
    bool voiceFound = false;
    bool bodyFound = false;
    long start = 0;
    Uint16 channels = 0;
    Uint32 frames = 0;
    Uint16 sampleBits = 0;
    Uint32 rate = 0;
    // Chunk by chunk until both that the form needs are found; the loader
    // seeks in an int. A chunk whose length leads back to one already read
    // would have the loader go round them for ever.
    std::set<long> chunksRead;
    // The loader takes a value its reader could not fill for a chunk's, and
    // goes on with it: where it reads samples after that, it refuses the
    // file but leaves the file open and its buffer allocated.
    const char* const cutShort = form == aiffForm ? "Unsupported AIFF format (a chunk missing or cut short)"
                                                  : "Unsupported 8SVX format (a chunk missing or cut short)";
    while (true) {
        if (!chunksRead.insert(SDL_RWtell(file)).second) {
            fault = form == aiffForm ? "Unsupported AIFF format (chunks that lead back to each other)"
                                     : "Unsupported 8SVX format (chunks that lead back to each other)";
            return;
        }
        Uint32 type = 0;
        if (!readNumber(file, LittleEndian, type) || !readNumber(file, BigEndian, chunkLength)) {
            fault = cutShort;
            return;
        }
        if (chunkLength == 0) break;
        // Positions are summed in 32 bits, as SDL's int position and the
        // chunk's unsigned length make them.
        long nextChunk = static_cast<Uint32>(SDL_RWtell(file)) + chunkLength;
        if (type == soundChunk) {
            Uint32 offset = 0;
            Uint32 blockSize = 0;
            if (!readNumber(file, BigEndian, offset) || !readNumber(file, BigEndian, blockSize)) {
                fault = cutShort;
                return;
            }
            soundFound = true;
            start = static_cast<Uint32>(SDL_RWtell(file)) + offset;
        } else if (type == commonChunk) {
            Uint8 extended[10];
            if (!readNumber(file, BigEndian, channels) || !readNumber(file, BigEndian, frames) ||
                !readNumber(file, BigEndian, sampleBits) || !readRaw(file, extended, sizeof extended)) {
                fault = cutShort;
                return;
            }
            commonFound = true;
            rate = rateOfExtended(extended);
            if (rate == 0) return;
        } else if (type == voiceChunk) {
            Uint16 shortRate = 0;
            Uint8 sizes[12];
            if (!readRaw(file, sizes, sizeof sizes) || !readNumber(file, BigEndian, shortRate)) {
                fault = cutShort;
                return;
            }
            voiceFound = true;
            rate = shortRate;
            channels = 1;
            sampleBits = 8;
        } else if (type == bodyChunk) {
            bodyFound = true;
            frames = chunkLength;
            start = SDL_RWtell(file);
        }
        if (chunkLength & 1) ++nextChunk;
        const bool missing = form == aiffForm ? !soundFound || !commonFound : !voiceFound || !bodyFound;
        if (!missing || SDL_RWseek(file, static_cast<int>(nextChunk), RW_SEEK_SET) == 1) break;
    }
    if (form == aiffForm ? !soundFound || !commonFound : !voiceFound || !bodyFound) return;
    if (sampleBits != 8 && sampleBits != 16) return;

    SDL_AudioSpec sound = {};
    sound.freq = static_cast<int>(rate);
    sound.format = sampleBits == 8 ? AUDIO_S8 : AUDIO_S16MSB;
    sound.channels = static_cast<Uint8>(channels);
    const Uint32 sampleBytes = sampleBits / 8;
    const Uint32 bytes = channels * frames * sampleBytes;
    // The loader reads all the samples at once, from where it seeks to.
    // Where they are not all there it refuses the file, but leaves the file
    // open and its buffer allocated: the same words, without the leak.
    SDL_RWseek(file, static_cast<int>(start), RW_SEEK_SET);
    if (bytes == 0 || bytesLeft(file) < static_cast<long>(bytes)) {
        fault = "Unable to read audio data";
        return;
    }
    // It keeps whole samples, not whole frames.
    found(sound, bytes & ~(sampleBytes - 1));
}

void SoundFile::readVoc(SDL_RWops* file)
{
    kind = "VOC";
    char signature[20];
    if (!readRaw(file, signature, sizeof signature) ||
        std::memcmp(signature, "Creative Voice File\032", sizeof signature) != 0)
        return;
    Uint16 firstBlock = 0;
    if (!readNumber(file, LittleEndian, firstBlock) || SDL_RWseek(file, firstBlock, RW_SEEK_SET) != firstBlock) return;

    SDL_AudioSpec sound = {};
    VocBlocks blocks(file, sound);
    if (!blocks.next()) {
        fault = blocks.fault;
        return;
    }
    if (blocks.rate == VocBlocks::noRate) return;
    // After an extended block only a data block sets the sample size: from
    // any other the loader takes its format from a size it never set.
    if (blocks.hasExtended && blocks.size == VocBlocks::Unset) {
        fault = "Unsupported VOC format (an extended block without a data block)";
        return;
    }
    sound.format = blocks.size == VocBlocks::Word ? AUDIO_S16 : AUDIO_U8;
    if (sound.channels == 0) sound.channels = blocks.channels;

    // The loader grows its buffer by each block; past 32 bits its size wraps
    // and the next block is written beyond it.
    Uint64 bytes = blocks.rest;
    bool refused = false;
    while (!refused && !blocks.fault && blocks.pass() > 0) {
        // A block it fails on after the first refuses the whole file.
        refused = !blocks.next();
        bytes += blocks.rest;
        if (bytes > 0xFFFFFFFFu) blocks.fault = "VOC data too long to load";
    }
    if (blocks.fault) {
        fault = blocks.fault;
        return;
    }
    // The loader gives up on a block after the first without releasing the
    // samples it has read.
    if (refused) {
        fault = "Unsupported VOC format (a block after the samples that cannot be read)";
        return;
    }
    const Uint32 frameBytes = static_cast<Uint32>(((sound.format & 0xFF) / 8) * sound.channels);
    found(sound, static_cast<Uint32>(bytes) & ~(frameBytes - 1));
}

void SoundFile::readOggVorbis(SDL_RWops* file)
{
    kind = "Ogg Vorbis";
    OggVorbis_File stream;
    const ov_callbacks callbacks = {readOgg, seekOgg, nullptr, tellOgg};
    if (ov_open_callbacks(file, &stream, nullptr, 0, callbacks) != 0) return;
    const vorbis_info* info = ov_info(&stream, -1);
    SDL_AudioSpec sound = {};
    sound.format = AUDIO_S16;
    sound.channels = static_cast<Uint8>(info->channels);
    sound.freq = static_cast<int>(info->rate);
    const long frames = static_cast<long>(ov_pcm_total(&stream, -1));
    const Uint32 bytes = static_cast<Uint32>(frames * sound.channels * 2);
    const Uint32 frameBytes = 2u * sound.channels;
    const Uint32 handedOver = bytes & ~(frameBytes - 1);
    // The loader makes room for the length the last page gives and hands
    // all of it over, whether the packets fill it or not: only decoding them
    // tells whether they do.
    const bool filled = decodedBytes(stream, bytes) >= handedOver;
    ov_clear(&stream);
    if (!filled) {
        fault = "Ogg Vorbis data shorter than its last page gives";
        return;
    }
    found(sound, handedOver);
}

void SoundFile::readFlac(const char* path)
{
    kind = "FLAC";
    FlacFrames frames;
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    if (!decoder) return;
    if (FLAC__stream_decoder_init_file(decoder, path, passFlacFrame, keepFlacStreamInfo, ignoreFlacError, &frames) !=
        FLAC__STREAM_DECODER_INIT_STATUS_OK) {
        FLAC__stream_decoder_delete(decoder);
        return;
    }
    FLAC__stream_decoder_process_until_end_of_metadata(decoder);
    // Without a stream header the loader hands over a format it never set.
    if (!frames.hasStreamInfo) fault = "FLAC data without a stream header";
    const FLAC__StreamMetadata_StreamInfo& stream = frames.streamInfo;
    SDL_AudioSpec sound = {};
    sound.format = AUDIO_S16;
    sound.freq = static_cast<int>(stream.sample_rate);
    sound.channels = static_cast<Uint8>(stream.channels);
    // The loader decodes only 16-bit stereo with a known length and refuses
    // anything else at its first frame; without frames it hands over nothing.
    const bool decoded = stream.total_samples != 0 && sound.channels == 2 && stream.bits_per_sample == 16;
    const Uint32 bytes = decoded ? static_cast<Uint32>(stream.total_samples * sound.channels * 2) : 0;
    // Only the frames can tell whether the header's length holds them.
    if (!fault && decoded) {
        frames.room = bytes;
        FLAC__stream_decoder_process_until_end_of_stream(decoder);
        fault = frames.fault;
        // The loader hands over all the room it made, whether the frames
        // fill it or not, and the converter makes several times that.
        if (!fault && frames.started && frames.written < frames.room) fault = "FLAC data shorter than its header gives";
    }
    FLAC__stream_decoder_finish(decoder);
    FLAC__stream_decoder_delete(decoder);
    if (fault) return;
    found(sound, bytes & ~(4u - 1));
}
