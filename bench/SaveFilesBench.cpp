// One enciphered save slot of a full save record (about 200 kB of JSON): the bytes a save
// hands to the platform, and a load back to a new record.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveGameData.h"
#include "persistence/SceneData.h"
#include "persistence/Stores/SaveSlotFormat.h"

namespace {

// A late-game record: many visited scenes and many persistent world items.
SaveGameData LateGameSave() {
  SaveGameData save;
  PlayerData& pd = *save.playerData;
  pd.geo = 4210;
  pd.playTime = 136125.5f;
  pd.equippedCharms = {1, 4, 11, 36};
  for (int i = 0; i < 900; ++i) pd.scenesVisited.push_back("Crossroads_" + std::to_string(i));
  for (int i = 0; i < 1800; ++i) {
    auto item = std::make_shared<PersistentBoolData>();
    item->id = "Breakable Wall " + std::to_string(i);
    item->sceneName = "Fungus2_" + std::to_string(i % 40);
    item->activated = (i % 3) == 0;
    save.sceneData->persistentBoolItems.push_back(item);
  }
  return save;
}

void BM_WriteEncipheredSlot(benchmark::State& state) {
  const SaveGameData save = LateGameSave();
  std::size_t jsonBytes = 0;
  std::size_t slotBytes = 0;
  for (auto _ : state) {
    const std::string json = engine::Json::Write(save);
    std::vector<uint8_t> bytes = SaveSlotFormat::Encode(json, true);
    jsonBytes = json.size();
    slotBytes = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["json_bytes"] = double(jsonBytes);
  state.counters["slot_bytes"] = double(slotBytes);
}
BENCHMARK(BM_WriteEncipheredSlot)->Unit(benchmark::kMillisecond);

void BM_ReadEncipheredSlot(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveSlotFormat::EncodeRecord(LateGameSave(), true);
  for (auto _ : state) {
    auto read = SaveSlotFormat::DecodeRecord<SaveGameData>(bytes, true);
    if (!read) state.SkipWithError(read.message.c_str());
    benchmark::DoNotOptimize(read);
  }
  state.counters["slot_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadEncipheredSlot)->Unit(benchmark::kMillisecond);

// The byte steps alone (cipher, Base64, stream), without the JSON record work.
void BM_EncodeDecodeTextOnly(benchmark::State& state) {
  const std::string json = engine::Json::Write(LateGameSave());
  for (auto _ : state) {
    std::vector<uint8_t> bytes = SaveSlotFormat::Encode(json, true);
    auto text = SaveSlotFormat::DecodeText(bytes, true);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}
BENCHMARK(BM_EncodeDecodeTextOnly)->Unit(benchmark::kMillisecond);

}  // namespace
