/*
 * Spawns short-lived effects into a fixed array of particle slots. The create methods choose a
 * clip, a position, a velocity and, for some, a delay, largely at random, and hand them to
 * pushParticle, which fills the cursor's slot and settles the clip's depth. What a particle does
 * afterwards is up to its kind; a delay travels in `foo`. Between calls the pool's own state is
 * the slots and the cursor, as BACK_FLAG is up only while pushBackParticle runs.
 */
#include "entities/particles/ParticlesManager.h"

#include <string_view>
#include <unordered_set>

#include "Utils.h"
#include "levels/buildings/Properties.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

namespace {

double random() { return platform::Random::Next(); }
// Gives whole numbers from 0 to the span, the two ends half as often as those between: for a span
// of 2, draws below 0.25 give 0, those below 0.75 give 1 and the rest 2.
int roundedRandom(double span) { return platform::truncateToInt(platform::roundHalfUp(random() * span)); }

// Matches the exact class name, so a glass tile that is not listed gets other debris unless its
// properties say ice.
bool isGlassSymbol(std::string_view name)
{
    static const std::unordered_set<std::string_view> glass{
        "GlassSmallBrickWindowTop", "GlassSmallBrickWindowBottom", "GlassSmallBrickRoundWindow",
        "GlassSmallSquare1",        "GlassSmallSquare2",           "GlassSmallSquare3",
        "GlassSmallSquare4",        "GlassYellowSmallSquare1",     "GlassYellowSmallSquare2",
        "GlassBlueSmallSquare1",    "GlassBlueSmallSquare2",       "GlassPurpleSmallSquare1",
        "GlassPurpleSmallSquare2",  "GlassBigSquare1",             "GlassBigSquare2",
        "GlassBigSquare3",          "GlassWhiteSmallSquare1",      "GlassWhiteSmallSquare2",
        "GlassWhiteSmallSquare3",   "GlassWhiteSmallSquare4",      "GlassWhiteSmallSquare5",
        "GlassWhiteSmallSquare6",   "GlassGreenSmallSquare1",      "GlassGreenSmallSquare2",
        "GlassGreenSmallSquare3",   "GlassGreenSmallSquare4",      "GlassLabSmallSquare1",
        "GlassLabSmallSquare2",     "GlassLabSmallSquare3",        "GlassLabSmallSquare4",
    };
    return glass.contains(name);
}

bool isBrickDebrisSymbol(std::string_view name)
{
    static const std::unordered_set<std::string_view> bricks{
        "BrickSmallSquare1",       "BrickSmallSquare2",       "BrickSmallSquare3",      "BrickSmallSquare4",
        "BrickSmallSquare8",       "BrickSmallSquare9",       "BrickSmallSquare10",     "BrickSmallSquare11",
        "BrickSmallSquare12",      "BrickYellowSmallSquare1", "BrickYellowSmallSquare2", "BrickYellowSmallSquare3",
        "BrickBlueSmallSquare1",   "BrickBlueSmallSquare2",   "BrickBlueSmallSquare3",  "BrickPurpleSmallSquare1",
        "BrickPurpleSmallSquare2", "BrickPurpleSmallSquare3",
    };
    return bricks.contains(name);
}

// Ice wins over the clip's name, and a name in neither list falls through to concrete. isGlass
// plays no part here; it only raises the number of pieces in createDebrisParticles.
const char* debrisClassFor(const platform::Clip& brickSprite, const Properties* properties)
{
    if ((properties != nullptr && properties->isIce) || isGlassSymbol(brickSprite.className())) {
        return "BlueGlassDebrisParticleSprite";
    }
    if (isBrickDebrisSymbol(brickSprite.className())) {
        return "BrickDebrisParticleSprite";
    }
    return "ConcreteDebrisParticleSprite";
}

} // namespace

ParticlesManager::ParticlesManager(Level& owner) : level(&owner)
{
    for (Particle& particle : particles) {
        particle.level = level;
    }
}

Particle* ParticlesManager::pushParticle(const platform::ClipPtr& clip, double x, double y, double xVel, double yVel,
                                         double friction, bool behind, double foo, double foo2)
{
    // Without a clip no slot is taken, so the cursor's particle stays.
    if (!clip) {
        return nullptr;
    }
    Particle& particle = take(lastUsedParticle);
    particle.assignNewValues(clip, x, y, xVel, yVel, friction);
    particle.foo = foo;
    particle.foo2 = foo2;
    if ((behind || BACK_FLAG) && Utils::world) {
        // Index 0 is the back of the layer, beneath whatever is already there.
        Utils::world->addChildAt(clip, 0);
    }
    // The slot belongs to the pool and may be refilled by a later spawn, so the pointer is not one
    // to keep.
    return &particle;
}

