/*
 * Shows a shared door dialog and translates its two outcomes into state-machine events. OnEnter
 * makes the dialog if none is alive, resolves the target's door, passes it to Setup, shows the
 * dialog and then subscribes to OnHidden and OnBegin. Whichever handler runs first removes both
 * before it sends its event. There is no Finish call here, so the state is left through those
 * events.
 */
#include "bossrush/ShowBossDoorChallengeUI.h"

#include <memory>

#include "bossrush/BossDoorChallengeUI.h"
#include "bossrush/BossSequenceDoor.h"
#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(ShowBossDoorChallengeUI, engine::Action) {
  REFLECT_FIELD(targetDoor);
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(cancelEvent);
  REFLECT_FIELD(challengeEvent);
}

namespace {

// Registration happens during static initialisation; the callback clears the static reference
// shared by all actions of this type.
const bool showBossDoorChallengeUIRegistered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"ShowBossDoorChallengeUI", 0, nullptr, [] { ShowBossDoorChallengeUI::spawnedUI.Reset(); }});
  return true;
}();

}  // namespace

void ShowBossDoorChallengeUI::Reset() {
  targetDoor = engine::OwnerObject();
  prefab = engine::ObjectParam();
  cancelEvent = engine::EventRef();
  challengeEvent = engine::EventRef();
}

void ShowBossDoorChallengeUI::OnEnter() {
  if (!spawnedUI) {
    if (engine::SceneObject* templateObject = prefab.Get()) {
      engine::SceneObject& instance = engine::Instantiate(*templateObject);
      // The reference follows the dialog component rather than its object, and a reused dialog
      // skips this whole block.
      spawnedUI = engine::Ref<BossDoorChallengeUI>(instance.Get<BossDoorChallengeUI>());
      instance.SetActive(false);
    }
  }
  BossDoorChallengeUI* ui = spawnedUI.Get();
  if (ui == nullptr) return;

  engine::SceneObject* target = FSMUtility::GetSafe(targetDoor, *this);
  BossSequenceDoor* door = target != nullptr ? target->Get<BossSequenceDoor>() : nullptr;
  // A missing target and a target without a door both end up here.
  if (door == nullptr) {
    // The dialog reads its door when it opens and when the run begins.
    Log(engine::LogLevel::Error, "ShowBossDoorChallengeUI: the target has no BossSequenceDoor");
    // Takes the same way out as a cancelled dialog, so the machine can move on.
    SendEvent(cancelEvent);
    return;
  }
  ui->Setup(door);
  ui->Show();

  // Whichever way the dialog closes, both handlers go: a handler left from a cancelled opening
  // would otherwise answer a later run begun at another door.
  auto tokens = std::make_shared<std::pair<int, int>>(0, 0);
  engine::Ref<BossDoorChallengeUI> dialog(ui);
  // Looks the dialog up again when called, because it may have been destroyed since the
  // subscription.
  const auto unsubscribe = [dialog, tokens] {
    if (BossDoorChallengeUI* d = dialog.Get()) {
      d->OnHidden.Remove(tokens->first);
      d->OnBegin.Remove(tokens->second);
    }
  };
  engine::Machine& machine = Machine();
  const engine::EventRef cancel = cancelEvent;
  const engine::EventRef challenge = challengeEvent;
  engine::Machine* owner = &machine;
  tokens->first = ui->OnHidden.Add(machine, [owner, cancel, unsubscribe] {
    // Removing the handlers first means that a state entered through the event starts with none of
    // this opening's handlers attached.
    unsubscribe();
    if (!cancel.IsEmpty()) owner->SendEvent(cancel.Id());
  });
  tokens->second = ui->OnBegin.Add(machine, [owner, challenge, unsubscribe] {
    unsubscribe();
    if (!challenge.IsEmpty()) owner->SendEvent(challenge.Id());
  });
}
