// Which sound files the game refuses before the mixer loads them: exactly
// those that a plain Mix_LoadWAV_RW, in a process of its own, crashes or
// hangs on, or makes a memory error on (the probe runs under AddressSanitizer
// in every build), or cannot load; every other sound goes on to the mixer and
// loads. Every kind the mixer reads, each at a .wav path.
#include "game/sound_conversion.h"
#include "tests/support/plain_loads.h"
#include "tests/support/sound_files.h"
#include "tests/support/test_support.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plain_loads::Outcome;
using plain_loads::nameOf;

struct Sound {
    std::string what;
    std::string bytes;
    std::string path;
    // What a plain mixer load does with it.
    Outcome plainMixer;
};

std::string describe(const char* kind, const Uint32& channels, const Uint32& bits, const Uint32& rate,
                      const std::string& size)
{
    return std::string(kind) + " of " + std::to_string(channels) + " channels, " + std::to_string(bits) +
           " bits, " + std::to_string(rate) + " Hz, " + size;
}

// Has the probe load every sound, each in a process of its own.
void probeAll(std::vector<Sound>& sounds)
{
    std::vector<std::string> paths;
    for (const Sound& sound : sounds) paths.push_back(sound.path);
    const std::vector<Outcome> outcomes = plain_loads::probe("sound", paths);
    for (size_t i = 0; i < sounds.size(); ++i) sounds[i].plainMixer = outcomes[i];
}

Sound wavHeader(const Uint16& channels, const Uint16& bits, const Uint32& rate, const Uint32& dataBytes = 4096)
{
    return {describe("WAV", channels, bits, rate, std::to_string(dataBytes) + " bytes"),
            sound_files::pcmWav(channels, rate, bits, dataBytes), "", Outcome::Fault};
}

Sound aiffHeader(const Uint16& channels, const Uint16& bits, const Uint32& rate, const Uint32& frames)
{
    return {describe("AIFF", channels, bits, rate, std::to_string(frames) + " frames"),
            sound_files::aiff(channels, bits, rate, frames), "", Outcome::Fault};
}

Sound vocHeader(const Uint8& channels, const Uint8& bits, const Uint32& rate)
{
    return {describe("VOC", channels, bits, rate, "4096 bytes"),
            sound_files::voc(sound_files::vocSamples(channels, bits, rate, 4096)), "", Outcome::Fault};
}

// No channel, the counts SDL converts by halving or doubling, counts it
// cannot convert, and counts that its 8-bit field wraps (256 reads as none,
// 65535 as 255); rates around every limit of the doubling and halving, up to
// those that its int makes negative.
const Uint16 channelCounts[] = {0, 1, 2, 3, 4, 6, 7, 64, 255, 256, 65535};
const Uint16 sampleBits[] = {8, 16};
const Uint32 rates[] = {0,       1,           20,          30,          50,          86,         100,  172,
                        1000,    1300,        11025,       22050,       22099,       44100,      352800, 400000,
                        5644800, 2147483647u, 2147483648u, 2147488648u, 3000000000u, 4294967295u};

// Few enough steps, but a buffer of 512 times 8 MB, past SDL's int size.
Sound tooLongWav()
{
    return wavHeader(2, 16, 30, 8u << 20);
}

// Its samples are big-endian: one step more for the byte order, so 8 bits
// at 60 Hz make the same factor of 512.
Sound tooLongAiff()
{
    return aiffHeader(2, 8, 60, 2u << 20);
}

// Every combination of channels, bits and rate that each kind's header can
// carry: WAV and AIFF all of them (AIFF keeps a rate as a float, which the
// mixer reads as 0 below 2 Hz and from 2^30 Hz), VOC its channels in a
// byte, 8SVX its one channel of 8 bits and its rate in 16 bits.
std::vector<Sound> wavHeaders()
{
    std::vector<Sound> sounds;
    for (const Uint16 channels : channelCounts) {
        for (const Uint16 bits : sampleBits) {
            for (const Uint32 rate : rates) sounds.push_back(wavHeader(channels, bits, rate));
        }
    }
    sounds.push_back(tooLongWav());
    return sounds;
}

