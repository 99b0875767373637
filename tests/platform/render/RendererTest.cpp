/*
 * Draws small stages, saves the frame as a PNG, reads it back through SDL_image and compares
 * single pixels with expected colours. Pictures come from the fixtures folder, go into a Stage and
 * pass through drawAndRead, which returns a Frame to probe. SDL runs on its dummy video driver, so
 * no screen is needed, and trace lines are collected to check what is reported. Later tests drive
 * TextRenderer and PictureCache alone on a software renderer, and count how often something is
 * rendered anew. The last ones cover preparing rasters ahead and drawing without waiting for them.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/art/ArtCatalogue.h"
#include "platform/core/Trace.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/PictureCache.h"
#include "platform/render/TextRenderer.h"

namespace quakemor::platform {
namespace {

namespace fs = std::filesystem;

// QUAKEMOR_TEST_DIR has to be defined by the build as a string, the root of the test tree.
const fs::path FixtureDir = fs::path(QUAKEMOR_TEST_DIR) / "platform" / "render" / "fixtures";

// The channels are int rather than bytes, so that near can subtract them without wrapping and
// shownAt can return -1 for a reading that failed.
struct Color {
    int r = 0, g = 0, b = 0;
};

constexpr Color Black{0, 0, 0};
constexpr Color Red{255, 0, 0};
constexpr Color Green{0, 255, 0};
constexpr Color Blue{0, 0, 255};

std::ostream& operator<<(std::ostream& out, const Color& c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Compares channel by channel. The tolerance takes up rounding in blending and rasterising: half
// of 255 may come out as 127 or 128 and still match an expected 128.
bool near(const Color& a, const Color& b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A picture of the fixtures folder, sized from its SVG unless it has no readable size.
std::shared_ptr<const PictureAsset> fixture(const std::string& name, double width = 0.0, double height = 0.0)
{
    // A new asset is made on each call, even for the same file. Tests that count rasters therefore
    // keep one asset and pass it again.
    auto asset = std::make_shared<PictureAsset>();
    asset->path = name;
    asset->fullPath = (FixtureDir / name).string();
    asset->width = width;
    asset->height = height;
    std::ifstream in(asset->fullPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The width alone decides. A caller that gives a width must give the height too, as the tests
    // with broken or absent files do, since no size can be read from those.
    if (width == 0.0) {
        readSvgSize(text.str(), asset->width, asset->height);
    }
    return asset;
}

std::shared_ptr<Picture> picture(const std::string& name, double x = 0.0, double y = 0.0)
{
    auto made = std::make_shared<Picture>(fixture(name));
    made->x = x;
    made->y = y;
    return made;
}

// What a saved PNG holds, read back through SDL_image.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    // The pixels lie row by row from the top, so in a frame 64 wide, (5, 7) is entry 7 * 64 + 5 =
    // 453. Both coordinates must lie inside the frame; an x past the right edge would land in the
    // next row.
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The box of pixels brighter than the threshold (x0, y0, x1, y1 inclusive), or x0 > x1 when none.
    std::array<int, 4> litBox(int threshold = 96) const
    {
        // Starts inside out, so the first lit pixel sets all four edges. With no lit pixel it
        // stays that way, and x0 > x1 tells the caller so.
        std::array<int, 4> box{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color c = at(x, y);
                // The strongest channel counts, so pure red is as bright as white. Faint pixels at
                // soft glyph edges do not stretch the box.
                if (std::max({c.r, c.g, c.b}) > threshold) {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
                }
            }
        }
        return box;
    }
};

Frame readPng(const fs::path& path)
{
    Frame frame;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        // Records the failure and returns a frame of size 0 with no pixels, so a caller should
        // check the size before it probes.
        ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
        return frame;
    }
    // RGBA32 means red, green, blue, alpha in memory order on any machine, which is what the byte
    // offsets below rely on. The source PNG may have another layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    frame.width = rgba->w;
    frame.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found through the pitch, because SDL may pad a row beyond width * 4 bytes.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            frame.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
        }
    }
    SDL_FreeSurface(rgba);
    return frame;
}

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SDL reads this variable when the video subsystem starts, so it has to be set before the
        // next line.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void SetUp() override
    {
        // The process id and the test's name keep test runs that go on at the same time out of
        // each other's folders.
        folder_ = fs::temp_directory_path() / ("quakemor-render-" + std::to_string(getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        // The sink holds a pointer to this fixture, so TearDown takes it away again before the
        // fixture is destroyed.
        SetTraceSink([this](std::string_view line) { traces_.emplace_back(line); });
    }
    void TearDown() override
    {
        SetTraceSink(nullptr);
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw, and the test's
        // result stands.
        fs::remove_all(folder_, ec);
    }

    std::unique_ptr<Renderer> offscreen(int width = 64, int height = 64)
    {
        std::string error;
        auto renderer = Renderer::CreateOffscreen(width, height, error);
        EXPECT_NE(renderer, nullptr) << error;
        return renderer;
    }

    Frame drawAndRead(Renderer& renderer, const Stage& stage)
    {
        renderer.draw(stage);
        // The counter gives each shot of a test its own file, so a failed save cannot be hidden by
        // reading an earlier frame.
        const fs::path path = folder_ / ("frame" + std::to_string(++shots_) + ".png");
        std::string error;
        EXPECT_TRUE(renderer.savePng(path.string(), error)) << error;
        return readPng(path);
    }

    fs::path folder_;
    std::vector<std::string> traces_;
    int shots_ = 0;
};

struct Probe {
    int x, y;
    Color expected;
};

// One row of the scene table: build fills an empty 64 x 64 stage, and the probes name pixels of
// the frame drawn from it. Probes just outside an edge catch a picture that is shifted or too
// large.
struct SceneCase {
    const char* name;
    std::function<void(Stage&)> build;
    std::vector<Probe> probes;
};

// The probes take halves.svg to be 10 px square, red in its left half and green in its right, so
// that a turn or a mirroring shows in which colour lands where. y grows downwards.
TEST_F(RendererTest, DrawsTheTreeWithItsTransformsMasksAndAlpha)
{
    const std::vector<SceneCase> cases = {
        {"a picture sits with its top-left at its position",
         [](Stage& s) { s.addChild(picture("red10.svg", 5, 7)); },
         {{5, 7, Red}, {14, 16, Red}, {4, 8, Black}, {15, 8, Black}, {6, 17, Black}}},
        {"at scale 3 a 10 px picture covers 30 px",
         [](Stage& s) {
             // From 2, a width of 10 * 3 covers pixels 2 to 31; 32 is the first one outside.
             auto p = picture("red10.svg", 2, 2);
             p->scaleX = p->scaleY = 3.0;
             s.addChild(p);
         },
         {{2, 2, Red}, {31, 31, Red}, {32, 10, Black}, {10, 32, Black}}},
        {"a shape-drawn circle keeps its corners empty",
         [](Stage& s) { s.addChild(picture("circle.svg")); },
         {{10, 10, Blue}, {1, 1, Black}, {18, 18, Black}}},
        {"rotation 90 turns clockwise about the origin",
         [](Stage& s) {
             // A point (x, y) of the picture goes to (30 - y, 10 + x). The picture covers x 20 to
             // 30 and y 10 to 20, with the red half on top.
             auto p = picture("halves.svg", 30, 10);
             p->rotation = 90.0;
             s.addChild(p);
         },
         {{25, 12, Red}, {25, 18, Green}, {31, 15, Black}, {19, 15, Black}, {25, 21, Black}}},
        {"scaleX -1 mirrors the picture to the left of its origin",
         [](Stage& s) {
             // x runs to the left from 20: red covers 15 to 20 and green 10 to 15.
             auto p = picture("halves.svg", 20, 5);
             p->scaleX = -1.0;
             s.addChild(p);
         },
         {{11, 10, Green}, {18, 10, Red}, {21, 10, Black}, {9, 10, Black}}},
        {"mirrored and turned: scaleX -1 with rotation 90 swaps the axes",
         [](Stage& s) {
             // The mirroring comes before the turn, so (x, y) goes to (30 - y, 30 - x) and the
             // picture lies up and left of its origin. In the other order it would lie down and
             // right of it, from 30 to 40 on both axes.
             auto p = picture("halves.svg", 30, 30);
             p->scaleX = -1.0;
             p->rotation = 90.0;
             s.addChild(p);
         },
         {{25, 28, Red}, {25, 22, Green}, {25, 31, Black}, {25, 19, Black}, {31, 25, Black}, {19, 25, Black}}},
        {"rotation 45 stands the square on its corner",
         [](Stage& s) {
             // The diagonal is about 14.1 px, so the square reaches from its top corner at (32,
             // 10) to about y = 24 and is widest near y = 17. The probes at (37, 12) and (27, 12)
             // lie in its bounding box but outside the square.
             auto p = picture("red10.svg", 32, 10);
             p->rotation = 45.0;
             s.addChild(p);
         },
         {{32, 17, Red}, {27, 17, Red}, {37, 12, Black}, {27, 12, Black}, {32, 26, Black}}},
        {"a turned picture at half alpha blends over what is under it",
         [](Stage& s) {
             // Three times as large, the green half covers x 15 to 30. The first turned square is
             // probed over that green, giving half red and half green; the second over black,
             // giving half red alone.
             auto under = picture("halves.svg", 0, 0);
             under->scaleX = under->scaleY = 3.0;
             s.addChild(under);
             for (const Point at : {Point{20, 5}, Point{40, 35}}) {
                 auto p = picture("red10.svg", at.x, at.y);
                 p->rotation = 30.0;
                 p->alpha = 0.5;
                 s.addChild(p);
             }
         },
         {{22, 12, {128, 128, 0}}, {42, 42, {128, 0, 0}}, {55, 36, Black}}},
        {"scaleY -1 mirrors the picture above its origin",
         [](Stage& s) {
             auto p = picture("red10.svg", 5, 20);
             p->scaleY = -1.0;
             s.addChild(p);
         },
         {{8, 11, Red}, {8, 19, Red}, {8, 21, Black}, {8, 9, Black}}},
        {"a child is placed through its parent's position and scale",
         [](Stage& s) {
             // The child starts at 10 + 2 * 5 = 20 and is 20 px wide: red from 20 to 30, green
             // from 30 to 40, and y from 10 to 30.
             auto box = std::make_shared<DisplayContainer>();
             box->x = 10;
             box->y = 10;
             box->scaleX = box->scaleY = 2.0;
             box->addChild(picture("halves.svg", 5, 0));
             s.addChild(box);
         },
         {{21, 11, Red}, {29, 28, Red}, {31, 20, Green}, {39, 29, Green}, {19, 20, Black}, {41, 20, Black},
          {30, 31, Black}}},
        {"a parent turned 180 degrees turns its child about the parent's origin",
         [](Stage& s) {
             // The half turn sends the child from 0 to 10 into 40 down to 30 on both axes, so its
             // red half ends up on the right.
             auto box = std::make_shared<DisplayContainer>();
             box->x = 40;
             box->y = 40;
             box->rotation = 180.0;
             box->addChild(picture("halves.svg"));
             s.addChild(box);
         },
         {{38, 35, Red}, {32, 35, Green}, {41, 35, Black}, {35, 41, Black}}},
        {"a hidden container draws none of its children",
         [](Stage& s) {
             // The inner container and its picture keep their own visible flags; the hidden
             // ancestor alone must keep them off the screen.
             auto hidden = std::make_shared<DisplayContainer>();
             hidden->visible = false;
             auto inner = std::make_shared<DisplayContainer>();
             inner->addChild(picture("red10.svg", 0, 0));
             hidden->addChild(inner);
             s.addChild(hidden);
             s.addChild(picture("red10.svg", 30, 30));
         },
         {{5, 5, Black}, {35, 35, Red}}},
        {"later children cover earlier ones",
         [](Stage& s) {
             s.addChild(picture("red10.svg", 0, 0));
             s.addChild(picture("circle.svg", 0, 0));
         },
         {{10, 10, Blue}, {0, 0, Red}}},
        {"a mask clips to its box on screen and is not drawn itself",
         [](Stage& s) {
             auto big = picture("red10.svg");
             big->scaleX = big->scaleY = 4.0;
             // The mask is green and is added after the picture, so if it were drawn, the probe at
             // (10, 10) would see green instead of red.
             auto mask = std::make_shared<Shape>(10, 10, 0x00FF00);
             mask->x = 10;
             mask->y = 10;
             s.addChild(big);
             s.addChild(mask);
             big->setMask(mask);
         },
         {{10, 10, Red}, {19, 19, Red}, {9, 15, Black}, {20, 15, Black}, {15, 25, Black}}},
        {"a masked child inside a masked parent is clipped by both",
         [](Stage& s) {
             auto box = std::make_shared<DisplayContainer>();
             auto big = picture("red10.svg");
             big->scaleX = big->scaleY = 5.0;
             box->addChild(big);
             // The outer mask covers 0 to 30 and the inner one 20 to 50, so the picture shows
             // where they meet, from 20 to 30. The black probes each lie inside one of the two
             // masks.
             auto outer = std::make_shared<Shape>(30, 30, 0xFFFFFF);
             auto inner = std::make_shared<Shape>(30, 30, 0xFFFFFF);
             inner->x = inner->y = 20;
             s.addChild(outer);
             s.addChild(inner);
             s.addChild(box);
             box->setMask(outer);
             big->setMask(inner);
         },
         {{25, 25, Red}, {15, 15, Black}, {35, 35, Black}, {25, 35, Black}}},
        {"a shape fills its rectangle, turned with its matrix",
         [](Stage& s) {
             // Pixels 3 to 12 across and 3 to 7 down. The second shape turns about its top-left
             // corner at (30, 30) and therefore covers x 20 to 30.
             auto flat = std::make_shared<Shape>(10, 5, 0x0000FF);
             flat->x = flat->y = 3;
             auto turned = std::make_shared<Shape>(10, 10, 0x0000FF);
             turned->x = turned->y = 30;
             turned->rotation = 90.0;
             s.addChild(flat);
             s.addChild(turned);
         },
         {{3, 3, Blue}, {12, 7, Blue}, {13, 4, Black}, {4, 8, Black}, {25, 35, Blue}, {35, 35, Black}}},
        {"alpha 0.5 blends half over what lies below",
         [](Stage& s) {
             s.addChild(std::make_shared<Shape>(20, 20, 0xFFFFFF));
             auto overWhite = picture("red10.svg", 2, 2);
             overWhite->alpha = 0.5;
             auto overBlack = picture("red10.svg", 30, 2);
             overBlack->alpha = 0.5;
             s.addChild(overWhite);
             s.addChild(overBlack);
         },
         {{5, 5, {255, 128, 128}}, {35, 5, {128, 0, 0}}}},
        {"alpha multiplies down the tree",
         [](Stage& s) {
             // 0.5 * 0.5 leaves a quarter of the red: 255 / 4 is about 64.
             auto box = std::make_shared<DisplayContainer>();
             box->alpha = 0.5;
             auto p = picture("red10.svg");
             p->alpha = 0.5;
             box->addChild(p);
             s.addChild(box);
         },
         {{5, 5, {64, 0, 0}}}},
    };
    // One renderer serves the whole table, so a scene also shows whether something of the one
    // before, such as its clipping, was left behind. The Stage is new for each row.
    auto renderer = offscreen();
    for (const SceneCase& scene : cases) {
        SCOPED_TRACE(scene.name);
        Stage stage(64, 64);
        scene.build(stage);
        const Frame frame = drawAndRead(*renderer, stage);
        // Stops before the probes if the frame could not be read, since they would index an empty
        // pixel list.
        ASSERT_EQ(frame.width, 64);
        for (const Probe& probe : scene.probes) {
            const Color seen = frame.at(probe.x, probe.y);
            EXPECT_TRUE(near(seen, probe.expected))
                << "at (" << probe.x << "," << probe.y << ") saw " << seen << ", expected " << probe.expected;
        }
    }
    EXPECT_TRUE(traces_.empty());
}

TEST_F(RendererTest, EachFrameStartsFromBlack)
{
    auto renderer = offscreen();
    Stage stage(64, 64);
    auto p = picture("red10.svg");
    stage.addChild(p);
    drawAndRead(*renderer, stage);
    // The picture moves away from where the first frame drew it. Without a clear, its old place at
    // (5, 5) would still be red.
    p->x = 30;
    const Frame frame = drawAndRead(*renderer, stage);
    EXPECT_TRUE(near(frame.at(5, 5), Black));
    EXPECT_TRUE(near(frame.at(35, 5), Red));
}

TEST_F(RendererTest, GlowDrawsATintedHaloBehindTheObject)
{
    auto renderer = offscreen();
    Stage stage(64, 64);
    auto plain = picture("red10.svg", 10, 10);
    auto glowing = picture("red10.svg", 40, 10);
    GlowFilter glow;
    glow.color = 0x00FF00;
    // The blur must reach beyond the 2 px at which the halo is probed.
    glow.blurX = glow.blurY = 8.0;
    glowing->glow = glow;
    stage.addChild(plain);
    stage.addChild(glowing);
    const Frame frame = drawAndRead(*renderer, stage);
    // Two pixels outside the left edge of each picture.
    EXPECT_TRUE(near(frame.at(8, 15), Black));
    const Color halo = frame.at(38, 15);
    // The strength at this distance depends on how the blur falls off, so it has a lower bound and
    // no exact value. The low red shows that the halo takes the glow's colour and not the
    // picture's.
    EXPECT_GT(halo.g, 60);
    EXPECT_LT(halo.r, 10);
    // The object itself stays on top of its glow.
    EXPECT_TRUE(near(frame.at(45, 15), Red));
}

TEST_F(RendererTest, BrokenOrMissingPicturesDrawNothingAndTraceOnce)
{
    auto renderer = offscreen();
    Stage stage(64, 64);
    stage.addChild(std::make_shared<Picture>(fixture("broken.svg", 10, 10)));
    auto missing = std::make_shared<Picture>(fixture("no-such-picture.svg", 10, 10));
    missing->x = 20;
    stage.addChild(missing);
    stage.addChild(picture("red10.svg", 40, 0));
    // The scene is drawn twice on purpose: two unusable pictures over two frames must give two
    // trace lines, not four.
    drawAndRead(*renderer, stage);
    const Frame frame = drawAndRead(*renderer, stage);
    EXPECT_TRUE(near(frame.at(5, 5), Black));
    EXPECT_TRUE(near(frame.at(25, 5), Black));
    EXPECT_TRUE(near(frame.at(45, 5), Red));
    ASSERT_EQ(traces_.size(), 2u);
    EXPECT_NE(traces_[0].find("broken.svg"), std::string::npos);
    EXPECT_NE(traces_[1].find("no-such-picture.svg"), std::string::npos);
}

TEST_F(RendererTest, SavePngWritesExactlyTheRendererSize)
{
    // Unequal, odd sides show up a swapped width and height or a size rounded to an even number.
    auto renderer = offscreen(37, 23);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->width(), 37);
    EXPECT_EQ(renderer->height(), 23);
    Stage stage(37, 23);
    // From (30, 15) the picture would reach to (40, 25), beyond both edges of the frame. The file
    // must keep the renderer's size all the same.
    stage.addChild(picture("red10.svg", 30, 15));
    const Frame frame = drawAndRead(*renderer, stage);
    EXPECT_EQ(frame.width, 37);
    EXPECT_EQ(frame.height, 23);
    EXPECT_TRUE(near(frame.at(35, 20), Red));

    std::string error;
    // savePng does not create the folder; it reports the failure through its return value and
    // fills in the message.
    EXPECT_FALSE(renderer->savePng((folder_ / "no-such-folder" / "shot.png").string(), error));
    EXPECT_FALSE(error.empty());
}

// The window's own pixels, as present left them.
Color shownAt(const char* title, int x, int y)
{
    // SDL numbers windows upwards from 1 and does not hand a closed window's number out again at
    // once, so the search steps over gaps and compares titles.
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window == nullptr || std::string(SDL_GetWindowTitle(window)) != title) {
            continue;
        }
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        // The pixel is read as one Uint32 below, which needs a format of four bytes per pixel.
        if (shown == nullptr || shown->format->BytesPerPixel != 4) {
            break;
        }
        const auto* row = static_cast<const Uint8*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
        Uint8 r = 0, g = 0, b = 0;
        // SDL_GetRGB goes by the surface's own format, so the order of the channels in the window
        // does not matter.
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], shown->format, &r, &g, &b);
        return {r, g, b};
    }
    ADD_FAILURE() << "no window " << title << " with 32-bit pixels";
    return {-1, -1, -1};
}

TEST_F(RendererTest, WindowedRendererDrawsTheSameShowsItAndKeepsTheFrameAfterPresent)
{
    std::string error;
    auto renderer = Renderer::CreateWindowed("test", 40, 30, error);
    ASSERT_NE(renderer, nullptr) << error;
    Stage stage(40, 30);
    stage.addChild(picture("red10.svg", 20, 10));
    renderer->draw(stage);
    renderer->present();
    EXPECT_TRUE(near(shownAt("test", 25, 15), Red)) << shownAt("test", 25, 15);
    EXPECT_TRUE(near(shownAt("test", 5, 5), Black)) << shownAt("test", 5, 5);
    const fs::path path = folder_ / "window.png";
    // SDL promises nothing about its back buffer after a present, so saving at this point works
    // only if the Renderer keeps the frame itself.
    ASSERT_TRUE(renderer->savePng(path.string(), error)) << error;
    const Frame frame = readPng(path);
    EXPECT_EQ(frame.width, 40);
    EXPECT_EQ(frame.height, 30);
    EXPECT_TRUE(near(frame.at(25, 15), Red));
    EXPECT_TRUE(near(frame.at(5, 5), Black));
}

TEST_F(RendererTest, RejectsAnEmptySize)
{
    std::string error;
    EXPECT_EQ(Renderer::CreateOffscreen(0, 10, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Text: the real fonts of the fonts packages.

std::shared_ptr<TextField> words(const std::string& text, TextAlign align = TextAlign::Left)
{
    // The field spans x 10 to 110 and y 4 to 44, which gives the edges and the middle at 60 that
    // the alignment checks use.
    auto field = std::make_shared<TextField>();
    field->text = text;
    field->font = TextFont::Display;
    field->size = 20.0;
    field->align = align;
    field->x = 10;
    field->y = 4;
    field->fieldWidth = 100;
    field->fieldHeight = 40;
    return field;
}

TEST_F(RendererTest, TextIsDrawnAlignedInsideItsField)
{
    auto renderer = offscreen(128, 64);
    struct AlignCase {
        TextAlign align;
        const char* name;
    };
    std::array<std::array<int, 4>, 3> boxes{};
    const AlignCase cases[] = {{TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        Stage stage(128, 64);
        stage.addChild(words("HI", cases[i].align));
        const auto box = drawAndRead(*renderer, stage).litBox();
        ASSERT_LE(box[0], box[2]) << "no text drawn";
        EXPECT_GE(box[1], 4);
        // One line of 20 px text has to stay in the top 20 px of the field, whatever its
        // horizontal alignment.
        EXPECT_LE(box[3], 4 + 20);
        boxes[i] = box;
    }
    EXPECT_LE(boxes[0][0], 10 + 3);                           // starts at the field's left
    EXPECT_GE(boxes[2][2], 110 - 4);                          // ends at the field's right
    EXPECT_LE(boxes[2][2], 110);
    EXPECT_NEAR((boxes[1][0] + boxes[1][2]) / 2.0, 60.0, 2.0); // centred on the field
    EXPECT_TRUE(traces_.empty());
}

TEST_F(RendererTest, TextBreaksLinesAndScalesWithItsMatrix)
{
    auto renderer = offscreen(128, 128);
    const auto heightOf = [&](const std::string& text, double scale) {
        Stage stage(128, 128);
        auto field = words(text);
        field->scaleX = field->scaleY = scale;
        stage.addChild(field);
        const auto box = drawAndRead(*renderer, stage).litBox();
        // Both rows of the box are lit, hence the + 1. With no text drawn the result is far below
        // zero.
        return box[3] - box[1] + 1;
    };
    const int one = heightOf("HI", 1.0);
    // Guards the comparisons below, which would mean nothing if no text had been drawn.
    ASSERT_GT(one, 8);
    EXPECT_GT(heightOf("HI\nHI", 1.0), one * 3 / 2);
    // Twice the scale must give twice the height; the 3 px allow for edges that fall differently
    // on the pixel grid.
    EXPECT_NEAR(heightOf("HI", 2.0), one * 2, 3);
}

TEST_F(RendererTest, TextOutlineIsDrawnBehindTheGlyphs)
{
    auto renderer = offscreen(128, 64);
    Stage stage(128, 64);
    auto field = words("HI");
    field->font = TextFont::Body;
    field->outline = 2.0;
    field->outlineColor = 0xFF0000;
    stage.addChild(field);
    const Frame frame = drawAndRead(*renderer, stage);
    // Pixels blended between text and outline fall into neither count. Enough clear white shows
    // that the outline does not cover the glyphs, and enough clear red that it shows around them.
    int white = 0, red = 0;
    for (const Color& c : frame.pixels) {
        if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        if (c.r > 200 && c.g < 60 && c.b < 60) ++red;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 20);
}

// A software renderer of its own, for the text and picture caches alone.
class SoftwareTarget : public ::testing::Test {
protected:

    void SetUp() override
    {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        // This renderer draws straight into the surface, so these tests need neither a window nor
        // the video subsystem.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        SetTraceSink([this](std::string_view line) { traces_.emplace_back(line); });
    }
    void TearDown() override
    {
        SetTraceSink(nullptr);
        // The renderer draws into the surface, so it goes first. The caches are local to the test
        // bodies and have already released their textures by now.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<std::string> traces_;
};

class TextRendererTest : public SoftwareTarget {};

TEST_F(TextRendererTest, AMissingFontFallsBackToTheOtherAndNoFontDrawsNothing)
{
    const std::string missing = (FixtureDir / "no-such-font.otf").string();
    TextField field;
    field.text = "HI";
    field.font = TextFont::Display;
    TextRenderer::Image image;
    {
        TextRenderer fallback(renderer_, missing, TextRenderer::BodyFontPath);
        EXPECT_TRUE(fallback.prepare(field, 1.0, image));
        EXPECT_NE(image.texture, nullptr);
        // The new size calls for another rendering while the font file is still missing. That must
        // not be traced a second time.
        field.size = 14.0;
        EXPECT_TRUE(fallback.prepare(field, 1.0, image));
        EXPECT_EQ(traces_.size(), 1u);
    }
    traces_.clear();
    TextRenderer none(renderer_, missing, missing);
    EXPECT_FALSE(none.prepare(field, 1.0, image));
    field.font = TextFont::Body;
    EXPECT_FALSE(none.prepare(field, 2.0, image));
    // Two calls, for different fonts and scales, name the same missing file, and it is traced
    // once.
    EXPECT_EQ(traces_.size(), 1u);
}

TEST_F(TextRendererTest, RenderedWordsAreReusedUntilTheyChange)
{
    TextRenderer text(renderer_);
    TextField field;
    field.text = "SCORE 10";
    TextRenderer::Image image;
    ASSERT_TRUE(text.prepare(field, 2.0, image));
    // The same words at the same scale must give the very same texture back, with the render count
    // staying at 1.
    SDL_Texture* first = image.texture;
    ASSERT_TRUE(text.prepare(field, 2.0, image));
    EXPECT_EQ(image.texture, first);
    EXPECT_EQ(text.renders(), 1);
    field.text = "SCORE 20";
    ASSERT_TRUE(text.prepare(field, 2.0, image));
    EXPECT_EQ(text.renders(), 2);
    field.text.clear();
    // Empty text has nothing to show, so prepare answers false, just as it does without a font.
    EXPECT_FALSE(text.prepare(field, 2.0, image));
}

// Picture rasters.

TEST(PictureCacheQuantiseTest, RoundsUpToSixteenStepsPerOctave)
{
    struct Case {
        double wanted;
        int raster;
    };
    // Between 64 and 128 the step is 64 / 16 = 4, so 100.4 goes up to 104 while 100 stays. From
    // 1024 on it is 64, so 1025 becomes 1088. Small sizes go up to whole pixels, 0.2 to 1, but an
    // excess as tiny as 30.0004 is ignored. Zero and negative sizes give 0.
    const Case cases[] = {{0.0, 0},    {-3.0, 0},    {0.2, 1},     {10.0, 10},   {30.0, 30},   {30.0004, 30},
                          {30.2, 31},  {100.0, 100}, {100.4, 104}, {103.9, 104}, {1000.0, 1024}, {1025.0, 1088}};
    for (const Case& c : cases) {
        EXPECT_EQ(PictureCache::QuantiseUp(c.wanted), c.raster) << c.wanted;
    }
}

class PictureCacheTest : public SoftwareTarget {};

TEST_F(PictureCacheTest, TheRasterOfAnUnpreparedSizeIsRoundedUpByTheSizeAloneWhateverWasDrawnBefore)
{
    const auto circle = fixture("circle.svg");
    const auto rasterWidth = [](SDL_Texture* texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        return w;
    };
    PictureCache cache(renderer_);
    // 103.9 goes up to 104, a multiple of the step of 4 that holds between 64 and 128.
    SDL_Texture* first = cache.texture(circle, 103.9, 103.9);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rasterWidth(first), 104);
    EXPECT_EQ(cache.texture(circle, 101.0, 101.0), first); // 101 rounds up to 104 too
    EXPECT_EQ(cache.texture(circle, 100.4, 100.4), first);
    EXPECT_EQ(cache.rasterisations(), 1);
    SDL_Texture* grown = cache.texture(circle, 104.6, 104.6); // 105 rounds up to 108
    ASSERT_NE(grown, first);
    EXPECT_EQ(rasterWidth(grown), 108);
    EXPECT_EQ(rasterWidth(cache.texture(circle, 110.0, 110.0)), 112);

    // Another cache that drew other sizes first picks the same raster for a size.
    PictureCache other(renderer_);
    ASSERT_NE(other.texture(circle, 110.0, 110.0), nullptr);
    ASSERT_NE(other.texture(circle, 108.0, 108.0), nullptr);
    // The raster of 108 is already there and could be shrunk to 101, but the answer must still be
    // the 104 that the size alone gives, or a picture's look would depend on what was drawn
    // earlier.
    EXPECT_EQ(rasterWidth(other.texture(circle, 101.0, 101.0)), 104);

    // Stretched wide: the raster fills exactly the box asked for.
    SDL_Texture* wide = cache.texture(circle, 80.0, 20.0);
    ASSERT_NE(wide, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(wide, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 20);
}

TEST_F(PictureCacheTest, DropsTheLeastRecentlyDrawnPastTheBudget)
{
    // At 4 bytes per pixel the budget holds 1000 pixels.
    PictureCache cache(renderer_, 4000);
    const auto red = fixture("red10.svg");
    // Each draw in a frame of its own.
    const auto draw = [&](int size) {
        cache.beginFrame();
        return cache.texture(red, size, size);
    };
    ASSERT_NE(draw(16), nullptr); // 256 px
    ASSERT_NE(draw(20), nullptr); // 400 px
    ASSERT_NE(draw(16), nullptr); // drawn again: now the most recent
    // 256 + 400 + 529 = 1185 pixels are too many. Without the 20 x 20 raster, drawn longest ago,
    // 785 pixels or 3140 bytes remain.
    ASSERT_NE(draw(23), nullptr); // 529 px: 20 x 20 must go
    EXPECT_LE(cache.byteCount(), 4000);
    EXPECT_EQ(cache.entryCount(), 2u);
    EXPECT_EQ(cache.rasterisations(), 3);
    draw(16);
    EXPECT_EQ(cache.rasterisations(), 3);
    // This size was dropped above, so it is made again, and the budget must hold afterwards too.
    draw(20);
    EXPECT_EQ(cache.rasterisations(), 4);
    EXPECT_LE(cache.byteCount(), 4000);

    // What a frame draws stays over the budget, into the next frame too: dropped, it would be
    // made again every frame.
    cache.beginFrame();
    for (const int size : {16, 20, 23, 26}) {
        ASSERT_NE(cache.texture(red, size, size), nullptr);
    }
    // Together these four sizes take 1861 pixels, 7444 bytes. The first two were still held, so
    // two new rasters bring the count from 4 to 6.
    EXPECT_EQ(cache.entryCount(), 4u);
    EXPECT_EQ(cache.rasterisations(), 6);
    draw(16);
    EXPECT_EQ(cache.entryCount(), 4u);
    // The other three sizes were last drawn two frames ago and may now be dropped, although this
    // draw finds its own raster and makes nothing new.
    draw(16);
    EXPECT_LE(cache.byteCount(), 4000);
}

TEST_F(PictureCacheTest, SilhouetteKeepsTheShapeInWhite)
{
    PictureCache cache(renderer_);
    const auto circle = fixture("circle.svg");
    // The picture is blue, so white in the result can come only from the silhouette. It must also
    // be a different texture from the ordinary raster of the same size.
    SDL_Texture* shape = cache.silhouette(circle, 20, 20);
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(shape, cache.texture(circle, 20, 20));
    // On a black ground the transparent corner at (1, 1) reads as black; the centre at (10, 10)
    // must be pure white.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{0, 0, 20, 20};
    SDL_RenderCopy(renderer_, shape, nullptr, &target);
    Uint32 pixels[64 * 64];
    // The last argument is the length of a row in bytes, 64 pixels of 4 bytes.
    ASSERT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, 64 * 4), 0);
    EXPECT_EQ(pixels[10 * 64 + 10] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels[1 * 64 + 1] & 0xFFFFFF, 0u);
}

TEST_F(PictureCacheTest, APreparedPictureIsDrawnFromARasterOfExactlyThePixelsItCovers)
{
    PictureCache cache(renderer_);
    const auto circle = fixture("circle.svg");
    cache.prepare(circle, 840.0, 30.2);
    EXPECT_EQ(cache.rasterisations(), 1);
    // 30.2 rows touch 31 pixels, so the height goes up to the next whole pixel and no further.
    SDL_Texture* drawn = cache.texture(circle, 840.0, 30.2);
    ASSERT_NE(drawn, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(drawn, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 840); // not rounded up to 864
    EXPECT_EQ(h, 31);
    // Standing where it covers a row less, or smaller down to half (a tween between prepared
    // sizes): the prepared raster serves, shrunk.
    EXPECT_EQ(cache.texture(circle, 840.0, 30.0), drawn);
    // 600 x 20 is more than half of 840 x 31 on both sides, so the prepared raster can still be
    // shrunk to it.
    EXPECT_EQ(cache.texture(circle, 600.0, 20.0), drawn);
    cache.prepare(circle, 840.0, 30.2); // prepared already
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_NE(cache.texture(circle, 300.0, 10.0), nullptr); // under half: a raster of its own
    EXPECT_NE(cache.texture(circle, 900.0, 32.0), nullptr); // larger: a raster of its own
    EXPECT_NE(cache.silhouette(circle, 840.0, 30.2), nullptr); // silhouettes are their own
    // One from prepare, then one each for the 300 wide size, the 900 wide size and the silhouette.
    EXPECT_EQ(cache.rasterisations(), 4);

    // Too large for the budget ahead of time: only a small stand-in is made.
    PictureCache small(renderer_, 64 * 1024);
    // 400 x 400 pixels would take 640,000 bytes against a budget of 65,536. What is made instead
    // may take up to 64 x 64 pixels, or 16,384 bytes.
    small.prepare(circle, 400.0, 400.0);
    EXPECT_EQ(small.rasterisations(), 1);
    EXPECT_LE(small.byteCount(), 64 * 64 * 4);
}

TEST_F(RendererTest, PreparingAScreenAndItsClassesLeavesNothingToRasteriseWhenDrawn)
{
    // The catalogue is shared by the whole program, so the test empties it before loading its own
    // classes and again at the end.
    ArtCatalogue::Clear();
    // LoadText answers with an error text, so an empty string means success. Between its keys Dot
    // grows from 0.5 to 2 and turns; inside Pair and at the scale of 1.5 used below, the circle
    // runs from 2.25 to 9 times its own size.
    ASSERT_EQ(ArtCatalogue::LoadText(R"({
        "Dot": {"frames": 10, "layers": [{"picture": "circle.svg", "frames": [1, 10],
            "keys": [{"frame": 1, "scaleX": 0.5, "scaleY": 0.5, "tween": true},
                     {"frame": 10, "scaleX": 2, "scaleY": 2, "rotation": 30}]}]},
        "Pair": {"layers": [{"clip": "Dot", "scaleX": 3, "scaleY": 3}]}})",
                                      "test.json", FixtureDir),
              "");
    std::string error;
    auto renderer = Renderer::CreateOffscreen(200, 200, error);
    ASSERT_NE(renderer, nullptr) << error;
    Stage stage(200, 200);
    auto backdrop = picture("halves.svg", 3.0, 4.0);
    backdrop->scaleX = backdrop->scaleY = 1.7;
    // Preparing has to take in children that are hidden at the time, or showing this one later
    // would need a new raster.
    backdrop->visible = false; // shown later
    stage.addChild(backdrop);
    // The last argument is the scale at which the named classes will be shown. It matches the 1.5
    // given to the pair below; at another scale other sizes would be needed.
    renderer->prepare(stage, {"Pair"}, 1.5);
    renderer->finishPreparing();
    // Read after finishPreparing, so that rasters still in the making are counted before play
    // begins.
    const int prepared = renderer->rasterisations();
    EXPECT_GT(prepared, 0);

    backdrop->visible = true;
    ClipPtr pair = ArtCatalogue::Create("Pair");
    pair->scaleX = pair->scaleY = 1.5;
    stage.addChild(pair);
    // Draws before advancing, so the ten frames of Dot are drawn from the first to the last, with
    // the sizes of the tween in between.
    for (int frame = 0; frame < 10; ++frame) {
        renderer->draw(stage);
        stage.advanceClips();
    }
    EXPECT_EQ(renderer->rasterisations(), prepared);
    ArtCatalogue::Clear();
}

} // namespace
} // namespace quakemor::platform

namespace quakemor::platform {
namespace {

TEST_F(PictureCacheTest, WithWorkersADrawThatDoesNotWaitShowsAnotherSizeOrNothingUntilItsRasterIsMade)
{
    // The last argument asks for two workers, which make the rasters away from the draw.
    PictureCache cache(renderer_, PictureCache::DefaultBudgetBytes, 2);
    const auto circle = fixture("circle.svg");
    cache.setWaiting(false);
    // Large rasters, so that the workers cannot be done before the draw looks.
    EXPECT_EQ(cache.texture(circle, 1200, 1200), nullptr); // asked for, not made here
    // Waits until the raster asked for above is made, so that the next call finds it.
    cache.finishPending();
    SDL_Texture* small = cache.texture(circle, 1200, 1200);
    ASSERT_NE(small, nullptr);
    // A larger size, not made yet: the small raster stands in, drawn larger.
    EXPECT_EQ(cache.texture(circle, 3000, 3000), small);
    EXPECT_EQ(cache.lateDraws(), 2);
    cache.finishPending();
    SDL_Texture* large = cache.texture(circle, 3000, 3000);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, small);
    EXPECT_EQ(cache.rasterisations(), 2);

    // Waiting, a miss gets its own raster at once, made by the workers all the same.
    cache.setWaiting(true);
    SDL_Texture* waited = cache.silhouette(circle, 60, 60);
    EXPECT_NE(waited, nullptr);
    // A draw that waited for its raster is not late, so the count stays at 2.
    EXPECT_EQ(cache.lateDraws(), 2);
    // A broken picture is still tried once and then left alone.
    const auto broken = fixture("missing.svg", 10, 10);
    EXPECT_EQ(cache.texture(broken, 10, 10), nullptr);
    EXPECT_EQ(cache.texture(broken, 20, 20), nullptr);
    // The two circle sizes, the silhouette and one attempt at the broken picture. A failed attempt
    // counts, and the request at 20 x 20 adds no second one.
    EXPECT_EQ(cache.rasterisations(), 4);
}

TEST_F(RendererTest, InPlayADrawNeverWaitsForARasterButTheFrameAfterAPrepareIsWhole)
{
    std::string error;
    auto renderer = Renderer::CreateOffscreen(64, 64, error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer->setWaitForPictures(false);
    Stage stage(64, 64);
    stage.addChild(picture("red10.svg", 5, 5));
    // This prepare makes the next draw wait for its pictures, although waiting was switched off
    // above.
    renderer->prepare(stage, {}, 1.0);
    EXPECT_TRUE(near(drawAndRead(*renderer, stage).at(8, 8), Red)) << "the first frame of a screen waits";

    // Shown later in play, at a size nothing prepared: missing for a frame, then there.
    auto later = picture("red10.svg", 30, 30);
    // At 200 times its 10 px the picture covers 2000 px from (30, 30), so the probe at (40, 40)
    // lies well inside it.
    later->scaleX = later->scaleY = 200.0; // large, so not made before the draw looks
    stage.addChild(later);
    EXPECT_TRUE(near(drawAndRead(*renderer, stage).at(40, 40), Black));
    EXPECT_EQ(renderer->lateDraws(), 1);
    // Waits for the raster that the late draw asked for; the next frame then shows the picture.
    renderer->finishPreparing();
    EXPECT_TRUE(near(drawAndRead(*renderer, stage).at(40, 40), Red));
}

} // namespace
} // namespace quakemor::platform
