/*
 * Connects state machines to the game's flow: waiting for boss, scene and hero notices, reading
 * and testing the game manager, requesting scene changes, branching on the platform, and timing.
 * The waiting actions first check whether there is anything to wait for, then subscribe through
 * WaitOnce, which finishes them later from inside the notice. Of the others, only CheckGameState
 * and WaitRandom have per-frame work here. The manager and the hero are fetched anew on each entry
 * or check and may be null, so each action that uses them has a path for their absence.
 */
#include "actions/flow/SceneFlowActions.h"

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/App.h"
#include "engine/platform/Memory.h"
#include "engine/reflect/Reflect.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

REFLECT_ACTION(WaitForBossLoad, engine::Action) { REFLECT_FIELD(sendEvent); }
REFLECT_ACTION(WaitForFinishedEnteringScene, engine::Action) { REFLECT_FIELD(sendEvent); }
REFLECT_ACTION(WaitForSceneLoadFinish, engine::Action) { REFLECT_FIELD(sendEvent); }
REFLECT_ACTION(WaitForHeroInPosition, engine::Action) {
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(skipIfAlreadyPositioned);
}
REFLECT_ACTION(GetHero, engine::Action) { REFLECT_FIELD(storeResult); }
REFLECT_ACTION(GetRespawningHero, engine::Action) { REFLECT_FIELD(variable); }
REFLECT_ACTION(SetRespawningHero, engine::Action) { REFLECT_FIELD(value); }
REFLECT_ACTION(CheckCurrentMapZone, engine::Action) {
  REFLECT_FIELD(mapZone);
  REFLECT_FIELD(equalEvent);
  REFLECT_FIELD(notEqualEvent);
}
REFLECT_ACTION(CheckSceneName, engine::Action) {
  REFLECT_FIELD(sceneName);
  REFLECT_FIELD(equalEvent);
  REFLECT_FIELD(notEqualEvent);
}
REFLECT_ACTION(DestroyPersonalPools, engine::Action) {}
REFLECT_ACTION(ReportGameEnding, engine::Action) {}
// No fields are listed because the rule table is filled by the constructor and is not scene data.
REFLECT_ACTION(CheckCanDreamWarpInScene, FSMUtility::CheckFsmStateAction) {}
REFLECT_ACTION(BeginSceneTransition, engine::Action) {
  REFLECT_FIELD(sceneName);
  REFLECT_FIELD(entryGateName);
  REFLECT_FIELD(entryDelay);
  REFLECT_FIELD(visualization);
  REFLECT_FIELD(preventCameraFadeOut);
}
REFLECT_ACTION(CheckGameState, engine::Action) {
  REFLECT_FIELD(playing);
  REFLECT_FIELD(otherwise);
  REFLECT_FIELD(everyFrame);
}
REFLECT_ACTION(SwitchOnPlatform, engine::Action) {
  REFLECT_FIELD(Standalone);
  REFLECT_FIELD(Switch);
  REFLECT_FIELD(PS4);
  REFLECT_FIELD(XB1);
  REFLECT_FIELD(Other);
}
REFLECT_ACTION(TimeLimitSet, engine::Action) {
  REFLECT_FIELD(timeDelay);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(TimeLimitCheck, engine::Action) {
  REFLECT_FIELD(storedValue);
  REFLECT_FIELD(aboveEvent);
  REFLECT_FIELD(belowEvent);
}
REFLECT_ACTION(WaitRandom, engine::Action) {
  REFLECT_FIELD(timeMin);
  REFLECT_FIELD(timeMax);
  REFLECT_FIELD(finishEvent);
  REFLECT_FIELD(realTime);
}
REFLECT_ACTION(RunGarbageCollector, engine::Action) { REFLECT_FIELD(finishEvent); }

namespace {

// Adds a handler that, at the next notice, removes itself, sends `event` to the action's machine
// and finishes the action. It is bound to the machine, so a machine destroyed before the notice
// (and the action with it) is skipped and never touched.
template <class... Args>
void WaitOnce(engine::Event<Args...>& notice, engine::Action& action, const engine::EventRef& event) {
  // The handler needs the token to remove itself, but Add returns it only after the handler has
  // been built. The shared holder closes that gap: the lambda keeps a copy of the pointer and sees
  // the value assigned after Add.
  auto token = std::make_shared<typename engine::Event<Args...>::Token>(0);
  engine::Action* self = &action;
  // Copied so that the handler sends the event as it was on entry, even if the action's field
  // changes while it waits.
  const engine::EventRef send = event;
  *token = notice.Add(action.Machine(), [&notice, token, self, send](Args...) {
    // Removal comes first, so a further notice raised by the event sent below does not run this
    // handler again.
    notice.Remove(*token);
    self->SendEvent(send);
    self->Finish();
  });
}

}  // namespace

// ---- Waiting ----

void WaitForBossLoad::OnEnter() {
  GameManager* manager = GameManager::instance();
  // When no boss is due to load there is no load to wait for, so the action finishes at once and
  // sendEvent is not sent.
  if (manager == nullptr || !SceneAdditiveLoadConditional::ShouldLoadBoss()) {
    Finish();
    return;
  }
  WaitOnce(manager->OnLoadedBoss, *this, sendEvent);
}

void WaitForFinishedEnteringScene::OnEnter() {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) {
    Finish();
    return;
  }
  // Tested before subscribing: if the scene has already been entered, its notice may have passed,
  // and a handler added now would wait for a later one.
  if (manager->hasFinishedEnteringScene) {
    SendEvent(sendEvent);
    return;
  }
  WaitOnce(manager->OnFinishedEnteringScene, *this, sendEvent);
}

