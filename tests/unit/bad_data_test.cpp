// Data files that are broken or far too large: what the loaders report and
// how far they read.
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/scoreboard.h"
#include "screens/play_screen.h"
#include "tests/support/picture_files.h"
#include "tests/support/sound_files.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

using testing_support::StdoutCapture;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
const bool sanitized = true;
#else
const bool sanitized = false;
#endif
#else
const bool sanitized = false;
#endif


// The address-space limit of a process and named pipes are Linux's: the
// tests that use them run there only.
#ifndef _WIN32

// A black 1-bit PNG of side x side pixels: small on disk, side² bytes once
// loaded, four times that as a display copy.
std::string blackPicture(Uint32 side)
{
    return picture_files::blackPng(side, side);
}

const Uint32 pictureSide = 4000;

// While it exists the process may take only room more bytes of address
// space than it has now: a 4000 x 4000 picture loads (16 MB), its display
// copy (64 MB) does not fit.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(size_t room)
    {
        getrlimit(RLIMIT_AS, &saved);
        std::ifstream status("/proc/self/status");
        std::string field;
        size_t sizeKb = 0;
        while (status >> field) {
            if (field == "VmSize:") {
                status >> sizeKb;
                break;
            }
        }
        rlimit limited = saved;
        limited.rlim_cur = sizeKb * 1024 + room;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved); }

private:
    rlimit saved;
};

const size_t roomForThePictureOnly = 40u << 20;

TEST(BadData, APictureWithoutRoomForItsDisplayCopyIsReported)
{
    if (sanitized) GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
    testing_support::openTestScreen();
    testing_support::enterTempDir();
    testing_support::writeFile("small.png", blackPicture(8));
    testing_support::writeFile("huge.png", blackPicture(pictureSide));
    std::vector<SDL_Surface*> images(3, nullptr);
    StdoutCapture out;
    {
        AddressSpaceLimit limit(roomForThePictureOnly);
        app.loadImages(images, {"small.png", "huge.png", "small.png"});
    }
    EXPECT_EQ(out.take(), "Error: Out of memory\n");
    EXPECT_EQ(app.exitCode, 1);
    EXPECT_TRUE(app.quit);
    EXPECT_NE(images[0], nullptr);
    EXPECT_EQ(images[1], nullptr);
    EXPECT_NE(images[2], nullptr);
    for (SDL_Surface* image : images) SDL_FreeSurface(image);
}

TEST(BadData, APlayBackgroundWithoutRoomForItsDisplayCopyIsReported)
{
    if (sanitized) GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
    testing_support::openTestScreen();
    testing_support::enterTempDir();
    testing_support::writeFile("data/img/jugar/fondo.png", blackPicture(pictureSide));
    StdoutCapture out;
    {
        AddressSpaceLimit limit(roomForThePictureOnly);
        playScreen.load();
    }
    // The other pictures and sounds of the play screen are missing here and
    // reported after it.
    const std::string report = out.take();
    EXPECT_EQ(report.substr(0, report.find('\n') + 1), "Error: Out of memory\n");
    EXPECT_EQ(playScreen.background, nullptr);
    EXPECT_EQ(app.exitCode, 1);
    playScreen.release();
}

#endif

// A PCM WAV file of one tenth of a second of silence in the format given
// (as much as for two channels when it claims none).
std::string silentWav(Uint16 channels, Uint32 rate, Uint16 bits)
{
    return sound_files::pcmWav(channels, rate, bits, rate / 10 * (channels ? channels : 2) * bits / 8);
}

TEST(BadData, ASoundTheMixerWouldCrashConvertingIsRefusedWithAWarning)
{
    testing_support::enterTempDir();
    // SDL 1.2's converter runs past its table on the first three (the test
    // process would die); the others, far from the device's rate as they
    // are, stay within its reach and load.
    testing_support::writeFile("data/sound/giroruleta.wav", silentWav(0, 22050, 16));
    testing_support::writeFile("data/sound/letrabad.wav", silentWav(2, 10, 16));
    testing_support::writeFile("data/sound/letraok.wav", silentWav(64, 352800, 8));
    testing_support::writeFile("data/sound/panelbad.wav", silentWav(2, 1000, 16));
    testing_support::writeFile("data/sound/panelok.wav", silentWav(6, 352800, 16));
    testing_support::writeFile("data/sound/quiebra.wav", silentWav(1, 1300, 8));
    StdoutCapture out;
    scoreboard.load();
    EXPECT_EQ(out.take(),
              "Warning: Unsupported WAV format (channels: 0, bits: 16, rate: 22050 Hz)\n"
              "Warning: Unsupported WAV format (channels: 2, bits: 16, rate: 10 Hz)\n"
              "Warning: Unsupported WAV format (channels: 64, bits: 8, rate: 352800 Hz)\n");
    EXPECT_EQ(scoreboard.sounds[0], nullptr);
    EXPECT_EQ(scoreboard.sounds[1], nullptr);
    EXPECT_EQ(scoreboard.sounds[2], nullptr);
    EXPECT_NE(scoreboard.sounds[3], nullptr);
    EXPECT_NE(scoreboard.sounds[4], nullptr);
    EXPECT_NE(scoreboard.sounds[5], nullptr);
    EXPECT_EQ(app.exitCode, 0);
    scoreboard.release();
}

#ifndef _WIN32
TEST(BadData, TheInterfaceTextsAreReadNoFurtherThanTheirLastBlock)
{
    testing_support::enterTempDir();
    ASSERT_EQ(mkdir("data", 0755), 0);
    ASSERT_EQ(mkdir("data/lang", 0755), 0);
    // A pipe whose end of file comes only when the writer closes it: a
    // loader that read to the end would wait for that.
    const char* const path = "data/lang/xx_interface.txt";
    ASSERT_EQ(mkfifo(path, 0600), 0);
    const int pipe = open(path, O_RDWR);
    ASSERT_GE(pipe, 0);
    std::string blocks;
    for (int i = 0; i < InterfaceTexts::blockCount; ++i) {
        blocks += "KEY_" + std::to_string(i) + "\nText " + std::to_string(i) + "\r\n\n";
    }
    blocks += "MORE\nthat is never needed\n\n";
    ASSERT_EQ(write(pipe, blocks.data(), blocks.size()), static_cast<ssize_t>(blocks.size()));

    std::mutex lock;
    std::condition_variable done;
    bool loaded = false;
    std::atomic<bool> closed(false);
    std::thread closer([&] {
        std::unique_lock<std::mutex> hold(lock);
        done.wait_for(hold, std::chrono::seconds(3), [&] { return loaded; });
        closed = true;
        close(pipe);
    });
    StdoutCapture out;
    texts.load("xx");
    const bool waitedForTheEnd = closed;
    {
        std::lock_guard<std::mutex> hold(lock);
        loaded = true;
    }
    done.notify_one();
    closer.join();

    EXPECT_FALSE(waitedForTheEnd) << "the loader read on after the 37th block";
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(texts.lookup("KEY_0"), "Text 0");
    EXPECT_EQ(texts.lookup("KEY_36"), "Text 36");
}
#endif

}
