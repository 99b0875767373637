/*
 * Turns vector pictures into SDL textures of the pixel sizes asked for and keeps them within a
 * byte budget. A draw goes through lookup: find chooses a key and finds or begins an entry, the
 * entry's job is filled by a worker or on the spot, and upload trades the finished surface for a
 * texture. The list entries_ owns the rasters, byAsset_ holds iterators into it, and bytes_ and
 * pinnedBytes_ follow what it holds, so they have to change together. A screen calls unpinAll,
 * then prepare for its pictures, then finishFirstFrame; beginFrame advances the frame number that
 * eviction compares against.
 */
#include "platform/render/PictureCache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "platform/core/Trace.h"

namespace quakemor::platform {

namespace {

// Even a renderer without a limit gets one: a single raster past this is not worth its memory.
constexpr int LargestRaster = 8192;
constexpr std::int64_t BytesPerPixel = 4;

// Whole pixels, a whisker below counting as that pixel, as QuantiseUp does.
int wholePixels(double pixels) { return static_cast<int>(std::max(std::ceil(std::min(pixels, 1.0e6) - 1.0e-3), 1.0)); }

} // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::int64_t budgetBytes, int workers)
    : renderer_(renderer), budgetBytes_(budgetBytes), maxTextureSize_(LargestRaster)
{
    // If the query fails, the limit stays at LargestRaster and textures are not streamed. A
    // reported limit of 0 means none is known, so it must not shrink ours to 0. One limit serves
    // both sides, the smaller of width and height.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) maxTextureSize_ = std::min(maxTextureSize_, info.max_texture_width);
        if (info.max_texture_height > 0) maxTextureSize_ = std::min(maxTextureSize_, info.max_texture_height);
        streaming_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Without workers rasteriser_ stays null, and begin then makes each raster before it returns.
    if (workers > 0) {
        rasteriser_ = std::make_unique<PictureRasteriser>(workers);
    }
}

PictureCache::~PictureCache()
{
    // The workers stop first: then no job is being filled while its surface is freed.
    rasteriser_.reset();
    // With the rasteriser gone, clear skips its wait and frees the surfaces that were never
    // uploaded.
    clear();
}

// What is known of broken and reported pictures outlives this, so a picture that failed is not
// traced a second time.
void PictureCache::clear()
{
    // A worker may still be writing a job's surface, so the jobs must be finished before the
    // surfaces are freed.
    if (rasteriser_) {
        rasteriser_->waitAll();
    }
    for (Entry& entry : entries_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        if (entry.job && entry.job->surface != nullptr) SDL_FreeSurface(entry.job->surface);
    }
    entries_.clear();
    byAsset_.clear();
    settled_.clear();
    bytes_ = 0;
}

int PictureCache::rasterisations() const
{
    return rasterisedHere_ + (rasteriser_ ? rasteriser_->rasterisations() : 0);
}

void PictureCache::pin(Entry& entry)
{
    // The same raster may be prepared several times for one screen; its bytes count once.
    if (!entry.pinned) {
        entry.pinned = true;
        pinnedBytes_ += entry.bytes;
    }
}

void PictureCache::unpinAll()
{
    for (Entry& entry : entries_) {
        entry.pinned = false;
    }
    pinnedBytes_ = 0;
    evictDownToBudget(entries_.end());
}

void PictureCache::requestAhead(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                                double deviceHeight, bool silhouette)
{
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!asset || !(deviceWidth > 0.0) || !(deviceHeight > 0.0) || broken(asset)) {
        return;
    }
    const int width = std::min(wholePixels(deviceWidth), maxTextureSize_);
    const int height = std::min(wholePixels(deviceHeight), maxTextureSize_);
    const Key key = rasterKey(asset.get(), width, height, silhouette);
    if (findKey(key) == entries_.end()) {
        // Neither prepared nor urgent: the entry is not pinned, and its job is submitted without
        // urgency.
        begin(asset, key, false, false);
    }
}

void PictureCache::beginFrame()
{
    // Counted up before evicting: when the number becomes 7, rasters drawn in frame 6 stay and
    // those last drawn in frame 5 may go.
    ++frame_;
    evictDownToBudget(entries_.end());
}

