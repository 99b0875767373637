#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The level screen's panels by hand, through the built game: the scripts under tests/scripts/
// press what a player presses, on the default 800 x 480 window, from --start-level 1.
class LevelScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("quakemor-level-scripts-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        data = folder / "data";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs level 1 headless with a script; the state report comes back as JSON.
    nlohmann::json run(const std::string& script, int frames, const std::string& shots)
    {
        const fs::path state = folder / "state.json";
        const fs::path errors = folder / "stderr.txt";
        const std::string command = std::string(QUAKEMOR_BINARY) + " --headless --start-level 1 --input " +
                                    QUAKEMOR_TEST_DIR "/scripts/" + script + " --frames " + std::to_string(frames) +
                                    " --state " + state.string() + " --data-dir " + data.string() + shots + " 2>" +
                                    errors.string() + " >/dev/null";
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string shot(int tick, const std::string& name) const
    {
        return " --screenshot " + std::to_string(tick) + ":" + (folder / name).string();
    }

    // The colour at a device pixel of a screenshot, as 0xRRGGBB.
    std::uint32_t pixel(const std::string& name, int x, int y) const
    {
        SDL_Surface* loaded = IMG_Load((folder / name).string().c_str());
        EXPECT_NE(loaded, nullptr) << name << ": " << IMG_GetError();
        if (loaded == nullptr) return 0;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* bytes = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        const std::uint32_t colour = (std::uint32_t(bytes[0]) << 16) | (std::uint32_t(bytes[1]) << 8) | bytes[2];
        SDL_FreeSurface(image);
        return colour;
    }

    // The panels' plates are drawn above the veil, so their flat colours come out exact.
    static constexpr std::uint32_t GREEN = 0x4CC35A;  // the continue button
    static constexpr std::uint32_t BLUE = 0x3F8FE6;   // the title button
    static constexpr std::uint32_t ORANGE = 0xFF8A3D; // the levels button

    fs::path folder;
    fs::path data;
};

TEST_F(LevelScriptTest, PauseAndContinue)
{
    nlohmann::json state = run("level_pause.txt", 45, shot(45, "pause.png"));
    EXPECT_EQ(state["screen"], "LevelState");
    EXPECT_EQ(state["panel"], "pause");
    EXPECT_EQ(pixel("pause.png", 250, 222), GREEN);
    EXPECT_EQ(pixel("pause.png", 230, 318), BLUE);
    EXPECT_EQ(pixel("pause.png", 560, 346), ORANGE);
    const double heldAt = state["monster_x"];

    state = run("level_pause.txt", 90, shot(90, "playing.png"));
    EXPECT_EQ(state["screen"], "LevelState");
    EXPECT_EQ(state["panel"], nullptr);
    EXPECT_GT(state["monster_x"].get<double>(), heldAt); // it walks on after the pause
    EXPECT_NE(pixel("playing.png", 250, 222), GREEN);
}

TEST_F(LevelScriptTest, PauseThenBackToTheTitle)
{
    const nlohmann::json state = run("level_title.txt", 100, shot(45, "pause.png") + shot(100, "title.png"));
    EXPECT_EQ(state["screen"], "SplashState");
    EXPECT_EQ(state["panel"], nullptr);
    EXPECT_EQ(state["energy"], nullptr);
    EXPECT_EQ(pixel("pause.png", 250, 222), GREEN);
}

TEST_F(LevelScriptTest, PauseThenTheLevelPickerAndBack)
{
    nlohmann::json state = run("level_picker.txt", 95, shot(45, "pause.png") + shot(95, "picker.png"));
    EXPECT_EQ(state["screen"], "LevelSelectionState");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(pixel("pause.png", 560, 346), ORANGE);

    state = run("level_picker.txt", 160, shot(160, "again.png"));
    EXPECT_EQ(state["screen"], "LevelState");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["panel"], nullptr);
}

TEST_F(LevelScriptTest, TheSkinPanelPutsTheChosenSkinOn)
{
    // A first start makes the store; then every skin is unlocked in it.
    run("level_pause.txt", 1, "");
    const fs::path storePath = data / "quakemor_02.json";
    nlohmann::json store = nlohmann::json::parse(std::ifstream(storePath));
    for (int skin = 0; skin < 6; ++skin) store["slot"][0]["skinUnlocked"][skin] = true;
    std::ofstream(storePath) << store.dump();

    nlohmann::json state = run("level_skin.txt", 55, shot(55, "skins.png"));
    EXPECT_EQ(state["panel"], "skin");
    EXPECT_EQ(pixel("skins.png", 140, 170), 0xBFE8A6); // the green monster's tile
    EXPECT_EQ(pixel("skins.png", 140, 306), 0xBFE2FB); // the blue one's

    state = run("level_skin.txt", 90, shot(90, "blue.png"));
    EXPECT_EQ(state["panel"], nullptr);
    store = nlohmann::json::parse(std::ifstream(storePath));
    EXPECT_EQ(store["slot"][0]["gameVariables"][32], 3); // the monster wears skin 3 and stored it
}

} // namespace
