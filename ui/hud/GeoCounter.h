#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Machine;
class TextLabel;
}  // namespace engine

class PlayerData;

// The HUD's geo counter. A gain or loss is shown beside the total, waits ROLLER_START_PAUSE,
// then rolls into the shown total one step every DIGIT_CHANGE_TIME. Callers change the player
// data first; the counter only animates, and snaps to the player data when a roll ends.
class GeoCounter final : public engine::Component {
 public:
  static constexpr float ROLLER_START_PAUSE = 1.5f;
  static constexpr float DIGIT_CHANGE_TIME = 0.025f;

  // Roller states.
  static constexpr int Idle = 0;
  static constexpr int Waiting = 1;
  static constexpr int Rolling = 2;

  engine::Ref<engine::SceneObject> geoSprite;
  engine::Ref<engine::TextLabel> geoTextMesh;
  engine::Ref<engine::TextLabel> subTextMesh;
  engine::Ref<engine::TextLabel> addTextMesh;

  engine::Ref<engine::Machine> geoSpriteFsm;
  engine::Ref<engine::Machine> subTextFsm;
  engine::Ref<engine::Machine> addTextFsm;
  std::shared_ptr<PlayerData> playerData;

  int counterCurrent = 0;
  int addCounter = 0;   // at least 0
  int takeCounter = 0;  // at most 0
  int addRollerState = Idle;
  int takeRollerState = Idle;
  int changePerTick = 0;
  float addRollerStartTimer = 0.0f;
  float takeRollerStartTimer = 0.0f;
  float digitChangeTimer = 0.0f;
  bool toZero = false;

  void AddGeo(int amount);
  // `amount` is the positive size of the loss.
  void TakeGeo(int amount);
  void ToZero();
  // Kept for callers that ask for a refresh; the counter follows its own rolls.
  void UpdateGeo() {}
  void NewSceneRefresh();

  // The signed step for a pending amount: a gain steps by at least 1, a loss by at most -1.
  static int StepFor(int pending);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  int PlayerGeo();
  void ShowTotal(int total);
  static void SetLabel(const engine::Ref<engine::TextLabel>& label, std::string_view sign, int amount);
  static void Send(const engine::Ref<engine::Machine>& machine, std::string_view eventName);
  // One frame of a roller; `gain` picks the add roller, else the take roller.
  void RollFrame(bool gain, float dt);
};
