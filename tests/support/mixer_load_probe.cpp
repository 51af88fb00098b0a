// Loads sound files with a plain Mix_LoadWAV_RW on the audio device that the
// game opens, and nothing of the game: each file in a child process of its
// own, so that a crash ends only that child. Prints one line per file, in
// the order given: "loads", "refused", or "fault" for a crash, a sanitizer
// report (its own exit code; the probe is built with AddressSanitizer, which
// sees the libraries copy or write past a buffer) or a hang (ended by the
// alarm). The unit tests hold the game's own verdict on a sound against this.
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <thread>
#include <vector>

namespace {

const int loadedCode = 0;
const int refusedCode = 3;
const unsigned hangSeconds = 30;

// In the child: the one load on trial, then out without releasing anything,
// so that the libraries' own leaks at exit are not taken for a fault.
[[noreturn]] void loadOne(const char* path)
{
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    // A crash ends the child at once: a sanitizer's report of it, which
    // unwinds a stack the converter has overwritten, can take long.
    for (const int crash : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) std::signal(crash, SIG_DFL);
    alarm(hangSeconds);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
    _exit(chunk ? loadedCode : refusedCode);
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
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_NOPARACHUTE) != 0) return 2;
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) return 2;
    // A few children at a time: a sanitizer makes every fork slow.
    const size_t parallel = std::max(2u, std::thread::hardware_concurrency());
    std::vector<const char*> outcomes(static_cast<size_t>(argc), "fault");
    std::map<pid_t, int> running;
    int next = 1;
    while (next < argc || !running.empty()) {
        while (next < argc && running.size() < parallel) {
            const pid_t child = fork();
            if (child == 0) loadOne(argv[next]);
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
    for (int i = 1; i < argc; ++i) std::puts(outcomes[static_cast<size_t>(i)]);
    std::fflush(stdout);
    _exit(0);
}
