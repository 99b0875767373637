#pragma once

#include <string>
#include <vector>

#include "platform/services/GameService.h"

namespace quakemor::platform {

// The game service of this build: a local stand-in with no network and no account.
// It is always available; a sign-in succeeds at the next delivery unless a test makes it
// fail; unlocks are kept in memory and traced; its achievements screen is a trace line.
class LocalGameService final : public GameService {
public:
    bool isSupported() const override { return true; }
    void initialise() override;
    void signIn() override;
    void signOut() override;
    bool isSignedIn() const override { return signedIn_; }
    bool achievementsSupported() const override { return achievementsSupported_; }
    void unlockAchievement(const std::string& id) override;
    void showAchievements() override;

    int addListener(GameServiceEvent event, GameServiceListener listener) override;
    void removeListener(int id) override;
    void deliverEvents() override;

    // Test controls.
    void setSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
    void setAchievementsSupported(bool supported) { achievementsSupported_ = supported; }
    // Every id unlocked so far, in order, repeats included.
    const std::vector<std::string>& unlocked() const { return unlocked_; }
    int achievementsScreensShown() const { return achievementsScreensShown_; }
    int signInsRequested() const { return signInsRequested_; }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    struct Listener {
        int id;
        GameServiceEvent event;
        GameServiceListener function;
    };

    std::vector<GameServiceEvent> due_;
    std::vector<Listener> listeners_;
    std::vector<std::string> unlocked_;
    int nextListenerId_ = 1;
    int achievementsScreensShown_ = 0;
    int signInsRequested_ = 0;
    bool signedIn_ = false;
    bool signInSucceeds_ = true;
    bool achievementsSupported_ = true;
};

} // namespace quakemor::platform
