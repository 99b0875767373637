#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/store/StoreBackend.h"

namespace quakemor::platform {

// Another backend's writes moved off the calling thread, so a save (synced to disk, tens of
// milliseconds on a slow device) never holds up a frame. One writer thread takes the texts in
// the order they were given, one at a time, each written by the inner backend as it always is.
// Reading or setting the store aside first waits for the writes before it; so does flush, and
// the destructor, which then stops the writer, so nothing given is lost at exit.
class AsyncStoreBackend final : public StoreBackend {
public:
    // inner must outlive this.
    explicit AsyncStoreBackend(StoreBackend& inner);
    ~AsyncStoreBackend() override;
    AsyncStoreBackend(const AsyncStoreBackend&) = delete;
    AsyncStoreBackend& operator=(const AsyncStoreBackend&) = delete;

    std::optional<std::string> read() override;
    std::optional<std::string> readPrevious() override;
    // Queued; true at once. A failed write is reported by the inner backend when it happens.
    bool write(const std::string& text) override;
    bool setAside() override;

    // Returns once every text given so far is written (or refused).
    void flush();

private:
    void run();
    // Held while the writer has nothing left to do.
    std::unique_lock<std::mutex> idleLock();

    StoreBackend& inner_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_; // last: starts once the rest is set up
};

} // namespace quakemor::platform
