// The process entry. On Windows SDL's start-up library provides it and calls
// SDL_main; SDL 1.2 has no such library here, so this file stands in for it.
#include "frame/sdl_main.h"

int main(int argc, char* argv[])
{
    return SDL_main(argc, argv);
}
