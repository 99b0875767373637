#pragma once

#include <memory>

#include <box2d/b2_math.h>

#include "platform/display/Shape.h"

class b2Body;

namespace quakemor {

class Camera;
class Level;

// Stand-in for the player's monster until the monster lands: a trunk and a fist that walk
// right by the level's walk switch, take punches toward a target and keep the energy and
// cooldown counts that the contact rules rely on. It is drawn as two plain boxes.
class Hero {
public:
    Hero(Level& owner, double x, double y);
    ~Hero();
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    void update();
    void updateScreenPosition(const Camera& camera);
    void stopSprite() {}
    void playSprite() {}
    void destroyHero();

    void punch(double x, double y);
    void punchEnd() {}
    void freeze(double x);
    void inflictBrickDamages(double amount);
    void hitBrick(const b2Vec2& normal, double impulse, int x, int y);
    void setPower(int) {}
    void addEnergy(double amount);
    void megaFire() {}
    void changeSkin(int skin);

    Level* level;
    double xPos = 0.0; ///< world x of the trunk, px
    double yPos = 0.0;
    double xVel = 0.0; ///< px per second
    double maxXPos = 0.0;
    bool FREEZE = false;
    double freezeAtX = 0.0;
    double ENERGY = 100.0;
    double RAGE = 0.0;
    int CURRENT_POWER = 1;
    b2Body* bodyBody = nullptr;
    b2Body* fistBody = nullptr;

    int FIST_STATE = 0; ///< 0 at rest, 1 punching
    int fist_punch_counter_1 = 0;
    int fist_punch_counter_2 = 0;
    double punch_target_x = 0.0;
    double punch_target_y = 0.0;
    int punchesAccepted = 0;

    int brickDamageCounter = 0; ///< updates since the last accepted brick damage
    int brickHitCounter = 0;    ///< updates since the last accepted brick hit
    int hitsAccepted = 0;

private:
    std::shared_ptr<platform::Shape> bodySprite_;
    std::shared_ptr<platform::Shape> fistSprite_;
};

} // namespace quakemor
