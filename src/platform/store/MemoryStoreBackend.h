#pragma once

#include <optional>
#include <string>

#include "platform/store/StoreBackend.h"

namespace quakemor::platform {

// The store held in memory: the headless twin of FileStoreBackend. Tests set what is
// stored, read back what the game wrote and see what was set aside.
class MemoryStoreBackend final : public StoreBackend {
public:
    MemoryStoreBackend() = default;
    explicit MemoryStoreBackend(std::string text);

    std::optional<std::string> read() override;
    std::optional<std::string> readPrevious() override;
    // The text held before becomes the previous generation, as on disk.
    bool write(const std::string& text) override;
    // Moves the stored text to asideText(); the store then reads as absent. False when no
    // store exists.
    bool setAside() override;

    // nullopt: no store exists.
    void setText(std::optional<std::string> text);
    const std::optional<std::string>& text() const { return text_; }
    // nullopt: no previous generation exists.
    void setPreviousText(std::optional<std::string> text);
    const std::optional<std::string>& previousText() const { return previousText_; }
    int writeCount() const { return writeCount_; }
    bool wasSetAside() const { return asideText_.has_value(); }
    // The text last set aside.
    const std::optional<std::string>& asideText() const { return asideText_; }

private:
    std::optional<std::string> text_;
    std::optional<std::string> previousText_;
    std::optional<std::string> asideText_;
    int writeCount_ = 0;
};

} // namespace quakemor::platform
