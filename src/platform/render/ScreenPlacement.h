#pragma once

#include <SDL.h>

#include "platform/display/Geometry.h"

namespace quakemor::platform {

// Where a texture goes on screen for a rectangle of an object's space. Upright rectangles land
// on whole pixels, each edge rounded from its own position, so that pictures whose edges meet
// in the game's units meet on screen at every scale, with no line between them.
struct ScreenPlacement {
    SDL_FRect target{0.0f, 0.0f, 0.0f, 0.0f};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool upright = false; // no turn: target is the area covered
    // A quarter turn: target, angle and center as SDL's turned copy takes them.
    bool quarterTurn = false;
    double angle = 0.0;
    SDL_FPoint center{0.0f, 0.0f};
    // Turned otherwise: where the texture's top left, top right, bottom left and bottom right
    // corners go.
    SDL_FPoint corners[4] = {};
    double deviceWidth = 0.0; // the size the texture is drawn at, for rasterising
    double deviceHeight = 0.0;
    Rect bounds; // on screen, for culling

    // false when nothing of it would show.
    static bool From(const Rect& local, const Matrix& m, ScreenPlacement& out);

    // The whole pixel an edge at this device position falls on: halves go up, and two
    // edges computed along different sums of the same logical position come out alike.
    static double PixelEdge(double position);
};

} // namespace quakemor::platform
