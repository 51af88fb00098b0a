#ifndef QUELVORA_TESTS_OGG_PAGES_H
#define QUELVORA_TESTS_OGG_PAGES_H

#include <cstddef>
#include <cstdint>

// The pages of an Ogg stream held in memory, changed in place. Every page
// carries a checksum of its own bytes, and libogg drops a page whose bytes
// do not match it before a decoder sees them: whatever changes a page must
// make its checksum anew.
namespace ogg_pages {

// The length of the whole page that starts at data (its header, segment
// table and body), or 0 where no page starts there or it runs past size.
size_t pageLength(const uint8_t* data, size_t size);

// Makes the checksum of the page that starts at data, of length bytes, anew.
void renewChecksum(uint8_t* data, size_t length);

// Makes the checksum of every whole page in data anew: wherever the capture
// pattern "OggS" starts a page that lies whole within size, as a reader
// that looks for pages finds them.
void renewChecksums(uint8_t* data, size_t size);

}

#endif
