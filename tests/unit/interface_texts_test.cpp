#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using testing_support::StdoutCapture;
using testing_support::enterTempDir;
using testing_support::writeFile;

namespace {

const std::string badFileReport = "Error: El archivo de idioma \"es_interface.txt\" no es correcto.\n";
const std::string missingKeyReport = "Error: El archivo de idioma no posee el contenido necesario.\n";

std::string key(int n)
{
    return "KEY_" + std::to_string(n);
}

std::string text(int n)
{
    return "Texto " + std::to_string(n);
}

// Blocks first to last, each a key line, a text line and an empty line.
std::string blocks(int first, int last)
{
    std::string bytes;
    for (int n = first; n <= last; ++n) bytes += key(n) + "\n" + text(n) + "\n\n";
    return bytes;
}

std::string withCrLf(const std::string& bytes)
{
    std::string converted;
    for (const char c : bytes) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

struct TextCase {
    const char* name;
    std::string file;
    std::string loadReport;
    std::vector<std::pair<std::string, std::string>> found;
    std::vector<std::string> missing;
};

// Blocks 1 to n found with their texts, and any further pairs.
std::vector<std::pair<std::string, std::string>> foundUpTo(int n,
    std::vector<std::pair<std::string, std::string>> more = {})
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 1; i <= n; ++i) pairs.emplace_back(key(i), text(i));
    pairs.insert(pairs.end(), more.begin(), more.end());
    return pairs;
}

std::vector<TextCase> textCases()
{
    const std::string full = blocks(1, 37);
    const std::string withoutLastSeparator = full.substr(0, full.size() - 1);
    const std::string withoutLastLineEnd = full.substr(0, full.size() - 2);
    std::string oneCharSeparators;
    for (int n = 1; n <= 37; ++n) oneCharSeparators += key(n) + "\n" + text(n) + "\n \n";
    std::string twoCharSeparator = blocks(1, 37);
    twoCharSeparator.replace(twoCharSeparator.find("\n\n"), 2, "\n  \n");
    std::string trailingBlank = blocks(1, 37);
    trailingBlank.replace(trailingBlank.find("KEY_3\n"), 6, "KEY_3 \n");
    std::string emptyText = blocks(1, 37);
    emptyText.replace(emptyText.find("Texto 4\n"), 8, "\n");
    return {
        {"ThirtySevenBlocks", full, "", foundUpTo(37), {}},
        {"ThirtySevenWithoutLastSeparator", withoutLastSeparator, "", foundUpTo(37), {}},
        {"ThirtySevenWithoutLastLineEnd", withoutLastLineEnd, "", foundUpTo(37), {}},
        {"ThirtySevenCrLf", withCrLf(full), "", foundUpTo(37), {}},
        {"ThirtySevenCrLfOneCharSeparators", withCrLf(oneCharSeparators), "", foundUpTo(37), {}},
        {"OneCharSeparatorsAreSkipped", oneCharSeparators, "", foundUpTo(37), {}},
        // Blocks after the 37th are not read.
        {"ThirtyEightBlocks", blocks(1, 38), "", foundUpTo(37), {key(38)}},
        // The 37th block begins at the end of the file and records the empty key.
        {"ThirtySixEndingWithSeparator", blocks(1, 36), "", foundUpTo(36, {{"", ""}}), {key(37)}},
        {"ThirtySixEndingWithTextLine", blocks(1, 36).substr(0, blocks(1, 36).size() - 1), badFileReport,
         foundUpTo(36), {key(37)}},
        {"ThirtySixEndingWithoutLineEnd", blocks(1, 36).substr(0, blocks(1, 36).size() - 2), badFileReport,
         foundUpTo(36), {key(37)}},
        {"EmptyFile", "", badFileReport, {{"", ""}}, {key(1)}},
        // The two blanks are skipped and the rest of their line is the next
        // key; each later separator skip eats two bytes of a line, until one
        // meets a line end again: three blocks out of their roles, after
        // which "KEY_36" is the 37th block.
        {"TwoCharSeparatorShiftsTheRoles", twoCharSeparator, "",
         {{key(1), text(1)}, {"", key(2)}, {"xto 2", ""}, {"Y_3", text(3)}, {key(4), text(4)},
          {key(36), text(36)}},
         {key(2), key(3), key(37)}},
        {"TrailingBlankMakesAnotherKey", trailingBlank, "", {{key(3) + " ", text(3)}, {key(37), text(37)}},
         {key(3)}},
        {"EmptyTextLineIsFoundEmpty", emptyText, "", {{key(4), ""}, {key(5), text(5)}}, {}},
        {"LastLineIsTheThirtySeventhKey", blocks(1, 36) + key(37) + "\n", "", foundUpTo(36, {{key(37), ""}}),
         {}},
        {"LastLineIsTheThirtySeventhKeyWithoutLineEnd", blocks(1, 36) + key(37), "",
         foundUpTo(36, {{key(37), ""}}), {}},
        // Both blocks count toward 37; the later text is the one found.
        {"DuplicateKeyKeepsTheLaterText", blocks(1, 36) + key(5) + "\nLater\n\n", "",
         {{key(5), "Later"}, {key(36), text(36)}}, {key(37)}},
        // Bytes are kept as read: Windows-1252 letters, blanks, a CR not before an LF.
        {"TextsKeptByteForByte", "PLAY_SI\n S\xCD \n\nPLAY_NO\nA\rB\n\n" + blocks(3, 37), "",
         {{"PLAY_SI", " S\xCD "}, {"PLAY_NO", "A\rB"}}, {}},
    };
}