void ParticlesManager::pushBackParticle(const platform::ClipPtr& clip, double x, double y, double xVel, double yVel,
                                        double friction, bool behind, double foo, double foo2)
{
    // Makes pushParticle send the clip to the back whatever `behind` says. It has to be lowered
    // again, or later ordinary spawns would go to the back too.
    BACK_FLAG = true;
    pushParticle(clip, x, y, xVel, yVel, friction, behind, foo, foo2);
    BACK_FLAG = false;
}

void ParticlesManager::createBigExplosion(double x, double y, double delay)
{
    createTntFireParticles(x, y);
    // A delay of 3.9 waits 3 updates; one of 0.9 becomes 0, so the clip is visible at once.
    const int frames = platform::truncateToInt(delay);
    platform::ClipPtr clip = platform::ArtCatalogue::Create("BigExplosionParticleSprite");
    clip->visible = frames <= 0; // it waits out its delay unseen
    pushParticle(clip, x, y, 0, 0, 0.98, false, frames);
}

void ParticlesManager::createBigExplosionBurst(double x, double y, double offset, double side, int stagger)
{
    constexpr int BURSTS = 3;
    for (int burst = 0; burst < BURSTS; ++burst) {
        const double bx = x + offset + side * random();
        const double by = y + offset + side * random();
        const int wait = burst * stagger;
        // With a stagger of 10 the second burst waits 10 to 19 updates and the third 20 to 39. The
        // first skips the draw.
        const int delay = burst == 0 ? 0 : wait + platform::truncateToInt(wait * random());
        createBigExplosion(bx, by, delay);
    }
}

void ParticlesManager::createBrickSmoke(const platform::ClipPtr& brickSprite, double x, double y)
{
    if (!brickSprite) {
        return;
    }
    const double width = brickSprite->width();
    const double height = brickSprite->height();
    // Drawn into locals one by one, because C++ leaves the order of evaluating call arguments open
    // and the random sequence would then not be fixed.
    const double px = x + random() * width;
    const double py = y + random() * height;
    const double vx = random() * 2.0 - 1.0;
    const double vy = random() * 2.0 - 1.0;
    pushParticle(platform::ArtCatalogue::Create("SmokeParticleSprite40"), px, py, vx, vy, 0.98);
}

void ParticlesManager::createDebrisParticles(const platform::ClipPtr& brickSprite, double x, double y,
                                             const Properties* properties)
{
    if (!brickSprite) {
        return;
    }
    const double width = brickSprite->width();
    const double height = brickSprite->height();
    int pieces = 1;
    // A brick up to one tile wide gives a single piece, a wider one 2 to 4.
    if (width > Utils::TILE_WIDTH) {
        pieces = roundedRandom(2.0) + 2;
    }
    // Replaces the count above: glass or ice under 24 px wide gives 2 to 4 pieces, wider 10 to 12.
    if (properties != nullptr && (properties->isGlass || properties->isIce)) {
        pieces = width < 24.0 ? roundedRandom(2.0) + 2 : roundedRandom(2.0) + 10;
    }
    const char* debrisClass = debrisClassFor(*brickSprite, properties);
    for (int i = 0; i < pieces; ++i) {
        platform::ClipPtr piece = platform::ArtCatalogue::Create(debrisClass);
        // Picks one of frames 1 to 4, the middle two twice as often as the outer two.
        piece->gotoAndStop(roundedRandom(3.0) + 1);
        // Here (x, y) is the brick's centre, unlike in createBrickSmoke: a brick 32 px wide at x
        // 100 drops pieces from 84 to 116.
        const double px = x + random() * width - width / 2.0;
        const double py = y + random() * height - height / 2.0;
        const double vx = random() * 4.0 - 2.0;
        // Starts upward at 4 to 8 px per update.
        const double vy = -(random() * 4.0 + 4.0);
        pushParticle(piece, px, py, vx, vy, 0.98);
    }
}

// The clip is not used, so it may be null.
void ParticlesManager::createBigDebrisSmoke(const platform::ClipPtr&, double x, double y)
{
    pushParticle(platform::ArtCatalogue::Create("SmokeParticleSprite80"), x, y, 0, -random() * 2.0, 0.98);
}

void ParticlesManager::createSmallTntFireParticles(double x, double y)
{
    platform::ClipPtr fragment = platform::ArtCatalogue::Create("TntParticleSprite");
    double lift = 8.0;
    // An even choice between two frames; frame 2 is thrown harder, at 10 to 13 px per update
    // upward against 8 to 11 for frame 1.
    if (random() * 100.0 > 50.0) {
        fragment->gotoAndStop(2);
        lift = 10.0;
    } else {
        fragment->gotoAndStop(1);
    }
    const double vx = random() * 8.0 - 4.0;
    const double vy = -(random() * 3.0 + lift);
    // Passed on as `foo` with its fraction, unlike the delay of a big explosion.
    const double delay = random() * 10.0;
    pushParticle(fragment, x, y, vx, vy, 0.98, false, delay);
}

void ParticlesManager::destroyParticlesManager()
{
    emptySlots();
    level = nullptr;
}

} // namespace quakemor
