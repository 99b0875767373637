/*
 * Draws a texture at a computed placement by one of three routes: its own blit onto the surface,
 * SDL's copy for upright or quarter-turned pictures, or two SDL triangles for other angles. copy
 * settles alpha and clip first, then picks the route. The own blit returns false before drawing
 * when it cannot serve, and an SDL route takes over. Both kinds of route share the clip remembered
 * in appliedClip_, which beginFrame sets back to the full frame.
 */
#include "platform/render/FrameCopier.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/ScreenPlacement.h"
#include "platform/render/TurnedBlit.h"

namespace quakemor::platform {

namespace {

// Clamped before rounding, so 1.2 gives 255 and cannot wrap; 0.5 gives 127.5, rounded to 128.
// Alphas below about 0.002 become 0, which copy skips.
Uint8 toByte(double unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

} // namespace

FrameCopier::FrameCopier(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : renderer_(renderer), surface_(surface), width_(width), height_(height)
{
}

void FrameCopier::beginFrame()
{
    // Stored as left, top, width, height. Only the memory is reset, with no SDL call, so the
    // renderer should have no clip set at this point: a full-frame clip would match and return
    // early from applyClip.
    appliedClip_[0] = 0;
    appliedClip_[1] = 0;
    appliedClip_[2] = width_;
    appliedClip_[3] = height_;
}

void FrameCopier::copy(SDL_Texture* texture, const ScreenPlacement& placement, double alpha, const Rect& clip)
{
    const Uint8 a = toByte(alpha);
    if (a == 0) {
        return;
    }
    // This has to precede ownBlit, which takes its clip from appliedClip_ rather than from SDL.
    if (!applyClip(clip)) {
        return;
    }
    SDL_SetTextureAlphaMod(texture, a);
    // ownBlit stands last because it draws: it runs only once the cheaper tests pass. Upright
    // pictures at other sizes go to SDL.
    if (placement.upright && surface_ != nullptr && readable_ &&
        (shrunkALittle(texture, placement) || blendedAtItsSize(texture, placement, a)) &&
        ownBlit(texture, placement, a)) {
        return;
    }
    if (placement.upright || placement.quarterTurn) {
        // A raster copied without blending is blended when drawn see-through.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &placement.target, placement.angle, &placement.center,
                          placement.flip);
        // SDL recorded the blend mode with the queued draw, so restoring it now leaves that draw
        // blended and lets the next opaque copy skip blending.
        if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return;
    }
    // Turned pictures try the own blit at any size; the triangles below are the fallback.
    if (surface_ != nullptr && readable_ && ownBlit(texture, placement, a)) {
        return;
    }
    // Geometry takes its tint from the vertices, not from the texture's mods: move them there.
    SDL_Color tint{255, 255, 255, a};
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FPoint uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {placement.corners[i], tint, uv[i]};
    }
    // The corners run top-left, top-right, bottom-left, bottom-right, so the two triangles share
    // the diagonal from 1 to 2.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
    if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

bool FrameCopier::shrunkALittle(SDL_Texture* texture, const ScreenPlacement& placement)
{
    // Nearest samples look as SDL's smoothed ones only this close to the raster's own size.
    int rasterWidth = 0;
    int rasterHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &rasterWidth, &rasterHeight);
    const auto close = [](float drawn, int raster) { return drawn < raster && drawn >= 0.9f * raster; };
    // Each side must be equal or up to a tenth smaller, and at least one must differ. For a 100 by
    // 100 raster, 95 by 100 passes, while 89 by 100 and 100 by 100 do not. A failed query leaves
    // both sizes at 0, which also gives false.
    return (close(placement.target.w, rasterWidth) || placement.target.w == float(rasterWidth)) &&
           (close(placement.target.h, rasterHeight) || placement.target.h == float(rasterHeight)) &&
           (placement.target.w != float(rasterWidth) || placement.target.h != float(rasterHeight));
}

bool FrameCopier::blendedAtItsSize(SDL_Texture* texture, const ScreenPlacement& placement, Uint8 alpha)
{
    int rasterWidth = 0;
    int rasterHeight = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &rasterWidth, &rasterHeight) != 0 ||
        placement.target.w != float(rasterWidth) || placement.target.h != float(rasterHeight) ||
        SDL_GetTextureBlendMode(texture, &mode) != 0) {
        return false;
    }
    // A raster copied without blending stays with SDL, which copies it row by row.
    return mode == SDL_BLENDMODE_BLEND || alpha < 255;
}

