// The provisioning flows against the programs they stand beside, on the same files in the same
// run: a whole build (the set-up object's build routine, the picker helper's applier and the
// stamp) against `xdelta3 -d` alone, the finished-file flow against `cp`, and the verification
// with a digest set against `sha256sum`. Goal: at least 0.9 times their throughput
// (`speed_ratio`). Each iteration times both contenders, so the ratio compares runs under the
// same load. The build pair also prints `time_ratio` (our time over xdelta3's, at most 1.1), as
// the picker benchmark's patch pair does: both give xdelta3 alone the helper's source window
// and the joined sources as one file.
//
// The flows poll the helper every few tenths of a second of real time; on the manual clock
// those waits cost nothing, so the figures are the flows' own work. The helper's background work
// runs on the benchmark's thread when the flow polls. Both sides write through to the disk: the
// flows sync what they finish, so the programs' outputs are synced too.
//
// Files: the seven patch sources at the release's exact sizes (82 MB together), a patch that
// builds the release's 1,045 MB target from them, and a finished file of
// EMBERWAKE_BENCH_OBB_MIB (default 96) MiB, all in a folder under /tmp removed at exit.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchFiles.h"
#include "engine/android/Android.h"
#include "engine/android/ContentUri.h"
#include "engine/android/VOPicker.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Process.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOManifest.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOUpdate.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::android::ContentUri;

using benchsupport::SyncFile;
using benchsupport::WarmPageCache;

double Seconds(Clock::time_point start) { return benchsupport::SecondsSince(start); }

// The files of all three benchmarks, made once.
struct BenchFiles {
  std::string root;      // the temporary folder
  std::string game;      // the picked game folder
  std::string joined;    // the seven sources one after the other, for xdelta3 alone
  std::string patch;
  std::string finished;  // the finished file the copy flow installs
  std::string manifest;
  bool ok = false;
  std::string why;

  BenchFiles() {
    char pattern[] = "/tmp/emberwake-provision-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      why = "no temporary folder";
      return;
    }
    root = pattern;
    game = root + "/game";
    const std::string data = game + "/" + VOManifest::Root;
    std::mt19937_64 random(11);
    std::vector<uint64_t> block(1 << 16);  // 512 KiB
    const auto fill = [&] {
      for (uint64_t& word : block) word = random();
    };

    // The sources: random bytes at the release's sizes. The target takes runs of them in
    // order, again and again, changing a word now and then, until it has the release's size.
    joined = root + "/joined";
    std::FILE* all = std::fopen(joined.c_str(), "wb");
    std::string manifestText = "sha256\t\n";
    std::vector<std::pair<std::string, int64_t>> rows;
    for (size_t i = 0; i < VOManifest::Paths.size(); ++i) rows.emplace_back(VOManifest::Paths[i], VOManifest::Sizes[i]);
    std::sort(rows.begin(), rows.end());
    for (const auto& [path, size] : rows) manifestText += path + "\t" + std::to_string(size) + "\n";
    for (size_t i = 0; i < VOManifest::Paths.size(); ++i) {
      const std::string path = data + "/" + VOManifest::Paths[i];
      fs::create_directories(fs::path(path).parent_path());
      std::FILE* source = std::fopen(path.c_str(), "wb");
      for (int64_t done = 0; done < VOManifest::Sizes[i];) {
        fill();
        const size_t n = size_t(std::min<int64_t>(VOManifest::Sizes[i] - done, int64_t(block.size() * 8)));
        std::fwrite(block.data(), 1, n, source);
        std::fwrite(block.data(), 1, n, all);
        done += int64_t(n);
      }
      std::fclose(source);
    }
    std::fclose(all);
    manifest = root + "/vo_manifest.txt";
    std::FILE* m = std::fopen(manifest.c_str(), "wb");
    std::fwrite(manifestText.data(), 1, manifestText.size(), m);
    std::fclose(m);

    const std::string target = root + "/target";
    {
      std::FILE* in = std::fopen(joined.c_str(), "rb");
      std::FILE* out = std::fopen(target.c_str(), "wb");
      std::vector<char> run(1 << 20);
      for (int64_t done = 0; done < VOManifest::TargetSize;) {
        size_t n = std::fread(run.data(), 1, size_t(std::min<int64_t>(VOManifest::TargetSize - done, int64_t(run.size()))), in);
        if (n == 0) {
          std::rewind(in);
          continue;
        }
        if (random() % 8 == 0) run[random() % n] ^= char(1 + random() % 255);
        std::fwrite(run.data(), 1, n, out);
        done += int64_t(n);
      }
      std::fclose(in);
      std::fclose(out);
    }
    patch = root + "/" + VOManifest::PatchName;
    const auto made = engine::Process::Run({"xdelta3", "-e", "-f", "-B", std::to_string(int64_t(1) << 27), "-s",
                                            joined, target, patch});
    fs::remove(target);
    if (!made || made->exitCode != 0) {
      why = "xdelta3 -e failed (is xdelta3 installed?)";
      return;
    }

