#ifndef QUELVORA_FRAME_PICTURE_FILE_H
#define QUELVORA_FRAME_PICTURE_FILE_H

#include <SDL.h>

#include <string>

// A picture file judged before the image loader reads it. The game's
// pictures are PNG, and only a PNG whose chunks lie whole within the file,
// as far as libpng reads them, and whose image data is followed by the
// header of another chunk, reaches the loader: SDL_image's reader takes no
// notice of a read that comes up short, on which libpng goes on reading
// stale bytes for ever, and the readers of other kinds hang or crash on a
// file cut short. A walk over the chunks' lengths and types, not a decoder.
class PictureFile {
public:
    // Judges the file at path.
    explicit PictureFile(const char* path);

    // Why the image loader must not read the file, or nullptr. A file that
    // cannot be opened passes: the loader says so in its own words.
    const char* getFault() const;

    // The picture at path as the image loader reads it, once judged;
    // nullptr, with SDL's error text saying why, where it is refused or
    // fails to load.
    static SDL_Surface* load(const std::string& path);

private:
    const char* fault;
};

#endif
