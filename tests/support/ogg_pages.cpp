#include "tests/support/ogg_pages.h"

#include <ogg/ogg.h>

#include <cstring>

namespace ogg_pages {

namespace {

// A page header: the capture pattern, version, flags, granule position,
// serial number, sequence number, checksum and the count of its segments,
// whose lengths follow it.
const size_t headerBytes = 27;
const size_t segmentCountAt = 26;

}

size_t pageLength(const uint8_t* data, size_t size)
{
    if (size < headerBytes || std::memcmp(data, "OggS", 4) != 0) return 0;
    const size_t segments = data[segmentCountAt];
    if (size < headerBytes + segments) return 0;
    size_t length = headerBytes + segments;
    for (size_t i = 0; i < segments; ++i) length += data[headerBytes + i];
    return length <= size ? length : 0;
}

void renewChecksum(uint8_t* data, size_t length)
{
    ogg_page page;
    page.header = data;
    page.header_len = static_cast<long>(headerBytes + data[segmentCountAt]);
    page.body = data + page.header_len;
    page.body_len = static_cast<long>(length) - page.header_len;
    ogg_page_checksum_set(&page);
}

void renewChecksums(uint8_t* data, size_t size)
{
    size_t at = 0;
    while (at < size) {
        const size_t length = pageLength(data + at, size - at);
        if (length == 0) {
            ++at;
            continue;
        }
        renewChecksum(data + at, length);
        at += length;
    }
}

}
