/*
 * Carries one enemy bullet from firing to its end. A slot is filled, then each update damps and
 * moves the bullet, applies its kind's motion, tests it against the monster and last against the
 * box around the view. A bullet that ends is only marked `dead`; its clip stays in the slot until
 * removeSprite or the next assignNewValues takes it out. The steps branch on the motion and impact
 * of the row data() returns, not on the kind itself. Positions are kept in world px, so placing
 * the clip on screen is a separate pass that needs the camera.
 */
#include "entities/enemies/bullets/EnemyBullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/Hero.h"
#include "entities/enemies/bullets/BulletKindData.h"
#include "entities/enemies/bullets/BulletRules.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {

// Sixteen updates make a full turn.
constexpr double SPIN_STEP = 22.5;   ///< degrees clockwise per update
constexpr double SAG_UPDATES = 10.0; ///< a missile sags while its counter, before the raise, is at most this
constexpr double SAG = 0.2;          ///< px per update added downward
constexpr double CLIMB_X = 1.0;      ///< after the sag: px per update taken off x and y each update
constexpr double CLIMB_Y = 0.1;
constexpr double BOOST = 1.1;
constexpr double SMOKE_CHANCE = 50.0; ///< a trail puff when a draw of 0 to 100 is above this
// To the right of the bullet, so behind one that flies left.
constexpr double TRAIL_OFFSET_X = 16.0;
constexpr double TRAIL_SCALE = 0.5;
constexpr double FADE_STEP = 0.1;
constexpr double BURST_AT = 10.0;
constexpr int BURST_BULLETS = 12;
constexpr double BURST_SPEED = 8.0;
constexpr double IMPACT_MARK_SHIFT = 3.0;
constexpr double HIT_MARKER_SCALE = 1.5;

double random() { return platform::Random::Next(); }

// The last child index is the one drawn in front of its siblings.
void raiseToTop(const platform::ClipPtr& clip)
{
    if (Utils::world) Utils::world->setChildIndex(clip.get(), Utils::world->numChildren() - 1);
}

void spawn(Level* level, const char* className, double x, double y, double vx, double vy, double friction)
{
    // The clip is created only when there is a pool to take it.
    if (level != nullptr && level->particlesManager) {
        level->particlesManager->pushParticle(platform::ArtCatalogue::Create(className), x, y, vx, vy, friction);
    }
}

Hero* heroOf(Level* level) { return level != nullptr ? level->hero.get() : nullptr; }

Vec2 fistCentre(const Hero& hero)
{
    const platform::Point fist = platform::toPixels(hero.fistBody->GetPosition());
    return {fist.x, fist.y};
}

Vec2 centreOf(const b2Fixture& fixture)
{
    const platform::Point centre = platform::fixtureCentre(fixture);
    return {centre.x, centre.y};
}

} // namespace

const BulletKindData& EnemyBullet::data() const { return BulletKindData::For(kind); }

void EnemyBullet::assignNewValues(BulletKind bulletKind, const platform::ClipPtr& clip, double x, double y, double vx,
                                  double vy, double damping, int waveMode)
{
    // Has to come first: once the pointers below are overwritten, nothing here could take the old
    // clip and marker out of the world layer.
    removeSprite();
    // data() finds the row by `kind`, so the kind is set before the row is read.
    kind = bulletKind;
    const BulletKindData& row = data();
    // The clip must not be null; it is used without a check.
    bulletSprite = clip;
    bulletSprite->alpha = row.startAlpha;
    if (Utils::world) Utils::world->addChild(bulletSprite);
    if (Utils::CurrentLevel == 1) {
        hitSprite = platform::ArtCatalogue::Create("HitSprite");
        hitSprite->scaleX = HIT_MARKER_SCALE;
        hitSprite->scaleY = HIT_MARKER_SCALE;
        if (Utils::world) Utils::world->addChild(hitSprite);
    }
    // Serves as sag count, burst count or wave phase, so a leftover would start the new bullet
    // midway: a leftover 9 would burst a cluster bullet on its first update.
    counter = 0.0;
    foo = waveMode;
    setMotion(x, y, vx, vy, damping);
    originalYPos = y;
    dead = false;
    // Every field by kind, so no value of the slot's last bullet lingers.
    radius = row.radius;
    damages = row.damages;
}

