// Placeholder bodies until this component is built.
#include "frame/interface_texts.h"

void InterfaceTexts::load(const std::string&) {}
std::string InterfaceTexts::lookup(const std::string&) const { return std::string(); }
std::string InterfaceTexts::getLanguageCode() const { return languageCode; }
