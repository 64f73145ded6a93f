// A save-state slot file as the tweaks load it: a file that does not read changes none of the
// game's records; one that loads installs its player data everywhere at once, and a state saved
// from it loads again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "port/mods/VOTweaks.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("tweakstate_1.json", fuzzsupport::Bytes(data, size));
  fuzz.Restart();
  CoreLoop::Init();
  Platform::Init();

  engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
  GameManager& gm = engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
  auto pd = std::make_shared<PlayerData>();
  auto sd = std::make_shared<SceneData>();
  gm.playerData = pd;
  gm.sceneData = sd;
  gm.sceneName = "Room_A";
  PlayerData::instance(pd);
  SceneData::instance(sd);
  engine::SceneObject& heroObject = engine::SceneObject::Create("Hero_1");
  heroObject.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  heroObject.AddComponent<HeroAnimationController>();
  HeroController& hero = heroObject.AddComponent<HeroController>();
  fuzz.RunFrames(1);
  hero.playerData = pd;

  if (!VOTweaks::LoadState(1)) {
    if (gm.playerData != pd || PlayerData::sharedInstance() != pd || hero.playerData != pd) {
      fuzzsupport::Violated("a state that did not load replaced the player data");
    }
    if (gm.sceneData != sd || SceneData::sharedInstance() != sd) {
      fuzzsupport::Violated("a state that did not load replaced the scene data");
    }
    if (gm.IsInSceneTransition) fuzzsupport::Violated("a state that did not load began a transition");
    return 0;
  }
  if (gm.playerData == pd || PlayerData::sharedInstance() != gm.playerData || hero.playerData != gm.playerData) {
    fuzzsupport::Violated("a loaded state is not the one player data everywhere");
  }
  if (gm.sceneData != SceneData::sharedInstance()) fuzzsupport::Violated("two scene data records after a load");

  VOTweaks::State& s = VOTweaks::S();
  s.menuVisible = 1;
  s.master = 1;
  for (int frame = 0; frame < 4; ++frame) {
    fuzz.RunFrames(1);
    VOTweaks::Tick(false);
  }
  // A state saved now, in whatever scene the warp left the game, must read back.
  GameManager* manager = GameManager::UnsafeInstance();
  if (manager != nullptr && !manager->sceneName.empty() && VOTweaks::SaveState(2) && !VOTweaks::LoadState(2)) {
    fuzzsupport::Violated("a state saved from a loaded one does not load");
  }
  VOTweaks::SetMenuVisible(false);
  fuzz.RunFrames(1);
  return 0;
}
