#include "frame/sdl_main.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/countdown_timer.h"
#include "game/play_controls.h"
#include "game/puzzle_board.h"
#include "game/scoreboard.h"
#include "screens/language_screen.h"
#include "screens/play_screen.h"
#include "screens/score_screen.h"
#include "screens/start_screen.h"

// Every global component of the program, in the order of construction;
// they are destroyed in the reverse order after SDL_main returns.
GameApp app;
BitmapFont fonts[6];
InterfaceTexts texts;
LanguageScreen languageScreen;
StartScreen startScreen;
PlayScreen playScreen;
ScoreScreen scoreScreen;
PlayControls playControls;
CountdownTimer countdown;
PuzzleBoard board;
Scoreboard scoreboard;

extern "C" int SDL_main(int, char*[])
{
    app.init();
    app.run();
    return app.exitCode;
}
