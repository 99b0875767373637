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
#include "platform/render/PictureRasteriser.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quakemor::platform {

// SVG pictures rasterised at the device size they are drawn at, kept as textures.
// Sizes are rounded up to 16 steps per octave, so a tweened scale re-rasterises only every
// few percent and a raster is never stretched up. The least recently drawn rasters go first
// once the total passes the budget in bytes.
//
// With workers, rasters are made off the calling thread: a draw that finds no raster yet
// asks for one and, unless the cache waits, draws another raster of the same picture scaled
// (or nothing) until it is ready; the calling thread only turns finished rasters into textures.
class PictureCache {
public:
    static constexpr std::int64_t DefaultBudgetBytes = 96LL * 1024 * 1024;

    explicit PictureCache(SDL_Renderer* renderer, std::int64_t budgetBytes = DefaultBudgetBytes, int workers = 0);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture rasterised to cover deviceWidth x deviceHeight pixels (possibly a little more),
    // or nullptr when the SVG is missing or broken (traced once) or the size is empty. Not
    // waiting, also another size of the picture or nullptr while its raster is being made.
    SDL_Texture* texture(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight);
    // The same raster in white with the picture's alpha, for tinted glows.
    SDL_Texture* silhouette(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                            double deviceHeight);
    // Starts the raster a draw of that size will want, at the front of the queue; makes nothing
    // on the calling thread.
    void request(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                 bool silhouette);

    // Rasterises ahead at exactly the size given (rounded up to whole pixels), unless a raster
    // that covers it already exists or it would pass the budget. A draw later asks for its
    // rounded-up size; when that is not cached, a prepared raster of the same picture covering
    // it (at most twice as large) serves instead of a new raster.
    void prepare(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                 bool silhouette = false);

    // Whether a draw whose raster is not ready waits for it (always so without workers).
    void setWaiting(bool waiting) { waiting_ = waiting; }
    // Blocks until every raster asked for is made.
    void finishPending();

    void clear();

    std::size_t entryCount() const { return entries_.size(); }
    std::int64_t byteCount() const { return bytes_; }
    std::int64_t budgetBytes() const { return budgetBytes_; }
    // How many times an SVG has been rasterised since the cache was made, on any thread.
    int rasterisations() const;
    // Draws that found no raster of their picture ready, since the cache was made.
    int lateDraws() const { return lateDraws_; }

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
        SDL_Texture* texture = nullptr;
        PictureRasteriser::JobPtr job; // until its raster is a texture
        std::int64_t bytes = 0;
        bool prepared = false;
        std::vector<Key> aliases; // the drawn sizes it serves besides its own
    };
    using EntryList = std::list<Entry>;

    SDL_Texture* lookup(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                        bool silhouette);
    // The entry a draw of that size uses, found or begun; entries_.end() when there is none.
    EntryList::iterator find(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                             double deviceHeight, bool silhouette);
    // The smallest prepared raster of the picture that covers width x height, within twice that.
    EntryList::iterator findPrepared(const PictureAsset* asset, int width, int height, bool silhouette);
    // Another raster of the same picture, the nearest in size, while the wanted one is made.
    SDL_Texture* standIn(const Entry& wanted);
    EntryList::iterator begin(const std::shared_ptr<const PictureAsset>& asset, const Key& key, bool prepared);
    // The entry's finished raster as a texture; false (and the entry gone) when it failed.
    bool upload(EntryList::iterator entry);
    bool broken(const std::shared_ptr<const PictureAsset>& asset);
    void evict(EntryList::iterator entry);
    void evictDownToBudget(EntryList::iterator keep);

    SDL_Renderer* renderer_;
    std::int64_t budgetBytes_;
    int maxTextureSize_;
    std::unique_ptr<PictureRasteriser> rasteriser_;
    bool waiting_ = true;
    EntryList entries_; // most recently drawn first
    std::unordered_map<Key, EntryList::iterator, KeyHash> index_;
    std::int64_t bytes_ = 0;
    int rasterisedHere_ = 0;
    int lateDraws_ = 0;
    std::unordered_map<const PictureAsset*, std::weak_ptr<const PictureAsset>> broken_;
    std::set<std::string> reported_;
};

} // namespace quakemor::platform
