#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Utils.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace quakemor {
namespace {

namespace fs = std::filesystem;

// Where a part of a card puts ink: its box in the card's own units, and its device pixels.
struct Ink {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    int width = 0, height = 0;
    std::vector<bool> lit; // row by row

    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && lit[static_cast<std::size_t>(y * width + x)]; }
};

// Whether a lit pixel of one comes within reach (device pixels, on either axis) of one of the other.
bool within(const Ink& one, const Ink& other, int reach)
{
    for (int y = 0; y < one.height; ++y) {
        for (int x = 0; x < one.width; ++x) {
            if (!one.at(x, y)) continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (other.at(x + dx, y + dy)) return true;
                }
            }
        }
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, const Ink& ink)
{
    return out << "(" << ink.left << ", " << ink.top << ") to (" << ink.right << ", " << ink.bottom << ")";
}

// The words and pictures of the level-complete panel and of the ending card, each drawn alone
// at the graphics scale of a window, as the player sees them.
class PanelLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (!platform::ArtCatalogue::Has("EndingBackground")) {
            ASSERT_EQ(platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
        }
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("quakemor-panel-layout-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Every graphics scale a window from 480 x 320 to 2400 x 1080 is drawn at.
    static std::set<double> scales()
    {
        std::set<double> found;
        for (int height = 320; height <= 1080; ++height) {
            found.insert(Utils::GraphicsScaleFor(height));
        }
        return found;
    }

    // The ink of the card's child named part, drawn with every other child hidden on black.
    Ink inkOf(const std::string& card, const std::string& part, double scale)
    {
        const platform::ClipPtr clip = platform::ArtCatalogue::Create(card);
        bool found = false;
        for (const platform::DisplayObjectPtr& child : clip->children()) {
            child->visible = child->name == part;
            found |= child->visible;
        }
        EXPECT_TRUE(found) << card << " has no " << part;
        clip->scaleX = clip->scaleY = scale;
        const platform::Rect box = clip->localBounds();
        const int width = static_cast<int>(std::ceil((box.x + box.width) * scale)) + 2;
        const int height = static_cast<int>(std::ceil((box.y + box.height) * scale)) + 2;
        platform::Stage stage(width, height);
        stage.addChild(clip);

        std::string error;
        auto renderer = platform::Renderer::CreateOffscreen(width, height, error);
        EXPECT_NE(renderer, nullptr) << error;
        if (!renderer) return {};
        renderer->draw(stage);
        const std::string path = (folder_ / (card + "-" + part + ".png")).string();
        EXPECT_TRUE(renderer->savePng(path, error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (loaded == nullptr) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        Ink ink;
        ink.width = rgba->w;
        ink.height = rgba->h;
        ink.lit.assign(static_cast<std::size_t>(rgba->w * rgba->h), false);
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                // Faint edge pixels count: ink is whatever is not the black behind.
                if (row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2] > 24) {
                    ink.lit[static_cast<std::size_t>(y * rgba->w + x)] = true;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        SDL_FreeSurface(rgba);
        if (x1 < 0) return ink;
        ink.left = x0 / scale;
        ink.top = y0 / scale;
        ink.right = (x1 + 1) / scale;
        ink.bottom = (y1 + 1) / scale;
        ink.any = true;
        return ink;
    }

    fs::path folder_;
};

TEST_F(PanelLayoutTest, TheLevelCompleteCaptionKeepsTheTitlesMarginsAndFont)
{
    const platform::ClipPtr panel = platform::ArtCatalogue::Create("LevelCompletePanel");
    const auto title = std::dynamic_pointer_cast<platform::TextField>(panel->findByName("title"));
    const auto caption = std::dynamic_pointer_cast<platform::TextField>(panel->findByName("caption"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->font, title->font);
    const double panelHeight = panel->localBounds().height;

    for (const double scale : scales()) {
        SCOPED_TRACE("graphics scale " + std::to_string(scale));
        const Ink titleInk = inkOf("LevelCompletePanel", "title", scale);
        const Ink captionInk = inkOf("LevelCompletePanel", "caption", scale);
        const Ink marks = inkOf("LevelCompletePanel", "marks", scale);
        const Ink badge = inkOf("LevelCompletePanel", "skinUnlocked", scale); // as a new skin shows it
        ASSERT_TRUE(titleInk.any && captionInk.any && marks.any && badge.any);
        // Within the title's left and right edges, give or take a device pixel.
        const double pixel = 1.0 / scale;
        EXPECT_GE(captionInk.left, titleInk.left - pixel) << captionInk << " under " << titleInk;
        EXPECT_LE(captionInk.right, titleInk.right + pixel) << captionInk << " under " << titleInk;
        // Below the streak bar's stars, above the panel's bottom rim (its lip and border take 8 units).
        EXPECT_GE(captionInk.top, marks.bottom + 2.0) << captionInk << " below " << marks;
        EXPECT_LE(captionInk.bottom, panelHeight - 8.0) << captionInk;
        // Clear of the new-skin badge by two units.
        EXPECT_FALSE(within(captionInk, badge, static_cast<int>(std::ceil(2.0 * scale))));
    }
}

TEST_F(PanelLayoutTest, TheEndingsTrophyAndRaysKeepClearOfTheHeadingAndTheWords)
{
    for (const double scale : scales()) {
        SCOPED_TRACE("graphics scale " + std::to_string(scale));
        const Ink heading = inkOf("EndingBackground", "heading", scale);
        const Ink message = inkOf("EndingBackground", "message", scale);
        ASSERT_TRUE(heading.any && message.any);
        for (const char* part : {"rays", "trophy"}) {
            const Ink ink = inkOf("EndingBackground", part, scale);
            ASSERT_TRUE(ink.any) << part;
            // At least two units of card between them.
            EXPECT_GE(ink.top, heading.bottom + 2.0) << part << " " << ink << ", heading " << heading;
            EXPECT_LE(ink.bottom, message.top - 2.0) << part << " " << ink << ", words " << message;
        }
    }
}

} // namespace
} // namespace quakemor
