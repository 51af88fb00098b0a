/*
 * Builds sound files in memory for test fixtures. RIFF, IFF (AIFF, 8SVX) and VOC containers are
 * laid out byte by byte around silent samples. Vorbis, FLAC and, when built with libsndfile, ADPCM
 * WAV come from real encodes of the quiet tone from toneAt, so every run gives the same bytes. The
 * encoders write into strings through callback structs (FlacOutput, SndfileOutput) that keep a
 * position the encoder may seek back to. claiming and its helpers then patch a finished file's
 * stated length, and other helpers drop a FLAC frame or an Ogg page, or rewrite a WAV's block
 * align.
 */
#include "tests/support/sound_files.h"

#include "tests/support/ogg_pages.h"

#include <FLAC/stream_encoder.h>
#ifdef QUELVORA_TESTS_HAVE_SNDFILE
#include <sndfile.h>
#endif
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace sound_files {

namespace {

// Takes littleEndian's low bytes and reverses them, so 0x0102 in 2 bytes gives 01 02; bytes above
// the count asked for are dropped.
std::string bigEndian(Uint32 value, int bytes)
{
    std::string out = littleEndian(value, bytes);
    std::reverse(out.begin(), out.end());
    return out;
}

std::string iffChunk(const std::string& type, const std::string& body)
{
    std::string chunk = type + bigEndian(static_cast<Uint32>(body.size()), 4) + body;
    // The size field counts only the body, but the chunk is padded to an even length: a 5-byte
    // body takes 14 bytes, 4 of type, 4 of size, 5 of body and 1 zero.
    if (body.size() % 2) chunk += '\0';
    return chunk;
}

std::string iffForm(const std::string& form, const std::string& chunks)
{
    // The FORM size counts the 4-byte form type and the chunks, not the first 8 bytes.
    return "FORM" + bigEndian(static_cast<Uint32>(4 + chunks.size()), 4) + form + chunks;
}

// A rate as an 80-bit float: exponent, then the mantissa with its integer bit.
std::string extendedRate(Uint32 rate)
{
    // Zero has no leading bit to find, so it is written as ten zero bytes, the extended float's
    // zero.
    if (rate == 0) return std::string(10, '\0');
    int exponent = 31;
    while (!(rate & (1u << exponent))) --exponent;
    // The top set bit is shifted up to bit 63, the explicit integer bit. For example, 22050 has
    // its top bit at 14, so the exponent field is 16383+14=16397 and the mantissa is 22050 shifted
    // left by 49.
    const Uint64 mantissa = static_cast<Uint64>(rate) << (63 - exponent);
    return bigEndian(static_cast<Uint32>(16383 + exponent), 2) + bigEndian(static_cast<Uint32>(mantissa >> 32), 4) +
           bigEndian(static_cast<Uint32>(mantissa), 4);
}

// A quiet tone, the same on every run.
float toneAt(long frame, int channel)
{
    // The phase steps 0.05 radians per frame and each channel is offset by one radian, so channels
    // differ; 0.1 keeps the peak at a tenth of full scale.
    return 0.1f * static_cast<float>(std::sin(0.05 * static_cast<double>(frame) + channel));
}

void appendPage(std::string& out, const ogg_page& page)
{
    // The library hands over a page as two pieces, header then body, and they are written back to
    // back.
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// An in-memory file for libFLAC's stream callbacks. bytes grows as writes land, and position is
// where the next write goes, since the encoder may seek back to rewrite earlier bytes.
struct FlacOutput {
    std::string bytes;
    size_t position = 0;
    // Where the first frame of samples was written, and its bytes.
    size_t firstFrame = 0;
    size_t firstFrameBytes = 0;
};

FLAC__StreamEncoderWriteStatus writeFlac(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                         uint32_t samples, uint32_t frame, void* data)
{
    FlacOutput& out = *static_cast<FlacOutput*>(data);
    // The encoder writes each frame at once, its samples counted.
    if (samples > 0 && frame == 0) {
        // Metadata writes come with a sample count of 0. The first audio frame is number 0 with
        // samples, and its place is kept so that flacWithoutFirstFrame can cut it out.
        out.firstFrame = out.position;
        out.firstFrameBytes = bytes;
    }
    // After a seek back, a write may fall inside bytes already there and overwrite them; the
    // string only grows when a write runs past its end.
    if (out.bytes.size() < out.position + bytes) out.bytes.resize(out.position + bytes);
    std::memcpy(&out.bytes[out.position], buffer, bytes);
    out.position += bytes;
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

FLAC__StreamEncoderSeekStatus seekFlac(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* data)
{
    // A seek only moves the write position; the next write fills or extends the string from there.
    static_cast<FlacOutput*>(data)->position = static_cast<size_t>(offset);
    return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
}

FLAC__StreamEncoderTellStatus tellFlac(const FLAC__StreamEncoder*, FLAC__uint64* offset, void* data)
{
    *offset = static_cast<const FlacOutput*>(data)->position;
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

// Encodes into out; false where the encoder takes no such stream.
bool encodeFlac(unsigned channels, unsigned bits, unsigned rate, unsigned frames, FlacOutput& out)
{
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    // Odd rates and block sizes are outside the streamable subset.
    FLAC__stream_encoder_set_streamable_subset(encoder, false);
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, bits);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    // All writes, seeks and tells go to out through the three callbacks; no metadata callback is
    // given.
    const bool started = FLAC__stream_encoder_init_stream(encoder, writeFlac, seekFlac, tellFlac, nullptr, &out) ==
                         FLAC__STREAM_ENCODER_INIT_STATUS_OK;
    // Settings the encoder refuses fail the init, leaving encoded false so that no samples are
    // sent.
    bool encoded = started;
    // The largest signed sample of that width: for 16 bits it is 2^15-1 = 32767, so the tone peaks
    // at about 3276.
    const double amplitude = std::ldexp(1.0, static_cast<int>(bits) - 1) - 1;
    // One block of up to 1024 frames, with channels interleaved within each frame.
    std::vector<FLAC__int32> samples(static_cast<size_t>(channels) * 1024);
    for (unsigned done = 0; encoded && done < frames;) {
        // The last block takes what is left: 2500 frames go in as 1024, 1024 and 452.
        const unsigned count = std::min(1024u, frames - done);
        for (unsigned i = 0; i < count; ++i) {
            for (unsigned c = 0; c < channels; ++c) {
                samples[i * channels + c] = static_cast<FLAC__int32>(amplitude * toneAt(done + i, static_cast<int>(c)));
            }
        }
        encoded = FLAC__stream_encoder_process_interleaved(encoder, samples.data(), count);
        done += count;
    }
    // Finish runs whenever init succeeded, even after a failed block, and a failed finish also
    // fails the encode.
    if (started) encoded = FLAC__stream_encoder_finish(encoder) && encoded;
    FLAC__stream_encoder_delete(encoder);
    return encoded;
}

std::string vocClaiming(std::string file, Uint64 bytes)
{
    // The blocks start where the header says; each is its type, a 24-bit
    // length and its body, up to the end block (type 0).
    size_t block = static_cast<Uint8>(file[20]) | static_cast<size_t>(static_cast<Uint8>(file[21])) << 8;
    size_t last = std::string::npos;
    while (block + 4 <= file.size() && file[block] != '\0') {
        last = block;
        // Steps over the block's 4-byte header and its body: a block of length 1000 at offset 26
        // moves the walk to 1030.
        block += 4 + (static_cast<Uint8>(file[block + 1]) | static_cast<Uint8>(file[block + 2]) << 8 |
                      static_cast<Uint8>(file[block + 3]) << 16);
    }
    // With no block before the end block there is no length to claim with, and the empty string
    // says so.
    if (last == std::string::npos) return "";
    // Overwrites the 24-bit length of the last block before the end block with the claimed count,
    // keeping only its low 24 bits; the body itself is not changed.
    file.replace(last + 1, 3, littleEndian(static_cast<Uint32>(bytes), 3));
    // Cuts the file where the walk stopped, which drops the end block; if block lengths run past
    // the file's end, the whole file stays.
    return file.substr(0, std::min(block, file.size()));
}

std::string flacClaiming(std::string stream, Uint64 frames)
{
    // After "fLaC", the block header and ten bytes of sizes: 20 bits of rate,
    // 3 of channels and 5 of sample bits, then 36 bits of frame count.
    stream[21] = static_cast<char>((stream[21] & 0xF0) | ((frames >> 32) & 0x0F));
    // The low 32 bits of the count fill bytes 22 to 25, after bits 32 to 35 went into byte 21's
    // low nibble. That byte's high nibble still holds the last four bits of the sample width.
    stream.replace(22, 4, bigEndian(static_cast<Uint32>(frames), 4));
    return stream;
}

// Where each whole page of an Ogg stream starts, in order.
std::vector<size_t> oggPages(const std::string& stream)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    std::vector<size_t> pages;
    // The walk ends at the first place where pageLength gives 0.
    for (size_t at = 0, length; (length = ogg_pages::pageLength(bytes + at, stream.size() - at)) > 0; at += length) {
        pages.push_back(at);
    }
    return pages;
}

// A page's granule position: 64 bits, 6 bytes into its header; 0 on the
// pages of a Vorbis stream's headers.
const size_t granuleAt = 6;
// Eight zero bytes, compared against a page's granule field.
const std::string noGranule(8, '\0');

std::string oggVorbisClaiming(std::string stream, Uint64 frames)
{
    const std::vector<size_t> pages = oggPages(stream);
    // A page before the last must already carry samples: if it still holds only headers, there is
    // no length to set and the empty string reports it.
    if (pages.size() < 2 || stream.compare(pages[pages.size() - 2] + granuleAt, 8, noGranule) == 0) return "";
    const size_t last = pages.back();
    // The granule, in frames, is written little-endian as two 32-bit halves: 70000 becomes 70 11
    // 01 00 followed by four zeros.
    stream.replace(last + granuleAt, 8,
                   littleEndian(static_cast<Uint32>(frames), 4) + littleEndian(static_cast<Uint32>(frames >> 32), 4));
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&stream[0]);
    // An Ogg page's checksum covers its header, so it is renewed over the whole page once the
    // granule has changed.
    ogg_pages::renewChecksum(bytes + last, ogg_pages::pageLength(bytes + last, stream.size() - last));
    return stream;
}

#ifdef QUELVORA_TESTS_HAVE_SNDFILE
// libsndfile writes into a string through its virtual file calls.
struct SndfileOutput {
    std::string bytes;
    // After a seek the position may lie past the end: reads there give nothing, and a write fills
    // the gap.
    sf_count_t position = 0;
};

sf_count_t sndfileLength(void* data)
{
    return static_cast<sf_count_t>(static_cast<SndfileOutput*>(data)->bytes.size());
}

sf_count_t sndfileSeek(sf_count_t offset, int whence, void* data)
{
    SndfileOutput& out = *static_cast<SndfileOutput*>(data);
    // Any whence other than SEEK_CUR and SEEK_END counts from the start.
    const sf_count_t base = whence == SEEK_CUR ? out.position : whence == SEEK_END ? sndfileLength(data) : 0;
    out.position = base + offset;
    return out.position;
}

sf_count_t sndfileRead(void* to, sf_count_t count, void* data)
{
    SndfileOutput& out = *static_cast<SndfileOutput*>(data);
    // A read stops at the end of what was written, and a position past it reads 0 bytes.
    const sf_count_t left = std::max<sf_count_t>(0, sndfileLength(data) - out.position);
    const sf_count_t done = std::min(count, left);
    std::memcpy(to, out.bytes.data() + out.position, static_cast<size_t>(done));
    out.position += done;
    return done;
}

sf_count_t sndfileWrite(const void* from, sf_count_t count, void* data)
{
    SndfileOutput& out = *static_cast<SndfileOutput*>(data);
    const size_t end = static_cast<size_t>(out.position + count);
    // The string grows to the write's end, so a write after a seek past the end leaves zero bytes
    // in the gap; writes inside it overwrite.
    if (out.bytes.size() < end) out.bytes.resize(end);
    std::memcpy(&out.bytes[static_cast<size_t>(out.position)], from, static_cast<size_t>(count));
    out.position += count;
    return count;
}

sf_count_t sndfileTell(void* data)
{
    return static_cast<SndfileOutput*>(data)->position;
}
#endif

}

// Lowest byte first: 36 in 4 bytes gives 24 00 00 00.
std::string littleEndian(Uint32 value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string pcmWav(Uint16 channels, Uint32 rate, Uint16 bits, Uint32 dataBytes)
{
    // Bytes per frame: 2 channels of 16 bits take 4, so at 22050 Hz the byte rate is 88200.
    const Uint16 frameBytes = static_cast<Uint16>(channels * bits / 8);
    // The RIFF size counts everything after its own 8 bytes. WAVE, the 24-byte fmt chunk and the
    // 8-byte data header make 36, plus the samples.
    std::string wav = "RIFF" + littleEndian(36 + dataBytes, 4) + "WAVEfmt " + littleEndian(16, 4);
    // Format tag 1 is plain PCM.
    wav += littleEndian(1, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
           littleEndian(rate * frameBytes, 4) + littleEndian(frameBytes, 2) + littleEndian(bits, 2);
    wav += "data" + littleEndian(dataBytes, 4);
    // Silence: 8-bit WAV samples are unsigned with 128 as the middle, and wider ones are signed
    // with 0.
    wav.append(dataBytes, bits == 8 ? '\x80' : '\0');
    return wav;
}

std::string aiff(Uint16 channels, Uint16 bits, Uint32 rate, Uint32 frames)
{
    // The COMM body holds channels, frame count, sample bits and the rate as an extended float: 18
    // bytes.
    const std::string common =
        bigEndian(channels, 2) + bigEndian(frames, 4) + bigEndian(bits, 2) + extendedRate(rate);
    const std::string samples(static_cast<size_t>(channels) * frames * (bits / 8), '\0');
    // SSND opens with 8 zero bytes, its offset and block size, before the samples.
    return iffForm("AIFF", iffChunk("COMM", common) + iffChunk("SSND", std::string(8, '\0') + samples));
}

std::string aiffAfterChunk(const std::string& body, Uint32 claimed)
{
    // A fixed sound of 100 stereo 16-bit frames at 22050 Hz. The NAME chunk goes in first, and the
    // FORM size is left as aiff wrote it, so it does not count the new chunk.
    const std::string sound = aiff(2, 16, 22050, 100);
    // After "FORM", its size and "AIFF".
    return sound.substr(0, 12) + "NAME" + bigEndian(claimed, 4) + body + sound.substr(12);
}

std::string svx(Uint16 rate, Uint32 bytes)
{
    // VHDR holds the one-shot length, a repeat length of 0, 32 samples per cycle, the rate, one
    // octave, no compression, and 0x10000 as volume, which is 1.0 in 16.16 fixed point.
    const std::string voice = bigEndian(bytes, 4) + bigEndian(0, 4) + bigEndian(32, 4) + bigEndian(rate, 2) +
                              std::string(1, '\1') + std::string(1, '\0') + bigEndian(0x10000, 4);
    return iffForm("8SVX", iffChunk("VHDR", voice) + iffChunk("BODY", std::string(bytes, '\0')));
}

std::string voc(const std::string& blocks)
{
    // The 20-byte signature ending in 0x1A, then a header size of 26 (where blocks start), version
    // 1.10 and its check word; the closing zero byte is the end block.
    return std::string("Creative Voice File\032", 20) + littleEndian(26, 2) + littleEndian(0x010A, 2) +
           littleEndian(0x1129, 2) + blocks + std::string(1, '\0');
}

std::string vocBlock(Uint8 type, const std::string& body)
{
    // The type byte, then the body's length as 24 bits, little-endian.
    return std::string(1, static_cast<char>(type)) + littleEndian(static_cast<Uint32>(body.size()), 3) +
           body;
}

std::string vocSamples(Uint8 channels, Uint8 bits, Uint32 rate, Uint32 bytes)
{
    // A type 9 body holds the rate, sample bits, channels, codec 4 for 16-bit signed or 0 for
    // 8-bit unsigned, and 4 reserved bytes: 12 bytes before the samples.
    const std::string format = littleEndian(rate, 4) + std::string(1, static_cast<char>(bits)) +
                               std::string(1, static_cast<char>(channels)) + littleEndian(bits == 16 ? 4 : 0, 2) +
                               littleEndian(0, 4);
    return vocBlock(9, format + std::string(bytes, bits == 8 ? '\x80' : '\0'));
}

std::string oggVorbis(int channels, long rate, long frames, int pageBytes)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Quality 0.1 VBR; a channel count or rate the encoder cannot set up gives the empty string.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return "";
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Serial number 1, fixed so that every run gives the same bytes.
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The three header packets are flushed onto pages of their own before any audio is added.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    const long chunk = 1024;
    // The loop runs while done <= frames, so one last pass has a count of 0: 2500 frames go in as
    // 1024, 1024, 452, then 0.
    for (long done = 0; done <= frames;) {
        const long count = std::min(chunk, frames - done);
        // The analysis buffer holds one array per channel, not interleaved frames.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) buffer[c][i] = toneAt(done + i, c);
        }
        // A count of 0 marks the end of the stream.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        // On the final, empty pass done steps by 1, so it passes frames and the loop ends.
        done += count > 0 ? count : 1;
        // Each finished block is analysed and handed to the bitrate manager, which may release
        // packets.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                // Pages are cut once about pageBytes are pending, so a smaller size gives more
                // pages.
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout_fill(&stream, &page, pageBytes)) appendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Torn down in the reverse order of setup, after the last flush.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string flac(unsigned channels, unsigned bits, unsigned rate, unsigned frames)
{
    FlacOutput out;
    // The empty string stands for a stream the encoder refused.
    return encodeFlac(channels, bits, rate, frames, out) ? out.bytes : "";
}

std::string flacWithoutFirstFrame(unsigned channels, unsigned bits, unsigned rate, unsigned frames)
{
    FlacOutput out;
    if (!encodeFlac(channels, bits, rate, frames, out)) return "";
    // Cuts the first audio frame's bytes, at the place writeFlac recorded, out of the finished
    // stream; the header and later frames stay as written.
    return out.bytes.erase(out.firstFrame, out.firstFrameBytes);
}

std::string claiming(std::string file, Uint64 claimed)
{
    // The leading signature picks the kind; any other file, or one shorter than the signature,
    // gives the empty string.
    if (file.compare(0, 20, "Creative Voice File\032") == 0) return vocClaiming(file, claimed);
    if (file.compare(0, 4, "fLaC") == 0) return flacClaiming(file, claimed);
    if (file.compare(0, 4, "OggS") == 0) return oggVorbisClaiming(file, claimed);
    return "";
}

std::string oggVorbisWithoutPage(const std::string& stream, size_t page)
{
    const std::vector<size_t> pages = oggPages(stream);
    // A page index past the last page leaves the stream as it is.
    if (page >= pages.size()) return stream;
    // The last page runs to the end of the string, taking any trailing partial bytes with it.
    const size_t end = page + 1 < pages.size() ? pages[page + 1] : stream.size();
    return stream.substr(0, pages[page]) + stream.substr(end);
}

// Byte 20 holds the three channel bits in bits 3 to 1. Masking with 0xF1 clears them and 1 << 1
// writes 1, meaning two channels, while the rate and sample bits stay as they were.
std::string flacClaimingStereo(std::string stream)
{
    // The 3 bits of channels less one, between the rate and the sample bits.
    stream[20] = static_cast<char>((stream[20] & 0xF1) | (1 << 1));
    return stream;
}

#ifdef QUELVORA_TESTS_HAVE_SNDFILE
std::string adpcmWav(Adpcm encoding, int channels, int rate, long frames)
{
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (encoding == Adpcm::Ms ? SF_FORMAT_MS_ADPCM : SF_FORMAT_IMA_ADPCM);
    SF_VIRTUAL_IO io = {sndfileLength, sndfileSeek, sndfileRead, sndfileWrite, sndfileTell};
    SndfileOutput out;
    // Every write goes into out through the virtual calls; a rate, channel count or format that
    // libsndfile refuses gives no file and the empty string.
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!file) return "";
    std::vector<float> samples(static_cast<size_t>(channels));
    for (long frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(c)] = toneAt(frame, c);
        // One frame of the tone per write.
        sf_writef_float(file, samples.data(), 1);
    }
    // The bytes are returned only if the file closes without error.
    return sf_close(file) == 0 ? out.bytes : "";
}
#endif

std::string wavWithBlockAlign(std::string wav, Uint16 blockAlign)
{
    // The block align sits 12 bytes into the format chunk's body.
    const size_t format = wav.find("fmt ");
    // The 8 skips the chunk's id and size. A WAV with no "fmt " text comes back unchanged.
    if (format != std::string::npos) wav.replace(format + 8 + 12, 2, littleEndian(blockAlign, 2));
    return wav;
}

}
