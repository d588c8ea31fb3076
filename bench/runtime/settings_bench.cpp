// Cost of the settings store as the game uses it: the profile reads several
// keys every frame and writes one after each game or purchase.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "runtime/Settings.h"

namespace {

namespace fs = std::filesystem;

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "rt-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~StoreFolder() { fs::remove_all(path_); }
    fs::path file() const { return rt::settingsFileIn(path_); }

private:
    fs::path path_;
};

// A profile of the size the game keeps.
void fillProfile(rt::Settings& settings) {
    const char* keys[] = {"str_scores",   "str_golds",      "str_relife",   "str_hint",
                          "str_takeback", "str_game_times", "str_end_game", "str_end_game_basic"};
    int value = 1000;
    for (const char* key : keys) settings.setInt(key, value++);
    settings.setBool("music_enabled", true);
}

void BM_SettingsReadInt(benchmark::State& state) {
    StoreFolder folder;
    rt::Settings settings;
    settings.open(folder.file());
    fillProfile(settings);
    for (auto _ : state) benchmark::DoNotOptimize(settings.getInt("str_golds", 1000));
}
BENCHMARK(BM_SettingsReadInt);

void BM_SettingsReadMissingKey(benchmark::State& state) {
    StoreFolder folder;
    rt::Settings settings;
    settings.open(folder.file());
    fillProfile(settings);
    for (auto _ : state) benchmark::DoNotOptimize(settings.getInt("never_written", 7));
}
BENCHMARK(BM_SettingsReadMissingKey);

// Every iteration commits a new value: one durable transaction.
void BM_SettingsWriteInt(benchmark::State& state) {
    StoreFolder folder;
    rt::Settings settings;
    settings.open(folder.file());
    fillProfile(settings);
    int32_t gold = 0;
    for (auto _ : state) benchmark::DoNotOptimize(settings.setInt("str_golds", ++gold));
}
BENCHMARK(BM_SettingsWriteInt)->Unit(benchmark::kMicrosecond);

void BM_SettingsWriteText(benchmark::State& state) {
    StoreFolder folder;
    rt::Settings settings;
    settings.open(folder.file());
    std::string text(64, 'a');
    for (auto _ : state) {
        text[static_cast<size_t>(state.iterations()) % text.size()]++;
        benchmark::DoNotOptimize(settings.setString("name", text));
    }
}
BENCHMARK(BM_SettingsWriteText)->Unit(benchmark::kMicrosecond);

// Writing what the store already holds costs no transaction.
void BM_SettingsWriteUnchanged(benchmark::State& state) {
    StoreFolder folder;
    rt::Settings settings;
    settings.open(folder.file());
    fillProfile(settings);
    for (auto _ : state) benchmark::DoNotOptimize(settings.setInt("str_golds", 1001));
}
BENCHMARK(BM_SettingsWriteUnchanged);

void BM_SettingsOpen(benchmark::State& state) {
    StoreFolder folder;
    {
        rt::Settings settings;
        settings.open(folder.file());
        fillProfile(settings);
    }
    for (auto _ : state) {
        rt::Settings settings;
        benchmark::DoNotOptimize(settings.open(folder.file()));
    }
}
BENCHMARK(BM_SettingsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
