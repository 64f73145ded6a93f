#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class MenuOptionHorizontal;
class MenuScreen;
struct VOLayout;
namespace engine {
class SceneObject;
class UiSelectable;
class UiText;
}  // namespace engine

// The port's two user options: "Dual Screen" as an extra row of the game's game-options screen
// and "Touch Controls" of its controller screen, stored in "vods_options.json" in the
// persistent data folder and pushed into the companion's layout record every tick. Also
// answers, once per run, whether the device has a second display. Static only; main thread
// only. The state goes back to its initial values when the engine shuts down.
class VOGameOptions final {
 public:
  VOGameOptions() = delete;

  // The options file's record; its fields are the file's keys, in this order.
  struct State {
    int32_t dualScreen = 1;
    std::string touch = "auto";
  };

  // One option row and, once built, its objects in the host screen.
  struct Row {
    std::string Label;
    std::string Desc;
    std::optional<std::string> UnavailableDesc;
    std::vector<std::string> Options;
    std::function<int32_t()> Get;
    std::function<void(int32_t)> Set;
    std::function<bool()> Available;
    std::function<MenuScreen*()> Screen;
    engine::Ref<engine::SceneObject> go;
    engine::Ref<MenuOptionHorizontal> opt;
    engine::Ref<engine::UiText> label;
    int32_t last = -1;
    engine::Ref<engine::UiSelectable> above;
    engine::Ref<engine::UiSelectable> below;
    bool failed = false;
  };

  static State st;
  static inline bool loaded = false;
  static inline bool userSetDual = false;
  static inline bool dbgOpt = false;
  static inline std::optional<bool> secondScreen;
  // The stored touch values, in the order of the row's choices.
  static inline const std::array<std::string, 3> TOUCH_MODES = {"auto", "on", "off"};
  static std::vector<Row> rows;

  static std::string StatePath();

  // Asked once per run, then cached.
  static bool SecondScreenPresent();
  // The dual-screen choice in effect: 0 without a second display.
  static int32_t Value();
  // Above 0 switches the second display on, anything else off; saved.
  static void SetValue(int32_t v);
  // The stored touch mode's place in TOUCH_MODES; 0 for a word that is none of them.
  static int32_t TouchIndex();
  static void SetTouch(int32_t i);

  // The first call of the run reads the file; missing, unreadable or unparsable keeps the
  // defaults without a message.
  static void Load();
  // A failed write keeps the choice for this run only, without a message.
  static void Save();

  // The companion's end-of-frame step; `cfg` is its layout record or null.
  static void Tick(VOLayout* cfg, bool debug);

  static void BuildRegistry();
  static void TickRow(Row& r, bool debug);
  static void Build(MenuScreen& screen, Row& r, bool debug);
  static void ApplyCaptions(Row& r, bool avail);
  static void Splice(Row& r);
  // The row to clone: the first option widget under the screen with two choices, else the
  // first eligible one; language widgets and widgets without a parent are never taken.
  static MenuOptionHorizontal* PickTemplate(MenuScreen& screen);
};
