/*
 * Puts up one shared dialog from a state-machine action and turns the way it closes into either a
 * finished action or an event. OnEnter makes or reuses the instance in the static spawnedUI, finds
 * the statue, shows the dialog and subscribes to its two callbacks. Setup comes last and hands
 * over the statue and texts. Early exits call Finish, so a missing dialog or statue does not hold
 * the state.
 */
#include "bossrush/ShowBossChallengeUI.h"

#include <memory>
#include <utility>

#include "bossrush/BossChallengeUI.h"
#include "bossrush/BossStatue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_ACTION(ShowBossChallengeUI, engine::Action) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(bossNameSheet);
  REFLECT_FIELD(bossNameKey);
  REFLECT_FIELD(descriptionSheet);
  REFLECT_FIELD(descriptionKey);
  REFLECT_FIELD(levelSelectedEvent);
}

namespace {

// The bool only gives the lambda a place to run during static initialisation. The registered
// callback empties the static spawnedUI, which belongs to no single action.
const bool showBossChallengeUIRegistered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"ShowBossChallengeUI", 0, nullptr, [] { ShowBossChallengeUI::spawnedUI.Reset(); }});
  return true;
}();

}  // namespace

void ShowBossChallengeUI::Reset() {
  prefab = engine::ObjectParam();
  bossNameSheet = engine::StringParam();
  bossNameKey = engine::StringParam();
  descriptionSheet = engine::StringParam();
  descriptionKey = engine::StringParam();
  levelSelectedEvent = engine::EventRef();
}

void ShowBossChallengeUI::OnEnter() {
  engine::SceneObject* templateObject = prefab.Get();
  // A live dialog is reused even when this action names another prefab; the template then only
  // supplies the position.
  if (!spawnedUI && templateObject != nullptr) {
    engine::SceneObject& instance = engine::Instantiate(*templateObject);
    spawnedUI = engine::Ref<engine::SceneObject>(&instance);
    // Kept hidden until the statue check passes, so a failed entry does not leave a new dialog on
    // screen.
    instance.SetActive(false);
  }
  engine::SceneObject* instance = spawnedUI.Get();
  if (instance == nullptr) {
    Finish();
    return;
  }

  BossChallengeUI* ui = instance->Get<BossChallengeUI>();
  BossStatue* statue = Owner().GetInParents<BossStatue>(true);
  if (ui != nullptr && statue == nullptr) {
    // The dialog reads its statue when it opens and when a tier is chosen.
    Log(engine::LogLevel::Error, "ShowBossChallengeUI: no BossStatue on the owner or its parents");
    Finish();
    return;
  }

  if (templateObject != nullptr) instance->Transform().SetPosition(templateObject->Transform().Position());
  instance->SetActive(true);
  if (ui == nullptr) {
    Finish();
    return;
  }

  // Whichever way the dialog closes, both handlers go: one left from an earlier opening would
  // answer a tier chosen later at another statue.
  auto tokens = std::make_shared<std::pair<int, int>>(0, 0);
  const engine::Ref<BossChallengeUI> dialog(ui);
  // The ids exist only once Add returns, after each lambda is built, so both handlers reach them
  // through the shared pair.
  const auto unsubscribe = [dialog, tokens] {
    if (BossChallengeUI* d = dialog.Get()) {
      d->OnCancel.Remove(tokens->first);
      d->OnLevelSelected.Remove(tokens->second);
    }
  };
  engine::Machine& machine = Machine();
  engine::Machine* owner = &machine;
  const engine::EventRef selected = levelSelectedEvent;
  tokens->first = ui->OnCancel.Add(machine, [this, unsubscribe] {
    unsubscribe();
    Finish();
  });
  // Holds the machine and a copy of the event, so it reads nothing from the action when it runs.
  tokens->second = ui->OnLevelSelected.Add(machine, [owner, selected, unsubscribe] {
    unsubscribe();
    if (!selected.IsEmpty()) owner->SendEvent(selected.Id());
  });

  // Runs after both subscriptions, so a callback raised from inside Setup is already heard.
  ui->Setup(statue, bossNameSheet.Value(), bossNameKey.Value(), descriptionSheet.Value(), descriptionKey.Value());
}
