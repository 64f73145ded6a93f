// The picker helper's patching and hashing against the programs they stand beside, run on the
// same files in the same run: applyPatch against `xdelta3 -d` alone (goal: at most 1.1 times
// its time) and sha256 against `sha256sum` (goal: at least 0.9 times its speed). Each
// iteration times both, so the ratio counters compare runs under the same load.
//
// xdelta3 alone decodes as the helper has it decode, and as the provisioning benchmark's build
// pair measures it: the same source window (the sources' total rounded up to a power of two),
// the joined sources as one file, its output synced to disk. So both pairs time what the
// helper adds around the decoder: feeding the sources and writing the output.
//
// Sizes: EMBERWAKE_BENCH_PATCH_MIB (default 256) for the seven sources together and
// EMBERWAKE_BENCH_SHA_MIB (default 1024) for the hashed file. The files live in a folder under
// /tmp that is removed at exit.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/BenchFiles.h"
#include "engine/android/Android.h"
#include "engine/android/ContentUri.h"
#include "engine/android/VOPicker.h"
#include "engine/core/ManualExecutor.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using benchsupport::SyncFile;
using benchsupport::WarmPageCache;

double Seconds(Clock::time_point start) { return benchsupport::SecondsSince(start); }

// The files of both benchmarks, made once.
struct Files {
  std::string root;  // the temporary folder
  std::string tree;  // the picked game folder with the seven sources
  std::vector<std::string> ids;
  std::vector<int64_t> sizes;
  std::string joined;  // the sources one after the other, for xdelta3 alone
  std::string patch;
  int64_t targetSize = 0;
  int64_t window = int64_t(1) << 20;  // the source window the helper gives the decoder
  std::string hashed;
  bool ok = false;

