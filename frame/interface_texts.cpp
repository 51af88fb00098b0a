#include "frame/interface_texts.h"

#include "frame/game_app.h"

#include <fstream>
#include <istream>
#include <streambuf>

namespace {

// The file's bytes with every CR that stands before an LF left out, so that
// CR LF files read the same on every platform, whatever its text mode keeps.
// It reads the file only as far as the loader asks: nothing after the last
// block it needs, however long the file.
class WithoutCarriageReturns : public std::streambuf {
public:
    explicit WithoutCarriageReturns(std::streambuf* file) : file(file), current(0) {}

protected:
    int_type underflow() override
    {
        int_type next = file->sbumpc();
        if (next == '\r' && file->sgetc() == '\n') next = file->sbumpc();
        if (traits_type::eq_int_type(next, traits_type::eof())) return next;
        current = traits_type::to_char_type(next);
        setg(&current, &current, &current + 1);
        return next;
    }

private:
    std::streambuf* file;
    char current;
};

}

void InterfaceTexts::load(const std::string& code)
{
    // Kept even when the file then fails: the puzzle file and the wheel
    // pictures are found by it.
    languageCode = code;
    const std::string path = "./data/lang/" + code + "_interface.txt";
    std::ifstream file;
    if (!GameApp::openTextFile(file, path)) {
        app.error("No se pudo abrir el archivo de idioma \"" + path + "\".");
        return;
    }
    // Every line's role follows from its position: key, text, separator.
    // The standard reads give the end-of-file rules: a read that meets the
    // end keeps what it read, a read after it takes nothing and leaves its
    // string alone, and the end counts as met only once a read tried to go
    // past the last byte.
    WithoutCarriageReturns bytes(file.rdbuf());
    std::istream in(&bytes);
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
