/*
 * Synthesises a looping track in blocks: notes are rendered whole into per-bus buffers, finished
 * frames pass through the bus's echo, and the sum goes through a DC filter and a final scaling.
 * The constructor runs the end of the loop unheard first, so ringing notes and echoes are already
 * under way. Each render call continues from position_ and changes the buses and filters, so one
 * stream serves one listener in order. setLoudest must come before render for the output to reach
 * the track's peak.
 */
#include "platform/audio/MusicStream.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/VoiceRenderer.h"

namespace quakemor::platform {

namespace {
std::size_t framesFor(double seconds, int sampleRate)
{
    return static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * sampleRate)));
}
} // namespace

MusicStream::MusicStream(MusicSpec music, int sampleRate)
    : music_(std::move(music)),
      sampleRate_(sampleRate),
      loop_(framesFor(music_.loopSeconds, sampleRate)),
      dcLeft_(sampleRate),
      dcRight_(sampleRate)
{
    // Each instrument's notes get the noise seeds they would have one after another.
    std::vector<std::uint32_t> nextSeed(music_.instruments.size());
    for (std::size_t index = 0; index < nextSeed.size(); ++index) {
        nextSeed[index] = static_cast<std::uint32_t>(index * 7919 + 1);
    }
    // Instruments without an echo share bus 0; each one with an echo gets its own bus, because its
    // delay line must hear only that instrument. The echoes vector runs parallel to buses_.
    std::vector<int> busOf(music_.instruments.size(), 0);
    std::vector<double> echoes(1, 0.0);
    buses_.resize(1);
    for (std::size_t index = 0; index < music_.instruments.size(); ++index) {
        if (music_.instruments[index].delay.enabled()) {
            busOf[index] = static_cast<int>(buses_.size());
            buses_.emplace_back().delay.emplace(music_.instruments[index].delay, sampleRate);
            echoes.push_back(DelayLine::TailSeconds(music_.instruments[index].delay));
        }
    }
    std::vector<double> rings(buses_.size(), 0.0);
    for (std::size_t note = 0; note < music_.notes.size(); ++note) {
        const NoteEvent& event = music_.notes[note];
        const auto index = static_cast<std::size_t>(event.instrument);
        const InstrumentSpec& instrument = music_.instruments[index];
        seeds_.push_back(nextSeed[index]);
        // One seed per voice: if a note with three voices takes 1, 2 and 3, that instrument's next
        // note starts at 4.
        nextSeed[index] += static_cast<std::uint32_t>(instrument.voices.size());
        const auto bus = static_cast<std::size_t>(busOf[index]);
        buses_[bus].notes.push_back(note);
        for (const VoiceSpec& voice : instrument.voices) {
            // Keeps, for each bus, the longest time from a note's start to the end of its last
            // voice.
            rings[bus] = std::max(rings[bus], voice.start + VoiceRenderer::Duration(voice, event.duration * instrument.gate));
        }
    }
    std::size_t warm = 0;
    for (std::size_t bus = 0; bus < buses_.size(); ++bus) {
        const std::size_t tail = framesFor(rings[bus] + 0.1, sampleRate);
        // A note may start on the last frame of a block and is rendered whole, so the buffer holds
        // a full block plus the longest ring.
        buses_[bus].left.assign(BlockFrames + tail, 0.0f);
        buses_[bus].right.assign(buses_[bus].left.size(), 0.0f);
        warm = std::max(warm, tail + framesFor(echoes[bus], sampleRate));
    }
    if (loop_ == 0) {
        return;
    }
    // Play the end of the loop once, unheard, so the first pass begins with the notes and
    // echoes that ring over from the end, exactly as every later pass does.
    warm = std::min(warm, loop_);
    position_ = loop_ - warm;
    for (Bus& bus : buses_) {
        // Skips notes before the warm-up. This search and the one in renderBlock need the notes in
        // order of time.
        bus.next = static_cast<std::size_t>(std::partition_point(bus.notes.begin(), bus.notes.end(),
                                                [this](std::size_t note) { return noteFrame(note) < position_; })
            - bus.notes.begin());
    }
    std::vector<float> left(BlockFrames);
    std::vector<float> right(BlockFrames);
    while (warm > 0) {
        // Stops at the loop's end, so the warm-up finishes with position_ back at 0.
        const std::size_t frames = std::min({warm, BlockFrames, loop_ - position_});
        std::fill_n(left.begin(), frames, 0.0f);
        std::fill_n(right.begin(), frames, 0.0f);
        renderBlock(left.data(), right.data(), frames);
        for (std::size_t i = 0; i < frames; ++i) {
            // The output is discarded, but the filters must hear it to enter the first pass
            // already settled.
            dcLeft_.process(left[i]);
            dcRight_.process(right[i]);
        }
        warm -= frames;
    }
}

std::size_t MusicStream::noteFrame(std::size_t note) const
{
    // Rounding up can put a late note on loop_ itself, a frame never reached: in a loop of 1000
    // frames, 999.5 becomes 1000 and is held at 999. Needs a loop that is not empty.
    return std::min(framesFor(music_.notes[note].time, sampleRate_), loop_ - 1);
}

