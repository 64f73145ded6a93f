// The full player-data record through JSON, as a save and a load do it.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/reflect/Json.h"
#include "persistence/PlayerData.h"

namespace {

// A record in mid-game: lists and nested records filled, so the text is not all defaults.
PlayerData PlayedRecord() {
  PlayerData pd;
  pd.geo = 4210;
  pd.playTime = 36125.5f;
  pd.equippedCharms = {1, 4, 11, 36};
  for (int i = 0; i < 300; ++i) pd.scenesVisited.push_back("Crossroads_" + std::to_string(i));
  for (int i = 0; i < 6; ++i) pd.placedMarkers_r.push_back(engine::Vec3(float(i), float(-i), 0));
  pd.bossDoorStateTier1.viewedBossSceneCompletions = {"Boss_Room_A", "Boss_Room_B", "Boss_Room_C"};
  pd.statueStateXero.completedTier2 = true;
  return pd;
}

void BM_PlayerDataWriteJson(benchmark::State& state) {
  const PlayerData pd = PlayedRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::Json::Write(pd);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PlayerDataWriteJson)->Unit(benchmark::kMillisecond);

void BM_PlayerDataReadJson(benchmark::State& state) {
  const std::string text = engine::Json::Write(PlayedRecord());
  for (auto _ : state) {
    PlayerData pd;  // a load constructs first, then reads what the text holds
    const bool ok = static_cast<bool>(engine::Json::Read(text, pd));
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(pd.geo);
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_PlayerDataReadJson)->Unit(benchmark::kMillisecond);

void BM_PlayerDataNewRecord(benchmark::State& state) {
  for (auto _ : state) {
    PlayerData pd;
    benchmark::DoNotOptimize(pd.health);
  }
}
BENCHMARK(BM_PlayerDataNewRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