void WaitForSceneLoadFinish::OnEnter() {
  GameManager* manager = GameManager::instance();
  // Outside a transition the action ends without sendEvent, so the event means that a transition
  // finished after this state was entered.
  if (manager == nullptr || !manager->IsInSceneTransition) {
    Finish();
    return;
  }
  WaitOnce(manager->OnFinishedSceneTransition, *this, sendEvent);
}

void WaitForHeroInPosition::Reset() {
  sendEvent = engine::EventRef();
  skipIfAlreadyPositioned = engine::BoolParam(false);
}

void WaitForHeroInPosition::OnEnter() {
  HeroController* hero = HeroController::instance();
  if (hero == nullptr || hero->isHeroInPosition) {
    Finish();
    return;
  }
  WaitOnce(hero->heroInPosition, *this, sendEvent);
}

// ---- One-step actions ----

void GetHero::Reset() { storeResult = engine::ObjectParam(engine::Ref<engine::SceneObject>()); }

void GetHero::OnEnter() {
  HeroController* hero = HeroController::instance();
  // Without a hero this stores an empty reference, overwriting whatever object the variable held
  // before.
  storeResult.SetValue(engine::Ref<engine::SceneObject>(hero != nullptr ? &hero->Object() : nullptr));
  Finish();
}

void GetRespawningHero::Reset() { variable = engine::BoolParam(false); }

void GetRespawningHero::OnEnter() {
  // Without a manager the variable keeps its earlier value.
  if (GameManager* manager = GameManager::instance()) variable.SetValue(manager->RespawningHero);
  Finish();
}

void SetRespawningHero::OnEnter() {
  if (GameManager* manager = GameManager::instance()) manager->RespawningHero = value.Value();
  Finish();
}

void CheckCurrentMapZone::OnEnter() {
  if (GameManager* manager = GameManager::instance()) {
    // The test is exact equality. Without a manager neither event is sent and the action only
    // finishes.
    SendEvent(mapZone.Value() == manager->GetCurrentMapZone() ? equalEvent : notEqualEvent);
  }
  Finish();
}

void CheckSceneName::OnEnter() {
  if (GameManager* manager = GameManager::instance()) {
    SendEvent(sceneName.Value() == manager->GetSceneNameString() ? equalEvent : notEqualEvent);
  }
  Finish();
}

void DestroyPersonalPools::OnEnter() {
  if (GameManager* manager = GameManager::instance()) manager->DoDestroyPersonalPools();
  Finish();
}

void ReportGameEnding::OnEnter() {
  if (GameManager* manager = GameManager::instance()) manager->RecordGameComplete();
  Finish();
}

// Lists only the exceptions: IsTrue allows every scene that has no entry here, so a scene with a
// restriction must be added to one of these two lists.
CheckCanDreamWarpInScene::CheckCanDreamWarpInScene() {
  for (const char* scene : {"CV_Atrium", "CV_Atrium_Roof", "CV_Workshop", "CV_Blue_Room"}) {
    rules_.emplace(scene, Rule::NotInBossRush);
  }
  for (const char* scene : {"CV_Land_of_Storms", "CV_Unlock_Wastes"}) rules_.emplace(scene, Rule::Never);
}

bool CheckCanDreamWarpInScene::IsTrue() const {
  GameManager* manager = GameManager::instance();
  // Without a manager the scene is unknown: travel is not offered.
  if (manager == nullptr) return false;
  const auto rule = rules_.find(manager->GetSceneNameString());
  if (rule == rules_.end()) return true;
  if (rule->second == Rule::Never) return false;
  // Only NotInBossRush is left at this point. Missing player data counts as not being in a boss
  // rush, so travel is allowed.
  return manager->playerData == nullptr || !manager->playerData->bossRushMode;
}

