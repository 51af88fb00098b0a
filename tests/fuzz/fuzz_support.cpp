/*
 * Gives each fuzz target a private temporary folder, a standard output redirected into a report
 * file there, and ways to feed inputs and read results back. setUp must run first, because every
 * other function uses the folder path, the saved start directory or the redirected descriptor it
 * leaves behind. A target writes its input with writeFile, runs the game's loader inside an
 * InWorkDir, then reads takeReports or errorReported and checks the result with expect.
 * markOutcome and LibraryMessages turn what an uninstrumented library did into libFuzzer features.
 */
#include "tests/fuzz/fuzz_support.h"

#include "frame/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fuzz_support {

namespace {

std::string workDir;
int startDir = -1;
// libFuzzer's extra counters: it clears them before each input and takes
// every slot an input sets as a feature.
const size_t outcomeSlots = 4096;
// Each slot is 0 or 1; markOutcome only ever sets a slot to 1.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t outcomes[outcomeSlots];

void removeWorkDir()
{
    // The error_code overload keeps a failed removal from throwing while the process exits.
    std::error_code ignored;
    if (!workDir.empty()) std::filesystem::remove_all(workDir, ignored);
}

}

void setUp()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quelvora-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created path.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    workDir = pattern;
    std::filesystem::create_directories(workDir + "/data/lang");
    std::atexit(removeWorkDir);
    // Lines still buffered for the old standard output are flushed before dup2, so they are not
    // written into the report file.
    std::fflush(stdout);
    const int reports = open((workDir + "/reports.txt").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (reports < 0 || dup2(reports, STDOUT_FILENO) < 0) {
        std::perror("reports.txt");
        std::abort();
    }
    close(reports);
    // A descriptor rather than a path, so the InWorkDir destructor can return with fchdir.
    startDir = open(".", O_RDONLY | O_DIRECTORY);
    if (startDir < 0) {
        std::perror("open .");
        std::abort();
    }
}

InWorkDir::InWorkDir()
{
    if (chdir(workDir.c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
}

InWorkDir::~InWorkDir()
{
    // Failing to return would leave libFuzzer's corpus and artifacts in the fuzz folder, so the
    // run stops.
    if (fchdir(startDir) != 0) {
        std::perror("fchdir");
        std::abort();
    }
}

void openDummyScreen()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL_INIT_NOPARACHUTE keeps SDL from installing its own fatal-signal handlers, so crashes
    // still reach the sanitizers and libFuzzer.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        std::abort();
    }
    app.videoSurface = SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    if (!app.videoSurface) {
        std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        std::abort();
    }
}

void writeFile(const std::string& relativePath, const uint8_t* data, size_t size)
{
    const std::string path = workDir + "/" + relativePath;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::abort();
    }
    // With size 0, fwrite is skipped and the file is left empty.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fclose(file);
}

void resetReports()
{
    app.quit = false;
    app.exitCode = 0;
    // The returned text is discarded; only its side effect of emptying the report file is wanted.
    takeReports();
}

std::string takeReports()
{
    std::fflush(stdout);
    std::string lines;
    char buffer[65536];
    off_t offset = 0;
    ssize_t got;
    // pread reads from offset 0 without moving the descriptor's offset, which still sits at the
    // end of what was written.
    while ((got = pread(STDOUT_FILENO, buffer, sizeof(buffer), offset)) > 0) {
        lines.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    // After truncation the offset must go back to 0, or the next write would land past the end and
    // leave a zero-filled gap before it.
    if (ftruncate(STDOUT_FILENO, 0) != 0 || lseek(STDOUT_FILENO, 0, SEEK_SET) != 0) {
        std::perror("reports.txt");
        std::abort();
    }
    return lines;
}

bool errorReported()
{
    return app.exitCode != 0;
}

void expect(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void markOutcome(const std::string& outcome)
{
    // FNV-1a.
    uint32_t hash = 2166136261u;
    // Example: two outcomes whose hashes differ by a multiple of 4096 share one slot, and
    // libFuzzer sees them as a single feature.
    for (const char c : outcome) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    outcomes[hash % outcomeSlots] = 1;
}

std::string withoutNumbers(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit) {
            out += c;
        } else if (out.empty() || out.back() != '#') {
            out += '#';
        }
    }
    return out;
}

LibraryMessages::LibraryMessages() : saved(stderr), buffer(nullptr), bytes(nullptr), size(0)
{
    // open_memstream updates bytes and size only on fflush or fclose, which is why text flushes
    // first.
    buffer = open_memstream(&bytes, &size);
    if (!buffer) {
        std::perror("open_memstream");
        std::abort();
    }
    // glibc's stderr is a variable that a program may set; libFuzzer keeps
    // the stream it found at start-up for its own lines.
    stderr = buffer;
}

LibraryMessages::~LibraryMessages()
{
    // stderr is restored before the buffer is closed, so nothing writes through a closed stream.
    stderr = saved;
    std::fclose(buffer);
    // After fclose the caller owns bytes and must free it.
    std::free(bytes);
}

std::string LibraryMessages::text()
{
    std::fflush(buffer);
    // size excludes the terminating null that open_memstream keeps after the data.
    return std::string(bytes, size);
}

}
