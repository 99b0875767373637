/*
 * Checks that sign-in results are queued and reach listeners only when deliverEvents is called.
 * The fixture subscribes one recorder to three events and collects trace lines, so a test can
 * compare what was heard, and in which order, with the service's own state. Unlocks and the
 * achievements screen need no delivery; they show in the service's records and in the traces at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/services/LocalGameService.h"

namespace quakemor::platform {
namespace {

class LocalGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this and stays installed after SetUp returns, so TearDown has to clear
        // it before the fixture goes.
        SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        for (const GameServiceEvent event :
             {GameServiceEvent::Initialised, GameServiceEvent::SignInSucceeded, GameServiceEvent::SignInFailed}) {
            service.addListener(event, [this, event] { heard.push_back(event); });
        }
    }
    void TearDown() override { SetTraceSink(nullptr); }

    LocalGameService service;
    std::vector<GameServiceEvent> heard;
    std::vector<std::string> traces;
};

TEST_F(LocalGameServiceTest, SignInResultsArriveAtTheNextDelivery)
{
    service.initialise();
    service.signIn();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(service.isSignedIn());
    service.deliverEvents();
    EXPECT_EQ(heard, (std::vector<GameServiceEvent>{GameServiceEvent::Initialised, GameServiceEvent::SignInSucceeded}));
    EXPECT_TRUE(service.isSignedIn());
    service.deliverEvents();
    EXPECT_EQ(heard.size(), 2u); // each result once

    service.signOut();
    // Signing out takes effect at once, with no delivery in between.
    EXPECT_FALSE(service.isSignedIn());
    service.setSignInSucceeds(false);
    service.signIn();
    service.deliverEvents();
    EXPECT_EQ(heard.back(), GameServiceEvent::SignInFailed);
    EXPECT_FALSE(service.isSignedIn());
}

TEST_F(LocalGameServiceTest, OnlyListenersPresentAtDeliveryHearTheResult)
{
    // A separate service keeps the fixture's recorders out of these counts.
    LocalGameService other;
    int early = 0;
    int late = 0;
    const int earlyId = other.addListener(GameServiceEvent::SignInSucceeded, [&] { ++early; });
    other.signIn();
    other.removeListener(earlyId);
    other.addListener(GameServiceEvent::SignInSucceeded, [&] { ++late; });
    other.deliverEvents();
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);

    // A listener that signs in again hears that result at the following delivery only.
    int count = 0;
    // The guard signs in again on the first call only: count is 1 after one delivery and 2 after
    // the next, and nothing more is queued.
    other.addListener(GameServiceEvent::SignInSucceeded, [&] {
        if (++count == 1) other.signIn();
    });
    other.signIn();
    other.deliverEvents();
    EXPECT_EQ(count, 1);
    other.deliverEvents();
    EXPECT_EQ(count, 2);
}

TEST_F(LocalGameServiceTest, UnlocksAndTheAchievementsScreenStayLocal)
{
    service.unlockAchievement("id-6");
    service.unlockAchievement("id-6");
    service.showAchievements();
    // Repeats are kept, not merged: two equal calls give two entries, and the screen call brings
    // the traces to three lines.
    EXPECT_EQ(service.unlocked(), (std::vector<std::string>{"id-6", "id-6"}));
    EXPECT_EQ(service.achievementsScreensShown(), 1);
    EXPECT_EQ(traces.size(), 3u);
    EXPECT_NE(traces.front().find("id-6"), std::string::npos);
}

} // namespace
} // namespace quakemor::platform
