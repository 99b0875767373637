#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quakemor::platform {

// SVG pictures rasterised at the device size they are drawn at, kept as textures.
// Sizes are rounded up to 16 steps per octave, so a tweened scale re-rasterises only every
// few percent and a raster is never stretched up. The least recently drawn rasters go first
// once the total pixel count passes the budget.
class PictureCache {
public:
    // About 96 MB of RGBA rasters.
    static constexpr std::int64_t DefaultBudgetPixels = 24LL * 1024 * 1024;

    explicit PictureCache(SDL_Renderer* renderer, std::int64_t budgetPixels = DefaultBudgetPixels);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture rasterised to cover deviceWidth x deviceHeight pixels (possibly a little more),
    // or nullptr when the SVG is missing or broken (traced once) or the size is empty.
    SDL_Texture* texture(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight);
    // The same raster in white with the picture's alpha, for tinted glows.
    SDL_Texture* silhouette(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                            double deviceHeight);

    // Rasterises ahead at exactly the size given (rounded up to whole pixels), unless a raster
    // that covers it already exists. A draw later asks for its rounded-up size; when that is
    // not cached, a prepared raster of the same picture covering it (at most twice as large)
    // serves instead of a new raster.
    void prepare(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                 bool silhouette = false);

    void clear();

    std::size_t entryCount() const { return entries_.size(); }
    std::int64_t pixelCount() const { return pixels_; }
    // How many times an SVG has been rasterised since the cache was made.
    int rasterisations() const { return rasterisations_; }

    // The raster size used for a wanted size in pixels: rounded up to 16 steps per octave
    // (exact below 16 px), 0 for nothing to draw.
    static int QuantiseUp(double pixels);

private:
    struct Key {
        const PictureAsset* asset;
        int width;
        int height;
        bool silhouette;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<const PictureAsset> owner; // a reloaded catalogue may reuse the address
        SDL_Texture* texture;
        std::int64_t pixels;
        bool prepared = false;
        std::vector<Key> aliases; // the drawn sizes it serves besides its own
    };
    using EntryList = std::list<Entry>;

    SDL_Texture* lookup(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                        bool silhouette);
    // The smallest prepared raster of the picture that covers width x height, within twice that.
    EntryList::iterator findPrepared(const PictureAsset* asset, int width, int height, bool silhouette);
    SDL_Texture* make(const std::shared_ptr<const PictureAsset>& asset, const Key& key, bool prepared);
    // Sets unreadable when the SVG itself is missing or broken (not worth trying again).
    SDL_Texture* rasterise(const PictureAsset& asset, int width, int height, bool silhouette, bool& unreadable);
    void evict(EntryList::iterator entry);
    void evictDownToBudget();

    SDL_Renderer* renderer_;
    std::int64_t budgetPixels_;
    int maxTextureSize_;
    EntryList entries_; // most recently drawn first
    std::unordered_map<Key, EntryList::iterator, KeyHash> index_;
    std::int64_t pixels_ = 0;
    int rasterisations_ = 0;
    std::unordered_map<const PictureAsset*, std::weak_ptr<const PictureAsset>> broken_;
    std::set<std::string> reported_;
};

} // namespace quakemor::platform