void PictureCache::finishPending()
{
    if (rasteriser_) {
        // This makes the surfaces only; each becomes a texture when something draws it.
        rasteriser_->waitAll();
    }
}

int PictureCache::QuantiseUp(double pixels)
{
    if (!(pixels > 0.0)) {
        return 0;
    }
    // A whisker below a whole pixel counts as that pixel: 10 * 3.0000001 stays 30.
    const double wanted = std::ceil(std::min(pixels, 1.0e6) - 1.0e-3);
    const auto size = static_cast<unsigned>(std::max(wanted, 1.0));
    // The step is a sixteenth of the power of two at or below the size: for 101 that is 64 / 16 =
    // 4, giving 104, and for 1000 it is 32, giving 1024. Below 32 the step is 1, so those sizes
    // stay exact.
    const unsigned step = std::max(1u, std::bit_floor(size) / 16u);
    return static_cast<int>((size + step - 1u) / step * step);
}

SDL_Texture* PictureCache::texture(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                                   double deviceHeight)
{
    return lookup(asset, deviceWidth, deviceHeight, false);
}

SDL_Texture* PictureCache::silhouette(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                                      double deviceHeight)
{
    return lookup(asset, deviceWidth, deviceHeight, true);
}

SDL_Texture* PictureCache::lookup(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                                  double deviceHeight, bool silhouette)
{
    const EntryList::iterator entry = find(asset, deviceWidth, deviceHeight, silhouette);
    if (entry == entries_.end()) {
        return nullptr;
    }
    entry->drawnInFrame = frame_;
    // Splicing moves the node to the front without invalidating iterators, so those in byAsset_
    // stay good.
    entries_.splice(entries_.begin(), entries_, entry);
    if (entry->texture != nullptr) {
        return entry->texture;
    }
    if (rasteriser_ && !rasteriser_->done(entry->job)) {
        // The count grows with each draw that comes too late, not with each raster: a raster that
        // takes three frames, drawn once in each, adds three.
        if (!waiting_) {
            rasteriser_->hurry(entry->job);
            ++lateDraws_;
            SDL_Texture* shown = standIn(*entry);
            if (shown == nullptr) {
                ++missingDraws_;
            }
            return shown;
        }
        rasteriser_->wait(entry->job);
    }
    // A failed upload has already erased the entry, so the iterator must not be touched after it.
    if (!upload(entry)) {
        return nullptr;
    }
    evictDownToBudget(entry);
    return entry->texture;
}

void PictureCache::request(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                           double deviceHeight, bool silhouette)
{
    const EntryList::iterator entry = find(asset, deviceWidth, deviceHeight, silhouette);
    if (entry == entries_.end()) {
        return;
    }
    // Marked as drawn although nothing is yet, so that eviction leaves the raster alone until the
    // next frame has passed.
    entry->drawnInFrame = frame_;
    if (entry->job && rasteriser_) {
        rasteriser_->hurry(entry->job);
    }
}

PictureCache::Key PictureCache::rasterKey(const PictureAsset* asset, int width, int height, bool silhouette) const
{
    // Chosen by the size alone, never by what other rasters exist, so that what a frame shows
    // does not depend on what was drawn before it.
    if (const auto found = settled_.find(asset); found != settled_.end()) {
        // The sizes are shared by the picture and its silhouette: one prepared for either settles
        // both.
        const std::set<std::pair<int, int>>& sizes = found->second.sizes;
        if (sizes.count({width, height}) != 0) {
            return {asset, width, height, silhouette};
        }
        // A tween between prepared sizes: the smallest prepared raster that covers it within
        // twice its size serves, shrunk.
        const std::pair<int, int>* serving = nullptr;
        // With 100 x 50 prepared, a draw of 60 x 30 is served by it, since 100 <= 120 and 50 <=
        // 60; a draw of 40 x 20 is not, since 100 > 80. The products are taken in double, and on
        // equal areas the first in the set's order stays.
        for (const std::pair<int, int>& size : sizes) {
            if (size.first >= width && size.second >= height && size.first <= 2 * width && size.second <= 2 * height &&
                (serving == nullptr || double(size.first) * size.second < double(serving->first) * serving->second)) {
                serving = &size;
            }
        }
        if (serving != nullptr) {
            return {asset, serving->first, serving->second, silhouette};
        }
    }
    // Rounding up can pass the renderer's limit, hence the second clamp: with a limit of 5000, a
    // width of 5000 rounds to 5120 and is brought back to 5000.
    return {asset, std::min(QuantiseUp(width), maxTextureSize_), std::min(QuantiseUp(height), maxTextureSize_),
            silhouette};
}

