// The hand-editable tweaks file as the port reads it at its first use: a file that does not read
// is kept aside and the defaults apply; one that reads writes back a file that reads the same.
// The record then drives the tweaks over a game for a few frames and is switched off again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "port/mods/VOTweaks.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("tweaks.json", fuzzsupport::Bytes(data, size));
  fuzz.Restart();
  CoreLoop::Init();
  Platform::Init();

  const std::string path = VOTweaks::StatePath();
  const std::string read = engine::Json::Write(VOTweaks::S(), true);
  if (engine::Files::FileExists(path + ".bad") && read != engine::Json::Write(VOTweaks::State{}, true)) {
    fuzzsupport::Violated("a file kept as bad still changed the record");
  }
  VOTweaks::Save();
  fuzz.Restart();
  if (engine::Json::Write(VOTweaks::S(), true) != read) fuzzsupport::Violated("the record changed across a save");

  engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
  GameManager& gm = engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
  auto pd = std::make_shared<PlayerData>();
  gm.playerData = pd;
  PlayerData::instance(pd);
  VOTweaks::State& s = VOTweaks::S();
  s.menuVisible = 1;
  s.master = 1;
  for (int frame = 0; frame < 8; ++frame) {
    fuzz.RunFrames(1);
    VOTweaks::Tick(false);
  }
  VOTweaks::SetMenuVisible(false);
  fuzz.RunFrames(1);
  return 0;
}
