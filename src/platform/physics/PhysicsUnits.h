/*
 * Converts between screen pixels, kept as double, and Box2D's metres, kept as float, and holds the
 * simulation's step settings.
 */
#pragma once

#include <box2d/b2_math.h>

#include "platform/display/Geometry.h"

namespace quakemor::platform {

// World pixels per physics metre; y grows downward in both.
inline constexpr double PIXELS_PER_METRE = 30.0;
inline constexpr float TIME_STEP = 1.0f / 30.0f;
inline constexpr int VELOCITY_ITERATIONS = 10;
inline constexpr int POSITION_ITERATIONS = 10;
// Metres per second squared; 7.5 amounts to 225 pixels per second squared.
inline const b2Vec2 GRAVITY(0.0f, 7.5f);

// 45 px gives 1.5 m, and toPixels turns that back into 45.
inline float toMetres(double pixels) { return static_cast<float>(pixels / PIXELS_PER_METRE); }
inline double toPixels(float metres) { return static_cast<double>(metres) * PIXELS_PER_METRE; }
inline b2Vec2 toMetres(Point pixels) { return {toMetres(pixels.x), toMetres(pixels.y)}; }
inline Point toPixels(b2Vec2 metres) { return {toPixels(metres.x), toPixels(metres.y)}; }

} // namespace quakemor::platform
