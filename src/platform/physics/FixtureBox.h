#pragma once

#include <box2d/b2_fixture.h>

#include "platform/display/Geometry.h"

namespace quakemor::platform {

// A fixture's axis-aligned box in pixels, from its body's current transform (never the
// broad-phase proxy, which is fattened and lags behind a moved body).
Rect fixtureBox(const b2Fixture& fixture);
// The centre of that box, in pixels.
Point fixtureCentre(const b2Fixture& fixture);

} // namespace quakemor::platform
