#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Runs the built game headless with these arguments (all ours: nothing from outside reaches
// the shell); returns the exit code, with what it wrote to stderr.
int runGame(const std::string& arguments, const fs::path& folder, std::string& errors)
{
    const fs::path errorFile = folder / "stderr.txt";
    const std::string command =
        std::string(QUAKEMOR_BINARY) + " --headless " + arguments + " 2>" + errorFile.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    errors = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json readJson(const fs::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

class MenuScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("quakemor-menus-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// Through the logo, into settings, sound off, back, and out by the title's quit panel; then a
// second start over the same data finds sound off.
TEST_F(MenuScriptTest, TheMenusByScriptAndTheSoundSettingAcrossAStart)
{
    const fs::path data = folder / "data";
    const std::string scripts = QUAKEMOR_TEST_DIR "/scripts/";
    std::string errors;
    const std::string first = "--frames 400 --input " + scripts + "menus.txt --data-dir " + data.string() +
                              " --state " + (folder / "first.json").string() +
                              " --screenshot 38:" + (folder / "logo.png").string() +
                              " --screenshot 68:" + (folder / "title.png").string() +
                              " --screenshot 200:" + (folder / "settings.png").string() +
                              " --screenshot 250:" + (folder / "quit.png").string();
    ASSERT_EQ(runGame(first, folder, errors), 0) << errors;
    const nlohmann::json firstState = readJson(folder / "first.json");
    EXPECT_EQ(firstState["screen"], "SplashState"); // it quit from the title
    EXPECT_EQ(firstState["ticks"], 260);            // at once: the loop ended after the quitting tick
    for (const char* shot : {"logo.png", "title.png", "settings.png", "quit.png"}) {
        EXPECT_GT(fs::file_size(folder / shot), 1000u) << shot;
    }
    const nlohmann::json store = readJson(data / "quakemor_02.json");
    EXPECT_EQ(store["MusicOn"], false);
    EXPECT_EQ(store["SoundOn"], false);

    const std::string second = "--frames 120 --input " + scripts + "menus_again.txt --data-dir " + data.string() +
                               " --state " + (folder / "second.json").string() +
                               " --screenshot 110:" + (folder / "settings_again.png").string();
    ASSERT_EQ(runGame(second, folder, errors), 0) << errors;
    EXPECT_EQ(readJson(folder / "second.json")["screen"], "SettingsState");
    EXPECT_EQ(readJson(data / "quakemor_02.json")["MusicOn"], false);
}

} // namespace
