#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/display/Geometry.h"
#include "platform/display/TextField.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace quakemor::platform {

// Text fields rendered with SDL2_ttf at the device pixel size they are drawn at. Rendered
// words are kept as textures (least recently drawn dropped first past the budget) so that a
// field costs one texture copy per frame.
class TextRenderer {
public:
    static constexpr const char* DisplayFontPath = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    static constexpr const char* BodyFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr std::int64_t DefaultBudgetPixels = 4LL * 1024 * 1024;
    static constexpr std::size_t MaxTextures = 256;

    // Where a field's rendered words go, in the field's own units.
    struct Image {
        SDL_Texture* texture = nullptr;
        Rect local;
    };

    // A font file that cannot be opened falls back to the other one; with neither, nothing is drawn.
    explicit TextRenderer(SDL_Renderer* renderer, std::string displayFontPath = DisplayFontPath,
                          std::string bodyFontPath = BodyFontPath, std::int64_t budgetPixels = DefaultBudgetPixels);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The field rendered for deviceScale device pixels per unit; false when there is nothing to draw.
    // Lines split at line breaks and are aligned inside fieldWidth; the top line starts at y 0.
    bool prepare(const TextField& field, double deviceScale, Image& image);

    std::size_t entryCount() const { return entries_.size(); }
    int renders() const { return renders_; }

private:
    template <typename Text>
    struct BasicKey {
        Text text;
        TextFont font;
        int pixelSize;
        std::uint32_t color;
        int outline; // pixels
        std::uint32_t outlineColor;
        TextAlign align;
    };
    using Key = BasicKey<std::string>;
    using KeyView = BasicKey<std::string_view>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const { return hash(view(key)); }
        std::size_t operator()(const KeyView& key) const { return hash(key); }
        static std::size_t hash(const KeyView& key);
    };
    struct KeyEqual {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            return same(view(a), view(b));
        }
    };
    static KeyView view(const Key& key)
    {
        return {key.text, key.font, key.pixelSize, key.color, key.outline, key.outlineColor, key.align};
    }
    static const KeyView& view(const KeyView& key) { return key; }
    static bool same(const KeyView& a, const KeyView& b)
    {
        return a.text == b.text && a.font == b.font && a.pixelSize == b.pixelSize && a.color == b.color &&
               a.outline == b.outline && a.outlineColor == b.outlineColor && a.align == b.align;
    }

    struct Entry {
        Key key;
        SDL_Texture* texture;
        int width;
        int height;
        std::int64_t pixels;
    };
    using EntryList = std::list<Entry>;

    struct FontSlot {
        TTF_Font* font;
        std::uint64_t lastUse;
    };

    SDL_Surface* render(const KeyView& key);
    TTF_Font* font(TextFont face, int pixelSize, int outline);
    TTF_Font* open(int pathIndex, int pixelSize, int outline);
    void evict(EntryList::iterator entry);

    SDL_Renderer* renderer_;
    std::string paths_[2]; // by TextFont: Display, Body
    bool unusable_[2] = {false, false};
    bool fallbackReported_[2] = {false, false};
    bool nothingReported_ = false;
    bool ttfReady_ = false;
    std::int64_t budgetPixels_;
    EntryList entries_; // most recently drawn first
    std::unordered_map<Key, EntryList::iterator, KeyHash, KeyEqual> index_;
    std::int64_t pixels_ = 0;
    int renders_ = 0;
    std::map<std::tuple<int, int, int>, FontSlot> fonts_; // (path, pixel size, outline)
    std::uint64_t fontClock_ = 0;
};

} // namespace quakemor::platform
