// Loading a scene file of 2,000 and of 8,000 objects beside its floor, the same file read and
// parsed into a JSON document alone ("ratio": ours over the floor, goal 1.5 or less), and
// instantiating a 200-object template.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/BenchPair.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"

namespace {

// Roots of `width` objects, each with `depth` nested children: roots * (1 + depth) objects.
std::string TreeJson(int roots, int depth) {
  // Each root is built from the deepest object outwards, every step wrapping the previous text as
  // its only child. TreeJson(1, 1) first makes N0_1, then N0_0 with N0_1 in its children. The
  // result is a comma-separated list without brackets, which the caller supplies; zero roots give
  // an empty string.
  std::string out;
  for (int r = 0; r < roots; ++r) {
    if (r > 0) out += ",";
    std::string node;
    for (int d = depth; d >= 0; --d) {
      std::string child = node;
      node = "{\"name\": \"N" + std::to_string(r) + "_" + std::to_string(d) +
             "\", \"tag\": \"Bench\", \"layer\": 3, \"transform\": {\"pos\": [" + std::to_string(r) + ", " +
             std::to_string(d) + ", 0], \"rot\": [0, 0, 15], \"scale\": [1, 1, 1]}";
      // The deepest object has nothing to wrap and so gets no children member.
      if (!child.empty()) node += ", \"children\": [" + child + "]";
      node += "}";
    }
    out += node;
  }
  return out;
}

// A temporary data folder with the two scene files and the template, removed with the object. The
// benchmarks declare it before starting the engine and shut the engine down before it goes out of
// scope.
class Folder {
 public:
  Folder() {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string, and
    // afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "hf-scenebench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    std::filesystem::create_directories(path_ + "/scenes");
    std::filesystem::create_directories(path_ + "/templates");
    // 400 roots of five objects make 2,000, and 1,600 make 8,000; the file names carry these
    // counts. Each stream is a temporary, so its file is flushed and closed when the statement
    // ends.
    std::ofstream(path_ + "/scenes/Big2000.json") << "{\"objects\": [" << TreeJson(400, 4) << "]}";
    std::ofstream(path_ + "/scenes/Big8000.json") << "{\"objects\": [" << TreeJson(1600, 4) << "]}";
    std::ofstream(path_ + "/templates/Swarm.json")
        << "{\"name\": \"Swarm\", \"children\": [" << TreeJson(40, 4) << "]}";  // 1 + 200 objects
  }
  ~Folder() {
    std::error_code ec;
    // The overload with an error code reports a failure through it rather than throwing, which
    // matters in a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

engine::EngineConfig Config(const Folder& folder) {
  engine::EngineConfig config;
  config.dataFolder = folder.Path();
  config.logToStderr = false;
  return config;
}

// The floor: the scene file read from disk and parsed into an ordered JSON document.
void ParseSceneFileBare(benchmark::State& state) {
  // The argument becomes part of the file name, so it must be one of the sizes written by Folder.
  const int objects = int(state.range(0));
  Folder folder;
  const std::string path = folder.Path() + "/scenes/Big" + std::to_string(objects) + ".json";
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.str());
    benchmark::DoNotOptimize(doc);
  }
  // The object count is the key, which keeps a separate floor for each size; LoadSceneFile builds
  // the same key from its own argument.
  bench::PairFloors::Get().Note(std::to_string(objects), (bench::ThreadSeconds() - start) / double(state.iterations()),
                                state.iterations());
  state.counters["objects"] = objects;
}
BENCHMARK(ParseSceneFileBare)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void LoadSceneFile(benchmark::State& state) {
  const int objects = int(state.range(0));
  const std::string name = "Big" + std::to_string(objects);
  Folder folder;
  engine::Engine::Init(Config(folder));
  double total = 0.0;
  for (auto _ : state) {
    // The ratio uses this separate clock around the load and one frame. Unloading stays out of
    // both figures: it falls after this sum is taken and while the benchmark's timer is paused.
    const double start = bench::ThreadSeconds();
    engine::Scenes::Load(name, engine::LoadMode::Additive);
    engine::Engine::Frame();
    total += bench::ThreadSeconds() - start;
    state.PauseTiming();
    // Unloading lets the next iteration load the scene afresh, and a false result doubles as the
    // check that the load had worked.
    if (!engine::Scenes::UnloadNow(name)) state.SkipWithError("the scene did not load");
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  const double ours = total / double(state.iterations());
  bench::PairFloors::Get().SetRatio(state, std::to_string(objects), ours);
  engine::Engine::Shutdown();
}
BENCHMARK(LoadSceneFile)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void InstantiateTemplate(benchmark::State& state) {
  Folder folder;
  engine::Engine::Init(Config(folder));
  engine::SceneObject* swarm = engine::Assets::Template("Swarm");
  // An error set before the loop makes Google Benchmark run no iterations, so a missing template
  // is not dereferenced below.
  if (swarm == nullptr) state.SkipWithError("the template did not load");
  for (auto _ : state) {
    engine::SceneObject& copy = engine::Instantiate(*swarm);
    state.PauseTiming();
    // The copy is destroyed with the timer paused, so only instantiation is measured and copies
    // don't pile up from one iteration to the next.
    engine::DestroyNow(copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = 201;
  engine::Engine::Shutdown();
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
