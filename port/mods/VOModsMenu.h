#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

class MenuButton;
class MenuButtonList;
class MenuOptionHorizontal;
class MenuScreen;
class MenuSelectable;
class UIManager;
namespace engine {
class Component;
class SceneObject;
class UiEventTrigger;
class UiSelectable;
class UiText;
}  // namespace engine

// The port's mod menu inside the game's own menus: a "Mods" button cloned onto the options
// screen, and a mod screen cloned from the game-options screen that borrows the UI manager's
// game-options slot while it is shown. Its rows show and write the tweak settings. Static
// only; main thread only. Everything is made once per run and reused.
class VOModsMenu final {
 public:
  VOModsMenu() = delete;

  // One row: a definition in a group, or (with its screen objects) a binding of the screen.
  struct ModRow {
    std::string Label;
    std::string Desc;
    std::vector<std::string> Options;
    std::function<int32_t()> Get;
    std::function<void(int32_t)> Set;
    engine::Ref<MenuOptionHorizontal> opt;
    engine::Ref<engine::UiText> label;
    engine::Ref<engine::SceneObject> row;
    int32_t last = -1;
  };

  struct Group {
    std::string Name;
    std::vector<ModRow> Rows;
  };

  // ---- State, for the run ----
  static inline engine::Ref<engine::SceneObject> button;
  static inline engine::Ref<engine::UiText> buttonLabel;
  static inline engine::Ref<MenuSelectable> btnSel;
  static inline engine::Ref<engine::UiSelectable> above;
  static inline engine::Ref<engine::UiSelectable> below;
  static inline engine::Ref<MenuScreen> screen;
  static inline engine::Ref<MenuScreen> realGameOptions;
  static inline bool swapped = false;
  static inline bool failed = false;
  static inline bool registered = false;
  static inline bool sawOurs = false;
  static inline bool dbg = false;
  static constexpr std::string_view LABEL = "Mods";
  static inline std::vector<Group> groups;
  static inline std::vector<ModRow> slots;
  static inline engine::Ref<MenuOptionHorizontal> groupOpt;
  static inline engine::Ref<engine::UiText> groupLabel;
  static inline int32_t groupIdx = 0;
  static inline int32_t groupLast = -1;
  static inline engine::Ref<MenuButton> wayOutBtn;
  static inline engine::Ref<MenuButton> resetBtn;
  static inline engine::Ref<MenuButton> applyBtn;
  static inline engine::Ref<engine::UiText> backLabel;
  static inline engine::Ref<MenuButtonList> modsList;
  static inline engine::Ref<engine::UiText> resetLabel;
  static constexpr int32_t NAIL[4] = {1, 2, 3, 5};
  static constexpr int32_t GEO[4] = {1, 2, 5, 10};
  static inline engine::Ref<engine::UiText> titleText;
  static constexpr std::string_view RESET_LABEL = "Reset mods";
  static constexpr std::string_view BACK_LABEL = "Back";

  // ---- The screen ----

  // The companion calls it at the end of every frame; debug logs the screen's steps.
  static void Tick(bool debug);
  // The Mods button's action.
  static void Open();
  // The action of an apply button turned into "Back".
  static void GoBack();
  // The game's own game-options screen, also while the mod screen holds its slot; null
  // without a UI manager.
  static MenuScreen* RealGameOptions();

  static void BuildButton(UIManager& uim, MenuScreen& opts, bool debug);
  static void RegisterEntry(MenuScreen& opts, engine::UiSelectable* templ, engine::UiSelectable* ours, bool debug);
  static void Splice();
  static void EnsureScreen(UIManager& uim);
  static void BuildRows(engine::SceneObject& screenGo);
  static void RebuildEntries(engine::SceneObject& screenGo);
  static void TickContent();

  // The row object of a component: its object's parent, else the object itself.
  static engine::SceneObject& RowOf(const engine::Component& c);
  // Height of a component's object: the rect's anchored y, else the local y.
  static float Ay(const engine::Component& c);
  static float Ay(const engine::SceneObject& go);
  // Whether the nearest menu screen at or above c's object is `owner`.
  static bool BelongsTo(const engine::Component& c, const MenuScreen& owner);
  // The persistently bound method names of the first event trigger at or under the object,
  // each followed by ";".
  static std::string TriggerMethods(const engine::SceneObject& go);
  // Empties the first event trigger at or under `go` (adding one when there is none) and
  // gives it a submit and a pointer-click entry that run `action`.
  static void AddTrigger(engine::SceneObject& go, const std::function<void()>& action);
  static void AddTriggerTo(engine::UiEventTrigger& trigger, const std::function<void()>& action);
  // Strips a cloned option row of everything that reads or writes the game's settings.
  static void Prep(MenuOptionHorizontal& widget);
  static engine::UiText* LabelOf(const MenuOptionHorizontal& widget);
  static void SetDesc(const ModRow& binding, const std::string& text);

  // ---- Groups and rows ----

  static void BuildGroups();
  static void ApplyGroup();
  static void TWSet(const std::function<void(int32_t)>& set, int32_t v);
  static int32_t IdxOf(const int32_t (&table)[4], int32_t value);
  static std::string SlotDesc();
  static void DoState(int32_t action);
  static void DoReset();

 private:
  friend struct VOModsMenuState;
  // The selector and rows half of TickContent.
  static void TickRows();
};
