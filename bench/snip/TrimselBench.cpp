// Throughput of TRIMSEL on a large file cut near its end, against plain cp of
// the same file. Both run as processes on a warm page cache, each into a new
// output file (the last one is removed outside the timing).
//   bench_snip [--benchmark_...]   (QV_BENCH_SNIP_MB sets the file size, default 256;
//   QV_BENCH_SNIP_BEFORE names another TRIMSEL, timed in the same run as BM_TrimselBefore)
// BM_PairedRuns runs cp, TRIMSEL (and the one before) in turn in every iteration
// and reports the median wall time of each and the ratios against cp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Fixture {
    std::string dir;
    std::string input;
    size_t size = 0;

    Fixture() {
        const char* mb = std::getenv("QV_BENCH_SNIP_MB");
        size = (mb ? std::strtoul(mb, nullptr, 10) : 256) << 20;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_snip.XXXXXX";
        dir = ::mkdtemp(pattern.data()) ? pattern : ".";
        input = dir + "/big.7mf";
        std::string line =
            " go_7+. 001 of 099 DATEI.ZIP 7PLUS-inde AB77PLUS 7plus-index \xb0\xb1\r\n";
        std::string chunk;
        while (chunk.size() < (size_t{1} << 20)) chunk += line;
        int fd = ::open(input.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (size_t pos = 0; fd >= 0 && pos < size; pos += chunk.size()) {
            size_t n = std::min(chunk.size(), size - pos);
            if (::write(fd, chunk.data(), n) != static_cast<ssize_t>(n)) break;
        }
        std::string tail = "7PLUS-index\r\nindex data\r\n";
        if (fd >= 0 && ::write(fd, tail.data(), tail.size()) < 0) size = 0;
        if (fd >= 0) ::close(fd);
    }
    ~Fixture() {
        ::unlink(input.c_str());
        ::unlink((dir + "/out.txt").c_str());
        ::rmdir(dir.c_str());
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

std::string BinDir() {
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1);
}

// Runs the program with its output to /dev/null; returns its peak RSS in KiB, -1 on failure.
long RunQuiet(const std::string& program, const std::string& a, const std::string& b) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(a.c_str()),
                    const_cast<char*>(b.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// Each run writes a new file: overwriting the last one (its blocks freed on
// the file system) is not the copy's cost.
void FreshOutput(const std::string& out) {
    ::unlink(out.c_str());
    ::sync();
}

void RunCopies(benchmark::State& state, const std::string& program) {
    Fixture& f = TheFixture();
    const std::string out = f.dir + "/out.txt";
    long rss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshOutput(out);
        state.ResumeTiming();
        rss = RunQuiet(program, f.input, out);
        if (rss < 0) {
            state.SkipWithError(("cannot run " + program).c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
    state.counters["maxRssKiB"] = static_cast<double>(rss);
    state.counters["fileMiB"] = static_cast<double>(f.size >> 20);
}

void BM_Trimsel(benchmark::State& state) {
    RunCopies(state, BinDir() + "TRIMSEL");
}
void BM_Cp(benchmark::State& state) {
    RunCopies(state, "cp");
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One iteration: every program once, in a fixed order, each into a new file.
void BM_PairedRuns(benchmark::State& state, std::vector<std::string> programs) {
    Fixture& f = TheFixture();
    const std::string out = f.dir + "/out.txt";
    std::vector<std::vector<double>> ms(programs.size());
    for (auto _ : state) {
        for (size_t i = 0; i < programs.size(); ++i) {
            FreshOutput(out);
            auto t0 = std::chrono::steady_clock::now();
            const long rss = RunQuiet(programs[i], f.input, out);
            ms[i].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            if (rss < 0) {
                state.SkipWithError(("cannot run " + programs[i]).c_str());
                return;
            }
        }
    }
    const char* names[] = {"cp", "trimsel", "before"};
    const double cp = Median(ms[0]);
    for (size_t i = 0; i < programs.size(); ++i) {
        state.counters[std::string(names[i]) + "Ms"] = Median(ms[i]);
        if (i > 0) state.counters[std::string(names[i]) + "XCp"] = cp / Median(ms[i]);
    }
    state.counters["fileMiB"] = static_cast<double>(f.size >> 20);
}

BENCHMARK(BM_Trimsel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paired = {"cp", BinDir() + "TRIMSEL"};
    const char* before = std::getenv("QV_BENCH_SNIP_BEFORE");
    if (before && *before) paired.push_back(before);
    const char* runs = std::getenv("QV_BENCH_SNIP_RUNS");
    benchmark::RegisterBenchmark("BM_PairedRuns", BM_PairedRuns, paired)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(runs ? std::max(1L, std::strtol(runs, nullptr, 10)) : 9);
    if (before && *before) {
        const std::string program = before;
        benchmark::RegisterBenchmark(
            "BM_TrimselBefore", [program](benchmark::State& state) { RunCopies(state, program); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
