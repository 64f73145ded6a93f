/*
 * Collects the overlay's texts and draws them in OnGui. The start routine finds the game manager,
 * subscribes to its unloading event, fills the information text and then samples the frame rate
 * while that read-out is on. Loading time spans two events: the unload stamps the clock, and the
 * next change of active scene takes the difference and refreshes the information text.
 */
#include "foundation/OnScreenDebugInfo.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Gui.h"
#include "flow/GameManager.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/Constants.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"

// With a width of 1920, the information box starts at 1815, which leaves 5 pixels on the right,
// and the loading time starts at 910, which centres its 100 pixels.
void OnScreenDebugInfo::OnCreate() {
  const float width = static_cast<float>(engine::Screen::Width());
  fpsRect = engine::Rect(7.0f, 5.0f, 100.0f, 25.0f);
  infoRect = engine::Rect(width - 105.0f, 5.0f, 100.0f, 70.0f);
  inputRect = engine::Rect(7.0f, 65.0f, 300.0f, 120.0f);
  loadProfilerRect = engine::Rect(width / 2.0f - 50.0f, 5.0f, 100.0f, 25.0f);
  tfrRect = engine::Rect(7.0f, 20.0f, 100.0f, 25.0f);
}

void OnScreenDebugInfo::OnEnable() {
  activeChangedToken_ =
      engine::World::ActiveChanged().Add(*this, [this](engine::Scene* from, engine::Scene* to) { LevelActivated(from, to); });
}

void OnScreenDebugInfo::OnDisable() {
  engine::World::ActiveChanged().Remove(activeChangedToken_);
  // The manager may be gone by now, and the flag keeps a token that was never issued from being
  // removed.
  if (GameManager* manager = gm.Get(); manager != nullptr && unloadingAttached_) {
    manager->UnloadingLevel.Remove(unloadingToken_);
    unloadingAttached_ = false;
  }
}

void OnScreenDebugInfo::OnStart() { StartRoutine(Run()); }

engine::Routine OnScreenDebugInfo::Run() {
  if (GameManager* manager = GameManager::instance()) {
    gm = engine::Ref<GameManager>(manager);
    unloadingToken_ = manager->UnloadingLevel.Add(*this, [this] { OnLevelUnload(); });
    unloadingAttached_ = true;
    ih = manager->inputHandler;
  }
  // Runs after the manager is stored, so that the scene name is available to the text.
  RetrieveInfo();
  co_await UpdateFrameRate();
}

engine::Routine OnScreenDebugInfo::UpdateFrameRate() {
  // Ends at the first check that finds the read-out off; switching it on later does not
  // restart it.
  while (showFPS) {
    // Any scale other than exactly 1 shows as a pause, slow motion included.
    if (engine::Time::TimeScale() == 1.0f) {
      co_await engine::WaitSeconds(0.1);
      const float delta = engine::Time::Delta();
      // One frame's delta stands for the whole interval: 0.02 s gives 50. A zero delta gives 0
      // instead of a division by zero.
      frameRate = delta > 0.0f ? 1.0f / delta : 0.0f;
      fps = "FPS :" + std::to_string(engine::Math::RoundInt(frameRate));
      co_await engine::WaitSeconds(0.5);
    } else {
      fps = "Pause";
      co_await engine::WaitSeconds(0.5);
    }
  }
}

void OnScreenDebugInfo::RetrieveInfo() {
  // Looks the manager up again because this can run before the start routine has stored it, for
  // example from a scene change.
  if (!gm.IsAlive()) {
    if (GameManager* manager = GameManager::instance()) gm = engine::Ref<GameManager>(manager);
  }
  versionNumber = Constants::GAME_VERSION;
  // Without a manager the last line of the text stays empty, while title, version and language are
  // still filled in.
  const std::string sceneName = gm.IsAlive() ? gm->GetSceneNameString() : std::string();
  infoString = Tolvane::Localization::Language::Get("GAME_TITLE") + "\r\n" + versionNumber + " " +
               std::string(Tolvane::Localization::LanguageCodeText(Tolvane::Localization::Language::CurrentLanguage())) +
               "\r\n" + sceneName;
}

// Real time is used at both ends of the measurement, so the two stamps must keep coming from the
// same clock.
void OnScreenDebugInfo::OnLevelUnload() { unloadTime = engine::Time::RealTime(); }

void OnScreenDebugInfo::LevelActivated(engine::Scene* /*from*/, engine::Scene* /*to*/) {
  RetrieveInfo();
  if (showLoadingTime) {
    // An unload at 10.0 and an activation at 12.347 give 2.347, which is scaled to 234.7, rounded
    // to 235 and stored as 2.35.
    const double seconds = static_cast<double>(engine::Time::RealTime() - unloadTime);
    // nearbyint rounds halves to even in the default rounding mode.
    loadTime = static_cast<float>(std::nearbyint(seconds * 100.0) / 100.0);
  }
}

void OnScreenDebugInfo::OnGui() {
  // This switch gates the whole overlay; the others only add their own label to it.
  if (!showInfo) return;
  engine::Gui::depth = 2;
  if (showFPS) engine::Gui::Label(fpsRect, fps);
  engine::Gui::Label(infoRect, infoString);
  if (showInput) engine::Gui::Label(inputRect, ReadInput());
  if (showLoadingTime) engine::Gui::Label(loadProfilerRect, engine::Format("{0}s", loadTime));
  if (showTFR) engine::Gui::Label(tfrRect, "TFR: " + std::to_string(engine::Time::TargetFrameRate()));
}

std::string OnScreenDebugInfo::ReadInput() {
  InputHandler* handler = ih.Get();
  // The actions are dereferenced below, so a missing handler or action set yields an empty label.
  if (handler == nullptr || handler->inputActions == nullptr) return std::string();
  const HeroActions& actions = *handler->inputActions;
  const engine::Vec2 move = actions.moveVector.Value();
  std::string text = engine::Format("Move Vector: {0}, {1}", move.x, move.y);
  text += engine::Format("\nMove Pressed: {0}", actions.left.IsPressed() || actions.right.IsPressed());
  text += engine::Format("\nMove Raw L: {0} R: {1}", actions.left.RawValue(), actions.right.RawValue());
  text += engine::Format("\nInputX: {0}", handler->inputX);
  text += engine::Format("\nAny Key Down: {0}", engine::RawInput::AnyHeld());
  return text;
}

// Only the five switches are registered as fields; texts, times and rectangles are filled in at
// run time.
REFLECT_TYPE(OnScreenDebugInfo, engine::Component) {
  REFLECT_FIELD(showFPS);
  REFLECT_FIELD(showInfo);
  REFLECT_FIELD(showInput);
  REFLECT_FIELD(showLoadingTime);
  REFLECT_FIELD(showTFR);
  REFLECT_METHOD(ShowFPS);
  REFLECT_METHOD(ShowGameInfo);
  REFLECT_METHOD(ShowInput);
  REFLECT_METHOD(ShowLoadingTime);
  REFLECT_METHOD(ShowTargetFrameRate);
  REFLECT_METHOD(RetrieveInfo);
  REFLECT_METHOD(OnLevelUnload);
}