std::vector<Sound> iffHeaders()
{
    std::vector<Sound> sounds;
    for (const Uint16 channels : channelCounts) {
        for (const Uint16 bits : sampleBits) {
            const Uint32 frames = std::max<Uint32>(1, 4096 / std::max<Uint32>(1, channels * bits / 8u));
            for (const Uint32 rate : rates) sounds.push_back(aiffHeader(channels, bits, rate, frames));
        }
    }
    sounds.push_back(tooLongAiff());
    for (const Uint32 rate : rates) {
        if (rate > 65535) continue;
        sounds.push_back({describe("8SVX", 1, 8, rate, "4096 bytes"), sound_files::svx(static_cast<Uint16>(rate), 4096),
                          "", Outcome::Fault});
    }
    sounds.push_back({"8SVX of 1 channel, 8 bits, 65535 Hz", sound_files::svx(65535, 4096), "", Outcome::Fault});
    return sounds;
}

std::vector<Sound> vocHeaders()
{
    std::vector<Sound> sounds;
    for (const Uint16 channels : channelCounts) {
        if (channels > 255) continue;
        for (const Uint16 bits : sampleBits) {
            for (const Uint32 rate : rates) {
                sounds.push_back(vocHeader(static_cast<Uint8>(channels), static_cast<Uint8>(bits), rate));
            }
        }
    }
    // The old sample block, whose rate code the mixer turns into a rate.
    for (const int code : {1, 106, 128, 210, 255}) {
        const std::string codes = {static_cast<char>(code), '\0'};
        const std::string block = sound_files::vocBlock(1, codes + std::string(4096, '\x80'));
        sounds.push_back({"VOC sample block of rate code " + std::to_string(code), sound_files::voc(block), "",
                          Outcome::Fault});
    }
    return sounds;
}

// Real streams around the converter's limits: channel counts it halves and
// those it cannot, rates from 1 Hz up, near each doubling and halving limit.
const long streamRates[] = {1, 20, 86, 100, 172, 1000, 1300, 11025, 22050, 22099, 44100, 96000, 352800, 400000};

std::vector<Sound> oggStreams()
{
    std::vector<Sound> sounds;
    for (const int channels : {1, 2, 6, 8, 128}) {
        for (const long rate : streamRates) {
            const std::string stream = sound_files::oggVorbis(channels, rate, 2000);
            if (stream.empty()) continue;
            sounds.push_back({describe("Ogg Vorbis", channels, 16, rate, "2000 frames"), stream, "", Outcome::Fault});
        }
    }
    // Streams whose last page claims other lengths than their packets hold
    // (small pages, so that the last is not the first of samples): the
    // loader makes room for the claim and hands all of it over, so that a
    // claim of 100 million frames costs it hundreds of megabytes, at the
    // device's own format too; a claim short of the packets only cuts the
    // sound there.
    for (const int channels : {1, 2}) {
        for (const long rate : {11025L, 22050L, 44100L}) {
            const std::string stream = sound_files::oggVorbis(channels, rate, 4410, 256);
            for (const Uint64 claimed : {Uint64(100000000), Uint64(1000)}) {
                sounds.push_back({describe("Ogg Vorbis", channels, 16, rate,
                                           "4410 frames whose last page claims " + std::to_string(claimed)),
                                  sound_files::claiming(stream, claimed), "", Outcome::Fault});
            }
        }
    }
    return sounds;
}

std::vector<Sound> flacStreams()
{
    std::vector<Sound> sounds;
    for (const unsigned channels : {1u, 2u, 6u, 8u}) {
        for (const unsigned bits : {8u, 16u, 24u}) {
            for (const long rate : streamRates) {
                const std::string stream = sound_files::flac(channels, bits, static_cast<unsigned>(rate), 2000);
                if (stream.empty()) continue;
                sounds.push_back({describe("FLAC", channels, bits, rate, "2000 frames"), stream, "", Outcome::Fault});
            }
        }
    }
    return sounds;
}

// A stereo FLAC with a copy of its stream header after it, of 0 Hz.
std::string flacWithSecondStreamHeaderOf0Hz()
{
    const std::string stream = sound_files::flac(2, 16, 22050, 2000);
    // After "fLaC" the header block: its type, its 24-bit length and 34
    // bytes, the rate in the 20 bits from byte 10 on.
    std::string header = stream.substr(4, 4 + 34);
    header[0] = '\0';
    header[4 + 10] = '\0';
    header[4 + 11] = '\0';
    header[4 + 12] = static_cast<char>(header[4 + 12] & 0x0F);
    return stream.substr(0, 4 + 4 + 34) + header + stream.substr(4 + 4 + 34);
}

class SoundConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::enterTempDir();
    }

    // Writes the sounds, has the plain mixer load each, then opens the
    // device in this process as the game opens it.
    void prepare(std::vector<Sound> list)
    {
        sounds = std::move(list);
        for (size_t i = 0; i < sounds.size(); ++i) {
            Sound& sound = sounds[i];
            sound.path = "sound" + std::to_string(i) + ".wav";
            testing_support::writeFile(sound.path, sound.bytes);
        }
        probeAll(sounds);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_NOPARACHUTE), 0);
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0);
    }

    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_Quit();
    }

    // A file the game must refuse with its text, which the plain mixer
    // crashes or hangs on; where the loader writes past a buffer by its own
    // stores, which the probe's sanitizer cannot watch, it must only not
    // refuse the file.
    struct Refusal {
        Sound sound;
        const char* text;
        bool watched = true;
    };

    void expectRefusals(const std::vector<Refusal>& cases)
    {
        std::vector<Sound> list;
        for (const Refusal& c : cases) list.push_back(c.sound);
        prepare(list);
        for (size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].watched) {
                EXPECT_EQ(sounds[i].plainMixer, Outcome::Fault) << sounds[i].what;
            } else {
                EXPECT_NE(sounds[i].plainMixer, Outcome::Refused) << sounds[i].what;
            }
            EXPECT_FALSE(SoundConversion::allowsFile(sounds[i].path.c_str())) << sounds[i].what;
            EXPECT_STREQ(SDL_GetError(), cases[i].text) << sounds[i].what;
        }
    }

    std::vector<Sound> sounds;
};

// The table of one kind of file, or two that share a loader.
struct Table {
    const char* name;
    std::vector<Sound> (*sounds)();
};

class SoundTableTest : public SoundConversionTest, public ::testing::WithParamInterface<Table> {};

