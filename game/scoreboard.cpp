// Placeholder bodies until this component is built.
#include "game/scoreboard.h"

void Scoreboard::load() {}
void Scoreboard::loadLanguageImages() {}
void Scoreboard::setPlayerCount(const int&) {}
Uint16 Scoreboard::getPlayerCount() const { return playerCount; }
void Scoreboard::startPuzzle() {}
void Scoreboard::nextPlayer() {}
void Scoreboard::setExcluded(const bool&) {}
void Scoreboard::addMoney(const int&) {}
void Scoreboard::subtractMoney(const int&) {}
Uint16 Scoreboard::getRoundMoney() const { return 0; }
void Scoreboard::winPuzzle() {}
Uint16 Scoreboard::getTotalMoney(const int&) const { return 0; }
Uint16 Scoreboard::getPuzzlesWon(const int&) const { return 0; }
bool Scoreboard::mayCallConsonant() const { return consonantAllowed; }
void Scoreboard::clearMayCallConsonant() {}
void Scoreboard::draw(SDL_Surface*) {}
void Scoreboard::reset() {}
void Scoreboard::release() {}
void Scoreboard::spin() {}
void Scoreboard::setSector(const int&) {}
void Scoreboard::playSound(const int&) {}
