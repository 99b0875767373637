#pragma once

#include <memory>
#include <string_view>

#include "entities/enemies/Enemy.h"
#include "entities/enemies/EnemyKind.h"

namespace quakemor {

// What every enemy placed by a layout marker shares: the clip, body, shots, burst, falling
// smoke, hit and end effects of its kind's table, and the hint marker some kinds carry.
// The kinds add only their data and a few hooks.
class PlacedEnemy : public Enemy {
public:
    ~PlacedEnemy() override;

    std::string_view className() const override { return kind_.className; }

    void update() override;

    void shootSingle() override;
    /// Starts the kind's burst, or fires its primary shot when it has no burst.
    void shootPrimary() override;
    void shootSecondary() override;

    void enteringAnimation() override;
    void fallingAnimation() override;
    void explodingAnimation() override;
    void gameOverAnimation() override;

    /// A marker still shown (the enemy left the view unhit) goes first.
    void destroyEnemy() override;

    const EnemyKind& kind() const { return kind_; }

    platform::ClipPtr hitSprite; ///< the hint marker that shows where to punch, or null

protected:
    PlacedEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data, const EnemyKind& kind);

    void buildBody() override;

    /// The kind's own work right after the common motion step.
    virtual void afterMotion() {}

    /// Shows the hint marker, placed `drop` px below the body's origin.
    void addHitSprite(double drop);
    void removeHitSprite();

private:
    void fire(const EnemyKind::Shot& shot);
    void runBurst();
    void throwGlass();
    void throwMetalBits();
    void throwBrokenHalves();

    const EnemyKind& kind_;
    double hitSpriteDrop_ = 0.0;
};

} // namespace quakemor
