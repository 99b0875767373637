/*
 * Rasterises SVG files into SDL surfaces on a small pool of threads fed by one queue. submit puts
 * a job at either end of the queue, run takes jobs from the front, and wait does a job on the
 * calling thread when no worker has begun it. One mutex guards the queue, the counters and the job
 * states, but it is released while Rasterise works; meanwhile the job's other fields belong to the
 * thread that marked it Running. Read a job's results only once done or wait has seen Done under
 * that lock.
 */
#include "platform/render/PictureRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <iterator>

#include "platform/art/ArtCatalogue.h"

namespace quakemor::platform {

namespace {

// Needs four bytes per pixel and an alpha channel; Rasterise checks both before calling. The first
// pixel below 255 ends the scan.
bool fullyCovered(const SDL_Surface& surface)
{
    const auto* rows = static_cast<const Uint8*>(surface.pixels);
    // Ashift counts bits within the 32-bit pixel value, so the byte it means depends on byte
    // order: a shift of 24 is byte 3 on a little-endian machine and byte 0 on a big-endian one.
    const int alphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? surface.format->Ashift / 8 : 3 - surface.format->Ashift / 8;
    for (int y = 0; y < surface.h; ++y) {
        const Uint8* pixel = rows + static_cast<std::ptrdiff_t>(y) * surface.pitch + alphaByte;
        for (int x = 0; x < surface.w; ++x, pixel += 4) {
            if (*pixel != 255) return false;
        }
    }
    return true;
}

// nanosvg draws straight (not premultiplied) RGBA; a silhouette keeps only the alpha.
void whiten(SDL_Surface& surface)
{
    auto* rows = static_cast<Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        Uint8* pixel = rows + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x, pixel += 4) {
            // White takes on exactly the colour a texture is later modulated with, so one raster
            // serves every tint.
            pixel[0] = 255;
            pixel[1] = 255;
            pixel[2] = 255;
        }
    }
}

} // namespace

PictureRasteriser::PictureRasteriser(int workers)
{
    // Started in the body, when the mutex, queue and conditions the threads use are already
    // constructed.
    for (int i = 0; i < std::max(workers, 1); ++i) {
        workers_.emplace_back([this] { run(); });
    }
}

PictureRasteriser::~PictureRasteriser()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up.
        stopping_ = true;
        queue_.clear();
    }
    work_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void PictureRasteriser::submit(const JobPtr& job, bool urgent)
{
    {
        std::lock_guard lock(mutex_);
        job->state = Job::State::Queued;
        if (urgent) {
            // The latest urgent job runs first: A then B, both urgent, leaves B ahead of A.
            queue_.push_front(job);
        } else {
            queue_.push_back(job);
        }
    }
    work_.notify_one();
}

void PictureRasteriser::hurry(const JobPtr& job)
{
    std::lock_guard lock(mutex_);
    // A job already running or done is no longer in the queue and is left alone.
    if (const auto queued = std::find(queue_.begin(), queue_.end(), job); queued != queue_.end()) {
        queue_.erase(queued);
        queue_.push_front(job);
    }
}

bool PictureRasteriser::done(const JobPtr& job)
{
    std::lock_guard lock(mutex_);
    return job->state == Job::State::Done;
}

void PictureRasteriser::wait(const JobPtr& job)
{
    std::unique_lock lock(mutex_);
    if (job->state == Job::State::Queued) {
        // Sooner here than behind whatever the workers are busy with.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        job->state = Job::State::Running;
        ++rasterisations_;
        lock.unlock();
        Rasterise(*job);
        lock.lock();
        job->state = Job::State::Done;
        finished_.notify_all();
        return;
    }
    // Another thread has the job. finished_ is signalled for any job, so each waiter tests its own
    // again.
    finished_.wait(lock, [&] { return job->state == Job::State::Done; });
}

