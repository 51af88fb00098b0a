#ifndef QUELVORA_FRAME_SDL_MAIN_H
#define QUELVORA_FRAME_SDL_MAIN_H

// The program's entry: start-up, main loop and shutdown of `app`; returns
// the exit code. C linkage, as SDL's start-up library expects.
extern "C" int SDL_main(int argc, char* argv[]);

#endif
