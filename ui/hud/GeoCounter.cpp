/*
 * Shows the player's total on one label and rolls gains and losses into it step by step. AddGeo
 * and TakeGeo expect the player data to hold the new total already; they store the amount, and
 * after a pause RollFrame moves it bit by bit from the add or take label into the total. One
 * roller runs at a time, since starting either ends the other. Both share the step size and the
 * digit timer with ToZero, and while that runs the rollers stand still.
 */
#include "ui/hud/GeoCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "foundation/FSMUtility.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(GeoCounter, engine::Component) {
  REFLECT_FIELD(geoSprite);
  REFLECT_FIELD(geoTextMesh);
  REFLECT_FIELD(subTextMesh);
  REFLECT_FIELD(addTextMesh);
  REFLECT_FIELD_NOSAVE(geoSpriteFsm);
  REFLECT_FIELD_NOSAVE(subTextFsm);
  REFLECT_FIELD_NOSAVE(addTextFsm);
  REFLECT_FIELD_NOSAVE(playerData);
  REFLECT_FIELD_NOSAVE(counterCurrent);
  REFLECT_FIELD_NOSAVE(addCounter);
  REFLECT_FIELD_NOSAVE(takeCounter);
  REFLECT_FIELD_NOSAVE(addRollerState);
  REFLECT_FIELD_NOSAVE(takeRollerState);
  REFLECT_FIELD_NOSAVE(changePerTick);
  REFLECT_FIELD_NOSAVE(addRollerStartTimer);
  REFLECT_FIELD_NOSAVE(takeRollerStartTimer);
  REFLECT_FIELD_NOSAVE(digitChangeTimer);
  REFLECT_FIELD_NOSAVE(toZero);
  REFLECT_METHOD(AddGeo);
  REFLECT_METHOD(TakeGeo);
  REFLECT_METHOD(ToZero);
  REFLECT_METHOD(UpdateGeo);
  REFLECT_METHOD(NewSceneRefresh);
}

namespace {

engine::Machine* MachineOf(const engine::SceneObject* object) { return FSMUtility::GetFSM(object); }

}  // namespace

// About 4.4% of the amount per step, but at least 1: 100 gives 4.375, cut to 4, so 25 steps, while
// 10 gives 0.4375, raised to 1. Negative amounts mirror this. The step stays the same while the
// amount shrinks, because it is computed once per change.
int GeoCounter::StepFor(int pending) {
  const int step = static_cast<int>(static_cast<float>(pending) * 0.025f * 1.75f);  // truncates towards zero
  return pending >= 0 ? std::max(1, step) : std::min(-1, step);
}

void GeoCounter::OnCreate() {
  geoSpriteFsm = engine::Ref<engine::Machine>(MachineOf(geoSprite.Get()));
  if (engine::TextLabel* label = subTextMesh.Get()) subTextFsm = engine::Ref<engine::Machine>(MachineOf(&label->Object()));
  if (engine::TextLabel* label = addTextMesh.Get()) addTextFsm = engine::Ref<engine::Machine>(MachineOf(&label->Object()));
}

void GeoCounter::OnStart() {
  playerData = PlayerData::sharedInstance();
  ShowTotal(PlayerGeo());
}

int GeoCounter::PlayerGeo() {
  // A change can arrive before start has taken the shared player data.
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  return playerData != nullptr ? playerData->geo : 0;
}

void GeoCounter::ShowTotal(int total) {
  counterCurrent = total;
  if (engine::TextLabel* label = geoTextMesh.Get()) label->text = std::to_string(total);
}

void GeoCounter::SetLabel(const engine::Ref<engine::TextLabel>& label, std::string_view sign, int amount) {
  if (engine::TextLabel* text = label.Get()) text->text = std::string(sign) + std::to_string(amount);
}

void GeoCounter::Send(const engine::Ref<engine::Machine>& machine, std::string_view eventName) {
  if (engine::Machine* target = machine.Get()) target->SendEvent(eventName);
}

void GeoCounter::AddGeo(int amount) {
  Send(geoSpriteFsm, "CHECK FIRST");
  // A loss still being shown is cut short: the total jumps to its value before this gain. After
  // 100 - 30 + 50 the data holds 120, so the label shows 70 and rolls up from there.
  if (takeRollerState != Idle) {
    addCounter = amount;
    takeRollerState = Idle;
    Send(geoSpriteFsm, "IDLE");
    Send(subTextFsm, "DOWN");
    ShowTotal(PlayerGeo() - amount);
  }
  switch (addRollerState) {
    case Rolling:
      addCounter = amount;
      Send(geoSpriteFsm, "IDLE");
      ShowTotal(PlayerGeo());
      SetLabel(addTextMesh, "+ ", amount);
      addRollerState = Waiting;
      addRollerStartTimer = ROLLER_START_PAUSE;
      break;
    case Waiting:
      // Gains during the pause add up and restart it, so 5 followed by 10 shows as 15 and rolls
      // once.
      addCounter += amount;
      SetLabel(addTextMesh, "+ ", addCounter);
      addRollerStartTimer = ROLLER_START_PAUSE;
      break;
    default:
      addCounter = amount;
      Send(addTextFsm, "UP");
      SetLabel(addTextMesh, "+ ", amount);
      addRollerStartTimer = ROLLER_START_PAUSE;
      addRollerState = Waiting;
      break;
  }
  changePerTick = StepFor(std::max(addCounter, 0));
}

