#include "platform/store/AsyncStoreBackend.h"

namespace quakemor::platform {

AsyncStoreBackend::AsyncStoreBackend(StoreBackend& inner) : inner_(inner), writer_([this] { run(); }) {}

AsyncStoreBackend::~AsyncStoreBackend()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

// The writer is idle while these run, and the caller's lock keeps it so: the inner backend
// is never used by two threads at once.
std::optional<std::string> AsyncStoreBackend::read()
{
    const auto lock = idleLock();
    return inner_.read();
}

std::optional<std::string> AsyncStoreBackend::readPrevious()
{
    const auto lock = idleLock();
    return inner_.readPrevious();
}

bool AsyncStoreBackend::setAside()
{
    const auto lock = idleLock();
    return inner_.setAside();
}

bool AsyncStoreBackend::write(const std::string& text)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(text);
    }
    wake_.notify_one();
    return true;
}

void AsyncStoreBackend::flush() { idleLock(); }

std::unique_lock<std::mutex> AsyncStoreBackend::idleLock()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    return lock;
}

void AsyncStoreBackend::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping still writes what is queued.
        if (queue_.empty()) {
            return;
        }
        const std::string text = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        inner_.write(text);
        lock.lock();
        writing_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace quakemor::platform
