/*
 * Runs one slot of short-lived visual effects: explosions, smoke, debris and flashes.
 * assignNewValues() derives the kind from the clip's class name, and that kind then picks the rule
 * in update(), the placement on screen and whether a pause may touch the clip. Some rules push new
 * particles into the same pool, which may refill the very slot that is running; such rules finish
 * their writes to the fields before the push, or work on copies. A rule ends its particle by
 * raising dead; removeSprite() is what frees the slot.
 */
#include "entities/particles/Particle.h"

#include <cmath>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

namespace {
constexpr double DEBRIS_GRAVITY = 0.8;
constexpr double HALF_GRAVITY = 0.5;
constexpr double DARK_SMOKE_LIFT = 0.2;
constexpr double FALLEN_BELOW = 48.0;      ///< px under the ground line: three cells
constexpr double HALF_FALLEN_BELOW = 160.0; ///< ten cells
constexpr double ABOVE_VIEW = 32.0;

double random() { return platform::Random::Next(); }

void raiseToTop(const platform::ClipPtr& clip)
{
    const auto& world = Utils::world;
    // A clip whose slot was refilled has already left the world, so this parent test makes raising
    // it a no-op. It also ensures at least one child for the index below.
    if (!world || clip->parent() != world.get()) {
        return;
    }
    if (world->getChildAt(world->numChildren() - 1) != clip) {
        world->setChildIndex(clip.get(), world->numChildren() - 1);
    }
}

// Without level data the ground line counts as y = 0.
double groundY(const Level* level) { return level != nullptr && level->levelData ? level->levelData->LEVEL_GROUND_Y : 0; }
} // namespace

void Particle::assignNewValues(const platform::ClipPtr& clip, double x, double y, double vx, double vy, double damping)
{
    if (particleSprite) {
        particleSprite->removeFromParent();
    }
    particleSprite = clip;
    // The clip must not be null, since its class name is read here.
    kind = particleKindOf(clip->className());
    if (Utils::world) {
        Utils::world->addChild(clip);
    }
    setMotion(x, y, vx, vy, damping);
    dead = false;
    counter_explosion = 0;
    // -1 means that smokeStep() has not drawn a delay yet.
    smokeSonCreationDelay = -1;
    updateScreenPositionOnce = true;
}

void Particle::removeSprite()
{
    if (particleSprite) {
        particleSprite->removeFromParent();
        particleSprite.reset();
    }
}

