// The app's scripted run of the sample path at the fixed step, no pictures written: mean and
// worst time per frame as shares of a 16.7 ms frame, with the software compositor off (as a run
// without pictures has it; goal: a mean under 1/50) and on for every frame (what each frame
// would cost if every frame were shown).

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/ScriptedRun.h"

namespace {

void BM_SamplePathRun(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "hf-app-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  double mean = 0.0, worst = 0.0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder + "/save");
    app::RunOptions options;
    options.dataFolder = EMBERWAKE_SAMPLE_DATA;
    options.inputFile = std::string(EMBERWAKE_SAMPLE_DATA) + "/play.input";
    options.persistentFolder = folder + "/save";
    options.logToStderr = false;
    options.compositeEveryFrame = state.range(0) != 0;
    std::string error;
    auto run = app::Prepare(options, error);
    if (!run) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    const app::RunReport report = app::Run(std::move(*run));
    mean += report.meanFrameMs;
    worst = std::max(worst, report.worstFrameMs);
    ++runs;
    benchmark::DoNotOptimize(report.frames);
  }
  std::filesystem::remove_all(folder);
  if (runs == 0) return;
  const double budget = 1000.0 / 60.0;
  state.counters["mean_share"] = mean / runs / budget;
  state.counters["worst_share"] = worst / budget;
  state.SetLabel(state.range(0) != 0 ? "compositing on" : "compositing off");
}
BENCHMARK(BM_SamplePathRun)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

}  // namespace