// Losses are kept as negative numbers, so that RollFrame can add the steps of either roller to the
// total in the same way; the label shows them with the sign turned.
void GeoCounter::TakeGeo(int amount) {
  Send(geoSpriteFsm, "CHECK FIRST");
  if (addRollerState != Idle) {
    takeCounter = -amount;
    addRollerState = Idle;
    Send(geoSpriteFsm, "IDLE");
    Send(addTextFsm, "DOWN");
    ShowTotal(PlayerGeo() + amount);
  }
  switch (takeRollerState) {
    case Rolling:
      takeCounter = -amount;
      Send(geoSpriteFsm, "IDLE");
      ShowTotal(PlayerGeo());
      SetLabel(subTextMesh, "- ", amount);
      takeRollerState = Waiting;
      takeRollerStartTimer = ROLLER_START_PAUSE;
      break;
    case Waiting:
      takeCounter -= amount;
      SetLabel(subTextMesh, "- ", -takeCounter);
      takeRollerStartTimer = ROLLER_START_PAUSE;
      break;
    default:
      takeCounter = -amount;
      Send(subTextFsm, "UP");
      SetLabel(subTextMesh, "- ", amount);
      takeRollerStartTimer = ROLLER_START_PAUSE;
      takeRollerState = Waiting;
      break;
  }
  // Capping at -1 keeps the step negative even for an amount of 0.
  changePerTick = StepFor(std::min(takeCounter, -1));
}

void GeoCounter::ToZero() {
  if (counterCurrent == 0) {
    Send(geoSpriteFsm, "SHATTER");
    return;
  }
  // From 1000 the step is -43, and from 20, where the product is 0.875, it is -1.
  changePerTick = std::min(-1, -static_cast<int>(static_cast<float>(counterCurrent) * 0.025f * 1.75f));
  Send(geoSpriteFsm, "TO ZERO");
  toZero = true;
}

// Drops running rolls without playing them out. The pending amounts may keep old values, because a
// change on an idle roller overwrites them.
void GeoCounter::NewSceneRefresh() {
  ShowTotal(PlayerGeo());
  toZero = false;
  addRollerState = Idle;
  takeRollerState = Idle;
}

void GeoCounter::OnFrame() {
  const float dt = engine::Time::Delta();
  if (toZero) {
    if (digitChangeTimer >= 0.0f) {
      digitChangeTimer -= dt;
      return;
    }
    int total = counterCurrent;
    if (total > 0) total += changePerTick;
    if (total <= 0) {
      total = 0;
      Send(geoSpriteFsm, "SHATTER");
      toZero = false;
    }
    ShowTotal(total);
    // Adding the interval instead of setting it keeps the time by which the last wait overran, so
    // the next wait is that much shorter.
    digitChangeTimer += DIGIT_CHANGE_TIME;
    return;
  }
  RollFrame(true, dt);
  RollFrame(false, dt);
}

void GeoCounter::RollFrame(bool gain, float dt) {
  int& state = gain ? addRollerState : takeRollerState;
  float& pause = gain ? addRollerStartTimer : takeRollerStartTimer;
  int& pending = gain ? addCounter : takeCounter;
  const engine::Ref<engine::TextLabel>& label = gain ? addTextMesh : subTextMesh;
  const engine::Ref<engine::Machine>& labelFsm = gain ? addTextFsm : subTextFsm;
  const std::string_view sign = gain ? "+ " : "- ";

  if (state == Waiting) {
    pause -= dt;
    if (pause <= 0.0f) state = Rolling;
  }
  if (state != Rolling || (gain ? pending <= 0 : pending >= 0)) return;
  // Sent on each frame of rolling, also while waiting for the digit timer.
  Send(geoSpriteFsm, gain ? "GET" : "TAKE");
  if (digitChangeTimer >= 0.0f) {
    digitChangeTimer -= dt;
    return;
  }
  // The step is shared with the other roller and the roll to zero, so its sign is forced to
  // this roller's; the last step takes only what is left, so the label never reads past zero.
  const int step = gain ? std::min(std::max(changePerTick, 1), pending) : std::max(std::min(changePerTick, -1), pending);
  pending -= step;
  ShowTotal(counterCurrent + step);
  SetLabel(label, sign, gain ? pending : -pending);
  if (pending == 0) {
    Send(geoSpriteFsm, "IDLE");
    SetLabel(label, sign, 0);
    state = Idle;
    // The real total replaces the rolled one, so any difference between them ends here.
    ShowTotal(PlayerGeo());
    Send(labelFsm, "DOWN");
  }
  digitChangeTimer += DIGIT_CHANGE_TIME;
}
