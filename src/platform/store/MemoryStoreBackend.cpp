#include "platform/store/MemoryStoreBackend.h"

#include <utility>

namespace quakemor::platform {

MemoryStoreBackend::MemoryStoreBackend(std::string text) : text_(std::move(text)) {}

std::optional<std::string> MemoryStoreBackend::read() { return text_; }

bool MemoryStoreBackend::write(const std::string& text)
{
    text_ = text;
    ++writeCount_;
    return true;
}

void MemoryStoreBackend::setAside()
{
    if (text_) {
        asideText_ = std::move(text_);
        text_.reset();
    }
}

void MemoryStoreBackend::setText(std::optional<std::string> text) { text_ = std::move(text); }

} // namespace quakemor::platform
