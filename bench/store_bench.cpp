// The save store at two sizes: a real store (about 50 KB) and a valid store of 50 MB, made
// big by a key no build of ours writes. Times, on the real file backend in a temporary
// folder, the start (opening the store and loading slot 0), the first save and the saves
// after it. The big store is read and kept as the previous generation once; every later
// save writes only the store's own shape.
//
//   ./store_bench [megabytes]        (default 50)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Utils.h"
#include "game_utils/SaveManager.h"
#include "platform/core/Trace.h"
#include "platform/store/FileStoreBackend.h"

using namespace quakemor;

namespace {

namespace fs = std::filesystem;

constexpr int LATER_SAVES = 20;

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The store of a first run, written by the game itself, padded with bytes extra bytes.
std::string storeOf(const fs::path& folder, std::size_t extra)
{
    {
        platform::FileStoreBackend backend(folder);
        SaveManager::SetBackend(&backend);
        SaveManager::Init();
        SaveManager::Reset();
    }
    std::ifstream in(folder / "quakemor_02.json", std::ios::binary);
    nlohmann::json store = nlohmann::json::parse(in);
    fs::remove_all(folder);
    if (extra > 0) {
        store["fromALaterBuild"] = std::string(extra, 'x');
    }
    return store.dump();
}

void run(const char* name, const std::string& text, const fs::path& folder)
{
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "quakemor_02.json", std::ios::binary);
        out << text;
    }
    platform::FileStoreBackend backend(folder);
    Utils::Reset();
    Utils::DEVICE_WIDTH = 800;
    Utils::DEVICE_HEIGHT = 480;
    SaveManager::SetBackend(&backend);

    auto start = std::chrono::steady_clock::now();
    SaveManager::Init();
    Utils::Init();
    SaveManager::LoadSlot();
    const double startMs = millisecondsSince(start);

    std::vector<double> savesMs;
    for (int save = 0; save <= LATER_SAVES; ++save) {
        Utils::Slot.levelTime[0] = save;
        start = std::chrono::steady_clock::now();
        SaveManager::SaveSlot();
        savesMs.push_back(millisecondsSince(start));
    }
    const double firstMs = savesMs.front();
    savesMs.erase(savesMs.begin());
    std::sort(savesMs.begin(), savesMs.end());
    std::printf("%s (%.0f KB): start %.1f ms, first save %.1f ms, later saves p50 %.2f ms, max %.2f ms; "
                "store now %.1f KB, previous generation %.1f KB\n",
                name, static_cast<double>(text.size()) / 1e3, startMs, firstMs, savesMs[savesMs.size() / 2],
                savesMs.back(), static_cast<double>(fs::file_size(folder / "quakemor_02.json")) / 1e3,
                static_cast<double>(fs::file_size(folder / "quakemor_02.json.previous")) / 1e3);
    SaveManager::Reset();
    Utils::Reset();
}

} // namespace

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 50.0;
    platform::SetTraceSink([](std::string_view) {});
    std::string pattern = (fs::temp_directory_path() / "quakemor-store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    const std::string real = storeOf(folder / "first run", 0);
    const auto extra = static_cast<std::size_t>(std::max(0.0, megabytes * 1e6 - static_cast<double>(real.size())));
    run("real store", real, folder / "real");
    run("big store", storeOf(folder / "first run", extra), folder / "big");
    fs::remove_all(folder);
    return 0;
}
