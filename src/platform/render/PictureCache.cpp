#include "platform/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/art/ArtCatalogue.h"
#include "platform/core/Trace.h"

namespace quakemor::platform {

namespace {

// Even a renderer without a limit gets one: a single raster past this is not worth its memory.
constexpr int LargestRaster = 8192;

// nanosvg draws straight (not premultiplied) RGBA; a silhouette keeps only the alpha.
void whiten(SDL_Surface& surface)
{
    auto* rows = static_cast<Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        Uint8* pixel = rows + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x, pixel += 4) {
            pixel[0] = 255;
            pixel[1] = 255;
            pixel[2] = 255;
        }
    }
}

// Whole pixels, a whisker below counting as that pixel, as QuantiseUp does.
int wholePixels(double pixels) { return static_cast<int>(std::max(std::ceil(std::min(pixels, 1.0e6) - 1.0e-3), 1.0)); }

} // namespace

std::size_t PictureCache::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<const void*>()(key.asset);
    hash ^= (static_cast<std::size_t>(key.width) * 73856093u) ^ (static_cast<std::size_t>(key.height) * 19349663u);
    return key.silhouette ? ~hash : hash;
}

PictureCache::PictureCache(SDL_Renderer* renderer, std::int64_t budgetPixels)
    : renderer_(renderer), budgetPixels_(budgetPixels), maxTextureSize_(LargestRaster)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) maxTextureSize_ = std::min(maxTextureSize_, info.max_texture_width);
        if (info.max_texture_height > 0) maxTextureSize_ = std::min(maxTextureSize_, info.max_texture_height);
    }
}

PictureCache::~PictureCache() { clear(); }

