#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/DcBlocker.h"
#include "platform/audio/DelayLine.h"
#include "platform/audio/MusicSpec.h"

namespace quakemor::platform {

// Synthesises a track as it plays, a block at a time, looping without end. It holds only the
// notes still ringing, never the track: its memory depends on the longest note and echo, not
// on the track's length. It starts as every later pass does, with what rings past the loop's
// end already sounding, so one loop of it repeats without a seam.
class MusicStream {
public:
    static constexpr std::size_t BlockFrames = 4096;

    MusicStream(MusicSpec music, int sampleRate);

    std::size_t loopFrames() const { return loop_; }
    // Until this is set the output is the plain mix; after it, a mix sample of `loudest` comes
    // out at the track's peak (through its drive).
    void setLoudest(float loudest);
    // Adds nothing: writes the next frames of the endless loop.
    void render(float* left, float* right, std::size_t frames);
    // The loudest sample of the plain mix over one loop, from a stream of its own; nullopt when cancelled.
    static std::optional<float> Loudest(const MusicSpec& music, int sampleRate, const std::atomic<bool>* cancel = nullptr);
    // Bytes of sound held in its buses.
    std::size_t bufferedBytes() const;

private:
    // The instruments without an echo share one bus; each with an echo has its own.
    struct Bus {
        std::vector<std::size_t> notes; // indices into music_.notes, by time
        std::size_t next = 0;           // the first of them not yet started in this pass
        std::vector<float> left;        // from the current frame on
        std::vector<float> right;
        std::optional<DelayLine> delay;
    };

    // Frames that never cross the loop's end, added into the outputs.
    void renderBlock(float* left, float* right, std::size_t frames);
    std::size_t noteFrame(std::size_t note) const;

    MusicSpec music_;
    int sampleRate_;
    std::size_t loop_ = 0;
    std::size_t position_ = 0; // frame within the loop
    std::vector<std::uint32_t> seeds_; // per note: the noise seed of its first voice
    std::vector<Bus> buses_;
    float loudest_ = 0.0f;
    DcBlocker dcLeft_;
    DcBlocker dcRight_;
};

} // namespace quakemor::platform
