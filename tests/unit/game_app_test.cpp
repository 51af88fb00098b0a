#include "frame/game_app.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using testing_support::StdoutCapture;

TEST(GameAppReports, ErrorWritesLineSetsQuitAndExitCode)
{
    StdoutCapture out;
    app.error("Error al iniciar SDL: x");
    EXPECT_EQ(out.take(), "Error: Error al iniciar SDL: x\n");
    EXPECT_TRUE(app.quit);
    EXPECT_EQ(app.exitCode, 1);
}
