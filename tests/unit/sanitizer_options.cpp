// ThreadSanitizer's default suppressions for the unit test binary; unused in
// other builds.
//
// SDL 1.2 starts its timer thread before it creates the mutex that thread
// locks (SDL_TimerInit), so the thread's first SDL_mutexP races the mutex's
// creation inside SDL itself. Nothing of the program is on those stacks; the
// countdown's own locking (stateLock, a std::mutex) stays checked.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:SDL_mutexP\n";
}