    finished = root + "/finished.obb";
    // At least the 64 MiB the copy flow accepts.
    const int64_t asked = benchsupport::MiBFromEnv("EMBERWAKE_BENCH_OBB_MIB", 96);
    benchsupport::WriteRandomFile(finished, asked >= (int64_t(64) << 20) ? asked : int64_t(96) << 20, random);
    ok = true;
  }
  ~BenchFiles() {
    std::error_code ignored;
    if (!root.empty()) fs::remove_all(root, ignored);
  }
};

BenchFiles& TheFiles() {
  static BenchFiles files;
  return files;
}

// The engine on simulated Android with the stand-ins over a manual executor, and the set-up
// object the flows report to.
struct Rig {
  engine::ManualExecutor executor;
  VOBoot* boot = nullptr;
  std::string folder;

  explicit Rig(const BenchFiles& files) {
    folder = files.root + "/app";
    fs::create_directories(folder);
    engine::EngineConfig config;
    config.manualClock = true;
    config.frameDelta = 0.02;
    config.fixedDelta = 0.02;
    config.logToStderr = false;
    config.persistentFolder = folder;
    config.dataFolder = folder + "/data";
    engine::Engine::Init(config);
    engine::App::SetPlatform(engine::PlatformId::Android);
    engine::android::AndroidConfig android;
    android.executor = &executor;
    engine::android::Install(android);
    // The release check stays on this machine.
    VOUpdate::ApiHost = "https://127.0.0.1:1";
    VOBoot::SetupActive = true;
    VOBoot::bootObbDir = folder + "/obb";
    VOBoot::bootObbPath = VOBoot::bootObbDir + "/main.1." + engine::App::Identifier() + ".obb";
    fs::create_directories(VOBoot::bootObbDir);
    VOManifest::FilePath = files.manifest;
    engine::Prefs::SetString(VOBoot::PP_SRC_URI, ContentUri::ForTree(files.game));
    engine::Prefs::SetString(VOBoot::PP_PATCH_URI, ContentUri::ForDocument(files.patch));
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    object.KeepAcrossLoads();
    boot = &object.AddComponent<VOBoot>();
    engine::Engine::RunFrames(1);
  }
  ~Rig() {
    VOProvision::Reset();
    engine::Engine::Shutdown();
  }

  // Frames of a quarter second of real time, with the helper's work, until the flow is back at
  // the hub or has failed; false when it failed or did not end.
  bool RunFlow() {
    bool busy = boot->stage == VOBoot::Stage::Busy;
    engine::Engine::Manual()->Step(0.25);
    for (int i = 0; i < 400; ++i) {
      executor.RunAll();
      engine::Engine::RunFrames(1);
      if (boot->stage == VOBoot::Stage::Failed) return false;
      if (boot->stage == VOBoot::Stage::Busy) busy = true;
      if (busy && boot->stage == VOBoot::Stage::Hub) return true;
    }
    return false;
  }
  std::string Why() const { return boot->error.empty() ? "the flow did not end" : boot->error; }
};

// Sets the ratio counters: `speed_ratio` is their time over ours, so 0.9 or more meets the goal.
void Report(benchmark::State& state, double ours, double theirs, const char* name, int64_t bytes) {
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters[std::string(name) + "_s"] = theirs / n;
  state.counters["speed_ratio"] = ours > 0 ? theirs / ours : 0;
}