PictureCache::EntryList::iterator PictureCache::find(const std::shared_ptr<const PictureAsset>& asset,
                                                     double deviceWidth, double deviceHeight, bool silhouette)
{
    if (!asset || !(deviceWidth > 0.0) || !(deviceHeight > 0.0)) {
        return entries_.end();
    }
    const int width = std::min(wholePixels(deviceWidth), maxTextureSize_);
    const int height = std::min(wholePixels(deviceHeight), maxTextureSize_);
    // Keys compare raw addresses, so a stale raster at a reused address would match; it has to go
    // before the key is chosen and looked up.
    forgetIfReloaded(asset);
    const Key key = rasterKey(asset.get(), width, height, silhouette);
    if (const EntryList::iterator found = findKey(key); found != entries_.end()) {
        return found;
    }
    if (broken(asset)) {
        return entries_.end();
    }
    return begin(asset, key, false);
}

PictureCache::EntryList::iterator PictureCache::findKey(const Key& key)
{
    const auto found = byAsset_.find(key.asset);
    if (found == byAsset_.end()) {
        return entries_.end();
    }
    for (const EntryList::iterator entry : found->second) {
        if (entry->key == key) {
            return entry;
        }
    }
    return entries_.end();
}

void PictureCache::forgetIfReloaded(const std::shared_ptr<const PictureAsset>& asset)
{
    // A job holds its picture, so only a finished entry can have lost it (to a reloaded
    // catalogue whose picture took the same address).
    if (const auto found = byAsset_.find(asset.get()); found != byAsset_.end()) {
        // A copy, because evict removes the iterator from the very vector being walked and may
        // erase its map entry.
        const std::vector<EntryList::iterator> entries = found->second;
        for (const EntryList::iterator entry : entries) {
            if (entry->owner.expired()) evict(entry);
        }
    }
    if (const auto found = settled_.find(asset.get()); found != settled_.end() && found->second.owner.expired()) {
        settled_.erase(found);
    }
}

void PictureCache::prepare(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                           double deviceHeight, bool silhouette, bool beforeFirstFrame)
{
    if (!asset || !(deviceWidth > 0.0) || !(deviceHeight > 0.0) || broken(asset)) {
        return;
    }
    forgetIfReloaded(asset);
    // At a fractional size an upright picture covers the whole pixels below or above it, by
    // where it stands: the raster above serves both, shrunk a pixel for the one below.
    const int width = std::min(wholePixels(deviceWidth), maxTextureSize_);
    const int height = std::min(wholePixels(deviceHeight), maxTextureSize_);
    Settled& settled = settled_[asset.get()];
    settled.owner = asset;
    settled.sizes.insert({width, height});
    const Key key{asset.get(), width, height, silhouette};
    // Ahead of time only what fits beside the screen's own drawing, and no picture that is a
    // good part of the budget alone (a backdrop's tiles: made as they come into view); the rest
    // at least as a small stand-in, drawn scaled until its own raster is made.
    const std::int64_t bytes = BytesPerPixel * width * height;
    // With the default budget a sixteenth is 6 MiB, which a raster of 1536 x 1024 just fits.
    if (bytes > budgetBytes_ / 16) {
        prepareStandIn(asset, width, height, silhouette);
        return;
    }
    EntryList::iterator entry = findKey(key);
    if (entry == entries_.end()) {
        // Tested for new rasters only: one that exists already takes its memory anyway and is
        // simply pinned.
        if (pinnedBytes_ + bytes > budgetBytes_ * 3 / 4) {
            prepareStandIn(asset, width, height, silhouette);
            return;
        }
        entry = begin(asset, key, true);
        // Without workers the raster is finished here, so it becomes a texture at once. On failure
        // the entry is gone and there is nothing to pin.
        if (!rasteriser_ && !upload(entry)) {
            return;
        }
    }
    pin(*entry);
    if (entry->job && beforeFirstFrame) {
        beforeFirstFrame_.push_back(entry->job);
    }
}