void PictureCache::clear()
{
    for (Entry& entry : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

int PictureCache::QuantiseUp(double pixels)
{
    if (!(pixels > 0.0)) {
        return 0;
    }
    // A whisker below a whole pixel counts as that pixel: 10 * 3.0000001 stays 30.
    const double wanted = std::ceil(std::min(pixels, 1.0e6) - 1.0e-3);
    const auto size = static_cast<unsigned>(std::max(wanted, 1.0));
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
    if (!asset) {
        return nullptr;
    }
    const int width = std::min(QuantiseUp(deviceWidth), maxTextureSize_);
    const int height = std::min(QuantiseUp(deviceHeight), maxTextureSize_);
    if (width == 0 || height == 0) {
        return nullptr;
    }
    const Key key{asset.get(), width, height, silhouette};
    if (const auto found = index_.find(key); found != index_.end()) {
        const EntryList::iterator entry = found->second;
        if (!entry->owner.expired()) {
            entries_.splice(entries_.begin(), entries_, entry);
            return entry->texture;
        }
        evict(entry);
    }
    if (const EntryList::iterator prepared =
            findPrepared(asset.get(), std::min(wholePixels(deviceWidth), maxTextureSize_),
                         std::min(wholePixels(deviceHeight), maxTextureSize_), silhouette);
        prepared != entries_.end()) {
        // Found at once next time.
        prepared->aliases.push_back(key);
        index_[key] = prepared;
        entries_.splice(entries_.begin(), entries_, prepared);
        return prepared->texture;
    }
    return make(asset, key, false);
}

void PictureCache::prepare(const std::shared_ptr<const PictureAsset>& asset, double deviceWidth,
                           double deviceHeight, bool silhouette)
{
    if (!asset || !(deviceWidth > 0.0) || !(deviceHeight > 0.0)) {
        return;
    }
    const int width = std::min(wholePixels(deviceWidth), maxTextureSize_);
    const int height = std::min(wholePixels(deviceHeight), maxTextureSize_);
    if (findPrepared(asset.get(), width, height, silhouette) != entries_.end()) {
        return;
    }
    const Key key{asset.get(), width, height, silhouette};
    if (const auto found = index_.find(key); found != index_.end()) {
        found->second->prepared = true;
        return;
    }
    make(asset, key, true);
}

PictureCache::EntryList::iterator PictureCache::findPrepared(const PictureAsset* asset, int width, int height,
                                                             bool silhouette)
{
    auto best = entries_.end();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        const Key& key = entry->key;
        if (!entry->prepared || key.asset != asset || key.silhouette != silhouette || entry->owner.expired() ||
            key.width < width || key.height < height || key.width > 2 * width || key.height > 2 * height) {
            continue;
        }
        if (best == entries_.end() || entry->pixels < best->pixels) {
            best = entry;
        }
    }
    return best;
}

SDL_Texture* PictureCache::make(const std::shared_ptr<const PictureAsset>& asset, const Key& key, bool prepared)
{
    if (const auto failed = broken_.find(asset.get()); failed != broken_.end()) {
        if (!failed->second.expired()) {
            return nullptr;
        }
        broken_.erase(failed);
    }
    bool unreadable = false;
    SDL_Texture* made = rasterise(*asset, key.width, key.height, key.silhouette, unreadable);
    if (made == nullptr) {
        if (unreadable) {
            broken_[asset.get()] = asset;
        }
        return nullptr;
    }
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(made, nullptr, nullptr, &textureWidth, &textureHeight);
    entries_.push_front({key, asset, made, static_cast<std::int64_t>(textureWidth) * textureHeight, prepared});
    index_[key] = entries_.begin();
    pixels_ += entries_.front().pixels;
    evictDownToBudget();
    return made;
}

SDL_Texture* PictureCache::rasterise(const PictureAsset& asset, int width, int height, bool silhouette,
                                     bool& unreadable)
{
    ++rasterisations_;
    // SDL_image scales by the smaller of the two ratios; ask by the axis that needs more so the
    // raster covers both (the other axis is then shrunk when drawn, never stretched).
    int askWidth = width;
    int askHeight = height;
    if (asset.width > 0.0 && asset.height > 0.0) {
        const double byWidth = width / asset.width;
        const double byHeight = height / asset.height;
        if (byWidth >= byHeight && asset.height * byWidth <= maxTextureSize_) {
            askHeight = 0;
        } else if (byHeight > byWidth && asset.width * byHeight <= maxTextureSize_) {
            askWidth = 0;
        }
    }
    // Checked here as the catalogue checks it: SDL_image leaks what it parsed of an SVG without a size.
    std::string text;
    std::string problem;
    if (std::ifstream in{asset.fullPath, std::ios::binary}) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        double svgWidth = 0.0;
        double svgHeight = 0.0;
        if (!readSvgSize(text, svgWidth, svgHeight)) {
            problem = "not an SVG with a width and height";
        }
    } else {
        problem = "cannot be read";
    }
    SDL_Surface* surface = nullptr;
    if (problem.empty()) {
        if (SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
            surface = IMG_LoadSizedSVG_RW(source, askWidth, askHeight);
            SDL_RWclose(source);
        }
        if (surface == nullptr) {
            problem = SDL_GetError();
        }
    }
    if (surface == nullptr) {
        unreadable = true;
        if (reported_.insert(asset.fullPath).second) {
            Trace("picture " + asset.path + " cannot be drawn: " + problem);
        }
        return nullptr;
    }
    if (silhouette && SDL_LockSurface(surface) == 0) {
        whiten(*surface);
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (made == nullptr) {
        if (reported_.insert(asset.fullPath).second) {
            Trace("picture " + asset.path + " cannot be made a texture: " + SDL_GetError());
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

void PictureCache::evict(EntryList::iterator entry)
{
    SDL_DestroyTexture(entry->texture);
    pixels_ -= entry->pixels;
    index_.erase(entry->key);
    for (const Key& alias : entry->aliases) {
        index_.erase(alias);
    }
    entries_.erase(entry);
}

void PictureCache::evictDownToBudget()
{
    // The raster just made stays, even alone over the budget.
    while (pixels_ > budgetPixels_ && entries_.size() > 1) {
        evict(std::prev(entries_.end()));
    }
}

} // namespace quakemor::platform