void PictureRasteriser::waitAll()
{
    std::unique_lock lock(mutex_);
    // running_ covers jobs a worker has popped but not finished, which an empty queue alone would
    // hide.
    finished_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

int PictureRasteriser::rasterisations()
{
    std::lock_guard lock(mutex_);
    return rasterisations_;
}

void PictureRasteriser::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const JobPtr job = queue_.front();
        queue_.pop_front();
        job->state = Job::State::Running;
        ++running_;
        ++rasterisations_;
        lock.unlock();
        Rasterise(*job);
        lock.lock();
        --running_;
        job->state = Job::State::Done;
        finished_.notify_all();
    }
}

std::string PictureRasteriser::SizedExactly(const std::string& svgText, double svgWidth, double svgHeight, int width,
                                            int height)
{
    // SDL_image keeps the picture's proportions; stretched to the box by the SVG itself
    // (preserveAspectRatio none over its own viewBox) it fills the box to the last pixel.
    const std::size_t start = svgText.find("<svg");
    const std::size_t end = start == std::string::npos ? start : svgText.find('>', start);
    if (end == std::string::npos) {
        return svgText;
    }
    std::string tag = svgText.substr(start, end - start);
    const bool hasViewBox = tag.find(" viewBox") != std::string::npos || tag.find("\nviewBox") != std::string::npos;
    for (const char* key : {"width", "height", "preserveAspectRatio"}) {
        for (const char space : {' ', '\n', '\t', '\r'}) {
            // The leading whitespace keeps names that merely end in the key, such as stroke-width,
            // from matching.
            const std::size_t at = tag.find(std::string(1, space) + key + "=");
            if (at == std::string::npos) continue;
            // Skips the space, the key and the equals sign to reach the opening quote; the value
            // ends at the next quote of the same kind.
            const std::size_t open = at + 2 + std::strlen(key);
            const std::size_t close = open < tag.size() ? tag.find(tag[open], open + 1) : std::string::npos;
            if (close != std::string::npos) tag.erase(at, close + 1 - at);
        }
    }
    std::ostringstream sized;
    // A global locale could write 1200 as 1,200 or use a decimal comma, which would spoil the
    // attributes.
    sized.imbue(std::locale::classic());
    sized << tag << " width=\"" << width << "\" height=\"" << height << "\" preserveAspectRatio=\"none\"";
    if (!hasViewBox) {
        sized << " viewBox=\"0 0 " << svgWidth << ' ' << svgHeight << '"';
    }
    // With a 20 x 10 picture and no viewBox, a 300 x 200 box gives width 300, height 200 and
    // viewBox 0 0 20 10.
    return svgText.substr(0, start) + sized.str() + svgText.substr(end);
}

void PictureRasteriser::Rasterise(Job& job)
{
    const PictureAsset& asset = *job.asset;
    std::string text;
    if (std::ifstream in{asset.fullPath, std::ios::binary}) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Checked here as the catalogue checks it: SDL_image leaks what it parsed of an SVG without a size.
        double svgWidth = 0.0;
        double svgHeight = 0.0;
        if (!readSvgSize(text, svgWidth, svgHeight)) {
            job.problem = "not an SVG with a width and height";
        } else {
            text = SizedExactly(text, svgWidth, svgHeight, job.width, job.height);
        }
    } else {
        job.problem = "cannot be read";
    }
    SDL_Surface* surface = nullptr;
    if (job.problem.empty()) {
        if (SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
            surface = IMG_LoadSizedSVG_RW(source, job.width, job.height);
            // The stream reads straight from text, which must live until here.
            SDL_RWclose(source);
        }
        if (surface == nullptr) {
            job.problem = SDL_GetError();
        }
    }
    if (surface == nullptr) {
        job.unreadable = true;
        return;
    }
    if (SDL_LockSurface(surface) == 0) {
        if (job.silhouette) whiten(*surface);
        // opaque stays false if the surface cannot be locked, so the picture is blended as usual.
        job.opaque = surface->format->BytesPerPixel == 4 && surface->format->Amask != 0 && fullyCovered(*surface);
        SDL_UnlockSurface(surface);
    }
    job.surface = surface;
}

} // namespace quakemor::platform
