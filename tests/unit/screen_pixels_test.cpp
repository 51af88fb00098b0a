// How a picture is prepared for blitting (blending switched off for a fully
// opaque picture, run-length encoding for one with transparent parts) must
// never show: every screen and play mode, drawn from the real data as the
// game loads it, is drawn again from plain copies of the same pictures that
// SDL blends pixel by pixel, and the two frames must agree in every pixel.
#include "frame/bitmap_font.h"
#include "tests/support/screen_scenes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <string>
#include <vector>

using testing_support::StdoutCapture;

namespace {

// Every picture the screens draw, the font strips included.
std::vector<SDL_Surface**> everyPicture()
{
    std::vector<SDL_Surface**> pictures;
    for (std::vector<SDL_Surface*>* list :
         {&languageScreen.images, &startScreen.images, &playControls.images, &board.images,
          &scoreboard.images, &scoreScreen.images}) {
        for (SDL_Surface*& picture : *list) pictures.push_back(&picture);
    }
    pictures.push_back(&playScreen.background);
    for (BitmapFont& font : fonts) pictures.push_back(&font.surface);
    return pictures;
}

// A copy in the display format with alpha, blended pixel by pixel and not
// encoded: the picture as SDL_DisplayFormatAlpha alone leaves it.
SDL_Surface* plainlyBlended(SDL_Surface* picture)
{
    SDL_Surface* copy = SDL_DisplayFormatAlpha(picture);
    SDL_SetAlpha(copy, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return copy;
}

// The red, green and blue of every pixel of the 32-bit screen.
std::vector<Uint32> visiblePixels(SDL_Surface* screen)
{
    const Uint32 visible = screen->format->Rmask | screen->format->Gmask | screen->format->Bmask;
    std::vector<Uint32> pixels;
    pixels.reserve(static_cast<size_t>(screen->w * screen->h));
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; ++x) pixels.push_back(row[x] & visible);
    }
    SDL_UnlockSurface(screen);
    return pixels;
}

std::vector<std::vector<Uint32>> drawEveryScene(SDL_Surface* screen)
{
    std::vector<std::vector<Uint32>> frames;
    for (const screen_scenes::Scene& scene : screen_scenes::scenes) {
        scene.prepare();
        app.drawScreen();
        frames.push_back(visiblePixels(screen));
    }
    return frames;
}

}

TEST(ScreenPixels, EveryScreenAndModeDrawsWhatPlainlyBlendedPicturesDraw)
{
    SDL_Surface* screen = testing_support::openTestScreen();
    testing_support::enterTempDir();
    testing_support::linkRealData();
    ASSERT_TRUE(std::filesystem::exists("data/img/jugar/fondo.png")) << "the generated data tree is missing";

    StdoutCapture out;
    screen_scenes::loadGame(SDLK_2);
    const std::vector<std::vector<Uint32>> loaded = drawEveryScene(screen);
    for (SDL_Surface** picture : everyPicture()) {
        ASSERT_NE(*picture, nullptr);
        SDL_Surface* plain = plainlyBlended(*picture);
        ASSERT_NE(plain, nullptr) << SDL_GetError();
        SDL_FreeSurface(*picture);
        *picture = plain;
    }
    const std::vector<std::vector<Uint32>> plain = drawEveryScene(screen);
    ASSERT_EQ(out.take(), "") << "loading and drawing the real data";

    for (size_t i = 0; i < plain.size(); ++i) {
        int differing = 0;
        int first = -1;
        for (size_t p = 0; p < plain[i].size(); ++p) {
            if (loaded[i][p] == plain[i][p]) continue;
            if (first < 0) first = static_cast<int>(p);
            ++differing;
        }
        EXPECT_EQ(differing, 0) << screen_scenes::scenes[i].name << ": the first at x " << first % screen->w
                                << ", y " << first / screen->w;
    }
    app.shutdown();
}
