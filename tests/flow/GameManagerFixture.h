#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/DesktopPlatform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "services/AchievementHandler.h"
#include "tests/support/TestWorld.h"

namespace flowtest {

// The desktop platform with an engagement state the test chooses.
class EngagementPlatform : public DesktopPlatform {
 public:
  EngagementStates engagement = EngagementStates::Engaged;
  bool preferencesLoaded = true;
  int beginEngagementCalls = 0;
  bool syncOnEngage = false;
  EngagementStates EngagementState() const override { return engagement; }
  bool RequiresPreferencesSyncOnEngage() const override { return syncOnEngage; }
  bool IsPlayerPrefsLoaded() const override { return preferencesLoaded; }
  void BeginEngagement() override { ++beginEngagementCalls; }
};

// A fresh engine with a current platform and a game manager on the title object, made as the
// title scene makes it: the input handler and the achievement handler beside it.
class GameManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    engine::App::SetDataFolder(engine::Files::Combine(PersistentFolder(), "app-data"));
    CoreLoop::Init();
    engine::SceneObject& platformObject = engine::SceneObject::Create("DesktopPlatform");
    platformObject.KeepAcrossLoads();
    platform = &platformObject.AddComponent<EngagementPlatform>();
  }

  void TearDown() override {
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    EngineTest::TearDown();
  }

  GameManager& MakeManager(const char* name = "_GameManager") {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.AddComponent<InputHandler>();
    object.AddComponent<AchievementHandler>();
    return object.AddComponent<GameManager>();
  }

  // Makes a scene of that name the active one.
  void EnterScene(const std::string& name) {
    engine::World::SetActiveScene(engine::World::AddScene(name, -1));
  }

  EngagementPlatform* platform = nullptr;
};

}  // namespace flowtest