void MusicStream::setLoudest(float loudest) { loudest_ = loudest; }

void MusicStream::render(float* left, float* right, std::size_t frames)
{
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    if (loop_ == 0) {
        return;
    }
    for (std::size_t done = 0; done < frames;) {
        // A block must neither outgrow the bus buffers nor cross the loop's end, where position_
        // and the note cursors restart.
        const std::size_t count = std::min({frames - done, BlockFrames, loop_ - position_});
        renderBlock(left + done, right + done, count);
        done += count;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = dcLeft_.process(left[i]);
        right[i] = dcRight_.process(right[i]);
    }
    if (loudest_ > 0.0f) {
        const auto peak = static_cast<float>(music_.peak);
        const auto drive = static_cast<float>(music_.drive);
        // Both ways bring the loudest sample to peak. With loudest 1.6 and peak 0.8, the plain
        // scale is 0.5; with drive 2 the sample becomes tanh(2) * 0.8 / tanh(2), again 0.8, while
        // quieter ones are lifted relative to it.
        const float scale = drive > 0.0f ? drive / loudest_ : peak / loudest_;
        const float after = drive > 0.0f ? peak / std::tanh(drive) : 1.0f;
        for (std::size_t i = 0; i < frames; ++i) {
            left[i] = drive > 0.0f ? std::tanh(left[i] * scale) * after : left[i] * scale;
            right[i] = drive > 0.0f ? std::tanh(right[i] * scale) * after : right[i] * scale;
        }
    }
}

// Adds to the output, so the caller clears it first. The frames must not exceed BlockFrames or run
// past the loop's end.
void MusicStream::renderBlock(float* left, float* right, std::size_t frames)
{
    const VoiceRenderer renderer(sampleRate_);
    for (Bus& bus : buses_) {
        for (; bus.next < bus.notes.size() && noteFrame(bus.notes[bus.next]) < position_ + frames; ++bus.next) {
            const std::size_t index = bus.notes[bus.next];
            const NoteEvent& note = music_.notes[index];
            const InstrumentSpec& instrument = music_.instruments[static_cast<std::size_t>(note.instrument)];
            NotePlay play;
            play.frequency = note.frequency;
            play.gate = note.duration * instrument.gate;
            play.velocity = note.velocity * instrument.gain;
            play.seed = seeds_[index];
            for (const VoiceSpec& voice : instrument.voices) {
                VoiceSpec placed = voice;
                placed.pan = std::clamp(voice.pan + instrument.pan, -1.0, 1.0);
                const std::size_t start = framesFor(note.time + voice.start, sampleRate_);
                // The offset counts from the start of this block: at position 1000, a voice
                // starting at frame 1300 goes in at 300. The test keeps the unsigned subtraction
                // from wrapping.
                renderer.render(placed, play, bus.left, bus.right, start > position_ ? start - position_ : 0);
                ++play.seed;
            }
        }
        // Everything that sounds in these frames has started: they are final.
        for (std::size_t i = 0; i < frames; ++i) {
            float l = bus.left[i];
            float r = bus.right[i];
            if (bus.delay) {
                bus.delay->process(l, r);
            }
            left[i] += l;
            right[i] += r;
        }
        // Moves the rest of the ringing notes to the front for the next block. Forward copying is
        // fine for this overlap, as the destination lies before the source.
        std::copy(bus.left.begin() + static_cast<std::ptrdiff_t>(frames), bus.left.end(), bus.left.begin());
        std::copy(bus.right.begin() + static_cast<std::ptrdiff_t>(frames), bus.right.end(), bus.right.begin());
        // The freed end must be silent, or old samples would sound again under later notes.
        std::fill(bus.left.end() - static_cast<std::ptrdiff_t>(frames), bus.left.end(), 0.0f);
        std::fill(bus.right.end() - static_cast<std::ptrdiff_t>(frames), bus.right.end(), 0.0f);
    }
    position_ += frames;
    if (position_ >= loop_) {
        // Only the position and the cursors restart; buffers and echoes stay, so the end of one
        // pass rings into the next.
        position_ = 0;
        for (Bus& bus : buses_) {
            bus.next = 0;
        }
    }
}

// Renders one unscaled loop and returns its highest absolute sample, or 0 for an empty loop. The
// cancel flag is checked before each block, and a cancelled pass gives no value.
std::optional<float> MusicStream::Loudest(const MusicSpec& music, int sampleRate, const std::atomic<bool>* cancel)
{
    MusicStream stream(music, sampleRate);
    std::vector<float> left(BlockFrames);
    std::vector<float> right(BlockFrames);
    float loudest = 0.0f;
    for (std::size_t done = 0; done < stream.loopFrames();) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        const std::size_t count = std::min(BlockFrames, stream.loopFrames() - done);
        stream.render(left.data(), right.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
        }
        done += count;
    }
    return loudest;
}

std::size_t MusicStream::bufferedBytes() const
{
    std::size_t bytes = 0;
    for (const Bus& bus : buses_) {
        // Counts the bus buffers by capacity; delay lines and notes are not included.
        bytes += (bus.left.capacity() + bus.right.capacity()) * sizeof(float);
    }
    return bytes;
}

} // namespace quakemor::platform