void EnemyBullet::removeSprite()
{
    // Either pointer may be null, as the marker is made on level 1 only. Resetting bulletSprite is
    // what makes live() false.
    for (platform::ClipPtr* clip : {&bulletSprite, &hitSprite}) {
        if (*clip) {
            (*clip)->removeFromParent();
            clip->reset();
        }
    }
}

void EnemyBullet::update()
{
    // Only an empty slot is skipped; a bullet already marked dead still moves and can still meet
    // the fist.
    if (!bulletSprite) {
        return;
    }
    damp();
    const Hero* hero = heroOf(level);
    if (hero != nullptr && hero->CURRENT_POWER == Hero::POWER_MAGNET && hero->fistBody != nullptr) {
        // The pulled velocity is stored, so the pull adds up from one update to the next.
        const Vec2 pulled = BulletRules::MagnetVelocity({xPos, yPos}, {xVel, yVel}, fistCentre(*hero));
        xVel = pulled.x;
        yVel = pulled.y;
        move(BulletRules::MAGNET_SPEEDUP); // every bullet, pulled or not
    } else {
        move();
    }
    if (!kindMotion()) {
        return;
    }
    if (data().hitsMonster) {
        hitTests();
    }
    killBox();
}

bool EnemyBullet::kindMotion()
{
    switch (data().motion) {
    case BulletKindData::Motion::Spin:
        bulletSprite->rotation += SPIN_STEP;
        break;
    case BulletKindData::Motion::Sag: {
        // Counts 0 to 10 sag, so the first eleven updates add 2.2 px per update downward in all,
        // damping aside, and the climb starts on the twelfth. This update's move is already made,
        // so a change of velocity shows from the next one.
        const bool sagging = counter <= SAG_UPDATES;
        counter += 1.0;
        if (sagging) {
            yVel += SAG;
        } else {
            xVel -= CLIMB_X;
            yVel -= CLIMB_Y;
            if (random() * 100.0 > SMOKE_CHANCE) smokePuff();
        }
        break;
    }
    case BulletKindData::Motion::Boost:
        if (random() * 100.0 > SMOKE_CHANCE) smokePuff();
        // This compounds: ten updates multiply the speed by about 2.6, damping aside.
        xVel *= BOOST;
        yVel *= BOOST;
        break;
    case BulletKindData::Motion::FadeWave:
        // The cap keeps rounding in the sum of tenths from taking the alpha above 1.
        if (bulletSprite->alpha < 1.0) bulletSprite->alpha = std::min(1.0, bulletSprite->alpha + FADE_STEP);
        if (foo == 1 || foo == 2) {
            counter += BulletRules::WAVE_STEP;
            yPos = BulletRules::WaveY(yPos, originalYPos, counter, foo);
        }
        break;
    case BulletKindData::Motion::Burst:
        // Raised before the test, so the counter reads 10 on the tenth update.
        counter += 1.0;
        if (counter >= BURST_AT) {
            // Set before burst(), because a small bullet may refill this slot and clear the flag;
            // set afterwards, it would kill that new bullet. Returning false then keeps update()
            // from testing the new bullet for hits.
            dead = true;
            burst();
            return false;
        }
        break;
    case BulletKindData::Motion::None:
        break;
    }
    return true;
}

void EnemyBullet::hitTests()
{
    Hero* hero = heroOf(level);
    // The targets are gathered together, so one missing fixture skips the whole test, the fist's
    // included.
    if (hero == nullptr || hero->fistBody == nullptr || hero->headFixture1 == nullptr ||
        hero->headFixture2 == nullptr) {
        return;
    }
    const BulletRules::Targets targets{fistCentre(*hero), centreOf(*hero->headFixture1),
                                       centreOf(*hero->headFixture2)};
    switch (BulletRules::HitTest({xPos, yPos}, radius, targets, dead)) {
    case BulletRules::Hit::Fist:
        impact(true);
        break;
    case BulletRules::Hit::Body:
        impact(false);
        // The amount was copied from the kind's row when the bullet was fired.
        hero->inflictDamages(damages);
        break;
    case BulletRules::Hit::None:
        break;
    }
}