void Particle::update()
{
    if (!particleSprite) {
        return;
    }
    // The clip is held here: a spawn from this rule may take this very slot.
    const platform::ClipPtr clip = particleSprite;
    // A fragment holds still while foo counts its delay down. With foo = 3 it is hidden for three
    // updates, appears on the fourth, when foo drops to -1, and first moves on the fifth.
    if (kind != ParticleKind::Tnt || foo < 0.0) {
        damp();
        move();
    }
    const int frame = clip->currentFrame();
    switch (kind) {
    case ParticleKind::Explosion:
        dead = frame >= 15;
        break;
    case ParticleKind::MediumExplosion:
        raiseToTop(clip);
        dead = frame >= 24;
        break;
    case ParticleKind::BigExplosion:
        bigExplosionStep();
        break;
    case ParticleKind::CollectedItem:
        raiseToTop(clip);
        dead = frame >= 10;
        break;
    case ParticleKind::Thunder:
    case ParticleKind::Flash:
        dead = frame >= 15;
        break;
    case ParticleKind::SmallBulletImpact:
        dead = frame >= 5;
        break;
    case ParticleKind::TntSmoke:
        dead = frame >= 8;
        break;
    case ParticleKind::Tnt:
        fragmentStep();
        break;
    // Smoke breaks up in a chain: 80 into 40, 40 into 20.
    case ParticleKind::Smoke80:
        smokeStep(0.15, 40.0, "SmokeParticleSprite40");
        break;
    case ParticleKind::Smoke40:
        smokeStep(0.12, 20.0, "SmokeParticleSprite20");
        break;
    case ParticleKind::Smoke20:
        // The last link of the smoke chain: it shrinks away and leaves no children.
        clip->scaleX -= 0.096;
        clip->scaleY -= 0.096;
        dead = clip->width() <= 2.0;
        break;
    case ParticleKind::Debris:
        // The pull is added after the move, so it first shows in the next update.
        yVel += DEBRIS_GRAVITY;
        dead = yPos > groundY(level) + FALLEN_BELOW;
        break;
    case ParticleKind::MetalBit:
        yVel += DEBRIS_GRAVITY;
        // foo picks the direction of spin; either way a full turn takes eight updates.
        clip->rotation += foo == 0.0 ? 45.0 : -45.0;
        dead = yPos > groundY(level) + FALLEN_BELOW;
        break;
    case ParticleKind::BrokenHalf:
        yVel += HALF_GRAVITY;
        // The spin follows the sideways speed, so halves thrown left and right turn in opposite
        // directions.
        clip->rotation += xVel;
        dead = yPos > groundY(level) + HALF_FALLEN_BELOW;
        break;
    case ParticleKind::DarkSmoke:
        yVel -= DARK_SMOKE_LIFT;
        foo += 0.1;
        // Adds a sideways sway of at most 1 px per update on top of the move, repeating about
        // every 63 updates, while the lift makes the smoke rise ever faster.
        xPos += std::sin(foo);
        dead = level != nullptr && level->camera && yPos < level->camera->y() - ABOVE_VIEW;
        break;
    case ParticleKind::BossBulletRing:
        clip->scaleX += 0.1;
        clip->scaleY += 0.1;
        // From alpha 1 the ring is gone on its fourth update, its scale grown by 0.4.
        clip->alpha -= 0.25;
        dead = clip->alpha <= 0.0;
        break;
    case ParticleKind::Other:
        break;
    }
}

// While foo counts down, the clip is hidden and every fifth update throws a medium explosion
// nearby. With foo = 12 that happens on updates 5 and 10; on the twelfth the clip appears, and
// from the next one on it plays until frame 15.
void Particle::bigExplosionStep()
{
    const platform::ClipPtr clip = particleSprite;
    if (foo <= 0.0) {
        raiseToTop(clip);
        dead = clip->currentFrame() >= 15;
        return;
    }
    // Only noted here and acted on last: the push may refill this slot, and the countdown below
    // would then change the new particle's foo.
    bool throwMedium = false;
    if (++counter_explosion == 5) {
        counter_explosion = 0;
        throwMedium = true;
    }
    clip->visible = false;
    foo -= 1.0;
    if (foo <= 0.0) {
        clip->visible = true;
        // Restarts the clip, whose frames may have advanced while it was hidden.
        clip->gotoAndPlay(1);
    }
    if (throwMedium && level != nullptr && level->particlesManager) {
        SoundSystem::PlaySound("explosion");
        // Up to 32 px to either side of the centre.
        const double x = xPos - 32.0 + random() * 64.0;
        const double y = yPos - 32.0 + random() * 64.0;
        level->particlesManager->pushParticle(platform::ArtCatalogue::Create("MediumExplosionParticleSprite"), x, y, 0,
                                              0, 0.98);
    }
}

void Particle::fragmentStep()
{
    const platform::ClipPtr clip = particleSprite;
    if (foo > 0.0) {
        clip->visible = false;
        foo -= 1.0;
        return;
    }
    clip->visible = true;
    // The frame is the fragment's look, not animation progress: look 1 falls twice as fast, and
    // the puff's inner clip is set to the same frame.
    const int look = clip->currentFrame();
    yVel += look == 1 ? 2.0 : 1.0;
    dead = yPos > groundY(level) + FALLEN_BELOW;
    foo -= 1.0;
    const double x = xPos;
    const double y = yPos;
    if (level != nullptr && level->particlesManager) {
        platform::ClipPtr puff = platform::ArtCatalogue::Create("TntParticleSmokeSprite");
        if (platform::ClipPtr inner = puff->clip("gfxHandle")) {
            inner->gotoAndStop(look);
        }
        level->particlesManager->pushParticle(puff, x, y, 0, 0, 0);
    }
    // Uses the held clip, as the puff may have taken this slot.
    raiseToTop(clip); // above its new puff
}

