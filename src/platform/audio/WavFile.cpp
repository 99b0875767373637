/*
 * Builds a complete WAV image in memory: a 44-byte header, then the samples, appended in file
 * order to one growing vector. The put helpers write numbers low byte first, as RIFF requires,
 * whatever the byte order of the machine.
 */
#include "platform/audio/WavFile.h"

#include <string_view>

namespace quakemor::platform {

namespace {
void put(std::vector<std::uint8_t>& out, std::string_view tag)
{
    // Byte by byte: GCC 12 at -O3 mistakes a ranged insert into reserved space for an overflow.
    for (const char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low half first, so 0x12345678 comes out as 78 56 34 12.
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}
} // namespace

std::vector<std::uint8_t> WavFile::Encode(const PcmBuffer& pcm)
{
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, hence 36 rather than 44 on
    // top of the data.
    put32(out, 36 + dataBytes);
    put(out, "WAVE");
    put(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    put(out, "data");
    put32(out, dataBytes);
    for (const std::int16_t sample : pcm.samples) {
        put16(out, static_cast<std::uint16_t>(sample)); // little-endian two's complement
    }
    return out;
}

} // namespace quakemor::platform