void EnemyBullet::killBox()
{
    if (level == nullptr || !level->camera) {
        return;
    }
    if (BulletRules::OutsideKillBox({xPos, yPos}, radius, {level->camera->x(), level->camera->y()})) {
        // Does not go through impact(), so a bullet that leaves the view ends without effect or
        // sound.
        dead = true;
    }
}

void EnemyBullet::impact(bool blocked)
{
    dead = true;
    switch (data().impact) {
    case BulletKindData::Impact::Mark:
        spawn(level, "SmallBulletImpactParticleSprite", xPos - IMPACT_MARK_SHIFT, yPos, 0, 0, 0);
        if (blocked) SoundSystem::PlaySound("bullet");
        break;
    case BulletKindData::Impact::Blast:
        spawn(level, "SmokeParticleSprite40", xPos, yPos, 0, 0, 0.98);
        spawn(level, "ExplosionParticleSprite", xPos, yPos, 0, 0, 0);
        SoundSystem::PlaySound("explosion");
        break;
    case BulletKindData::Impact::Ring:
        spawn(level, "BossBulletSprite", xPos, yPos, 0, 0, 0.98);
        if (blocked) SoundSystem::PlaySound("bullet");
        break;
    case BulletKindData::Impact::None:
        break;
    }
}

void EnemyBullet::burst()
{
    // The small bullets may take this very slot: read everything first.
    Level* owner = level;
    const double x = xPos;
    const double y = yPos;
    if (owner == nullptr) {
        return;
    }
    if (owner->enemyBulletsManager) {
        for (int k = 0; k < BURST_BULLETS; ++k) {
            // Steps of 30 degrees, sine on x and cosine on y: k = 0 flies straight down at 8 px
            // per update, k = 3 straight right, k = 6 straight up. pushBullet still refuses starts
            // above its height limit, so a burst up there shows only the smoke and the explosion.
            const double angle = k * (2.0 * std::numbers::pi / BURST_BULLETS);
            owner->enemyBulletsManager->pushBullet(BulletKind::Small, x, y, BURST_SPEED * std::sin(angle),
                                                   BURST_SPEED * std::cos(angle), 1.0, 0, 0.0,
                                                   "EnemyBullet");
        }
    }
    const double vx = random() * 2.0 - 1.0;
    const double vy = random() * 2.0 - 1.0;
    spawn(owner, "SmokeParticleSprite40", x, y, vx, vy, 0.98);
    spawn(owner, "ExplosionParticleSprite", x, y, 0, 0, 0);
    if (owner->camera) owner->camera->verShake();
}

void EnemyBullet::smokePuff()
{
    if (level == nullptr || !level->particlesManager) {
        return;
    }
    // Does not use spawn(), because the clip is scaled first and goes to the back of the layer.
    platform::ClipPtr puff = platform::ArtCatalogue::Create("SmokeParticleSprite40");
    puff->scaleX = TRAIL_SCALE;
    puff->scaleY = TRAIL_SCALE;
    level->particlesManager->pushBackParticle(puff, xPos + TRAIL_OFFSET_X, yPos, 0, 0, 0.98);
}

void EnemyBullet::updateScreenPosition(const Camera& camera)
{
    if (!bulletSprite) {
        return;
    }
    // Rounded to whole px: world x 100.5 with the camera at 20 puts the clip at 81.
    const double x = platform::roundHalfUp(xPos - camera.x());
    const double y = platform::roundHalfUp(yPos - camera.y());
    bulletSprite->x = x;
    bulletSprite->y = y;
    // The bullet is raised before its marker, so the marker ends up in front.
    raiseToTop(bulletSprite);
    if (hitSprite) {
        hitSprite->x = x;
        hitSprite->y = y;
        raiseToTop(hitSprite);
    }
}

void EnemyBullet::stopSprite()
{
    if (bulletSprite) bulletSprite->stop();
}

void EnemyBullet::playSprite()
{
    if (bulletSprite) bulletSprite->play();
}

} // namespace quakemor
