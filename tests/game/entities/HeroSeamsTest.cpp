#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Utils.h"
#include "entities/Hero.h"
#include "game/levels/LevelFixture.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"

namespace quakemor {
namespace {

namespace fs = std::filesystem;

// The monster drawn over a plain magenta backdrop instead of the level's: its pieces (trunk,
// legs, head, jaw, arms) meet without a line of backdrop between them at every scale.
class HeroSeamsTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        folder_ = fs::temp_directory_path() / ("quakemor-hero-seams-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        LevelFixture::TearDown();
        std::error_code ec;
        fs::remove_all(folder_, ec);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    fs::path folder_;
};

TEST_F(HeroSeamsTest, NoBackdropShowsThroughTheMonsterAtAnyScale)
{
    for (const double scale : {1.0, 1.5, 2.25, 2.7, 3.0, 4.5, 6.0}) {
        // A logical screen of 400 x 240 at this scale.
        const int width = int(std::lround(400 * scale));
        const int height = int(std::lround(240 * scale));
        Utils::DEVICE_WIDTH = width;
        Utils::DEVICE_HEIGHT = height;
        Utils::Init();
        Utils::GFX_SCALE = scale;
        Utils::WIDTH = 400;
        Utils::HEIGHT = 240;
        build(2, plainLayout());
        // Only the level's world, over a plain backdrop: no HUD over the monster.
        for (const platform::DisplayObjectPtr& layer : Utils::rootMovie->children()) {
            layer->visible = layer == Utils::gameMovie;
        }
        const platform::DisplayObjectPtr backdrop = Utils::gamePanel->getChildAt(0);
        backdrop->visible = false;
        auto plain = std::make_shared<platform::Shape>(10000, 10000, 0xFF00FF);
        plain->x = plain->y = -100;
        Utils::gamePanel->addChildAt(plain, 0);

        // Walking: the pieces move and their pictures are drawn at changing sizes, one frame
        // after another through the same renderer, as a window draws them.
        std::string error;
        auto renderer = platform::Renderer::CreateOffscreen(width, height, error);
        ASSERT_NE(renderer, nullptr) << error;
        for (int drawn = 0; drawn < 4; ++drawn) {
            frames(5);
            renderer->draw(*stage);
            const fs::path path = folder_ / "hero.png";
            ASSERT_TRUE(renderer->savePng(path.string(), error)) << error;
            SDL_Surface* loaded = IMG_Load(path.string().c_str());
            ASSERT_NE(loaded, nullptr) << IMG_GetError();
            SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            const auto magenta = [&](int x, int y) {
                x = std::clamp(x, 0, frame->w - 1);
                y = std::clamp(y, 0, frame->h - 1);
                const auto* row = static_cast<const Uint8*>(frame->pixels) + std::ptrdiff_t(y) * frame->pitch;
                const Uint32 c = reinterpret_cast<const Uint32*>(row)[x];
                return ((c >> 16) & 0xFF) >= 244 && ((c >> 8) & 0xFF) <= 12 && (c & 0xFF) >= 244;
            };
            // Inside the monster's box, a seam is a straight line of backdrop between drawn pixels,
            // longer than the art's own narrow wedges (between teeth, where the arm leaves the body).
            const platform::Rect box = level->hero->bodySprite->boundsIn(nullptr);
            const int left = std::max(1, int(box.x)), right = std::min(frame->w - 1, int(box.right()));
            const int top = std::max(1, int(box.y)), bottom = std::min(frame->h - 1, int(box.bottom()));
            constexpr int SeamLength = 8;
            int seams = 0;
            std::string first;
            const auto note = [&](int x, int y) {
                if (seams++ == 0) first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            };
            for (int x = left; x < right; ++x) {
                for (int y = top, run = 0; y <= bottom; ++y) {
                    const bool gap = y < bottom && magenta(x, y) && !magenta(x - 1, y) && !magenta(x + 1, y);
                    run = gap ? run + 1 : 0;
                    if (run == SeamLength) note(x, y);
                }
            }
            for (int y = top; y < bottom; ++y) {
                for (int x = left, run = 0; x <= right; ++x) {
                    const bool gap = x < right && magenta(x, y) && !magenta(x, y - 1) && !magenta(x, y + 1);
                    run = gap ? run + 1 : 0;
                    if (run == SeamLength) note(x, y);
                }
            }
            SDL_FreeSurface(frame);
            EXPECT_EQ(seams, 0) << "at scale " << scale << " in drawn frame " << drawn << first;
        }
        renderer.reset();
        level.reset();
    }
}

} // namespace
} // namespace quakemor
