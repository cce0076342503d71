// What the store costs a frame. The mean hides the rare slow commit that shows as a
// stutter, so each frame is timed and the median, p99 and worst are reported as counters
// (microseconds).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace {

void ReportPercentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * us.size()))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = us.back();
}

// One frame's commit as the world makes it: `changes` writes, then the end-of-frame
// commit. Each iteration is a frame; the counters are per frame.
void BM_SqliteFrameCommit(benchmark::State& state) {
  namespace fs = std::filesystem;
  const int changes = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("store-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<double> us;
  std::string failure;
  {
    engine::Log log(false);
    auto store = engine::SqliteStore::Open((dir / "prefs.db").string(), log);
    // A store the size of a real profile.
    for (int i = 0; i < 80; ++i) store->SetFloat(std::string("Key").append(std::to_string(i)), static_cast<float>(i));
    store->Commit();
    us.reserve(1 << 16);
    float v = 0;
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      v += 1;
      for (int i = 0; i < changes; ++i) store->SetFloat(std::string("Key").append(std::to_string(i % 80)), v);
      if (!store->Commit()) {
        auto lines = log.Drain();
        failure = lines.empty() ? "commit failed" : lines.back();
        state.SkipWithError(failure.c_str());
        break;
      }
      auto t1 = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
  }
  fs::remove_all(dir);
  ReportPercentiles(state, us);
}
BENCHMARK(BM_SqliteFrameCommit)->Arg(1)->Arg(23)->Arg(120)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_StoreGetFloat(benchmark::State& state) {
  engine::MemoryStore store;  // SqliteStore reads go to the same in-memory map
  for (int i = 0; i < 80; ++i) store.SetFloat(std::string("Key").append(std::to_string(i)), static_cast<float>(i));
  for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat("Key42"));
}
BENCHMARK(BM_StoreGetFloat);

}  // namespace
