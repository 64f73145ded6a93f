#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bossrush/BossSceneController.h"
#include "combat/HealthManager.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "foundation/EventRegister.h"
#include "tests/bossrush/BossRushTestKit.h"

namespace bossrushtest {

// A fight scene in "Room_A": its controller, the scene's machines "Dream Enter Next Scene"
// (with "To Scene" and "Entry Door") and "Dream Return", and a record of the global events the
// controllers send. The data folder is the test's own, for the sequences a save resumes.
class BossFightTest : public BossRushTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = BossRushTest::Config();
    dataFolder_ = PersistentFolder() + "/data";
    std::filesystem::create_directories(dataFolder_ + "/resources/CV");
    config.dataFolder = dataFolder_;
    return config;
  }

  void WriteData(const std::string& relative, std::string_view text) {
    const std::string path = dataFolder_ + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  // Records every arrival of these global events, in order, in `heard`.
  void Listen(const std::vector<std::string>& events) {
    engine::SceneObject& o = engine::SceneObject::Create("Listener");
    o.KeepAcrossLoads();
    for (const std::string& event : events) {
      EventRegister& r = o.AddComponent<EventRegister>();
      r.SetSubscribedEvent(event);
      r.OnReceivedEvent.Add([this, event] { heard.push_back(event); });
    }
  }

  HealthManager& Boss(const std::string& name) {
    return engine::SceneObject::Create(name).AddComponent<HealthManager>();
  }

  // The controller is made on an inactive object so that its fields are set before it is
  // created; `configure` sets them.
  template <class Configure>
  BossSceneController& Fight(Configure configure) {
    engine::SceneObject& o = Child(nullptr, "Boss Scene Controller", false);
    enterNext = &Hearing(o, {"DREAM RETURN"}, "Dream Enter Next Scene");
    enterNext->Variables().Add("To Scene", engine::VarType::String);
    enterNext->Variables().Add("Entry Door", engine::VarType::String);
    dreamReturn = &Hearing(o, {"DREAM EXIT"}, "Dream Return");
    BossSceneController& controller = o.AddComponent<BossSceneController>();
    configure(controller);
    o.SetActive(true);
    return controller;
  }
  // A fight that ends at once after its last boss and plays no transition out.
  BossSceneController& QuickFight(const std::vector<HealthManager*>& bosses = {}) {
    return Fight([&](BossSceneController& c) {
      for (HealthManager* boss : bosses) c.bosses.emplace_back(boss);
      c.bossesDeadWaitTime = 0.0f;
      c.doTransitionOut = false;
    });
  }
  // Wins the fight and lets its end routine run.
  void Win(BossSceneController& controller) {
    controller.EndBossScene();
    Step1(5);
  }

  std::vector<std::string> heard;
  engine::Machine* enterNext = nullptr;
  engine::Machine* dreamReturn = nullptr;

 private:
  std::string dataFolder_;
};

}  // namespace bossrushtest
