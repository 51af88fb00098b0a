// Which sounds the game refuses before the mixer converts them: exactly those
// that a plain Mix_LoadWAV_RW, in a process of its own, crashes on (or, in a
// sanitizer build, makes a memory error on) or cannot load; every other
// sound goes on to the mixer and loads.
#include "game/sound_conversion.h"
#include "tests/support/test_support.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Outcome { Loaded, Refused, Fault };

const char* nameOf(const Outcome& outcome)
{
    switch (outcome) {
    case Outcome::Loaded:
        return "loads";
    case Outcome::Refused:
        return "is refused";
    case Outcome::Fault:
        return "faults";
    }
    return "?";
}

struct Sound {
    Uint16 channels;
    Uint16 bits;
    Uint32 rate;
    Uint32 dataBytes;
    std::string path;
    // What a plain mixer load does with it.
    Outcome plainMixer;
};

std::string describe(const Sound& sound)
{
    return std::to_string(sound.channels) + " channels, " + std::to_string(sound.bits) + " bits, " +
           std::to_string(sound.rate) + " Hz, " + std::to_string(sound.dataBytes) + " bytes";
}

// Has the probe load every sound, each in a process of its own.
void probeAll(std::vector<Sound>& sounds)
{
    std::string command = QUELVORA_MIXER_PROBE;
    for (const Sound& sound : sounds) command += " " + sound.path;
    FILE* results = popen(command.c_str(), "r");
    ASSERT_NE(results, nullptr);
    char line[16];
    for (Sound& sound : sounds) {
        const std::string said = std::fgets(line, sizeof line, results) ? line : "";
        sound.plainMixer = said == "loads\n"     ? Outcome::Loaded
                           : said == "refused\n" ? Outcome::Refused
                                                 : Outcome::Fault;
    }
    EXPECT_EQ(pclose(results), 0) << "the probe did not run to its end";
}

Sound header(const Uint16& channels, const Uint16& bits, const Uint32& rate, const Uint32& dataBytes = 4096)
{
    return {channels, bits, rate, dataBytes, "", Outcome::Fault};
}

// Every combination of these: no channel, the counts SDL converts by halving
// or doubling, counts it cannot convert, and counts that its 8-bit field
// wraps (256 reads as none, 65535 as 255); rates around every limit of the
// doubling and halving, up to those that its int makes negative.
std::vector<Sound> everyCombination()
{
    const Uint16 channelCounts[] = {0, 1, 2, 3, 4, 6, 7, 64, 255, 256, 65535};
    const Uint16 sampleBits[] = {8, 16};
    const Uint32 rates[] = {0,      1,      20,     30,     50,     86,      100,         172,
                            1000,   1300,   11025,  22050,  22099,  44100,   352800,      400000,
                            5644800, 2147483647u, 2147483648u, 2147488648u, 3000000000u, 4294967295u};
    std::vector<Sound> sounds;
    for (const Uint16 channels : channelCounts) {
        for (const Uint16 bits : sampleBits) {
            for (const Uint32 rate : rates) sounds.push_back(header(channels, bits, rate));
        }
    }
    return sounds;
}

// Few enough steps, but a buffer of 512 times 8 MB, past SDL's int size.
const Sound tooLong = header(2, 16, 30, 8u << 20);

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
            testing_support::writeFile(
                sound.path, testing_support::pcmWav(sound.channels, sound.rate, sound.bits, sound.dataBytes));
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

    std::vector<Sound> sounds;
};

TEST_F(SoundConversionTest, RefusesExactlyTheSoundsAPlainMixerLoadCrashesOnOrCannotLoad)
{
    std::vector<Sound> list = everyCombination();
    list.push_back(tooLong);
    prepare(list);
    for (const Sound& sound : sounds) {
        const bool allowed = SoundConversion::allowsFile(sound.path.c_str());
        if (sound.plainMixer == Outcome::Fault) {
            EXPECT_FALSE(allowed) << describe(sound) << ": the plain mixer faults, the game lets it through";
            continue;
        }
        // The game's whole path: its verdict, then the mixer's load.
        Mix_Chunk* chunk = allowed ? Mix_LoadWAV_RW(SDL_RWFromFile(sound.path.c_str(), "rb"), 1) : nullptr;
        const Outcome game = chunk ? Outcome::Loaded : Outcome::Refused;
        if (chunk) Mix_FreeChunk(chunk);
        EXPECT_EQ(game, sound.plainMixer) << describe(sound) << ": the game's load " << nameOf(game)
                                          << ", the plain mixer's " << nameOf(sound.plainMixer);
    }
}

TEST_F(SoundConversionTest, TheProbeSeesTheConverterCrashAndTheGameSaysWhy)
{
    // A valid header whose conversion takes eleven steps: sign, size, five
    // channel halvings and four rate halvings; SDL reads the channels in 8
    // bits and the rate into an int, and the text gives the rate as the
    // file does; and a sound too long for the buffer its conversion needs.
    prepare({header(64, 8, 352800), header(256, 16, 4294967295u), tooLong});
    const Sound& tooManySteps = sounds[0];
    EXPECT_EQ(tooManySteps.plainMixer, Outcome::Fault);
    EXPECT_FALSE(SoundConversion::allowsFile(tooManySteps.path.c_str()));
    EXPECT_STREQ(SDL_GetError(), "Unsupported WAV format (channels: 64, bits: 8, rate: 352800 Hz)");

    EXPECT_FALSE(SoundConversion::allowsFile(sounds[1].path.c_str()));
    EXPECT_STREQ(SDL_GetError(), "Unsupported WAV format (channels: 0, bits: 16, rate: 4294967295 Hz)");

    const Sound& longest = sounds[2];
    EXPECT_EQ(longest.plainMixer, Outcome::Fault) << describe(longest);
    EXPECT_FALSE(SoundConversion::allowsFile(longest.path.c_str()));
    EXPECT_STREQ(SDL_GetError(), "WAV data too long to convert (bytes: 8388608, channels: 2, bits: 16, rate: 30 Hz)");
}

}
