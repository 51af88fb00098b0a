// Loads sound or picture files with the plain library call the game makes,
// and nothing of the game: a sound with Mix_LoadWAV_RW on the audio device
// that the game opens, a picture with IMG_Load. Each file in a child process
// of its own, so that a crash ends only that child:
//   load_probe sound|picture FILE...
// Prints one line per file, in the order given: "loads", "refused", or
// "fault" for a crash, a sanitizer report (its own exit code; the probe is
// built with AddressSanitizer, which sees the libraries copy or write past a
// buffer), a hang (ended by the alarm) or a load that takes more than 100 MB
// of memory (the sanitizer's allocator tells the probe of every block). The
// unit tests hold the game's own verdict on a file against this.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <thread>
#include <vector>

// The sanitizer's allocator calls, which its headers in GCC do not declare.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, size_t),
                                              void (*released)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* block);
size_t __sanitizer_get_allocated_size(const volatile void* block);
}

namespace {

const int loadedCode = 0;
const int refusedCode = 3;
const int tooMuchMemoryCode = 4;
// Far more than the game takes for all its data (some 30 MB): a file that
// costs more has the library allocate what its header claims, not what it
// holds.
const long memoryBound = 100L << 20;
// The bytes the child has allocated and not released since it started.
std::atomic<long> heapGrowth(0);

void countAllocation(const volatile void*, size_t bytes)
{
    if ((heapGrowth += static_cast<long>(bytes)) > memoryBound) _exit(tooMuchMemoryCode);
}

void countRelease(const volatile void* block)
{
    if (__sanitizer_get_ownership(block)) heapGrowth -= static_cast<long>(__sanitizer_get_allocated_size(block));
}
// A hang is told from a slow load by these many seconds: a sound the
// converter stretches can take some. A picture of the tests' sizes takes
// milliseconds of processor time, and the loader's hangs spin: a limit on
// processor time tells them apart however busy the machine is.
const unsigned hangSeconds = 30;
const rlim_t pictureProcessorSeconds = 2;

bool loads(const bool& picture, const char* path)
{
    if (picture) return IMG_Load(path) != nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1) != nullptr;
}

// In the child: the one load on trial, then out without releasing anything,
// so that the libraries' own leaks at exit are not taken for a fault.
[[noreturn]] void loadOne(const bool& picture, const char* path)
{
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    // A crash ends the child at once: a sanitizer's report of it, which
    // unwinds a stack the converter has overwritten, can take long.
    for (const int crash : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) std::signal(crash, SIG_DFL);
    alarm(hangSeconds);
    __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease);
    if (picture) {
        const rlimit processor = {pictureProcessorSeconds, pictureProcessorSeconds};
        setrlimit(RLIMIT_CPU, &processor);
    }
    _exit(loads(picture, path) ? loadedCode : refusedCode);
}

const char* outcomeOf(const int& status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == loadedCode) return "loads";
    if (WIFEXITED(status) && WEXITSTATUS(status) == refusedCode) return "refused";
    return "fault";
}

}

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "sound") != 0 && std::strcmp(argv[1], "picture") != 0)) {
        std::fprintf(stderr, "usage: %s sound|picture FILE...\n", argv[0]);
        return 2;
    }
    const bool picture = std::strcmp(argv[1], "picture") == 0;
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_NOPARACHUTE) != 0) return 2;
    if (picture ? IMG_Init(IMG_INIT_PNG) != IMG_INIT_PNG : Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) return 2;
    // A few children at a time: a sanitizer makes every fork slow.
    const size_t parallel = std::max(2u, std::thread::hardware_concurrency());
    std::vector<const char*> outcomes(static_cast<size_t>(argc), "fault");
    std::map<pid_t, int> running;
    const int firstFile = 2;
    int next = firstFile;
    while (next < argc || !running.empty()) {
        while (next < argc && running.size() < parallel) {
            const pid_t child = fork();
            if (child == 0) loadOne(picture, argv[next]);
            if (child > 0) running[child] = next;
            ++next;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        const auto found = running.find(done);
        if (found == running.end()) continue;
        outcomes[static_cast<size_t>(found->second)] = outcomeOf(status);
        running.erase(found);
    }
    for (int i = firstFile; i < argc; ++i) std::puts(outcomes[static_cast<size_t>(i)]);
    std::fflush(stdout);
    _exit(0);
}
