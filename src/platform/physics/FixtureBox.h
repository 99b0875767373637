#pragma once

#include <box2d/b2_fixture.h>

#include "platform/display/Geometry.h"

namespace quakemor::platform {

/// A fixture's axis-aligned box in pixels, from its body's current transform (never the
/// broad-phase proxy, which is fattened and lags behind a moved body).
[[nodiscard]] Rect fixtureBox(const b2Fixture& fixture);
/// The box the fixture would have if its body stood at the given transform, in pixels.
[[nodiscard]] Rect fixtureBox(const b2Fixture& fixture, const b2Transform& transform);
/// The centre of the box from the current transform, in pixels.
[[nodiscard]] Point fixtureCentre(const b2Fixture& fixture);

} // namespace quakemor::platform
