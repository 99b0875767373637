#pragma once

namespace quakemor {

class Level;

// The view of a level: the top-left of the visible window in world pixels. It follows the
// monster's x, rises and sinks with the fist through a smoothed target with hysteresis,
// carries two screen shakes and stays inside the level's bounds.
class Camera {
public:
    static constexpr double REST_TOP = 64.0; ///< the view's resting top edge, px
    static constexpr double LEAD = 16.0;     ///< the view's left edge lies this far left of the monster

    /// What one update reads from the level.
    struct Input {
        double heroX = 0.0;
        double fistBelowBody = 0.0; ///< px the fist lies below the trunk, negative above
        int levelNumber = 1;        ///< no shake moves the view on level 15
        double startX = 0.0;        ///< the level's bounds
        double startY = 0.0;
        double endX = 0.0;
        int endY = 0;
        int screenWidth = 0; ///< logical screen size
        int screenHeight = 0;
    };

    /// The view target T and the next IS_MIDDLE for a fist d px below the trunk.
    struct VerticalTarget {
        double target;
        bool isMiddle;
    };

    explicit Camera(Level& owner);
    /// A camera whose start view is centred on the start point (tests).
    Camera(Level* owner, int initialXPos, int initialYPos);

    void update();
    /// One update from explicit values: the camera's whole rule.
    void apply(const Input& input);
    static VerticalTarget verticalTarget(bool isMiddle, double fistBelowBody);

    double x() const { return xPos; }
    double y() const { return yPos; }

    void horShake();
    void verShake();
    void increaseQuake(double) {}
    void destroyCamera() { level = nullptr; }

    double xPos = 0.0;
    double yPos = 0.0;
    double yVel = 0.0;
    bool IS_MIDDLE = true;
    bool shakeTime = false;
    bool stopShake = false;
    double hMagnitudo = 0.0;
    double sCounter = 0.0;
    bool verShakeTime = false;
    int verShakeCounter = 0;
    int lastShiftX = -100;
    int lastShiftY = -100;
    Level* level;

private:
    static int jitter(int last);
};

} // namespace quakemor
