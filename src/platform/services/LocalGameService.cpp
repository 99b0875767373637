/*
 * Requests with a result only queue an event in due_; deliverEvents later applies it to the
 * sign-in state and calls the matching listeners. Signing out, unlocking and showing achievements
 * take effect at once and queue nothing.
 */
#include "platform/services/LocalGameService.h"

#include <algorithm>

#include "platform/core/Trace.h"

namespace quakemor::platform {

void LocalGameService::initialise() { due_.push_back(GameServiceEvent::Initialised); }

void LocalGameService::signIn()
{
    ++signInsRequested_;
    // The outcome is fixed at request time; changing signInSucceeds_ later leaves queued events
    // alone.
    due_.push_back(signInSucceeds_ ? GameServiceEvent::SignInSucceeded : GameServiceEvent::SignInFailed);
}

void LocalGameService::signOut()
{
    signedIn_ = false;
    Trace("game service: signed out");
}

void LocalGameService::unlockAchievement(const std::string& id)
{
    unlocked_.push_back(id);
    Trace("game service: achievement unlocked " + id);
}

void LocalGameService::showAchievements()
{
    ++achievementsScreensShown_;
    Trace("game service: achievements screen");
}

int LocalGameService::addListener(GameServiceEvent event, GameServiceListener listener)
{
    const int id = nextListenerId_++;
    listeners_.push_back({id, event, std::move(listener)});
    return id;
}

void LocalGameService::removeListener(int id)
{
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void LocalGameService::deliverEvents()
{
    // Requests made by a listener during this delivery wait for the next one.
    const std::vector<GameServiceEvent> delivering = std::move(due_);
    // A moved-from vector has unspecified contents, so it is emptied before listeners can queue
    // more.
    due_.clear();
    for (const GameServiceEvent event : delivering) {
        if (event == GameServiceEvent::SignInSucceeded) {
            // Set before the listeners run, so isSignedIn already agrees with the event they hear.
            signedIn_ = true;
        } else if (event == GameServiceEvent::SignInFailed) {
            signedIn_ = false;
        }
        // A listener may remove itself or others: run over a copy, skipping the removed.
        const std::vector<Listener> current = listeners_;
        for (const Listener& listener : current) {
            if (listener.event != event) {
                continue;
            }
            // Checks the live list: if listener 1 removes listener 2, the copy still holds 2 but
            // it is not called. One added meanwhile first hears the next event.
            const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&](const Listener& l) { return l.id == listener.id; });
            if (stillThere) {
                listener.function();
            }
        }
    }
}

} // namespace quakemor::platform
