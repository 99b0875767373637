/*
 * Checks that App, run headless, records only the http and https addresses given to OpenUrl, in
 * call order, and that QuitRequested turns true once Quit is called. App's state is static, so the
 * test resets it before and after.
 */
#include <gtest/gtest.h>

#include "platform/device/App.h"

namespace quakemor::platform {
namespace {

TEST(AppTest, OpensOnlyWebAddresses)
{
    App::Reset();
    App::SetHeadless(true);
    for (const char* address : {"https://example.org/games", "http://example.org"}) {
        App::OpenUrl(address);
    }
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf /", ""}) {
        App::OpenUrl(address);
    }
    EXPECT_EQ(App::OpenedUrls(), (std::vector<std::string>{"https://example.org/games", "http://example.org"}));
    EXPECT_FALSE(App::QuitRequested());
    App::Quit();
    EXPECT_TRUE(App::QuitRequested());
    App::Reset();
}

} // namespace
} // namespace quakemor::platform