  Files() {
    char pattern[] = "/tmp/emberwake-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    root = pattern;
    tree = root + "/game";
    fs::create_directories(tree + "/Data");
    const int64_t total = benchsupport::MiBFromEnv("EMBERWAKE_BENCH_PATCH_MIB", 256);
    while (window < total) window *= 2;
    std::mt19937_64 random(7);
    std::vector<uint64_t> block(1 << 17);  // 1 MiB
    std::FILE* all = std::fopen(joined.assign(root + "/joined").c_str(), "wb");
    std::FILE* target = std::fopen((root + "/target").c_str(), "wb");
    // Seven sources of unequal size; the target keeps most blocks, changes some and moves a few,
    // as a build of the same game for another platform does.
    for (int i = 0; i < 7; ++i) {
      const int64_t size = i < 6 ? total / 8 : total - 6 * (total / 8);
      ids.push_back("Data/source" + std::to_string(i) + ".assets");
      sizes.push_back(size);
      std::FILE* source = std::fopen((tree + "/" + ids.back()).c_str(), "wb");
      for (int64_t done = 0; done < size;) {
        for (uint64_t& word : block) word = random();
        const size_t n = size_t(std::min<int64_t>(size - done, int64_t(block.size() * 8)));
        std::fwrite(block.data(), 1, n, source);
        std::fwrite(block.data(), 1, n, all);
        if (random() % 16 == 0) block[random() % block.size()] ^= random();
        if (random() % 32 != 0) std::fwrite(block.data(), 1, n, target);
        done += int64_t(n);
      }
      std::fclose(source);
    }
    std::fclose(all);
    std::fclose(target);
    targetSize = int64_t(fs::file_size(root + "/target"));
    patch = root + "/patch.xdelta";
    const auto made = engine::Process::Run({"xdelta3", "-e", "-f", "-B", std::to_string(total), "-s", joined,
                                            root + "/target", patch});
    fs::remove(root + "/target");
    if (!made || made->exitCode != 0) return;

    hashed = root + "/hashed.bin";
    benchsupport::WriteRandomFile(hashed, benchsupport::MiBFromEnv("EMBERWAKE_BENCH_SHA_MIB", 1024), random);
    ok = true;
  }
  ~Files() {
    std::error_code ignored;
    if (!root.empty()) fs::remove_all(root, ignored);
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

// The stand-ins on simulated Android, as the port reaches them, with the work run on the
// benchmark's thread.
struct Helper {
  engine::ManualExecutor executor;
  engine::JavaClass picker;
  engine::JavaObject activity;

  Helper() : picker(Start(executor)) {
    engine::JavaClass player(engine::JavaBridge::PlayerClassName);
    activity = player.GetStatic<engine::JavaObject>("currentActivity");
  }
  ~Helper() {
    activity.Dispose();
    picker.Dispose();
    engine::Engine::Shutdown();
  }
  static engine::JavaClass Start(engine::ManualExecutor& executor) {
    benchsupport::InitManualEngine();
    engine::App::SetPlatform(engine::PlatformId::Android);
    engine::android::AndroidConfig config;
    config.executor = &executor;
    engine::android::Install(config);
    return engine::JavaClass(engine::android::VOPicker::ClassName);
  }
};

void BM_ApplyPatchAgainstXdelta3(benchmark::State& state) {
  Files& files = TheFiles();
  if (!files.ok) {
    state.SkipWithError("the benchmark files could not be made (is xdelta3 installed?)");
    return;
  }
  Helper helper;
  const std::string out = files.root + "/out.obb";
  const std::string alone = files.root + "/alone.obb";
  for (const std::string& id : files.ids) WarmPageCache(files.tree + "/" + id);
  WarmPageCache(files.joined);
  WarmPageCache(files.patch);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const auto result = engine::Process::Run(
        {"xdelta3", "-d", "-f", "-B", std::to_string(files.window), "-s", files.joined, files.patch, alone});
    SyncFile(alone);
    const double xdelta = Seconds(start);
    if (!result || result->exitCode != 0) {
      state.SkipWithError("xdelta3 -d failed");
      break;
    }
    fs::remove(alone);

    start = Clock::now();
    helper.picker.CallStatic("applyPatch", helper.activity, engine::android::ContentUri::ForTree(files.tree),
                             std::span<const std::string>(files.ids), std::span<const int64_t>(files.sizes),
                             engine::android::ContentUri::ForDocument(files.patch), out, files.targetSize);
    helper.executor.RunAll();
    const double apply = Seconds(start);
    const std::string error = helper.picker.CallStatic<std::string>("getApplyError");
    if (!error.empty()) {
      state.SkipWithError(("applyPatch failed: " + error).c_str());
      break;
    }
    fs::remove(out);
    state.SetIterationTime(apply);
    ours += apply;
    theirs += xdelta;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * files.targetSize);
  state.counters["xdelta3_s"] = theirs / double(std::max<int64_t>(1, state.iterations()));
  // Time taken against xdelta3's: the goal is 1.1 or less.
  state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["window_mib"] = double(files.window >> 20);
}
BENCHMARK(BM_ApplyPatchAgainstXdelta3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Sha256AgainstSha256sum(benchmark::State& state) {
  Files& files = TheFiles();
  if (!files.ok) {
    state.SkipWithError("the benchmark files could not be made");
    return;
  }
  Helper helper;
  WarmPageCache(files.hashed);
  const int64_t size = int64_t(fs::file_size(files.hashed));
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const auto result = engine::Process::Run({"sha256sum", files.hashed});
    const double tool = Seconds(start);
    start = Clock::now();
    const std::string digest = helper.picker.CallStatic<std::string>("sha256", files.hashed);
    const double own = Seconds(start);
    if (!result || result->output.substr(0, 64) != digest) {
      state.SkipWithError("the digests differ");
      break;
    }
    state.SetIterationTime(own);
    ours += own;
    theirs += tool;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
  state.counters["sha256sum_s"] = theirs / double(std::max<int64_t>(1, state.iterations()));
  // Speed against sha256sum's: the goal is 0.9 or more.
  state.counters["speed_ratio"] = ours > 0 ? theirs / ours : 0;
}
BENCHMARK(BM_Sha256AgainstSha256sum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
