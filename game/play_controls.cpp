/*
 * Draws the play screen's letter keys and action buttons, and maps the pointer to the item under
 * it. load must run before draw: it builds the 27 letters in key order (A to N, the Ñ, O to Z) and
 * loads the 83 pictures that draw picks by that order. draw reads the play screen's mode and exit
 * confirmation, asks the board which letters are called, and takes button labels from the
 * interface texts. The hovered number that updateHover sets picks the highlighted key or button.
 * release frees the pictures.
 */
#include "game/play_controls.h"

#include "frame/bitmap_font.h"
#include "frame/game_app.h"
#include "frame/interface_texts.h"
#include "game/puzzle_board.h"
#include "screens/play_screen.h"

namespace {

// The pictures: the letter keys available, blocked and highlighted, each
// block in letter order, then the action button plain and highlighted.
const int letterCount = 27;
// These are offsets into images, and picture i of a block belongs to letters[i]. For example, the
// K (index 10) is picture 10 available, 37 blocked and 64 highlighted, and the button pictures are
// 81 and 82.
const int availableFirst = 0;
const int blockedFirst = letterCount;
const int highlightedFirst = 2 * letterCount;
const int buttonImage = 3 * letterCount;
const int buttonHighlightImage = buttonImage + 1;
const int imageCount = buttonImage + 2;

// Hovered numbers of the action slots are 28 to 31.
const int firstSlotItem = 28;

// The keys form a 9 by 3 grid of 56 by 42 pixel keys from (12, 356), so they cover x 12 to 515 and
// y 356 to 481, and the 27 letters fill the grid exactly.
const int keysLeft = 12;
const int keysTop = 356;
const int keyWidth = 56;
const int keyHeight = 42;
const int keysPerRow = 9;
const int keyRows = 3;

const int buttonsTop = 488;
const int buttonWidth = 170;
const int buttonHeight = 34;
// These are the left edges of the four slots; each label is centred 86 pixels to the right of its
// slot's edge.
const int buttonX[4] = {18, 215, 412, 609};
const int labelCentreX[4] = {104, 301, 498, 695};
const int labelTop = 492;

// The picture name of a key: the lower-case letter, "nn" for the Ñ.
std::string pictureName(const char& letter)
{
    // Other letters map by offset, so 'K' gives "k".
    if (letter == PlayControls::letterEnye) return "nn";
    return std::string(1, static_cast<char>(letter - 'A' + 'a'));
}

// Label keys of the four slots for each line of the slot table; an empty key
// leaves the slot undrawn.
const std::string noSlot;
const std::string labelTirar = "PLAY_TIRAR";
const std::string labelComprar = "PLAY_COMPRAR";
const std::string labelResolver = "PLAY_RESOLVER";
const std::string labelSalir = "PLAY_SALIR";
const std::string labelSi = "PLAY_SI";
const std::string labelNo = "PLAY_NO";
const std::string labelCancelar = "PLAY_CANCELAR";
const std::string labelReiniciar = "PLAY_REINICIAR";
const std::string labelJugar = "PLAY_JUGAR";

// draw checks the exit confirmation before the mode and skips every empty key. While choosing, the
// buy slot is left out once no plain vowel is uncalled.
const std::string* const exitSlots[4] = {&noSlot, &labelSi, &labelNo, &noSlot};
const std::string* const puzzleOverSlots[4] = {&noSlot, &noSlot, &labelJugar, &labelSalir};
const std::string* const solvingSlots[4] = {&noSlot, &noSlot, &labelReiniciar, &labelSalir};
const std::string* const buyingSlots[4] = {&noSlot, &noSlot, &labelCancelar, &labelSalir};
const std::string* const choosingSlots[4] = {&labelTirar, &labelComprar, &labelResolver, &labelSalir};
const std::string* const choosingWithoutVowelsSlots[4] = {&labelTirar, &noSlot, &labelResolver, &labelSalir};

}

bool PlayControls::isVowel(const char& letter)
{
    return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U';
}

void PlayControls::load()
{
    // The pointer starts over nothing.
    hovered = 0;
    letterRect = SDL_Rect{keysLeft, keysTop, keyWidth, keyHeight};
    buttonRect = SDL_Rect{0, buttonsTop, buttonWidth, buttonHeight};

    letters.clear();
    // A letter's index here is also its picture offset within each block and its hovered number
    // minus one.
    for (char letter = 'A'; letter <= 'N'; ++letter) letters.push_back(letter);
    letters.push_back(letterEnye);
    for (char letter = 'O'; letter <= 'Z'; ++letter) letters.push_back(letter);

    std::vector<std::string> paths;
    paths.reserve(imageCount);
    for (const char* folder : {"disponible", "bloqueado", "resaltado"}) {
        for (const char letter : letters) {
            paths.push_back(std::string("data/img/jugar/") + folder + "/" + pictureName(letter) + ".png");
        }
    }
    paths.push_back("data/img/jugar/boton1.png");
    paths.push_back("data/img/jugar/boton2.png");
    // images gets one null entry per path, in the same order as paths, before both go to
    // loadImages.
    images.assign(paths.size(), nullptr);
    app.loadImages(images, paths);
}

