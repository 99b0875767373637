#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/Picture.h"
#include "platform/render/PictureRasteriser.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quakemor::platform {

// SVG pictures rasterised at the device size they are drawn at, kept as textures.
// Which raster a draw uses depends on the picture and the whole pixels it covers alone, never
// on which rasters happen to exist, so a frame looks the same whatever was drawn before it.
// A picture prepared at a size (a brick, a building's basement, a backdrop) is rasterised at
// exactly the pixels it covers there and copied as it is, the cheapest draw; drawn smaller,
// down to half, the smallest prepared raster that covers it serves. At any other size its
// size is changing (a tween, a particle growing): the raster is rounded up to 16
// steps per octave and shrunk when drawn, never stretched up, so that a tweened scale
// re-rasterises only every few percent. Every raster is drawn onto exactly the pixels its
// placement covers. The least recently drawn rasters go first once the total passes the
// budget in bytes; what the current and the last frame drew stays, even over it, so a frame
// never loses its own pictures.
//
// With workers, rasters are made off the calling thread: a draw that finds no raster yet
// asks for one and, unless the cache waits, draws the nearest raster in size of the same
// picture scaled (or nothing, when it has none) until it is ready; the calling thread only
// turns finished rasters into textures.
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

    // The picture will be drawn at this size: rasterised ahead at the whole pixels it covers
    // (rounded up: drawn a pixel narrower where it stands so, it is shrunk) and kept while the
    // screen lasts, and drawn from exactly that raster from then on. A picture too large for
    // the budget ahead of time (alone or with what was prepared before it) gets a small
    // stand-in instead, so that no draw of it shows nothing.
    // beforeFirstFrame: the screen's first frame waits for it.
    void prepare(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                 bool silhouette = false, bool beforeFirstFrame = true);

    // The raster a draw of that size will want, made behind everything else asked for: for
    // what is about to come into view.
    void requestAhead(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                      bool silhouette);
    // A new screen: what the last one prepared is kept no longer than any other raster.
    void unpinAll();
    // Blocks until what was prepared for a screen's first frame is made: every picture at its
    // size or as a stand-in.
    void finishFirstFrame();

    // On the software renderer textures can be locked to read their ARGB8888 pixels.
    bool readableTextures() const { return streaming_; }
    // A new frame: what the one before the last drew may go, down to the budget.
    void beginFrame();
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
    // Late draws that found no raster of their picture at any size either: drawn as nothing.
    int missingDraws() const { return missingDraws_; }

    // The largest raster that serves a wanted size in pixels, and the size of a changing
    // picture's next raster: rounded up to 16 steps per octave (exact below 16 px), 0 for
    // nothing to draw.
    static int QuantiseUp(double pixels);

private:
    struct Key {
        const PictureAsset* asset;
        int width;
        int height;
        bool silhouette;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::weak_ptr<const PictureAsset> owner; // a reloaded catalogue may reuse the address
        SDL_Texture* texture = nullptr;
        PictureRasteriser::JobPtr job; // until its raster is a texture
        std::int64_t bytes = 0;
        bool prepared = false;
        bool pinned = false; // prepared for the current screen: never dropped while it shows
        long long drawnInFrame = -1;
    };
    using EntryList = std::list<Entry>;

    SDL_Texture* lookup(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth, double deviceHeight,
                        bool silhouette);
    // The entry a draw of that size uses, found or begun; entries_.end() when there is none.
    EntryList::iterator find(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                             double deviceHeight, bool silhouette);
    // The raster a draw of width x height whole pixels uses: that size where the picture was
    // prepared at it, else the smallest prepared size covering it within twice its size, else
    // the steps of QuantiseUp above it (shrunk when drawn).
    Key rasterKey(const PictureAsset* asset, int width, int height, bool silhouette) const;
    EntryList::iterator findKey(const Key& key);
    // Drops what is known of a picture whose catalogue was reloaded onto the same address.
    void forgetIfReloaded(const std::shared_ptr<const PictureAsset>& asset);
    // Another raster of the same picture, the nearest in size, while the wanted one is made.
    SDL_Texture* standIn(const Entry& wanted);
    // urgent: for this frame, ahead of what was asked for sooner.
    EntryList::iterator begin(const std::shared_ptr<const PictureAsset>& asset, const Key& key, bool prepared,
                              bool urgent = true);
    void pin(Entry& entry);
    // A small raster of a picture that does not fit the budget ahead of time, so that no draw
    // of it ever shows nothing.
    void prepareStandIn(const std::shared_ptr<const PictureAsset>& asset, int width, int height, bool silhouette);
    // The entry's finished raster as a texture; false (and the entry gone) when it failed.
    bool upload(EntryList::iterator entry);
    SDL_Texture* streamingTexture(SDL_Surface& surface);
    bool broken(const std::shared_ptr<const PictureAsset>& asset);
    void evict(EntryList::iterator entry);
    void evictDownToBudget(EntryList::iterator keep);

    SDL_Renderer* renderer_;
    std::int64_t budgetBytes_;
    int maxTextureSize_;
    // The software renderer's streaming textures are its own pixels, readable at no cost.
    bool streaming_ = false;
    std::unique_ptr<PictureRasteriser> rasteriser_;
    bool waiting_ = true;
    long long frame_ = 0;
    EntryList entries_; // most recently drawn first
    std::unordered_map<const PictureAsset*, std::vector<EntryList::iterator>> byAsset_;
    std::int64_t bytes_ = 0;
    int rasterisedHere_ = 0;
    int lateDraws_ = 0;
    int missingDraws_ = 0;
    std::int64_t pinnedBytes_ = 0;
    static constexpr int StandInSide = 64; // pixels, the longer side
    std::vector<PictureRasteriser::JobPtr> beforeFirstFrame_;
    // The sizes each picture was prepared at: drawn at exactly those.
    struct Settled {
        std::weak_ptr<const PictureAsset> owner;
        std::set<std::pair<int, int>> sizes;
    };
    std::unordered_map<const PictureAsset*, Settled> settled_;
    std::unordered_map<const PictureAsset*, std::weak_ptr<const PictureAsset>> broken_;
    std::set<std::string> reported_;
};

} // namespace quakemor::platform