bool FrameCopier::ownBlit(SDL_Texture* texture, const ScreenPlacement& placement, Uint8 alpha)
{
    Uint32 format = 0;
    int access = 0;
    TurnedBlit blit;
    // The blit reads and writes 32-bit pixels in one layout, so texture and surface must both be
    // ARGB8888; SDL locks only streaming textures.
    if (SDL_QueryTexture(texture, &format, &access, &blit.width, &blit.height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    void* pixels = nullptr;
    // What SDL queued must land first: the pixels are written under it.
    SDL_RenderFlush(renderer_);
    if (SDL_LockTexture(texture, nullptr, &pixels, &blit.pitch) != 0) {
        return false;
    }
    blit.pixels = static_cast<const std::uint32_t*>(pixels);
    if (placement.upright) {
        const SDL_FRect& to = placement.target;
        const bool acrossX = (placement.flip & SDL_FLIP_HORIZONTAL) != 0;
        const bool acrossY = (placement.flip & SDL_FLIP_VERTICAL) != 0;
        const float left = acrossX ? to.x + to.w : to.x;
        const float right = acrossX ? to.x : to.x + to.w;
        const float top = acrossY ? to.y + to.h : to.y;
        const float bottom = acrossY ? to.y : to.y + to.h;
        // Where the raster's top-left, top-right and bottom-left corners land; the fourth follows
        // from them. A flip swaps the edges: x 10 and width 50, flipped horizontally, give left 60
        // and right 10.
        const float corners[3][2] = {{left, top}, {right, top}, {left, bottom}};
        std::copy(&corners[0][0], &corners[0][0] + 6, &blit.corners[0][0]);
    } else {
        for (int i = 0; i < 3; ++i) {
            blit.corners[i][0] = placement.corners[i].x;
            blit.corners[i][1] = placement.corners[i].y;
        }
    }
    std::copy(std::begin(appliedClip_), std::end(appliedClip_), blit.clip);
    blit.alpha = alpha;
    SDL_GetTextureColorMod(texture, &blit.red, &blit.green, &blit.blue);
    blit.drawOnto(*surface_);
    // Unlocked only after drawing, since blit.pixels points into the locked memory.
    SDL_UnlockTexture(texture);
    return true;
}

bool FrameCopier::applyClip(const Rect& clip)
{
    const int left = static_cast<int>(std::lround(clip.x));
    const int top = static_cast<int>(std::lround(clip.y));
    // The edges are rounded, not the width, so neighbouring clips meet without a gap. With x 10.4
    // and width 10.3, the right edge 20.7 becomes 21 and the width 11, where rounding the width
    // alone would give 10.
    const int width = static_cast<int>(std::lround(clip.right())) - left;
    const int height = static_cast<int>(std::lround(clip.bottom())) - top;
    // SDL takes an empty clip rectangle for no clipping at all: draw nothing instead.
    if (width <= 0 || height <= 0) {
        return false;
    }
    // An unchanged clip needs no SDL call.
    if (left == appliedClip_[0] && top == appliedClip_[1] && width == appliedClip_[2] && height == appliedClip_[3]) {
        return true;
    }
    appliedClip_[0] = left;
    appliedClip_[1] = top;
    appliedClip_[2] = width;
    appliedClip_[3] = height;
    if (left == 0 && top == 0 && width == width_ && height == height_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const SDL_Rect rect{left, top, width, height};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

} // namespace quakemor::platform