// Shrinks the clip to the threshold width, waits a short random delay while still shrinking, then
// replaces it with two to four smaller clouds spread over its area.
void Particle::smokeStep(double scaleStep, double threshold, const char* childClass)
{
    const platform::ClipPtr clip = particleSprite;
    clip->scaleX -= scaleStep;
    clip->scaleY -= scaleStep;
    const double width = clip->width();
    if (width > threshold) {
        return;
    }
    if (smokeSonCreationDelay == -1) {
        // Draws 0 to 4. A draw of 0 breaks up in this same update, a draw of 3 on the fourth,
        // counting this one.
        smokeSonCreationDelay = platform::truncateToInt(random() * 5.0);
    }
    if (--smokeSonCreationDelay >= 0) {
        return;
    }
    // Raised before the children are pushed: one of them may take this slot and clear the flag,
    // and raising it later would kill that child.
    dead = true;
    const double height = clip->height();
    const double x = xPos;
    const double y = yPos;
    if (level == nullptr || !level->particlesManager) {
        return;
    }
    // A draw below 0.25 gives 2, below 0.75 gives 3, and otherwise 4, so three children are twice
    // as likely as either other count.
    const int children = platform::truncateToInt(platform::roundHalfUp(random() * 2.0 + 2.0));
    for (int i = 0; i < children; ++i) {
        const double cx = x + random() * width - width / 2.0;
        const double cy = y + random() * height - height / 2.0;
        const double vx = random() * 8.0 - 4.0;
        const double vy = random() * 8.0 - 4.0;
        level->particlesManager->pushParticle(platform::ArtCatalogue::Create(childClass), cx, cy, vx, vy, 0.98);
    }
}

void Particle::updateScreenPosition(const Camera& camera)
{
    if (!particleSprite) {
        return;
    }
    switch (kind) {
    case ParticleKind::Flash:
        // A flash ignores its world position and stays at the layer's origin however the camera
        // moves.
        particleSprite->x = 0.0;
        particleSprite->y = 0.0;
        return;
    case ParticleKind::SmallBulletImpact:
        // Placed once per assignment, so the mark keeps its place on screen while the view scrolls
        // on.
        if (!updateScreenPositionOnce) {
            return;
        }
        updateScreenPositionOnce = false;
        break;
    default:
        break;
    }
    // Cuts toward zero, unlike the rounding used for bullets: 10.7 becomes 10 and -10.7 becomes
    // -10.
    particleSprite->x = std::trunc(xPos - camera.x());
    particleSprite->y = std::trunc(yPos - camera.y());
}

// Needs a clip; both callers test for one first. The frame limits keep a resume from restarting an
// effect that has run its course, and a fragment is excluded because playing its clip would change
// its look.
bool Particle::pausable() const
{
    const int frame = particleSprite->currentFrame();
    switch (kind) {
    case ParticleKind::Explosion:
    case ParticleKind::Thunder:
        return frame < 15;
    case ParticleKind::BigExplosion:
        return foo <= 0.0 && frame < 15;
    case ParticleKind::CollectedItem:
    case ParticleKind::Flash:
        return frame < 10;
    case ParticleKind::SmallBulletImpact:
        return frame < 5;
    case ParticleKind::TntSmoke:
        return frame < 8;
    default:
        return false;
    }
}

void Particle::stopSprite()
{
    if (particleSprite && pausable()) particleSprite->stop();
}

void Particle::playSprite()
{
    if (particleSprite && pausable()) particleSprite->play();
}

} // namespace quakemor
