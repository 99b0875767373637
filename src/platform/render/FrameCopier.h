#pragma once

#include <cstdint>

#include "platform/display/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quakemor::platform {

struct ScreenPlacement;

// Lays textures onto the frame being drawn, under a clip rectangle: for each, SDL's copy, its
// turned copy, its textured triangles or our own blit, whichever draws it right fastest.
class FrameCopier {
public:
    // surface: the frame's pixels when drawn in memory (nullptr otherwise).
    FrameCopier(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);

    // The renderer's textures can be locked to read their pixels (the software renderer's).
    void setReadableTextures(bool readable) { readable_ = readable; }
    // A new frame: nothing clips yet.
    void beginFrame();
    // Sets the clip rectangle in whole pixels; false when nothing of it is left.
    bool applyClip(const Rect& clip);
    // The texture laid onto its placement, drawn see-through by alpha (0 to 1).
    void copy(SDL_Texture* texture, const ScreenPlacement& placement, double alpha, const Rect& clip);

private:
    // A turned, slightly shrunk or blended picture drawn by our own blit onto the offscreen surface; false
    // when the texture's pixels cannot be read, for SDL to draw it.
    bool ownBlit(SDL_Texture* texture, const ScreenPlacement& placement, std::uint8_t alpha);
    // Drawn blended at exactly its raster's size: SDL's blend, above all with an alpha mod, is several
    // times slower than our blit there.
    static bool blendedAtItsSize(SDL_Texture* texture, const ScreenPlacement& placement, std::uint8_t alpha);
    // Drawn a little smaller than its raster, on one axis or both.
    static bool shrunkALittle(SDL_Texture* texture, const ScreenPlacement& placement);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    int width_;
    int height_;
    bool readable_ = false;
    int appliedClip_[4] = {0, 0, 0, 0}; // x, y, width, height on the renderer now
};

} // namespace quakemor::platform
