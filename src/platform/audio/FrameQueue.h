#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace quakemor::platform {

// A bounded first-in first-out queue of interleaved stereo frames between the thread that
// synthesises music and the audio device's callback. Neither side ever waits on the other
// for longer than a copy.
class FrameQueue {
public:
    explicit FrameQueue(std::size_t capacityFrames);

    // How many frames were taken: no more than there is room for.
    std::size_t push(const float* left, const float* right, std::size_t frames);
    // Into interleaved `out`: how many frames were there to take.
    std::size_t pop(float* out, std::size_t frames);
    std::size_t room() const;
    void clear();
    std::size_t bytes() const { return samples_.capacity() * sizeof(float); }

private:
    mutable std::mutex mutex_;
    std::vector<float> samples_;
    std::size_t capacity_;
    std::size_t head_ = 0; // next frame to take
    std::size_t count_ = 0;
};

} // namespace quakemor::platform
