/*
 * Holds each store generation as an optional string: reads return copies, and a write shifts the
 * current text to the previous one.
 */
#include "platform/store/MemoryStoreBackend.h"

#include <utility>

namespace quakemor::platform {

MemoryStoreBackend::MemoryStoreBackend(std::string text) : text_(std::move(text)) {}

std::optional<std::string> MemoryStoreBackend::read() { return text_; }

std::optional<std::string> MemoryStoreBackend::readPrevious() { return previousText_; }

bool MemoryStoreBackend::write(const std::string& text)
{
    // Writing A, B, B leaves A as the previous generation; the repeat must not replace it.
    if (text_ && *text_ != text) {
        previousText_ = std::move(text_);
    }
    text_ = text;
    ++writeCount_;
    return true;
}

bool MemoryStoreBackend::setAside()
{
    if (!text_) {
        return false;
    }
    asideText_ = std::move(text_);
    // A moved-from optional still holds a value, so without this the store would read as present.
    text_.reset();
    return true;
}

void MemoryStoreBackend::setText(std::optional<std::string> text) { text_ = std::move(text); }

void MemoryStoreBackend::setPreviousText(std::optional<std::string> text) { previousText_ = std::move(text); }

} // namespace quakemor::platform
