#include "frame/interface_texts.h"

#include "frame/game_app.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The file's bytes with every CR that stands before an LF removed, so that
// CR LF files read the same on every platform, whatever its text mode keeps.
std::string readWithoutCarriageReturns(std::ifstream& file)
{
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string bytes;
    bytes.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        bytes.push_back(raw[i]);
    }
    return bytes;
}

}

void InterfaceTexts::load(const std::string& code)
{
    // Kept even when the file then fails: the puzzle file and the wheel
    // pictures are found by it.
    languageCode = code;
    const std::string path = "./data/lang/" + code + "_interface.txt";
    std::ifstream file(path);
    if (!file) {
        app.error("No se pudo abrir el archivo de idioma \"" + path + "\".");
        return;
    }
    // Every line's role follows from its position: key, text, separator.
    // The standard reads give the end-of-file rules: a read that meets the
    // end keeps what it read, a read after it takes nothing and leaves its
    // string alone, and the end counts as met only once a read tried to go
    // past the last byte.
    std::istringstream in(readWithoutCarriageReturns(file));
    int count = 0;
    while (count < blockCount) {
        std::getline(in, keys[count]);
        std::getline(in, values[count]);
        // The separator line: up to its line end, or two bytes at most.
        in.ignore(2, '\n');
        byKey[keys[count]] = values[count];
        ++count;
        if (!in.good()) {
            if (count != blockCount) {
                app.error("El archivo de idioma \"" + code + "_interface.txt\" no es correcto.");
            }
            break;
        }
    }
}

std::string InterfaceTexts::lookup(const std::string& key) const
{
    const auto entry = byKey.find(key);
    if (entry == byKey.end()) {
        app.error("El archivo de idioma no posee el contenido necesario.");
        return std::string();
    }
    return entry->second;
}

std::string InterfaceTexts::getLanguageCode() const
{
    return languageCode;
}