void PlayControls::updateHover(const int& x, const int& y)
{
    // These are inclusive bounds. For example, (70, 400) gives row 44 / 42 = 1 and column 58 / 56
    // = 1, so hovered is 9 + 1 + 1 = 11, which is letters[10], the K.
    const int keysBottom = keysTop + keyRows * keyHeight - 1;
    const int keysRight = keysLeft + keysPerRow * keyWidth - 1;
    // Within the keys' rows the pointer never counts as over a button, even when it is beside the
    // grid.
    if (y >= keysTop && y <= keysBottom) {
        if (x >= keysLeft && x <= keysRight) {
            const int row = (y - keysTop) / keyHeight;
            const int column = (x - keysLeft) / keyWidth;
            hovered = static_cast<Uint16>(keysPerRow * row + column + 1);
        } else {
            hovered = 0;
        }
        return;
    }
    hovered = 0;
    // Buttons span y 488 to 521; the gaps between slots leave hovered at 0.
    if (y < buttonsTop || y > buttonsTop + buttonHeight - 1) return;
    for (int slot = 0; slot < 4; ++slot) {
        if (x >= buttonX[slot] && x <= buttonX[slot] + buttonWidth - 1) {
            hovered = static_cast<Uint16>(firstSlotItem + slot);
            return;
        }
    }
}

Uint16 PlayControls::getHovered() const
{
    return hovered;
}

void PlayControls::draw(SDL_Surface* target)
{
    const Uint16 mode = playScreen.getMode();
    letterRect.x = keysLeft;
    letterRect.y = keysTop;
    bool vowelLeft = false;
    for (int i = 0; i < letterCount; ++i) {
        const char letter = letters[i];
        // isRevealed creates the letter's entry in board.revealed, which a
        // wrong solution's revealAll needs to show the letter.
        const bool called = board.isRevealed(letter);
        const bool vowel = isVowel(letter);
        if (vowel && !called) vowelLeft = true;
        // A called letter is always blocked. While choosing, vowels are blocked too, leaving only
        // uncalled consonants; while buying a vowel, consonants are blocked instead. A blocked key
        // never shows its highlight.
        bool blocked = called;
        if (mode == Choosing) blocked = vowel || called;
        else if (mode == BuyingVowel) blocked = !vowel || called;

        int image = availableFirst + i;
        if (blocked) image = blockedFirst + i;
        else if (hovered == i + 1) image = highlightedFirst + i;
        SDL_UpperBlit(images[image], nullptr, target, &letterRect);

        letterRect.x = static_cast<Sint16>(letterRect.x + keyWidth);
        // After the ninth key of a row (i is 8, 17 or 26), the next key starts the following row
        // at the left edge.
        if (i % keysPerRow == keysPerRow - 1) {
            letterRect.x = keysLeft;
            letterRect.y = static_cast<Sint16>(letterRect.y + keyHeight);
        }
    }

    const std::string* const* line = nullptr;
    // A mode with no slot table leaves every slot undrawn.
    if (playScreen.isConfirmingExit()) line = exitSlots;
    else if (mode == PuzzleOver) line = puzzleOverSlots;
    else if (mode == Solving) line = solvingSlots;
    else if (mode == BuyingVowel) line = buyingSlots;
    else if (mode == Choosing) line = vowelLeft ? choosingSlots : choosingWithoutVowelsSlots;
    if (!line) return;
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string& key = *line[slot - 1];
        if (key.empty()) continue;
        drawActionButton(target, slot);
        // The label is centred on its slot, with its text looked up by key in the interface texts.
        fonts[ButtonFont].drawTextCentredAt(target, texts.lookup(key), labelCentreX[slot - 1], labelTop, 0);
    }
}

void PlayControls::drawActionButton(SDL_Surface* target, const int& slot)
{
    // Slots are numbered 1 to 4; any other number draws nothing.
    if (slot < 1 || slot > 4) return;
    buttonRect.x = static_cast<Sint16>(buttonX[slot - 1]);
    buttonRect.y = buttonsTop;
    // Slot n is highlighted when hovered is 27 + n, the number updateHover gives that slot.
    const int image = hovered == slot + firstSlotItem - 1 ? buttonHighlightImage : buttonImage;
    SDL_UpperBlit(images[image], nullptr, target, &buttonRect);
}

void PlayControls::release()
{
    app.releaseImages(images);
}
