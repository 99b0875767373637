#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/art/ArtCatalogue.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

namespace quakemor::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Magenta = 0xFF00FF;

// A frame read back as 0xRRGGBB pixels.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    // The backdrop shows here, or nearly: a hole in whatever is drawn over it.
    bool magenta(int x, int y) const
    {
        const std::uint32_t c = at(x, y);
        return (c >> 16) >= 224 && ((c >> 8) & 0xFF) <= 32 && (c & 0xFF) >= 224;
    }
};

Pixels draw(Renderer& renderer, const Stage& stage, const fs::path& path)
{
    renderer.draw(stage);
    std::string error;
    EXPECT_TRUE(renderer.savePng(path.string(), error)) << error;
    Pixels pixels;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << IMG_GetError();
        return pixels;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    pixels.width = argb->w;
    pixels.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) pixels.rgb.push_back(row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

// One wall of bricks of one class on the 16 px lattice; a triangle shares each cell with the
// one that completes the square.
struct Wall {
    std::vector<const char*> classNames;
    int size; // 16 or 32
    int frame; // 1 intact, 2 damaged
};

// Every brick shape, intact and damaged: small and big squares of stone, glass, metal, TNT and
// diamond, the roof, and the four triangles.
std::vector<Wall> everyShape()
{
    std::vector<Wall> walls;
    for (const int frame : {1, 2}) {
        for (const char* name : {"BrickSmallSquare1", "GlassSmallSquare1", "WoodSmallBrickRoof1", "TntSmallBrick"}) {
            walls.push_back({{name}, 16, frame});
        }
        for (const char* name : {"RockBigBrick", "GlassBigSquare1", "MetalBigBrick", "TntBigBrick", "DiamondBigBrick"}) {
            walls.push_back({{name}, 32, frame});
        }
        walls.push_back({{"RockSmallTriangleBrickTopLeft", "RockSmallTriangleBrickBottomRight"}, 16, frame});
        walls.push_back({{"RockSmallTriangleBrickTopRight", "RockSmallTriangleBrickBottomLeft"}, 16, frame});
    }
    return walls;
}

class SeamlessWallsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
    }
    static void TearDownTestSuite()
    {
        ArtCatalogue::Clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("quakemor-seams-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

// Bricks whose edges meet in the game's units meet on screen: drawn over a plain magenta
// backdrop, no magenta shows inside a wall, at the scales of the screens the game runs on
// (1280x720: 3, 1920x1080 and 2400x1080: 4.5, 2560x1440: 6) and at in-between ones, each wall
// at another fraction of a pixel, with the last-bit noise of positions read from the physics.
TEST_F(SeamlessWallsTest, NoBackdropShowsBetweenBricksAtAnyScale)
{
    constexpr int Columns = 4;
    constexpr int Rows = 3;
    constexpr int Slot = 80; // logical units per wall, gap included
    constexpr int PerRow = 6;
    const std::vector<Wall> walls = everyShape();
    const int slotRows = (int(walls.size()) + PerRow - 1) / PerRow;
    for (const double scale : {1.0, 1.5, 2.25, 2.7, 3.0, 4.5, 6.0}) {
        const int width = int(std::ceil(PerRow * Slot * scale));
        const int height = int(std::ceil(slotRows * Slot * scale));
        std::string error;
        auto renderer = Renderer::CreateOffscreen(width, height, error);
        ASSERT_NE(renderer, nullptr) << error;
        Stage stage(width, height);
        stage.addChild(std::make_shared<Shape>(width, height, Magenta));
        auto world = std::make_shared<DisplayContainer>();
        world->scaleX = world->scaleY = scale;
        stage.addChild(world);
        struct Placed {
            Wall wall;
            Rect cells; // on screen, device pixels
        };
        std::vector<Placed> placed;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const Wall& wall = walls[i];
            // Another fraction of a pixel for every wall, as a camera and a shake put them.
            const double left = double(i % PerRow) * Slot + 8.0 + 0.137 * double(i);
            const double top = double(i / PerRow) * Slot + 8.0 + 0.291 * double(i);
            const int across = wall.size == 16 ? Columns : Columns / 2;
            const int down = wall.size == 16 ? Rows : Rows / 2 + 1;
            for (int r = 0; r < down; ++r) {
                for (int c = 0; c < across; ++c) {
                    for (const char* name : wall.classNames) {
                        ClipPtr brick = ArtCatalogue::Create(name);
                        ASSERT_NE(brick, nullptr) << name;
                        brick->gotoAndStop(wall.frame);
                        // Placed as a brick places its sprite: its centre from its fixture's
                        // box in metres, off by a last bit, snapped to 1/256 px.
                        const auto asABrick = [](double pixels) {
                            return std::round(double(float(pixels / 30.0)) * 30.0 * 256.0) / 256.0;
                        };
                        brick->x = asABrick(left + wall.size * c + wall.size / 2.0);
                        brick->y = asABrick(top + wall.size * r + wall.size / 2.0);
                        world->addChild(brick);
                    }
                }
            }
            placed.push_back({wall, {left * scale, top * scale, across * wall.size * scale, down * wall.size * scale}});
        }
        const Pixels frame = draw(*renderer, stage, folder_ / "walls.png");
        ASSERT_EQ(frame.width, width);
        for (const Placed& p : placed) {
            int holes = 0;
            std::string first;
            // Inside the wall, a pixel clear of its outer edge.
            const int x0 = int(std::ceil(p.cells.x)) + 1, x1 = int(std::floor(p.cells.right())) - 1;
            const int y0 = int(std::ceil(p.cells.y)) + 1, y1 = int(std::floor(p.cells.bottom())) - 1;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (frame.magenta(x, y) && holes++ == 0) {
                        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
            EXPECT_EQ(holes, 0) << p.wall.classNames.front() << " frame " << p.wall.frame << " at scale " << scale << first;
        }
    }
}

} // namespace
} // namespace quakemor::platform
