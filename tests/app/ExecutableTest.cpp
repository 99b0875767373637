/*
 * Runs the built game as a child process and judges it by what it leaves behind: the exit code,
 * the error output, the screenshots and the JSON files. Each test gets a fresh folder from the
 * fixture and hands it to runGame, which also keeps the captured error stream there. Files are
 * read once the run has ended and its exit code has been checked, because a failed run may not
 * have written them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string errorOutput;
};

// Runs the built game with these arguments (all ours: no outside text reaches the shell).
GameRun runGame(const std::string& arguments, const fs::path& folder)
{
    // The redirection empties this file at the start of a run, so several runs can share one
    // folder: the text is copied into the result before runGame returns.
    const fs::path errors = folder / "stderr.txt";
    // The shell splits this line at spaces and nothing in it is quoted, so the folder and the
    // arguments must hold no spaces or shell characters.
    const std::string command = std::string(QUAKEMOR_BINARY) + " " + arguments + " 2>" + errors.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    GameRun run;
    // system() returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256. A
    // status that is no normal exit becomes -1, so it can't pass for success.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    std::stringstream buffer;
    buffer << in.rdbuf();
    run.errorOutput = buffer.str();
    return run;
}

nlohmann::json readJson(const fs::path& path)
{
    std::ifstream in(path);
    // With exceptions switched off, a missing or malformed file gives a discarded value. The
    // callers' is_object() check then fails the test instead of an exception ending it.
    return nlohmann::json::parse(in, nullptr, false);
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep test programs that run at the same time out of
        // each other's files.
        folder = fs::temp_directory_path() / ("quakemor-exe-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that never reached TearDown is
        // cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(ExecutableTest, HeadlessRunWritesScreenshotStateAndStore)
{
    const fs::path shot = folder / "a.png";
    const fs::path state = folder / "s.json";
    const fs::path data = folder / "D";
    const GameRun run = runGame("--headless --frames 60 --screenshot 30:" + shot.string() + " --state " + state.string() +
                                " --data-dir " + data.string(),
                            folder);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Four bytes per pixel whatever format the PNG was loaded in, which is what lets a row be read
    // as Uint32 below.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(image->w, 800);
    EXPECT_EQ(image->h, 480);
    std::set<Uint32> colours;
    // Every seventh pixel both ways is enough to tell a picture from a flat fill: 115 columns by
    // 69 rows, 7935 samples.
    for (int y = 0; y < image->h; y += 7) {
        // The pitch counts bytes and may exceed four times the width, so the row is found on a
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; x += 7) colours.insert(row[x]);
    }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 3u) << "the screenshot is one flat colour";

    const nlohmann::json report = readJson(state);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["ticks"], 60);
    EXPECT_TRUE(report["screen"].is_string());
    // Presence is what counts here: some of these values are null when no level is on screen.
    for (const char* key : {"level", "points", "energy", "monster_x", "bricks_alive", "bricks_destroyed",
                            "enemies_alive", "levels_won", "panel"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }

    // The test never made the folder "D", so this also shows that the game creates its data
    // folder.
    const nlohmann::json store = readJson(data / "quakemor_02.json");
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["init"], true);
    EXPECT_EQ(store["MusicOn"], true);
    EXPECT_EQ(store["SoundOn"], true);
    EXPECT_EQ(store["slot"].size(), 3u);
}

// What a tick draws does not depend on what was drawn before it: the same play with and without
// earlier screenshots gives the same picture, pixel for pixel, at a screen size where the
// pictures are drawn at many sizes.
TEST_F(ExecutableTest, AScreenshotIsTheSameWhicheverTicksWereCapturedBefore)
{
    const std::string play = "--headless --autoplay --seed 3 --start-level 2 --frames 200 --window 1920x1080";
    const fs::path alone = folder / "alone.png";
    const fs::path after = folder / "after.png";
    // Separate data folders, so the second run doesn't start from what the first one stored.
    GameRun run = runGame(play + " --data-dir " + (folder / "A").string() + " --screenshot 200:" + alone.string(), folder);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    std::string earlier;
    for (const int tick : {50, 100, 150}) {
        earlier += " --screenshot " + std::to_string(tick) + ":" + (folder / (std::to_string(tick) + ".png")).string();
    }
    run = runGame(play + " --data-dir " + (folder / "B").string() + earlier + " --screenshot 200:" + after.string(), folder);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    const auto pixels = [](const fs::path& path) {
        std::vector<Uint32> read;
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        // An unreadable picture gives an empty list, which the size checks below turn into a
        // failure.
        if (loaded == nullptr) return read;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (int y = 0; y < image->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
            // Copies the visible pixels without any padding at the row's end, so equal indices
            // mean equal places.
            read.insert(read.end(), row, row + image->w);
        }
        SDL_FreeSurface(image);
        return read;
    };
    const std::vector<Uint32> a = pixels(alone);
    const std::vector<Uint32> b = pixels(after);
    ASSERT_EQ(a.size(), std::size_t(1920 * 1080));
    ASSERT_EQ(b.size(), a.size());
    std::size_t differing = 0;
    // Counts the differences, so a mismatch gives one failure with a number rather than up to
    // 2073600 of them.
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(ExecutableTest, BadOptionsAndScriptsEndWithOneLineAndNonZero)
{
    std::ofstream(folder / "bad.txt") << "10 tap 1 2\nnot a line\n";
    const struct {
        std::string arguments;
        std::string message;
    } rows[] = {
        {"--headless --frames nope", "--frames wants a whole number"},
        {"--headless --wat", "unknown option"},
        {"--headless --input " + (folder / "missing.txt").string(), "cannot read the input script"},
        {"--headless --input " + (folder / "bad.txt").string(), "bad.txt:2: expected a tick number"},
    };
    for (const auto& row : rows) {
        const GameRun run = runGame(row.arguments, folder);
        EXPECT_NE(run.exitCode, 0) << row.arguments;
        EXPECT_NE(run.errorOutput.find(row.message), std::string::npos) << row.arguments << ": " << run.errorOutput;
        // Position 0 means that the error output begins with the program's name.
        EXPECT_EQ(run.errorOutput.find("quakemor: "), 0u) << run.errorOutput;
    }
}

} // namespace