void PictureCache::prepareStandIn(const std::shared_ptr<const PictureAsset>& asset, int width, int height,
                                  bool silhouette)
{
    // Scales the longer side down to StandInSide and never enlarges: 2048 x 512 becomes 64 x 16. A
    // very thin picture keeps at least one pixel: 2000 x 10 would round to a height of 0.
    const double shrink = std::min(1.0, double(StandInSide) / std::max(width, height));
    const Key key{asset.get(), std::max(1, int(std::lround(width * shrink))), std::max(1, int(std::lround(height * shrink))),
                  silhouette};
    EntryList::iterator entry = findKey(key);
    if (entry == entries_.end()) {
        entry = begin(asset, key, true);
        if (!rasteriser_ && !upload(entry)) {
            return;
        }
    }
    pin(*entry);
    if (entry->job) {
        beforeFirstFrame_.push_back(entry->job);
    }
}

void PictureCache::finishFirstFrame()
{
    if (rasteriser_) {
        for (const PictureRasteriser::JobPtr& job : beforeFirstFrame_) {
            rasteriser_->wait(job);
        }
    }
    beforeFirstFrame_.clear();
}

SDL_Texture* PictureCache::standIn(const Entry& wanted)
{
    const auto found = byAsset_.find(wanted.key.asset);
    if (found == byAsset_.end()) {
        return nullptr;
    }
    const double wantedArea = double(wanted.key.width) * wanted.key.height;
    EntryList::iterator best = entries_.end();
    double bestDistance = 0.0;
    for (const EntryList::iterator entry : found->second) {
        // A raster qualifies if it is of the same kind, its picture is still alive, and it is a
        // texture or a finished job that can become one. The wanted entry itself drops out while
        // its job is running.
        if (entry->key.silhouette != wanted.key.silhouette || entry->owner.expired() ||
            (entry->texture == nullptr && !(entry->job && rasteriser_ && rasteriser_->done(entry->job)))) {
            continue;
        }
        // The logarithm measures by ratio: against a wanted area of 10000, areas of 5000 and 20000
        // are equally far.
        const double distance = std::abs(std::log(double(entry->key.width) * entry->key.height / wantedArea));
        if (best == entries_.end() || distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    // A raster made ahead (a prepared stand-in) becomes a texture once something draws it.
    if (best == entries_.end() || (best->texture == nullptr && !upload(best))) {
        return nullptr;
    }
    best->drawnInFrame = frame_;
    return best->texture;
}

PictureCache::EntryList::iterator PictureCache::begin(const std::shared_ptr<const PictureAsset>& asset,
                                                      const Key& key, bool prepared, bool urgent)
{
    auto job = std::make_shared<PictureRasteriser::Job>();
    job->asset = asset;
    job->width = key.width;
    job->height = key.height;
    job->silhouette = key.silhouette;
    Entry made;
    made.key = key;
    made.owner = asset;
    made.job = job;
    // Charged from the start, so rasters still being made already count towards the budget.
    made.bytes = BytesPerPixel * key.width * key.height; // until the raster's own size is known
    made.prepared = prepared;
    // Made ahead, it yields to what has been drawn.
    const EntryList::iterator entry = entries_.insert(prepared ? entries_.end() : entries_.begin(), std::move(made));
    byAsset_[key.asset].push_back(entry);
    bytes_ += entry->bytes;
    if (rasteriser_) {
        rasteriser_->submit(job, urgent && !prepared);
    } else {
        ++rasterisedHere_;
        PictureRasteriser::Rasterise(*job);
        job->state = PictureRasteriser::Job::State::Done;
    }
    return entry;
}

// The entry must still have its job, and that job must be done. The local pointer keeps the job,
// and through it the picture, alive to the end even if the entry is evicted.
bool PictureCache::upload(EntryList::iterator entry)
{
    const PictureRasteriser::JobPtr job = std::move(entry->job);
    const PictureAsset& asset = *job->asset;
    SDL_Surface* surface = job->surface;
    // The surface is ours from here and freed below; clearing the job's pointer keeps it from
    // being freed twice.
    job->surface = nullptr;
    SDL_Texture* made = nullptr;
    if (surface == nullptr) {
        // Only an unreadable picture is marked broken. After other failures the next draw begins a
        // new raster.
        if (job->unreadable) {
            broken_[&asset] = job->asset;
        }
        if (reported_.insert(asset.fullPath).second) {
            Trace("picture " + asset.path + " cannot be drawn: " + job->problem);
        }
    } else {
        made = streaming_ ? streamingTexture(*surface) : SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (made == nullptr && reported_.insert(asset.fullPath).second) {
            Trace("picture " + asset.path + " cannot be made a texture: " + SDL_GetError());
        }
    }
    if (made == nullptr) {
        evict(entry);
        return false;
    }
    // A fully covered raster (a sky) is copied, not blended: several times faster. Drawn see-through, it blends.
    SDL_SetTextureBlendMode(made, job->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(made, nullptr, nullptr, &textureWidth, &textureHeight);
    const std::int64_t madeBytes = BytesPerPixel * textureWidth * textureHeight;
    // Replaces the estimate made in begin by the texture's real size, in both totals, so that
    // evict later subtracts exactly what was added.
    bytes_ += madeBytes - entry->bytes;
    if (entry->pinned) pinnedBytes_ += madeBytes - entry->bytes;
    entry->bytes = madeBytes;
    entry->texture = made;
    return true;
}

SDL_Texture* PictureCache::streamingTexture(SDL_Surface& surface)
{
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h);
    void* pixels = nullptr;
    int pitch = 0;
    // If the texture cannot be made or locked, SDL makes an ordinary one from the surface. The
    // surface stays the caller's either way.
    if (made == nullptr || SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        if (made != nullptr) SDL_DestroyTexture(made);
        return SDL_CreateTextureFromSurface(renderer_, &surface);
    }
    SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                      SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    SDL_UnlockTexture(made);
    return made;
}

bool PictureCache::broken(const std::shared_ptr<const PictureAsset>& asset)
{
    const auto failed = broken_.find(asset.get());
    if (failed == broken_.end()) {
        return false;
    }
    if (!failed->second.expired()) {
        return true;
    }
    // The picture that failed is gone and another has its address, so the new one gets its own
    // try.
    broken_.erase(failed);
    return false;
}

void PictureCache::evict(EntryList::iterator entry)
{
    if (entry->texture != nullptr) SDL_DestroyTexture(entry->texture);
    if (entry->job && entry->job->surface != nullptr) SDL_FreeSurface(entry->job->surface);
    bytes_ -= entry->bytes;
    if (entry->pinned) pinnedBytes_ -= entry->bytes;
    // The iterator leaves byAsset_ before the list node is erased, while it can still be compared.
    // The picture's last raster takes the map entry with it.
    if (const auto found = byAsset_.find(entry->key.asset); found != byAsset_.end()) {
        std::erase(found->second, entry);
        if (found->second.empty()) {
            byAsset_.erase(found);
        }
    }
    entries_.erase(entry);
}

void PictureCache::evictDownToBudget(EntryList::iterator keep)
{
    // What this frame and the last drew stays, even over the budget (a picture the last frame
    // drew and this one has yet to draw would be made again, and so on every frame); so do
    // rasters still being made.
    auto entry = entries_.end();
    // Walks from the back, the least recently drawn, and stops once the total fits or the front is
    // reached, so the total may stay above the budget.
    while (bytes_ > budgetBytes_ && entry != entries_.begin()) {
        --entry;
        if (entry == keep || entry->pinned || entry->drawnInFrame >= frame_ - 1 ||
            (entry->job && rasteriser_ && !rasteriser_->done(entry->job))) {
            continue;
        }
        // Steps past the node before it is erased. In a list A, B, C, evicting C leaves entry at
        // the end, and the next decrement reaches B.
        evict(entry++);
    }
}

} // namespace quakemor::platform
