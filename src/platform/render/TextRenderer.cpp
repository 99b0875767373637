/*
 * Turns a text field into a texture and a rectangle in the field's own units, keeping two caches
 * on the way. prepare reduces the field to a key and looks it up; on a miss, render draws the
 * lines into one surface, taking fonts from font and open, and prepare uploads that surface.
 * Textures are kept in order of use and dropped from the back once a pixel budget or a count is
 * exceeded, while open fonts have their own clock and limit. SDL_ttf must have started in the
 * constructor, otherwise prepare refuses every field.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/render/PictureCache.h"

namespace quakemor::platform {

namespace {

constexpr int LargestPixelSize = 1024;
// Each pairing of file, pixel size and outline counts as one open font, so outlined text takes two
// places.
constexpr std::size_t MaxOpenFonts = 24;

// The bits above the red byte are cut off by the cast, and the result is opaque: 0xFF8000 gives
// 255, 128, 0, 255.
SDL_Color toColor(std::uint32_t rgb) { return {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255}; }

// Porter-Duff "over" with straight alpha, both surfaces ARGB8888. SDL's own blit would
// darken the edges of glyphs laid on a transparent surface.
void blendOver(const SDL_Surface& source, SDL_Surface& target, int atX, int atY)
{
    // Clipped to the target, so a source placed partly outside it, even at a negative position,
    // never reads or writes past either surface.
    const int left = std::max(0, atX);
    const int top = std::max(0, atY);
    const int right = std::min(target.w, atX + source.w);
    const int bottom = std::min(target.h, atY + source.h);
    for (int y = top; y < bottom; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                                           static_cast<std::ptrdiff_t>(y - atY) * source.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * target.pitch);
        for (int x = left; x < right; ++x) {
            const Uint32 s = from[x - atX];
            const Uint32 d = to[x];
            const unsigned sa = s >> 24;
            if (sa == 0) continue;
            const unsigned da = d >> 24;
            if (sa == 255 || da == 0) {
                to[x] = s;
                continue;
            }
            // In 0..255*255 fixed point.
            const unsigned outA = sa * 255 + da * (255 - sa);
            // Two pixels of alpha 128: outA is 128 * 255 + 128 * 127 = 48896, which rounds to
            // alpha 192. Dividing the colour sums by outA keeps the colours straight instead of
            // premultiplied; it cannot be zero, as sa is at least 1 here.
            Uint32 out = static_cast<Uint32>((outA + 127) / 255) << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const unsigned sc = (s >> shift) & 0xFF;
                const unsigned dc = (d >> shift) & 0xFF;
                const unsigned c = (sc * sa * 255 + dc * da * (255 - sa) + outA / 2) / outA;
                out |= static_cast<Uint32>(std::min(c, 255u)) << shift;
            }
            to[x] = out;
        }
    }
}

// Lines split at "\n", "\r" or "\r\n".
std::vector<std::string> splitLines(std::string_view text)
{
    // Starts with one line, so even empty text yields one, and a break at the end leaves an empty
    // last line. "a\r\n\nb" gives "a", "" and "b".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

} // namespace

// Each step mixes in the hash so far, so the order matters: swapping the text colour and the
// outline colour normally lands elsewhere. Only fields that belong to the key may go in, since
// equal keys must hash alike.
std::size_t TextRenderer::KeyHash::hash(const KeyView& key)
{
    std::size_t h = std::hash<std::string_view>()(key.text);
    const auto mix = [&h](std::size_t value) { h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(key.font));
    mix(static_cast<std::size_t>(key.pixelSize));
    mix(key.color);
    mix(static_cast<std::size_t>(key.outline));
    mix(key.outlineColor);
    mix(static_cast<std::size_t>(key.align));
    return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string displayFontPath, std::string bodyFontPath,
                           std::int64_t budgetPixels)
    : renderer_(renderer), paths_{std::move(displayFontPath), std::move(bodyFontPath)}, budgetPixels_(budgetPixels)
{
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Trace(std::string("text cannot be drawn: ") + TTF_GetError());
        nothingReported_ = true;
    }
}

// Fonts have to be closed before TTF_Quit, and the SDL renderer must still exist here, because
// destroying it frees its textures too.
TextRenderer::~TextRenderer()
{
    for (Entry& entry : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, slot] : fonts_) {
        TTF_CloseFont(slot.font);
    }
    if (ttfReady_) {
        TTF_Quit();
    }
}

// False means there is nothing to draw. On success the texture in image still belongs to the
// cache, and a later call may evict it, so it should be used before the next prepare.
bool TextRenderer::prepare(const TextField& field, double deviceScale, Image& image)
{
    // Written as !(x > 0.0) so that NaN is turned away along with zero and negatives.
    if (!ttfReady_ || field.text.empty() || !(field.size > 0.0) || !(deviceScale > 0.0)) {
        return false;
    }
    const int pixelSize = std::min(PictureCache::QuantiseUp(field.size * deviceScale), LargestPixelSize);
    if (pixelSize < 1) {
        return false;
    }
    // Measured from the size really rasterised, so rounding or the cap changes sharpness but not
    // the size on screen. Size 20 at 40 pixels is 0.5 units per pixel, and an outline of 1.0
    // becomes 2 pixels; a thinner one still gets at least 1.
    const double unitsPerPixel = field.size / pixelSize;
    const int outline =
        field.outline > 0.0 ? std::max(1, static_cast<int>(std::lround(field.outline / unitsPerPixel))) : 0;
    const KeyView key{field.text, field.font, pixelSize, field.color, outline, field.outlineColor, field.align};

    EntryList::iterator entry;
    if (const auto found = index_.find(key); found != index_.end()) {
        entry = found->second;
        // Moves the hit to the front as most recently used; splicing leaves the iterators stored
        // in index_ valid.
        entries_.splice(entries_.begin(), entries_, entry);
    } else {
        SDL_Surface* surface = render(key);
        if (surface == nullptr) {
            return false;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        const int width = surface->w;
        const int height = surface->h;
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        entries_.push_front({Key{std::string(key.text), key.font, key.pixelSize, key.color, key.outline,
                                 key.outlineColor, key.align},
                             texture, width, height, static_cast<std::int64_t>(width) * height});
        entry = entries_.begin();
        index_[entry->key] = entry;
        pixels_ += entry->pixels;
        // The newest entry is at the front and is never evicted here, even when it exceeds the
        // budget alone, because its texture is about to be returned.
        while ((pixels_ > budgetPixels_ || entries_.size() > MaxTextures) && entries_.size() > 1) {
            evict(std::prev(entries_.end()));
        }
    }

    // The words' box (without the outline's margin) is what is aligned in the field.
    const double width = entry->width * unitsPerPixel;
    const double height = entry->height * unitsPerPixel;
    const double margin = entry->key.outline * unitsPerPixel;
    const double wordsWidth = width - 2.0 * margin;
    double left = 0.0;
    if (field.align == TextAlign::Center) {
        left = (field.fieldWidth - wordsWidth) / 2.0;
    } else if (field.align == TextAlign::Right) {
        left = field.fieldWidth - wordsWidth;
    }
    // A centred texture 64 pixels wide at 0.5 units per pixel, outline 2 pixels, field width 100:
    // width 32, margin 1, words 30, left 35. The texture starts at 34, so its outline sticks out
    // around the aligned words.
    image.texture = entry->texture;
    image.local = {left - margin, -margin, width, height};
    return true;
}

// The caller owns the returned surface. It is null when no font opens or no line leaves pixels, as
// with text made only of line breaks.
SDL_Surface* TextRenderer::render(const KeyView& key)
{
    TTF_Font* inner = font(key.font, key.pixelSize, 0);
    // Opening this second font may close the least recently used one, but inner was stamped just
    // before and so stays open.
    TTF_Font* outer = key.outline > 0 ? font(key.font, key.pixelSize, key.outline) : nullptr;
    if (inner == nullptr) {
        return nullptr;
    }
    ++renders_;
    const std::vector<std::string> lines = splitLines(key.text);
    const int lineSkip = TTF_FontLineSkip(inner);
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int width = 0;
    int height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* words = TTF_RenderUTF8_Blended(inner, lines[i].c_str(), toColor(key.color));
        if (words == nullptr) continue;
        SDL_Surface* line = words;
        if (outer != nullptr) {
            // The outlined glyphs are the inner ones grown by the outline on every side.
            SDL_Surface* ring = TTF_RenderUTF8_Blended(outer, lines[i].c_str(), toColor(key.outlineColor));
            if (ring != nullptr) {
                blendOver(*words, *ring, key.outline, key.outline);
                SDL_FreeSurface(words);
                line = ring;
            }
        }
        rendered[i] = line;
        width = std::max(width, line->w);
        height = std::max(height, static_cast<int>(i) * lineSkip + line->h);
    }
    SDL_Surface* surface = nullptr;
    if (width > 0 && height > 0) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    // Runs even when the surface could not be created, since the line surfaces must be freed
    // either way.
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i];
        if (line == nullptr) continue;
        if (surface != nullptr) {
            int left = 0;
            if (key.align == TextAlign::Center) {
                left = (width - line->w) / 2;
            } else if (key.align == TextAlign::Right) {
                left = width - line->w;
            }
            blendOver(*line, *surface, left, static_cast<int>(i) * lineSkip);
        }
        SDL_FreeSurface(line);
    }
    return surface;
}

TTF_Font* TextRenderer::font(TextFont face, int pixelSize, int outline)
{
    const int own = face == TextFont::Display ? 0 : 1;
    const int other = 1 - own;
    // The face's own file comes first, then the other. One failed open rules a file out for all
    // later sizes and outlines, so a missing font is not tried again on every draw, and each
    // message is traced once.
    for (const int pathIndex : {own, other}) {
        if (unusable_[pathIndex]) continue;
        if (TTF_Font* opened = open(pathIndex, pixelSize, outline)) {
            if (pathIndex == other && !fallbackReported_[own]) {
                fallbackReported_[own] = true;
                Trace("font " + paths_[own] + " cannot be opened; " + paths_[other] + " is used instead");
            }
            return opened;
        }
        unusable_[pathIndex] = true;
    }
    if (!nothingReported_) {
        nothingReported_ = true;
        Trace("no font can be opened (" + paths_[0] + ", " + paths_[1] + "): text is not drawn");
    }
    return nullptr;
}

TTF_Font* TextRenderer::open(int pathIndex, int pixelSize, int outline)
{
    const auto key = std::make_tuple(pathIndex, pixelSize, outline);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        found->second.lastUse = ++fontClock_;
        return found->second.font;
    }
    TTF_Font* opened = TTF_OpenFont(paths_[pathIndex].c_str(), pixelSize);
    if (opened == nullptr) {
        return nullptr;
    }
    if (outline > 0) {
        TTF_SetFontOutline(opened, outline);
    }
    // Room is made before the new font is stored, so it cannot be picked as the oldest itself.
    if (fonts_.size() >= MaxOpenFonts) {
        const auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = {opened, ++fontClock_};
    return opened;
}

// The entry leaves the list last, because its texture, pixel count and key are all read from it
// first.
void TextRenderer::evict(EntryList::iterator entry)
{
    SDL_DestroyTexture(entry->texture);
    pixels_ -= entry->pixels;
    index_.erase(entry->key);
    entries_.erase(entry);
}

} // namespace quakemor::platform
