#include "game/scoreboard.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/sound_conversion.h"

#include <algorithm>
#include <iterator>

namespace {

const Uint16 noPlayer = 65535;
const int maxPlayers = 3;
const int moneyCap = 9999;
// What the total getters give for a place that no player takes.
const Uint16 noPlace = 10000;
// Totals are 16-bit; past the top they stay there rather than wrap.
const int totalCap = 65535;

const char* const noMoneyText = "0 \xC2\xA3";
// The player who sits out shows this instead of his money.
const char* const sittingOutText = "-";
const char* const moneySuffix = " \xC2\xA3";

// Pictures: the score frames, the turn marker and the wheel's 18 pictures,
// the last six of them in the chosen language.
const int pictureCount = 22;
const int markerPicture = 3;
const char* const fixedPicturePaths[] = {
    "data/img/jugar/marcador1.png",     "data/img/jugar/marcador2.png",
    "data/img/jugar/marcador3.png",     "data/img/jugar/marcoboton.png",
    "data/img/jugar/ruleta/25a.png",    "data/img/jugar/ruleta/50r.png",
    "data/img/jugar/ruleta/50v.png",    "data/img/jugar/ruleta/75a.png",
    "data/img/jugar/ruleta/75m.png",    "data/img/jugar/ruleta/100v.png",
    "data/img/jugar/ruleta/100y.png",   "data/img/jugar/ruleta/150r.png",
    "data/img/jugar/ruleta/150a.png",   "data/img/jugar/ruleta/200y.png",
    "data/img/jugar/ruleta/200m.png",   "data/img/jugar/ruleta/1000.png"};
const char* const languagePictureFolder = "data/img/jugar/ruleta/";
const char* const languagePictureNames[] = {
    "/00n.png", "/00p.png", "/00a.png", "/00v.png", "/00r.png", "/00b.png"};

// The picture of every wheel position: 0 to 39 can be landed on, 40 to 43
// only show messages (solving, solved, wrong solution, idle wheel).
const Sint32 wheelPictures[] = {
    16, 12, 6, 10, 5, 7, 14, 9, 5, 4,
    17, 9, 8, 11, 13, 4, 9, 5, 7, 11,
    16, 12, 5, 9, 8, 15, 10, 4, 6, 8,
    17, 9, 7, 14, 11, 4, 13, 9, 8, 12,
    18, 19, 20, 21};
const int landingPositions = 40;
const Uint16 lastLandingPosition = 39;

// What the value pictures 4 to 15 pay per consonant; every other picture pays 0.
const int firstValuePicture = 4;
const int pictureValues[] = {25, 50, 50, 75, 75, 100, 100, 150, 150, 200, 200, 1000};

const char* const soundPaths[Scoreboard::soundCount] = {
    "data/sound/giroruleta.wav", "data/sound/letrabad.wav", "data/sound/letraok.wav",
    "data/sound/panelbad.wav",   "data/sound/panelok.wav",  "data/sound/quiebra.wav"};

const int spinFrames = 12;
const Uint32 spinFrameDelay = 150;
// Ignored during a spin, so that no key press or click made meanwhile is
// ever delivered.
const Uint8 spinSilencedEvents[] = {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
// The events the game goes on handling during a spin.
const Uint32 spinHandledEvents = SDL_ACTIVEEVENTMASK | SDL_MOUSEMOTIONMASK | SDL_QUITMASK;
const int maxKeptEvents = 128;

// Switches the spin's silenced event types to state. SDL 1.2 empties its
// whole event queue whenever a type's state is set, which would lose a
// close request, an iconify or a pointer motion pending at the spin's start
// or arriving in its last wait; those are set aside and put back.
void setSilencedEvents(const int& state)
{
    SDL_Event kept[maxKeptEvents];
    SDL_PumpEvents();
    const int count = SDL_PeepEvents(kept, maxKeptEvents, SDL_GETEVENT, spinHandledEvents);
    for (const Uint8 type : spinSilencedEvents) SDL_EventState(type, state);
    for (int i = 0; i < count; ++i) SDL_PushEvent(&kept[i]);
}

// The score bar: each player's name and money centred on these x, all
// texts' tops at one y; the turn marker's x for each current player.
const int barFont = ScoreBarFont;
const int barTextY = 535;
const int nameSpacing = 1;
const int moneySpacing = 0;
const std::string nameKeys[maxPlayers] = {"PLAY_PLAYER1", "PLAY_PLAYER2", "PLAY_PLAYER3"};
const int nameCentreX[maxPlayers] = {87, 354, 619};
const int moneyCentreX[maxPlayers] = {220, 487, 754};
const Sint16 markerX[maxPlayers] = {0, 266, 532};

// The picture in slot index, or null for a slot that does not exist (yet).
SDL_Surface* pictureAt(const Scoreboard& scores, const Sint32& index)
{
    if (index < 0 || static_cast<size_t>(index) >= scores.images.size()) return nullptr;
    return scores.images[static_cast<size_t>(index)];
}

void blitAt(SDL_Surface* picture, SDL_Surface* target, const SDL_Rect& place)
{
    if (!picture) return;
    // SDL clips the rectangle it is given; the stored one stays as it is.
    SDL_Rect where = place;
    SDL_BlitSurface(picture, nullptr, target, &where);
}

bool hasCurrentPlayer(const Scoreboard& scores)
{
    return scores.currentPlayer < maxPlayers;
}

// The current player's money, kept within 0 and the cap, and its text.
void setCurrentMoney(Scoreboard& scores, const long long& money)
{
    const Uint16 kept = static_cast<Uint16>(std::clamp<long long>(money, 0, moneyCap));
    scores.roundMoney[scores.currentPlayer] = kept;
    scores.moneyText[scores.currentPlayer] = Scoreboard::moneyTextOf(kept);
}

// What the wheel position shown pays per occurrence of a consonant.
int sectorValue(const Scoreboard& scores)
{
    if (scores.sector >= scores.wheel.size()) return 0;
    const int valueIndex = scores.wheel[scores.sector] - firstValuePicture;
    if (valueIndex < 0 || valueIndex >= static_cast<int>(std::size(pictureValues))) return 0;
    return pictureValues[valueIndex];
}

Uint16 addCapped(const Uint16& total, const int& amount)
{
    return static_cast<Uint16>(std::min(total + amount, totalCap));
}

}

std::string Scoreboard::moneyTextOf(const int& amount)
{
    return app.toText(amount) + moneySuffix;
}

const std::string& Scoreboard::playerNameKey(const int& player)
{
    return nameKeys[player];
}

void Scoreboard::load()
{
    wheelTarget = SDL_Rect{531, 356, 255, 125};
    playerTargets[0] = SDL_Rect{0, 531, 267, 34};
    playerTargets[1] = SDL_Rect{267, 531, 266, 34};
    playerTargets[2] = SDL_Rect{532, 531, 267, 34};
    turnMarkerTarget = SDL_Rect{0, 531, 268, 36};
    playerCount = 1;
    currentPlayer = noPlayer;
    excludedPlayer = 0;
    consonantAllowed = false;
    sector = 0;
    for (int i = 0; i < maxPlayers; ++i) {
        roundMoney[i] = 0;
        totalMoney[i] = 0;
        puzzlesWon[i] = 0;
    }

    wheel.assign(std::begin(wheelPictures), std::end(wheelPictures));

    // Without a device every sound fails below with its own warning.
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
    for (int i = 0; i < soundCount; ++i) {
        // A file that cannot be opened keeps SDL's text naming it; handing
        // the mixer no stream would replace that text with its own. A sound
        // SDL would crash converting is refused with a text of its own.
        SDL_RWops* file = SoundConversion::allowsFile(soundPaths[i]) ? SDL_RWFromFile(soundPaths[i], "rb") : nullptr;
        sounds[i] = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
        if (!sounds[i]) app.warning(SDL_GetError());
    }
}

void Scoreboard::loadLanguageImages()
{
    const std::string code = texts.getLanguageCode();
    images.resize(pictureCount, nullptr);
    std::vector<std::string> paths(std::begin(fixedPicturePaths), std::end(fixedPicturePaths));
    for (const char* name : languagePictureNames) {
        paths.push_back(languagePictureFolder + code + name);
    }
    app.loadImages(images, paths);
}

void Scoreboard::setPlayerCount(const int& n)
{
    playerCount = static_cast<Uint16>(n);
}

Uint16 Scoreboard::getPlayerCount() const
{
    return playerCount;
}

void Scoreboard::startPuzzle()
{
    consonantAllowed = false;
    for (int i = 0; i < maxPlayers; ++i) {
        roundMoney[i] = 0;
        moneyText[i] = noMoneyText;
    }
    sector = IdleSector;
    if (excludedPlayer != 0 && excludedPlayer <= maxPlayers) {
        moneyText[excludedPlayer - 1] = sittingOutText;
    }
    nextPlayer();
}

void Scoreboard::nextPlayer()
{
    // Wider than 16 bits: from none (65535) the next is 65536, past the last.
    for (;;) {
        const Uint32 next = static_cast<Uint32>(currentPlayer) + 1;
        if (next < playerCount) {
            currentPlayer = static_cast<Uint16>(next);
            if (excludedPlayer != next + 1) return;
        } else {
            currentPlayer = 0;
            if (excludedPlayer != 1) return;
        }
    }
}

void Scoreboard::setExcluded(const bool& flag)
{
    if (playerCount <= 1) return;
    excludedPlayer = flag ? static_cast<Uint16>(currentPlayer + 1) : 0;
}

void Scoreboard::addMoney(const int& count)
{
    if (!hasCurrentPlayer(*this)) return;
    const long long prize = static_cast<long long>(count) * sectorValue(*this);
    setCurrentMoney(*this, roundMoney[currentPlayer] + prize);
}

void Scoreboard::subtractMoney(const int& amount)
{
    if (!hasCurrentPlayer(*this)) return;
    // Kept from wrapping below 0; the play screen only sells a vowel for
    // 100 to a player who has more than 99.
    setCurrentMoney(*this, static_cast<long long>(roundMoney[currentPlayer]) - amount);
}

Uint16 Scoreboard::getRoundMoney() const
{
    return hasCurrentPlayer(*this) ? roundMoney[currentPlayer] : 0;
}

void Scoreboard::winPuzzle()
{
    if (!hasCurrentPlayer(*this)) return;
    puzzlesWon[currentPlayer] = addCapped(puzzlesWon[currentPlayer], 1);
    totalMoney[currentPlayer] = addCapped(totalMoney[currentPlayer], roundMoney[currentPlayer]);
}

Uint16 Scoreboard::getTotalMoney(const int& player) const
{
    if (player < 0 || player >= playerCount || player >= maxPlayers) return noPlace;
    return totalMoney[player];
}

Uint16 Scoreboard::getPuzzlesWon(const int& player) const
{
    if (player < 0 || player >= playerCount || player >= maxPlayers) return noPlace;
    return puzzlesWon[player];
}

bool Scoreboard::mayCallConsonant() const
{
    return consonantAllowed;
}

void Scoreboard::clearMayCallConsonant()
{
    consonantAllowed = false;
}

void Scoreboard::draw(SDL_Surface* target)
{
    if (sector < wheel.size()) blitAt(pictureAt(*this, wheel[sector]), target, wheelTarget);
    const int shown = std::min<int>(playerCount, maxPlayers);
    for (int i = 0; i < shown; ++i) {
        blitAt(pictureAt(*this, i), target, playerTargets[i]);
        fonts[barFont].drawTextCentredAt(target, texts.lookup(playerNameKey(i)), nameCentreX[i], barTextY, nameSpacing);
        fonts[barFont].drawTextCentredAt(target, moneyText[i], moneyCentreX[i], barTextY, moneySpacing);
    }
    // Last, over the frames and texts; with one player there is no turn to show.
    if (playerCount > 1 && hasCurrentPlayer(*this)) {
        turnMarkerTarget.x = markerX[currentPlayer];
        blitAt(pictureAt(*this, markerPicture), target, turnMarkerTarget);
    }
}

void Scoreboard::reset()
{
    sector = IdleSector;
    currentPlayer = noPlayer;
    excludedPlayer = 0;
    consonantAllowed = false;
    for (int i = 0; i < maxPlayers; ++i) {
        roundMoney[i] = 0;
        moneyText[i] = noMoneyText;
        totalMoney[i] = 0;
        puzzlesWon[i] = 0;
    }
}

void Scoreboard::release()
{
    // All 22 exist only once a language was chosen.
    if (images.size() == pictureCount) app.releaseImages(images);
    for (Mix_Chunk*& sound : sounds) {
        if (sound) Mix_FreeChunk(sound);
        sound = nullptr;
    }
    Mix_CloseAudio();
}

void Scoreboard::spin()
{
    // The main loop holds stateLock around this whole handler; drawScreen and
    // handleEvents take no lock, so calling them here is safe.
    setSilencedEvents(SDL_IGNORE);
    playSound(SpinSound);
    for (int frame = 0; frame < spinFrames; ++frame) {
        // 39 and the message positions go on to 0: no message is ever shown turning.
        sector = sector < lastLandingPosition ? static_cast<Uint16>(sector + 1) : 0;
        app.drawScreen();
        // Pointer motion, activation and the close request are handled as
        // usual; quit takes effect when the main loop next tests it.
        app.handleEvents();
        SDL_Delay(spinFrameDelay);
    }
    // The result does not follow from the frames shown.
    sector = static_cast<Uint16>(app.random() % landingPositions);
    switch (sector) {
    case 0:
    case 20:
        playSound(BankruptSound);
        if (hasCurrentPlayer(*this)) setCurrentMoney(*this, 0);
        nextPlayer();
        break;
    case 10:
    case 30:
        nextPlayer();
        break;
    default:
        consonantAllowed = true;
        break;
    }
    setSilencedEvents(SDL_ENABLE);
}

void Scoreboard::setSector(const int& index)
{
    sector = static_cast<Uint16>(index);
}

void Scoreboard::playSound(const int& index)
{
    if (index < 0 || index >= soundCount || !sounds[index]) return;
    Mix_PlayChannelTimed(-1, sounds[index], 0, -1);
}
