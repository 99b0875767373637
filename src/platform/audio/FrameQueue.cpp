/*
 * Passes stereo frames between two threads through a fixed ring of interleaved samples, with head_
 * at the oldest frame and count_ frames following it. Each operation holds the mutex throughout,
 * and push and pop move only what fits or is there, so callers must check the returned count.
 */
#include "platform/audio/FrameQueue.h"

#include <algorithm>

namespace quakemor::platform {

FrameQueue::FrameQueue(std::size_t capacityFrames) : samples_(capacityFrames * 2, 0.0f), capacity_(capacityFrames) {}

std::size_t FrameQueue::push(const float* left, const float* right, std::size_t frames)
{
    const std::lock_guard lock(mutex_);
    const std::size_t taken = std::min(frames, capacity_ - count_);
    for (std::size_t i = 0; i < taken; ++i) {
        // With capacity 8, head_ 6 and count_ 3, the first new frame lands at 9 % 8 = 1.
        const std::size_t at = (head_ + count_ + i) % capacity_;
        samples_[at * 2] = left[i];
        samples_[at * 2 + 1] = right[i];
    }
    count_ += taken;
    return taken;
}

std::size_t FrameQueue::pop(float* out, std::size_t frames)
{
    const std::lock_guard lock(mutex_);
    const std::size_t given = std::min(frames, count_);
    for (std::size_t i = 0; i < given; ++i) {
        const std::size_t at = (head_ + i) % capacity_;
        out[i * 2] = samples_[at * 2];
        out[i * 2 + 1] = samples_[at * 2 + 1];
    }
    head_ = (head_ + given) % capacity_;
    count_ -= given;
    return given;
}

std::size_t FrameQueue::room() const
{
    const std::lock_guard lock(mutex_);
    return capacity_ - count_;
}

void FrameQueue::clear()
{
    const std::lock_guard lock(mutex_);
    head_ = 0;
    count_ = 0;
}

} // namespace quakemor::platform
