#pragma once

#include <functional>
#include <string>

namespace quakemor::platform {

// What the game hears back from its game service.
enum class GameServiceEvent { Initialised, SignInSucceeded, SignInFailed };

using GameServiceListener = std::function<void()>;

// The platform's game service: sign-in, achievements and the service's own achievements
// screen. Requests return at once; results come back later as events, delivered on the
// game's thread between frames by deliverEvents.
class GameService {
public:
    virtual ~GameService() = default;

    // Whether this platform's kind of game service is supported at all.
    virtual bool isSupported() const = 0;
    virtual void initialise() = 0;
    // The outcome arrives as SignInSucceeded or SignInFailed.
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;
    virtual bool achievementsSupported() const = 0;
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void showAchievements() = 0;

    // A listener hears only the events delivered while it is registered.
    virtual int addListener(GameServiceEvent event, GameServiceListener listener) = 0;
    virtual void removeListener(int id) = 0;
    // Hands the results that are due to the listeners registered now; called once a frame.
    virtual void deliverEvents() = 0;
};

} // namespace quakemor::platform