// Failure messages name the case rather than dump its bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class InterfaceTextFile : public ::testing::TestWithParam<TextCase> {};

TEST_P(InterfaceTextFile, ReadsTheBlocksItShould)
{
    const TextCase& c = GetParam();
    enterTempDir();
    writeFile("data/lang/es_interface.txt", c.file);
    InterfaceTexts texts;
    {
        StdoutCapture out;
        texts.load("es");
        EXPECT_EQ(out.take(), c.loadReport);
    }
    for (const auto& pair : c.found) {
        StdoutCapture out;
        EXPECT_EQ(texts.lookup(pair.first), pair.second) << "key \"" << pair.first << "\"";
        EXPECT_EQ(out.take(), "") << "key \"" << pair.first << "\"";
    }
    for (const std::string& missing : c.missing) {
        const size_t entries = texts.byKey.size();
        StdoutCapture out;
        EXPECT_EQ(texts.lookup(missing), "");
        EXPECT_EQ(out.take(), missingKeyReport) << "key \"" << missing << "\"";
        EXPECT_EQ(texts.byKey.size(), entries) << "a failed look-up makes no entry";
    }
    EXPECT_EQ(app.exitCode, c.loadReport.empty() && c.missing.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Files, InterfaceTextFile, ::testing::ValuesIn(textCases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(InterfaceTexts, AFileThatCannotBeOpenedIsReportedWithItsPathAndKeepsTheCode)
{
    // Missing, or a folder in its place, which opens on Linux and fails only when read.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "missing");
        enterTempDir();
        if (folder) std::filesystem::create_directories("data/lang/eu_interface.txt");
        InterfaceTexts texts;
        texts.keys[0] = "KEPT";
        texts.values[0] = "kept";
        EXPECT_EQ(texts.getLanguageCode(), "");
        {
            StdoutCapture out;
            texts.load("eu");
            EXPECT_EQ(out.take(), "Error: No se pudo abrir el archivo de idioma \"./data/lang/eu_interface.txt\".\n");
        }
        EXPECT_EQ(texts.getLanguageCode(), "eu");
        EXPECT_TRUE(texts.byKey.empty());
        EXPECT_EQ(texts.keys[0], "KEPT");
        EXPECT_EQ(texts.values[0], "kept");
        StdoutCapture out;
        EXPECT_EQ(texts.lookup("PLAY_TIRAR"), "");
        EXPECT_EQ(out.take(), missingKeyReport);
        EXPECT_TRUE(app.quit);
    }
}

TEST(InterfaceTexts, ABadFileNamesItsCodeAndKeepsWhatItRead)
{
    enterTempDir();
    writeFile("data/lang/en_interface.txt", "PLAY_TIRAR\nSpin\n\nPLAY_SALIR\nQuit\n");
    InterfaceTexts texts;
    StdoutCapture out;
    texts.load("en");
    EXPECT_EQ(texts.lookup("PLAY_SALIR"), "Quit");
    EXPECT_EQ(out.take(), "Error: El archivo de idioma \"en_interface.txt\" no es correcto.\n");
    EXPECT_EQ(texts.keys[0], "PLAY_TIRAR");
    EXPECT_EQ(texts.values[1], "Quit");
    EXPECT_EQ(texts.getLanguageCode(), "en");
}

}
