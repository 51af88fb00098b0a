// Feeds arbitrary bytes to the interface-text reader as
// ./data/lang/xx_interface.txt, then looks up a few keys. Besides the
// sanitizers' checks, the texts found and the report of a short file are
// compared with a byte-level reading of the format: blocks of a key line, a
// text line and a separator line of which at most two characters are
// skipped; the end of the file counts as met only once a read tried to go
// past the last byte, and a read after that takes nothing.
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

struct Expected {
    std::map<std::string, std::string> byKey;
    bool shortFile = false;
};

Expected readAsTheFormatSays(const std::string& raw)
{
    // CR LF is one line end; a CR anywhere else is an ordinary byte.
    std::string bytes;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        bytes.push_back(raw[i]);
    }
    size_t pos = 0;
    bool ended = false;
    const auto readLine = [&](std::string& line) {
        if (ended) return;
        if (pos == bytes.size()) {
            line.clear();
            ended = true;
            return;
        }
        const size_t lineEnd = bytes.find('\n', pos);
        if (lineEnd == std::string::npos) {
            line = bytes.substr(pos);
            pos = bytes.size();
            ended = true;
            return;
        }
        line = bytes.substr(pos, lineEnd - pos);
        pos = lineEnd + 1;
    };
    const auto skipSeparator = [&]() {
        for (int taken = 0; taken < 2 && !ended; ++taken) {
            if (pos == bytes.size()) {
                ended = true;
                break;
            }
            if (bytes[pos++] == '\n') break;
        }
    };
    Expected expected;
    for (int count = 1; count <= InterfaceTexts::blockCount; ++count) {
        std::string key;
        std::string value;
        readLine(key);
        readLine(value);
        skipSeparator();
        expected.byKey[key] = value;
        if (ended) {
            expected.shortFile = count != InterfaceTexts::blockCount;
            break;
        }
    }
    return expected;
}

void resetTexts()
{
    texts.languageCode.clear();
    for (int i = 0; i < InterfaceTexts::blockCount; ++i) {
        texts.keys[i].clear();
        texts.values[i].clear();
    }
    texts.byKey.clear();
}

const char* const shortFileReport = "Error: El archivo de idioma \"xx_interface.txt\" no es correcto.\n";
const char* const missingKeyReport = "Error: El archivo de idioma no posee el contenido necesario.\n";

// A few keys of the game, the empty key (which a block read at the end of
// the file records) and one with a trailing blank.
const char* const probedKeys[] = {"PLAY_TIRAR", "SCORE_NINGUNO", "STATUS_CONGRATS", "", "PLAY_SI "};

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz_support::expect;
    fuzz_support::writeFile("data/lang/xx_interface.txt", data, size);
    resetTexts();
    fuzz_support::resetReports();
    {
        fuzz_support::InWorkDir inWorkDir;
        texts.load("xx");
    }
    const Expected expected = readAsTheFormatSays(std::string(reinterpret_cast<const char*>(data), size));
    expect(texts.getLanguageCode() == "xx", "the language code stands after the load");
    expect(texts.byKey == expected.byKey, "the texts found are the blocks of the file");
    const std::string reports = fuzz_support::takeReports();
    expect(reports == (expected.shortFile ? shortFileReport : ""), "a short file, and only that, is reported");
    expect(fuzz_support::errorReported() == expected.shortFile, "a short file sets the exit code");

    for (const char* key : probedKeys) {
        fuzz_support::resetReports();
        const std::string text = texts.lookup(key);
        const auto entry = expected.byKey.find(key);
        const bool known = entry != expected.byKey.end();
        expect(fuzz_support::takeReports() == (known ? "" : missingKeyReport), "a missing key, and only that, is reported");
        expect(fuzz_support::errorReported() != known, "a missing key sets the exit code");
        expect(text == (known ? entry->second : std::string()), "a look-up gives the key's text");
    }
    const std::string firstKey = texts.keys[0];
    fuzz_support::resetReports();
    expect(texts.lookup(firstKey) == expected.byKey.at(firstKey), "the first block's key is found");
    expect(!fuzz_support::errorReported(), "the first block's key is not reported");
    return 0;
}
