/*
 * Holds the defaults of the process-wide cheat switches and works out the scale of the developer
 * overlays. The defaults come back through Init, which runs as a start-up hook, on ReInit and when
 * the engine module is reset. The overlay metrics build on Multiplier, so a change of screen
 * height or of MultiplierChange shows at the next call. A started component records itself as the
 * instance, joins the GUI drawers and runs the regeneration loop until it is destroyed.
 */
#include "foundation/CheatManager.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Gui.h"
#include "flow/GameManager.h"
#include "foundation/GUIDrawer.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

// Switches are process-wide; a fresh engine starts from the defaults and without the style
// made from the previous run's skin.
struct CheatManagerState {
  static void Reset() {
    CheatManager::Init();
    CheatManager::_instance.Reset();
    CheatManager::lastMaxWidth = 0.0f;
    CheatManager::advanceButtonStyle.reset();
  }
};

namespace {

const bool cheatManagerRegistered = [] {
  engine::Startup::Before(0, &CheatManager::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"CheatManager", 0, nullptr, &CheatManagerState::Reset});
  return true;
}();

}  // namespace

void CheatManager::Init() {
  cheatsEnabled = false;
  IsInstaKillEnabled = false;
  OverrideReadyWaitFrames = false;
  ReadyWaitFrames = 1;
  OverrideSkipFrameOnDrop = false;
  SkipVideoFrameOnDrop = true;
  EnterSceneWait = -1.0f;
  IsRegenerating = false;
  MultiplierChange = 0.0f;
}

void CheatManager::ReInit() {
  if (CheatManager* instance = _instance.Get()) engine::Destroy(instance->Object());
  Init();
}

float CheatManager::Multiplier() {
  const float height = static_cast<float>(engine::Screen::Height());
  // The step is not smooth: 1080 lines give 1, slightly more gives about 1.25, and 2160 lines give
  // 2 * 1.25 = 2.5.
  const float multiplier = height > BASE_SCREEN_HEIGHT ? height / BASE_SCREEN_HEIGHT * 1.25f : 1.0f;
  return multiplier + MultiplierChange;
}

// lastMaxWidth is compared before scaling, so it has to be an unscaled width; at a multiplier of
// 2.5 the minimum is 350 * 2.5 = 875.
float CheatManager::ButtonWidth() { return Multiplier() * std::max(BUTTON_WIDTH, lastMaxWidth); }

int CheatManager::FontSize() { return engine::Math::RoundInt(Multiplier() * FONT_SIZE); }

const engine::GuiStyle& CheatManager::LabelStyle() {
  if (!advanceButtonStyle) advanceButtonStyle = engine::Gui::skin.label;
  // Set on each call, not just on creation, so the cached style follows the current scale: 12 *
  // 2.5 gives 30.
  advanceButtonStyle->fontSize = static_cast<float>(FontSize());
  return *advanceButtonStyle;
}

void CheatManager::OnStart() {
  _instance = engine::Ref<CheatManager>(this);
  StartRoutine(Regenerate());
  GUIDrawer::AddDrawer(this);
}

engine::Routine CheatManager::Regenerate() {
  for (;;) {
    co_await engine::WaitSeconds(4.0);
    // Tested after the wait, so setting the flag takes effect at the next 4 s tick, and each
    // continue leads back to a wait instead of spinning.
    if (!IsRegenerating) continue;
    // Without a search: a menu without a game manager is no error here.
    GameManager* gm = GameManager::UnsafeInstance();
    HeroController* hero = gm != nullptr ? gm->hero_ctrl.Get() : nullptr;
    if (hero == nullptr) continue;
    if (hero->playerData && hero->playerData->health < hero->playerData->maxHealth) hero->AddHealth(1);
    hero->AddMPCharge(100);
  }
}

void CheatManager::OnDestroy() {
  // A component started later may have taken over _instance; only the current holder may clear it.
  if (_instance.Get() == this) _instance.Reset();
  GUIDrawer::RemoveDrawer(this);
}

REFLECT_TYPE(CheatManager, engine::Component) {}
