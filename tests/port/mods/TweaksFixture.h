#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOTweaks.h"
#include "tests/hero/HeroFixture.h"

namespace modstest {

// A game manager with its own player data in "Room_A" (the hero fixture's world, 0.1 s a
// frame, no hero until MakeHero), with the tweaks file in the test's persistent folder.
class TweaksTest : public herotest::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    VODualScreen::GameInventoryOpen = false;
  }
  void TearDown() override {
    PlayerData::VOTW_dmgCap = 0;
    PlayerData::VOTW_geoMul = 1;
    HeroTest::TearDown();
  }

  // The record with the tweaks on (menu shown, master on); not saved.
  static VOTweaks::State& On() {
    VOTweaks::State& s = VOTweaks::S();
    s.menuVisible = 1;
    s.master = 1;
    return s;
  }
  // Frames of 0.1 s, each ended by the companion's call of the tweaks.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step1();
      VOTweaks::Tick(false);
    }
  }
  // An app restart: a fresh engine over the same persistent folder.
  void Restart() {
    engine::Engine::Shutdown();
    engine::Engine::Init(Config());
  }
  // The same, back in the game: a game manager with a fresh player data in "Room_A".
  void RestartIntoGame() {
    Restart();
    CoreLoop::Init();
    Platform::Init();
    engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
    engine::SceneObject& object = engine::SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    data = std::make_shared<PlayerData>();
    gm->playerData = data;
    PlayerData::instance(data);
    hero = nullptr;
    heroObject = nullptr;
    Step1();
  }

  std::string TweaksFile() const { return engine::Files::Combine(PersistentFolder(), "tweaks.json"); }
  std::string FileText() const {
    const auto text = engine::Files::ReadAllText(TweaksFile());
    return text ? *text : std::string();
  }
  void WriteFile(const std::string& text) const { ASSERT_TRUE(engine::Files::WriteAllText(TweaksFile(), text)); }
};

}  // namespace modstest
