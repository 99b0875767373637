#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Picture.h"

struct SDL_Surface;

namespace quakemor::platform {

// Turns SVG pictures into RGBA surfaces on worker threads, so that the game thread only has
// to make textures of them. Urgent work (what a frame is about to show) goes before work
// asked for ahead of time.
class PictureRasteriser {
public:
    struct Job {
        std::shared_ptr<const PictureAsset> asset;
        int width = 0;  ///< device pixels to cover
        int height = 0;
        bool silhouette = false;
                // Filled once done.
        SDL_Surface* surface = nullptr;
        bool unreadable = false; ///< the SVG itself is missing or broken
        bool opaque = false;     ///< every pixel fully covered: it can be copied without blending
        std::string problem;
        enum class State { Queued, Running, Done } state = State::Queued; ///< under the rasteriser's lock
    };
    using JobPtr = std::shared_ptr<Job>;

    // workers: how many threads (at least one).
    explicit PictureRasteriser(int workers);
    // Stops the workers once their jobs in hand are done; queued jobs stay undone. The jobs'
    // surfaces belong to whoever submitted them.
    ~PictureRasteriser();
    PictureRasteriser(const PictureRasteriser&) = delete;
    PictureRasteriser& operator=(const PictureRasteriser&) = delete;

    void submit(const JobPtr& job, bool urgent);
    // Moves a queued job to the front.
    void hurry(const JobPtr& job);
    bool done(const JobPtr& job);
    // Blocks until the job is done; a job still queued is done on the calling thread.
    void wait(const JobPtr& job);
    // Blocks until nothing is queued or running.
    void waitAll();
    // How many rasters were made, on every thread.
    int rasterisations();

    // The work itself, on any thread: the SVG read and rasterised to fill exactly job.width x
    // job.height pixels, whitened for a silhouette.
    static void Rasterise(Job& job);
    // The SVG text drawn stretched to width x height pixels.
    static std::string SizedExactly(const std::string& svgText, double svgWidth, double svgHeight, int width,
                                    int height);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<JobPtr> queue_;
    int running_ = 0;
    int rasterisations_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace quakemor::platform
