#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/GuiStyle.h"
#include "foundation/IOnGUI.h"

// Developer switches that enemy health, the hero's scene entry, the cinematic players and the
// time-scale combiner consult, and the scale of the developer overlays. The cheat menu is not
// part of this game, so cheats are off and the switches keep their defaults unless code sets
// them; tests switch cheats on to reach what depends on them. The component, once started,
// regenerates the hero every 4 s of game time while IsRegenerating is set, and draws nothing.
class CheatManager : public engine::Component, public IOnGUI {
 public:
  static constexpr float BUTTON_HEIGHT = 20.0f;
  static constexpr float BUTTON_WIDTH = 350.0f;
  static constexpr float SPACE_HEIGHT = 5.0f;
  static constexpr float BASE_SCREEN_HEIGHT = 1080.0f;
  static constexpr float X_INDENT = 15.0f;
  static constexpr float Y_INDENT = 15.0f;
  static constexpr float FONT_SIZE = 12.0f;

  static bool IsCheatsEnabled() { return cheatsEnabled; }
  // Init switches them off again.
  static void SetCheatsEnabledForTests(bool enabled) { cheatsEnabled = enabled; }
  static inline bool IsInstaKillEnabled = false;
  static inline bool OverrideReadyWaitFrames = false;
  static inline int ReadyWaitFrames = 1;
  static inline bool OverrideSkipFrameOnDrop = false;
  static inline bool SkipVideoFrameOnDrop = true;
  // Seconds; a value of 0 or more replaces the platform's scene-entry wait.
  static inline float EnterSceneWait = -1.0f;
  static inline bool IsRegenerating = false;
  static inline float MultiplierChange = 0.0f;

  static inline engine::Ref<CheatManager> _instance;
  static inline float lastMaxWidth = 0.0f;

  // Start-up hook (before the first scene): the switches' defaults.
  static void Init();
  // Destroys the instance's object when there is one, then Init.
  static void ReInit();

  // Overlay metrics. The multiplier grows with screens taller than 1080 lines.
  static float Multiplier();
  static float ButtonHeight() { return Multiplier() * BUTTON_HEIGHT; }
  static float ButtonWidth();
  static float SpaceHeight() { return Multiplier() * SPACE_HEIGHT; }
  static float XIndent() { return Multiplier() * X_INDENT; }
  static float YIndent() { return Multiplier() * Y_INDENT; }
  static int FontSize();
  // A copy of the GUI skin's label style made on first use, at FontSize.
  static const engine::GuiStyle& LabelStyle();

  int GUIDepth() const override { return 10; }
  void DrawGUI() override {}

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine Regenerate();

  friend struct CheatManagerState;
  static inline std::optional<engine::GuiStyle> advanceButtonStyle;
  static inline bool cheatsEnabled = false;
};