void BeginSceneTransition::Reset() {
  sceneName = engine::StringParam(std::string());
  entryGateName = engine::StringParam(std::string("left1"));
  entryDelay = engine::FloatParam(0.0f);
  visualization = engine::EnumParam<GameManager::SceneLoadVisualizations>(GameManager::SceneLoadVisualizations::Default);
  preventCameraFadeOut = false;
}

void BeginSceneTransition::OnEnter() {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) {
    Log(engine::LogLevel::Error, "Cannot BeginSceneTransition() before the game manager is loaded.");
    Finish();
    return;
  }
  // A request refused because another load runs is not reported back; the action ends anyway.
  manager->BeginSceneTransition(MakeRequest());
  Finish();
}

// Builds a new request on every call, so the one the manager was given is not altered when the
// action is entered again.
std::shared_ptr<GameManager::SceneLoadInfo> BeginSceneTransition::MakeRequest() const {
  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = sceneName.Value();
  info->EntryGateName = entryGateName.Value();
  info->EntryDelay = entryDelay.Value();
  info->Visualization = visualization.Value();
  info->PreventCameraFadeOut = true;
  // The action's own flag decides only this wait and is inverted: the default false gives true, so
  // the load waits for the fade.
  info->WaitForSceneTransitionCameraFade = !preventCameraFadeOut;
  info->AlwaysUnloadUnusedAssets = false;
  return info;
}

void CheckGameState::OnEnter() {
  // Checks on entry in either mode. With everyFrame the action never finishes by itself and sends
  // an event each frame, even when the game state has not changed.
  Check();
  if (!everyFrame) Finish();
}

void CheckGameState::OnFrame() { Check(); }

void CheckGameState::Check() {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) {
    // A missing manager is treated as not playing, and the error is logged at each check.
    SendEvent(otherwise);
    Log(engine::LogLevel::Error, "Cannot CheckGameState() before the game manager is loaded.");
    return;
  }
  SendEvent(manager->gameState == GlobalEnums::GameState::PLAYING ? playing : otherwise);
}

void SwitchOnPlatform::OnEnter() {
  const engine::PlatformId platform = engine::App::Platform();
  // The desktop test covers a group of platforms and the later ones a single console each. A
  // platform that matches none of them sends Other, so one event is sent on every path.
  if (engine::IsDesktopPlayer(platform)) {
    SendEvent(Standalone);
  } else if (platform == engine::PlatformId::PlayStation4) {
    SendEvent(PS4);
  } else if (platform == engine::PlatformId::XboxOne) {
    SendEvent(XB1);
  } else if (platform == engine::PlatformId::SwitchConsole) {
    SendEvent(Switch);
  } else {
    SendEvent(Other);
  }
  Finish();
}

void TimeLimitSet::OnEnter() {
  // Stores a deadline, not a duration: at clock 12 with a delay of 3 it stores 15. TimeLimitCheck
  // then sends belowEvent at 14.9 and aboveEvent from 15 on, the exact moment included.
  storeValue.SetValue(engine::Time::Now() + timeDelay.Value());
  Finish();
}

void TimeLimitCheck::OnEnter() {
  SendEvent(engine::Time::Now() >= storedValue.Value() ? aboveEvent : belowEvent);
  Finish();
}

void WaitRandom::Reset() {
  timeMin = engine::FloatParam(0.0f);
  timeMax = engine::FloatParam(1.0f);
  finishEvent = engine::EventRef();
  realTime = false;
}

void WaitRandom::OnEnter() {
  // Drawn once per entry, so the length of the wait is fixed before the first frame.
  time_ = engine::Random::Float(timeMin.Value(), timeMax.Value());
  // A zero or negative wait ends on entry instead of costing a frame.
  if (time_ <= 0.0f) {
    SendEvent(finishEvent);
    Finish();
    return;
  }
  startTime_ = engine::Time::RealTime();
  timer_ = 0.0f;
}

void WaitRandom::OnFrame() {
  // Real time is measured from the start stamp, while game time is summed from frame deltas. With
  // a wait of 0.5 and deltas of 0.2 the sum runs 0.2, 0.4, 0.6, so it ends in the third frame,
  // slightly late.
  timer_ = realTime ? engine::Time::RealTime() - startTime_ : timer_ + engine::Time::Delta();
  if (timer_ >= time_) {
    // Finished before sending, so the action is already done when the event takes effect.
    Finish();
    SendEvent(finishEvent);
  }
}

void RunGarbageCollector::OnEnter() {
  // Collection is requested before the event goes out, so whatever the event starts comes after
  // this call has returned.
  engine::Memory::Collect();
  Finish();
  SendEvent(finishEvent);
}