void BM_BuildFlowAgainstXdelta3(benchmark::State& state) {
  BenchFiles& files = TheFiles();
  if (!files.ok) {
    state.SkipWithError(files.why.c_str());
    return;
  }
  Rig rig(files);
  VOBoot::EXPECTED_OBB_SHA256.clear();
  const std::string alone = files.root + "/alone.obb";
  for (const auto& entry : fs::recursive_directory_iterator(files.game)) {
    if (entry.is_regular_file()) WarmPageCache(entry.path().string());
  }
  WarmPageCache(files.joined);
  WarmPageCache(files.patch);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const auto result = engine::Process::Run(
        {"xdelta3", "-d", "-f", "-B", std::to_string(int64_t(1) << 27), "-s", files.joined, files.patch, alone});
    SyncFile(alone);
    const double xdelta = Seconds(start);
    if (!result || result->exitCode != 0) {
      state.SkipWithError("xdelta3 -d failed");
      break;
    }
    fs::remove(alone);

    start = Clock::now();
    VOProvision::BuildData(*rig.boot);
    const bool built = rig.RunFlow();
    const double flow = Seconds(start);
    if (!built || fs::file_size(VOBoot::bootObbPath) != uint64_t(VOManifest::TargetSize)) {
      state.SkipWithError(("the build flow failed: " + rig.Why()).c_str());
      break;
    }
    fs::remove(VOBoot::bootObbPath);
    state.SetIterationTime(flow);
    ours += flow;
    theirs += xdelta;
  }
  Report(state, ours, theirs, "xdelta3", VOManifest::TargetSize);
  // As the picker benchmark's patch pair prints it: time taken against xdelta3's, at most 1.1.
  state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_BuildFlowAgainstXdelta3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ObbFlowAgainstCp(benchmark::State& state) {
  BenchFiles& files = TheFiles();
  if (!files.ok) {
    state.SkipWithError(files.why.c_str());
    return;
  }
  Rig rig(files);
  VOBoot::EXPECTED_OBB_SHA256.clear();
  const std::string alone = files.root + "/alone.obb";
  WarmPageCache(files.finished);
  const int64_t size = int64_t(fs::file_size(files.finished));
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const auto result = engine::Process::Run({"cp", files.finished, alone});
    SyncFile(alone);
    const double cp = Seconds(start);
    if (!result || result->exitCode != 0) {
      state.SkipWithError("cp failed");
      break;
    }
    fs::remove(alone);

    start = Clock::now();
    engine::android::Picker().QueueAnswer(engine::android::PickAnswer::File(files.finished));
    VOProvision::PickExistingObb(*rig.boot);
    const bool installed = rig.RunFlow();
    const double flow = Seconds(start);
    if (!installed || fs::file_size(VOBoot::bootObbPath) != uint64_t(size)) {
      state.SkipWithError(("the finished-file flow failed: " + rig.Why()).c_str());
      break;
    }
    fs::remove(VOBoot::bootObbPath);
    state.SetIterationTime(flow);
    ours += flow;
    theirs += cp;
  }
  Report(state, ours, theirs, "cp", size);
}
BENCHMARK(BM_ObbFlowAgainstCp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_VerifyAndFinishAgainstSha256sum(benchmark::State& state) {
  BenchFiles& files = TheFiles();
  if (!files.ok) {
    state.SkipWithError(files.why.c_str());
    return;
  }
  Rig rig(files);
  // The verification follows a flow, which bound the helper.
  if (!VOProvision::Bind()) {
    state.SkipWithError("the helper cannot be bound");
    return;
  }
  fs::copy_file(files.finished, VOBoot::bootObbPath, fs::copy_options::overwrite_existing);
  WarmPageCache(VOBoot::bootObbPath);
  const int64_t size = int64_t(fs::file_size(VOBoot::bootObbPath));
  const auto first = engine::Process::Run({"sha256sum", VOBoot::bootObbPath});
  if (!first || first->exitCode != 0 || first->output.size() < 64) {
    state.SkipWithError("sha256sum failed");
    return;
  }
  VOBoot::EXPECTED_OBB_SHA256 = first->output.substr(0, 64);
  const std::string stamp = VOBoot::StampFor(size);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const auto result = engine::Process::Run({"sha256sum", VOBoot::bootObbPath});
    const double tool = Seconds(start);
    if (!result || result->exitCode != 0) {
      state.SkipWithError("sha256sum failed");
      break;
    }
    fs::remove(VOBoot::StampPath());

    start = Clock::now();
    rig.boot->StartRoutine(VOProvision::VerifyAndFinish(*rig.boot));
    const bool verified = rig.RunFlow();
    const double flow = Seconds(start);
    std::FILE* written = std::fopen(VOBoot::StampPath().c_str(), "rb");
    std::string text(256, '\0');
    text.resize(written != nullptr ? std::fread(text.data(), 1, text.size(), written) : 0);
    if (written != nullptr) std::fclose(written);
    if (!verified || text != stamp) {
      state.SkipWithError(("the verification failed: " + rig.Why()).c_str());
      break;
    }
    state.SetIterationTime(flow);
    ours += flow;
    theirs += tool;
  }
  Report(state, ours, theirs, "sha256sum", size);
}
BENCHMARK(BM_VerifyAndFinishAgainstSha256sum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
