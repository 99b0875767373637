#pragma once

namespace quakemor {

// Stand-in for the pause and skin buttons until the level screen lands.
class SoundHud {
public:
    void showPause() { pauseShown = true; }
    void enablePause() { pauseEnabled = true; }
    void deleteSoundHud()
    {
        pauseShown = false;
        pauseEnabled = false;
    }

    bool pauseShown = false;
    bool pauseEnabled = false;
};

} // namespace quakemor
