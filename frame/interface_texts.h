#ifndef QUELVORA_FRAME_INTERFACE_TEXTS_H
#define QUELVORA_FRAME_INTERFACE_TEXTS_H

#include <map>
#include <string>

// The 37 interface texts of the chosen language, found by key.
class InterfaceTexts {
public:
    InterfaceTexts() = default;
    InterfaceTexts(const InterfaceTexts&) = delete;
    InterfaceTexts& operator=(const InterfaceTexts&) = delete;

    // Reads "./data/lang/" + code + "_interface.txt".
    void load(const std::string& code);
    // The key's text, or the empty text (reported) when the file lacks it.
    std::string lookup(const std::string& key) const;
    // The code of the last load; empty before.
    std::string getLanguageCode() const;

    static const int blockCount = 37;

    std::string languageCode;
    std::string keys[blockCount];
    std::string values[blockCount];
    std::map<std::string, std::string> byKey;
};

extern InterfaceTexts texts;

#endif
