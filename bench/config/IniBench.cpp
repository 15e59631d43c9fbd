// Reading and writing a whole configuration file, and fetching texts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResString.h"

namespace {

// Times writing and reading a whole ini file, ReadIniChannelAnz alone, and text lookups by id. The
// three file benchmarks call Prepare first, then share one path that carries the process id, so
// two runs at once keep separate files; each removes its file after the loop.
std::string BenchFile() {
    return "/tmp/qv-bench-" + std::to_string(getpid()) + ".ini";
}

void Prepare() {
    qv::ResetChannelTable(11);
    qv::SetDefaults(1280, 1024);
    qv::Cfg().ChannelAnz = 10;
    qv::Cfg().BackupIni = 0;
}

void BM_WriteIni(benchmark::State& state) {
    Prepare();
    const std::string file = BenchFile();
    for (auto _ : state) qv::WriteIni(file);
    std::remove(file.c_str());
}
BENCHMARK(BM_WriteIni);

void BM_ReadIni(benchmark::State& state) {
    Prepare();
    const std::string file = BenchFile();
    // The file must exist before the timed loop; writing it here keeps that cost out of the
    // figure.
    qv::WriteIni(file);
    for (auto _ : state) benchmark::DoNotOptimize(qv::ReadIni(file));
    std::remove(file.c_str());
}
BENCHMARK(BM_ReadIni);

void BM_ReadIniChannelAnz(benchmark::State& state) {
    Prepare();
    const std::string file = BenchFile();
    qv::WriteIni(file);
    int slots = 0;
    for (auto _ : state) benchmark::DoNotOptimize(qv::ReadIniChannelAnz(file, slots));
    std::remove(file.c_str());
}
BENCHMARK(BM_ReadIniChannelAnz);

void BM_ResString(benchmark::State& state) {
    const char* src = std::getenv("QV_SOURCE_DIR");
    qv::LoadResourceCatalogueFile(std::string(src ? src : "../..") + "/resources/QV_N049.txt");
    int id = 5000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::ResString(id));
        // Steps through ids 5000 to 5410 and wraps, 411 different lookups a round, so the figure
        // isn't that of one repeated id.
        id = id == 5410 ? 5000 : id + 1;
    }
}
BENCHMARK(BM_ResString);

}  // namespace

BENCHMARK_MAIN();