TEST_P(SoundTableTest, RefusesExactlyTheSoundsAPlainMixerLoadCrashesOnOrCannotLoad)
{
    prepare(GetParam().sounds());
    for (const Sound& sound : sounds) {
        const bool allowed = SoundConversion::allowsFile(sound.path.c_str());
        if (sound.plainMixer == Outcome::Fault) {
            EXPECT_FALSE(allowed) << sound.what << ": the plain mixer faults, the game lets it through";
            continue;
        }
        // The game's whole path: its verdict, then the mixer's load.
        Mix_Chunk* chunk = allowed ? Mix_LoadWAV_RW(SDL_RWFromFile(sound.path.c_str(), "rb"), 1) : nullptr;
        const Outcome game = chunk ? Outcome::Loaded : Outcome::Refused;
        if (chunk) Mix_FreeChunk(chunk);
        EXPECT_EQ(game, sound.plainMixer) << sound.what << ": the game's load " << nameOf(game)
                                          << ", the plain mixer's " << nameOf(sound.plainMixer);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SoundTableTest,
                         ::testing::Values(Table{"Wav", wavHeaders}, Table{"AiffAnd8svx", iffHeaders},
                                           Table{"Voc", vocHeaders}, Table{"OggVorbis", oggStreams},
                                           Table{"Flac", flacStreams}),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

TEST_F(SoundConversionTest, TheProbeSeesTheConverterCrashAndTheGameSaysWhyNamingTheKind)
{
    expectRefusals({
        // Eleven steps: sign, size, five channel halvings, four rate halvings.
        {wavHeader(64, 8, 352800), "Unsupported WAV format (channels: 64, bits: 8, rate: 352800 Hz)"},
        // SDL reads the channels in 8 bits and the rate into an int; the
        // text gives the rate as the file does.
        {wavHeader(256, 16, 4294967295u), "Unsupported WAV format (channels: 0, bits: 16, rate: 4294967295 Hz)"},
        {tooLongWav(), "WAV data too long to convert (bytes: 8388608, channels: 2, bits: 16, rate: 30 Hz)"},
        {aiffHeader(64, 8, 352800, 64), "Unsupported AIFF format (channels: 64, bits: 8, rate: 352800 Hz)"},
        {tooLongAiff(), "AIFF data too long to convert (bytes: 4194304, channels: 2, bits: 8, rate: 60 Hz)"},
        // The byte order's step and nine rate doublings.
        {aiffHeader(2, 16, 30, 2u << 20), "Unsupported AIFF format (channels: 2, bits: 16, rate: 30 Hz)"},
        {{"8SVX at 1 Hz", sound_files::svx(1, 4096), "", Outcome::Fault},
         "Unsupported 8SVX format (channels: 1, bits: 8, rate: 1 Hz)"},
        {{"8SVX at 0 Hz", sound_files::svx(0, 4096), "", Outcome::Fault},
         "Unsupported 8SVX format (channels: 1, bits: 8, rate: 0 Hz)"},
        {vocHeader(64, 8, 352800), "Unsupported VOC format (channels: 64, bits: 8, rate: 352800 Hz)"},
        {{"Ogg Vorbis of 128 channels at 1000 Hz", sound_files::oggVorbis(128, 1000, 2000), "", Outcome::Fault},
         "Unsupported Ogg Vorbis format (channels: 128, bits: 16, rate: 1000 Hz)"},
        {{"FLAC of 2 channels of 16 bits at 1 Hz", sound_files::flac(2, 16, 1, 2000), "", Outcome::Fault},
         "Unsupported FLAC format (channels: 2, bits: 16, rate: 1 Hz)"},
    });
}

TEST_F(SoundConversionTest, OrdinarySoundsOfEveryKindLoadWithoutAWord)
{
    using sound_files::Adpcm;
    using sound_files::adpcmWav;
    prepare({{"Ogg Vorbis, stereo, 44100 Hz", sound_files::oggVorbis(2, 44100, 4410), "", Outcome::Fault},
             {"MS ADPCM WAV, stereo, 22050 Hz", adpcmWav(Adpcm::Ms, 2, 22050, 4410), "", Outcome::Fault},
             {"MS ADPCM WAV, mono, 11025 Hz", adpcmWav(Adpcm::Ms, 1, 11025, 1102), "", Outcome::Fault},
             {"IMA ADPCM WAV, stereo, 44100 Hz", adpcmWav(Adpcm::Ima, 2, 44100, 4410), "", Outcome::Fault},
             {"IMA ADPCM WAV, mono, 22050 Hz", adpcmWav(Adpcm::Ima, 1, 22050, 2205), "", Outcome::Fault},
             // A chunk the mixer passes over before the ones it reads.
             {"AIFF after another chunk", sound_files::aiffAfterChunk("Tick", 4), "", Outcome::Fault},
             {"Ogg Vorbis, mono, 22050 Hz", sound_files::oggVorbis(1, 22050, 2205), "", Outcome::Fault},
             {"FLAC, stereo, 16 bits, 44100 Hz", sound_files::flac(2, 16, 44100, 4410), "", Outcome::Fault},
             aiffHeader(2, 16, 44100, 4410),
             {"8SVX, 8000 Hz", sound_files::svx(8000, 800), "", Outcome::Fault},
             vocHeader(1, 8, 11025),
             vocHeader(2, 16, 22050)});
    for (const Sound& sound : sounds) {
        EXPECT_EQ(sound.plainMixer, Outcome::Loaded) << sound.what;
        SDL_ClearError();
        EXPECT_TRUE(SoundConversion::allowsFile(sound.path.c_str())) << sound.what;
        EXPECT_STREQ(SDL_GetError(), "") << sound.what;
    }
}

// Files the mixer mishandles by other faults than the converter's steps:
// dividing a rate by no channel, a length by no block align or by a rate
// code's wrapped difference, writing samples where no room was made, taking
// a second channel from a frame of one, copying a sound past the buffer that
// SDL's frame mask leaves it. The FLAC loader writes its frames by its own
// stores; the plain mixer mostly crashes on these.
TEST_F(SoundConversionTest, RefusesTheFilesTheMixersOwnLoadersMishandle)
{
    using sound_files::Adpcm;
    using sound_files::adpcmWav;
    using sound_files::voc;
    using sound_files::vocBlock;
    const std::string monoExtended = vocBlock(8, std::string("\x00\xD3\x00\x00", 4)) +
                                     vocBlock(1, std::string("\xD3\x00", 2) + std::string(1000, '\x80'));
    const std::string silenceAfterWideRate =
        sound_files::vocSamples(1, 8, 256, 100) + vocBlock(3, std::string("\x10\x00\x80", 3));
    const std::string emptyThenSamples =
        vocBlock(1, std::string("\xD3\x00", 2)) + vocBlock(1, std::string("\xD3\x00", 2) + std::string(4000, '\x80'));
    // A block whose 24-bit length claims 16 MB, over a few bytes of samples:
    // the loader makes room for the claim twice, the converter for many times
    // that. The old sample block, 8 bits mono; the newer, 16 bits stereo at
    // 200 Hz; a continuation block after whole samples.
    using sound_files::claiming;
    const Uint64 claiming16Mb = 0xFFFFFF;
    const std::string oldBlockClaiming =
        claiming(voc(vocBlock(1, std::string("\xD3\x00", 2) + std::string(4, '\x80'))), claiming16Mb);
    const std::string newBlockClaiming = claiming(voc(sound_files::vocSamples(2, 16, 200, 4)), claiming16Mb);
    const std::string continuationClaiming =
        claiming(voc(sound_files::vocSamples(1, 8, 11025, 100) + vocBlock(2, std::string(4, '\x80'))), claiming16Mb);
    // Only a data block sets the sample size after an extended block.
    const std::string extendedThenContinuations = vocBlock(8, std::string("\x00\xD3\x00\x01", 4)) +
                                                  vocBlock(2, std::string(1000, '\x80')) +
                                                  vocBlock(2, std::string(1000, '\x80'));
    // One frame under a header that gives 268434456 samples.
    const auto flacTotalOverOneFrame = [](const unsigned rate) {
        return claiming(sound_files::flac(2, 16, rate, 4096), 268434456);
    };
    // Ten seconds of Ogg Vorbis in four pages of samples, after the two of
    // its headers. Without one of them the loader stops decoding there and
    // hands over its room unfilled past that.
    const std::string oggStream = sound_files::oggVorbis(2, 22050, 220500);
    expectRefusals({
        {{"MS ADPCM WAV with a block align of 0",
          sound_files::wavWithBlockAlign(adpcmWav(Adpcm::Ms, 2, 22050, 4410), 0), "", Outcome::Fault},
         "Unsupported WAV format (MS ADPCM with a block align of 0)"},
        {{"IMA ADPCM WAV with a block align of 0",
          sound_files::wavWithBlockAlign(adpcmWav(Adpcm::Ima, 1, 22050, 2205), 0), "", Outcome::Fault},
         "Unsupported WAV format (IMA ADPCM with a block align of 0)"},
        {{"VOC with a mono extended block", voc(monoExtended), "", Outcome::Fault},
         "Unsupported VOC format (a mono extended block)"},
        {{"VOC with a silence after a rate of 256 Hz", voc(silenceAfterWideRate), "", Outcome::Fault},
         "Unsupported VOC format (a silence after a rate of 256 Hz)"},
        {{"VOC with samples after an empty first block", voc(emptyThenSamples), "", Outcome::Fault},
         "Unsupported VOC format (samples after an empty or end block)"},
        // The cut-off part of a block read again: a block past the end of the
        // file costs the plain mixer more than 100 MB.
        {{"VOC of 8-bit mono samples whose block claims 16 MB", oldBlockClaiming, "", Outcome::Fault},
         "VOC block runs past the end of the file"},
        {{"VOC of 16-bit stereo samples at 200 Hz whose block claims 16 MB", newBlockClaiming, "",
          Outcome::Fault},
         "VOC block runs past the end of the file"},
        {{"VOC whose continuation block claims 16 MB", continuationClaiming, "", Outcome::Fault},
         "VOC block runs past the end of the file"},
        // The loader reads a size it never set, which no sanitizer of the
        // probe watches.
        {{"VOC of an extended block followed by continuation blocks", voc(extendedThenContinuations), "",
          Outcome::Fault},
         "Unsupported VOC format (an extended block without a data block)", false},
        {{"VOC with samples after its end block",
          voc(sound_files::vocSamples(1, 8, 22050, 100)) + sound_files::vocSamples(1, 8, 22050, 4000), "",
          Outcome::Fault},
         "Unsupported VOC format (samples after an empty or end block)"},
        // Three channels of one frame: the mask keeps 2 of its 6 bytes.
        {aiffHeader(3, 16, 22050, 1),
         "AIFF data too long to convert (bytes: 6, channels: 3, bits: 16, rate: 22050 Hz)"},
        // 5.1 at 44100 Hz, 4413 frames: the mask drops 8 bytes.
        {aiffHeader(6, 16, 44100, 4413),
         "AIFF data too long to convert (bytes: 52956, channels: 6, bits: 16, rate: 44100 Hz)"},
        // Its length takes the position back to the chunk's own start.
        {{"AIFF with a chunk that leads back to itself", sound_files::aiffAfterChunk("", 0xFFFFFFF8), "",
          Outcome::Fault},
         "Unsupported AIFF format (chunks that lead back to each other)"},
        {{"FLAC of 100000 frames whose header gives 1",
          claiming(sound_files::flac(2, 16, 22050, 100000), 1), "", Outcome::Fault},
         "FLAC data longer than its header gives", false},
        {{"FLAC without its first frame", sound_files::flacWithoutFirstFrame(2, 16, 22050, 10000), "",
          Outcome::Fault},
         "FLAC data that does not start at its first sample", false},
        // The loader makes room for the header's samples and hands all of it
        // over: more than 100 MB, and more again converted.
        {{"FLAC of one frame whose header gives 268434456 samples at 44100 Hz", flacTotalOverOneFrame(44100), "",
          Outcome::Fault},
         "FLAC data shorter than its header gives"},
        {{"FLAC of one frame whose header gives 268434456 samples at 22050 Hz", flacTotalOverOneFrame(22050), "",
          Outcome::Fault},
         "FLAC data shorter than its header gives"},
        {{"FLAC whose header says stereo over frames of one channel",
          sound_files::flacClaimingStereo(sound_files::flac(1, 16, 22050, 10000)), "", Outcome::Fault},
         "Unsupported FLAC format (a frame of one channel in a stereo stream)"},
        // Room the packets do not fill, handed over as sound: a claim of
        // twice the frames stays within the probe's bounds.
        {{"Ogg Vorbis of 220500 frames whose last page claims 441000", claiming(oggStream, 441000), "",
          Outcome::Fault},
         "Ogg Vorbis data shorter than its last page gives", false},
        {{"Ogg Vorbis of 220500 frames without its second page of samples",
          sound_files::oggVorbisWithoutPage(oggStream, 3), "", Outcome::Fault},
         "Ogg Vorbis data shorter than its last page gives", false},
        // The loader converts from a format it never set.
        {{"FLAC without a stream header", std::string("fLaC\x81\x00\x00\x00", 8), "", Outcome::Fault},
         "FLAC data without a stream header"},
        // The loader keeps the last stream header, here one of 0 Hz.
        {{"FLAC with a second stream header of 0 Hz", flacWithSecondStreamHeaderOf0Hz(), "", Outcome::Fault},
         "Unsupported FLAC format (channels: 2, bits: 16, rate: 0 Hz)"},
    });
}

// Files the mixer refuses, but only after it has lost what it read: the
// buffer of a VOC's samples before a block it cannot read, the open file
// and the buffer of an AIFF whose chunk was cut short. The plain mixer
// only refuses them; the game refuses them before.
TEST_F(SoundConversionTest, RefusesTheFilesTheMixerLeaksOn)
{
    const std::string voc = sound_files::voc(sound_files::vocSamples(1, 8, 11025, 64));
    // Its end block dropped: a text block claiming 1000 bytes holds two.
    const std::string vocThenCutBlock = voc.substr(0, voc.size() - 1) + std::string("\x05\xe8\x03\x00hi", 6);
    // After the form header and the common chunk, the sound chunk's header
    // and two bytes of its offset.
    const std::string aiffCutInOffset = sound_files::aiff(2, 16, 22050, 64).substr(0, 12 + 26 + 8 + 2);
    const struct {
        const char* what;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"VOC with a block cut short after its samples", vocThenCutBlock,
         "Unsupported VOC format (a block after the samples that cannot be read)"},
        {"AIFF cut in its sound chunk's offset", aiffCutInOffset,
         "Unsupported AIFF format (a chunk missing or cut short)"},
        {"AIFF without a sound chunk, at the end of the file",
         sound_files::aiff(2, 16, 22050, 64).substr(0, 12 + 26),
         "Unsupported AIFF format (a chunk missing or cut short)"},
        {"8SVX cut in its voice chunk", sound_files::svx(8000, 800).substr(0, 12 + 8 + 10),
         "Unsupported 8SVX format (a chunk missing or cut short)"},
    };
    std::vector<Sound> list;
    for (const auto& c : cases) list.push_back({c.what, c.bytes, "", Outcome::Fault});
    prepare(list);
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].plainMixer, Outcome::Refused) << sounds[i].what;
        EXPECT_FALSE(SoundConversion::allowsFile(sounds[i].path.c_str())) << sounds[i].what;
        EXPECT_STREQ(SDL_GetError(), cases[i].text) << sounds[i].what;
    }
}

}
