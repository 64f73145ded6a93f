/*
 * Adds a Mods button to the options screen and a mod screen behind it, both cloned from the game's
 * own menu objects and rewired. Tick drives the work each frame: it takes back the borrowed
 * game-options slot once the mod screen has been left, refreshes the shown mod screen, and builds
 * the button the first time the options screen is active. Pressing the button runs Open, which
 * clones and fills the screen on first use, puts it in the UI manager's slot and starts the game's
 * own transition to that slot. The static Refs and flags of VOModsMenu carry the state between
 * these steps, so the order matters: buttons are sorted into roles before rows are built, and rows
 * before the navigation entries.
 */
#include "port/mods/VOModsMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventTrigger.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiText.h"
#include "flow/GlobalEnums.h"
#include "port/mods/DestroyAllIn.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/menus/GameMenuOptions.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/MenuSetting.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"

// Puts each mutable static of VOModsMenu back to its initial value, including the -1 of groupLast.
// A static added to the class needs a line here too, or its value outlives a reset.
struct VOModsMenuState {
  static void Reset() {
    VOModsMenu::button = {};
    VOModsMenu::buttonLabel = {};
    VOModsMenu::btnSel = {};
    VOModsMenu::above = {};
    VOModsMenu::below = {};
    VOModsMenu::screen = {};
    VOModsMenu::realGameOptions = {};
    VOModsMenu::swapped = false;
    VOModsMenu::failed = false;
    VOModsMenu::registered = false;
    VOModsMenu::sawOurs = false;
    VOModsMenu::dbg = false;
    VOModsMenu::groups.clear();
    VOModsMenu::slots.clear();
    VOModsMenu::groupOpt = {};
    VOModsMenu::groupLabel = {};
    VOModsMenu::groupIdx = 0;
    VOModsMenu::groupLast = -1;
    VOModsMenu::wayOutBtn = {};
    VOModsMenu::resetBtn = {};
    VOModsMenu::applyBtn = {};
    VOModsMenu::backLabel = {};
    VOModsMenu::modsList = {};
    VOModsMenu::resetLabel = {};
    VOModsMenu::titleText = {};
  }
};

namespace {

// The constant exists for the side effect of its initialiser, which hands Reset to the engine
// during static initialisation.
const bool registeredModule = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VOModsMenu", 0, nullptr, &VOModsMenuState::Reset});
  return true;
}();

// Row distance used when there are fewer than two rows to measure, or when the measured distance
// is below 1.
constexpr float DefaultSpacing = 60.0f;

bool HasPart(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Both sides are lowered here, so the parts may be written in mixed case; HasPart alone is
// case-sensitive and its other callers lower their text first.
bool HasAnyNoCase(const std::string& text, std::initializer_list<std::string_view> parts) {
  const std::string lower = engine::ToLowerInvariant(text);
  for (std::string_view part : parts) {
    if (HasPart(lower, engine::ToLowerInvariant(part))) return true;
  }
  return false;
}

// The first text with the largest font size, in component order, skipping `skip`.
engine::UiText* LargestText(const engine::SceneObject& go, std::initializer_list<const engine::UiText*> skip = {}) {
  engine::UiText* best = nullptr;
  for (engine::UiText* text : go.GetAllInChildren<engine::UiText>(true)) {
    if (text == nullptr || std::find(skip.begin(), skip.end(), text) != skip.end()) continue;
    if (best == nullptr || text->fontSize > best->fontSize) best = text;
  }
  return best;
}

std::string NameOf(const engine::Component* c) { return c != nullptr ? c->Object().name : std::string(); }

// dbg holds the flag of the latest Tick, so button actions such as Open log by that value although
// they get no debug argument.
void LogDebug(const std::string& line) {
  if (VOModsMenu::dbg) engine::Log::Info(line);
}

}  // namespace

// ---- Small functions ----

engine::SceneObject& VOModsMenu::RowOf(const engine::Component& c) {
  engine::Transform* parent = c.Object().Transform().Parent();
  return parent != nullptr ? parent->Object() : c.Object();
}

float VOModsMenu::Ay(const engine::SceneObject& go) {
  if (const engine::UiRect* rect = go.Get<engine::UiRect>()) return rect->anchoredPosition.y;
  return go.Transform().LocalPosition().y;
}

float VOModsMenu::Ay(const engine::Component& c) { return Ay(c.Object()); }

// The climb ends at the first menu screen found, so a button of a screen nested inside the owner
// counts as the nested screen's and not as the owner's.
bool VOModsMenu::BelongsTo(const engine::Component& c, const MenuScreen& owner) {
  for (const engine::Transform* t = &c.Object().Transform(); t != nullptr; t = t->Parent()) {
    if (const MenuScreen* found = t->Object().Get<MenuScreen>()) return found == &owner;
  }
  return false;
}

std::string VOModsMenu::TriggerMethods(const engine::SceneObject& go) {
  try {
    const engine::UiEventTrigger* trigger = go.GetInChildren<engine::UiEventTrigger>(true);
    const std::vector<engine::UiTriggerEntry>* entries = trigger != nullptr ? trigger->Entries() : nullptr;
    if (entries == nullptr) return {};
    std::string calls;
    for (const engine::UiTriggerEntry& entry : *entries) {
      for (const engine::UiPersistentListener& listener : entry.callback.PersistentListeners()) {
        calls += listener.methodName + ";";
      }
    }
    return calls;
  } catch (const std::exception&) {
    // A trigger that can't be read looks like one with no bound methods; callers then sort the
    // button by its name or treat it as an ordinary one.
    return {};
  }
}

void VOModsMenu::AddTriggerTo(engine::UiEventTrigger& trigger, const std::function<void()>& action) {
  std::vector<engine::UiTriggerEntry>& entries = trigger.EnsureEntries();
  // The copied entries must go first, or a cloned button would still run the action of the button
  // it was cloned from along with the new one.
  entries.clear();
  trigger.AddEntry(engine::UiTriggerType::Submit).callback.AddListener(action);
  trigger.AddEntry(engine::UiTriggerType::PointerClick).callback.AddListener(action);
}

void VOModsMenu::AddTrigger(engine::SceneObject& go, const std::function<void()>& action) {
  engine::UiEventTrigger* trigger = go.GetInChildren<engine::UiEventTrigger>(true);
  if (trigger == nullptr) trigger = &go.AddComponent<engine::UiEventTrigger>();
  AddTriggerTo(*trigger, action);
}

void VOModsMenu::Prep(MenuOptionHorizontal& widget) {
  widget.menuSetting.Reset();
  widget.applySettingOn = MenuOptionHorizontal::ApplyOnType::Scroll;
  widget.applyButton.Reset();
  widget.refreshListOnChange.Reset();
  widget.localizeText = false;
  // The search starts at the parent because the row's label sits beside the widget, not under it.
  if (engine::Transform* parent = widget.Object().Transform().Parent()) DestroyAllIn<AutoLocalizeTextUI>(parent->Object());
}

engine::UiText* VOModsMenu::LabelOf(const MenuOptionHorizontal& widget) {
  const engine::Transform* parent = widget.Object().Transform().Parent();
  if (parent == nullptr) return nullptr;
  // The value text is skipped because it may have the larger font and would then be taken for the
  // label.
  return LargestText(parent->Object(), {widget.optionText.Get()});
}

void VOModsMenu::SetDesc(const ModRow& binding, const std::string& text) {
  const MenuOptionHorizontal* widget = binding.opt.Get();
  const engine::Transform* parent = widget != nullptr ? widget->Object().Transform().Parent() : nullptr;
  if (parent == nullptr) return;
  // Whatever text in the row is neither the value nor the label counts as description. With three
  // texts in a row, exactly one is written; with only two, nothing happens.
  for (engine::UiText* t : parent->Object().GetAllInChildren<engine::UiText>(true)) {
    if (t == nullptr || t == widget->optionText.Get() || t == binding.label.Get()) continue;
    t->text = text;
  }
}

// ---- The per-frame driver ----

void VOModsMenu::Tick(bool debug) {
  dbg = debug;
  // After one exception the driver stays off until Reset, which keeps a lasting error from being
  // logged on each frame.
  if (failed) return;
  // Every frame: no menu manager (the boot scenes) is normal, not an error to log.
  UIManager* uim = UIManager::UnsafeInstance();
  if (uim == nullptr) return;
  try {
    // The slot goes back only after the mod screen has been seen active. Right after Open the
    // screen is still inactive and the menu state may still be the options menu; without sawOurs
    // that frame would look like a departure and the slot would be returned too early.
    if (swapped) {
      const MenuScreen* ours = screen.Get();
      if (ours != nullptr && ours->Object().ActiveInTree()) {
        sawOurs = true;
      } else if (sawOurs && uim->menuState != GlobalEnums::MainMenuState::GAME_OPTIONS_MENU) {
        if (realGameOptions) uim->gameOptionsMenuScreen = realGameOptions;
        swapped = false;
        sawOurs = false;
      }
    }
    // Must come before the options-screen test below, which returns early while the mod screen is
    // shown in place of the options screen.
    TickContent();
    MenuScreen* opts = uim->optionsMenuScreen.Get();
    if (opts == nullptr || !opts->Object().ActiveInTree()) return;
    // BuildButton leaves the Ref empty when it finds no button to copy, so the attempt is repeated
    // on the next frame.
    if (!button) BuildButton(*uim, *opts, debug);
    if (!button) return;
    if (engine::UiText* label = buttonLabel.Get(); label != nullptr && label->text != LABEL) label->text = LABEL;
    // Without a list entry the links are set again on each frame, so they hold even if the menu
    // rewrites its navigation. Repeating it is harmless because the links come out the same.
    if (!registered) Splice();
  } catch (const std::exception& e) {
    failed = true;
    engine::Log::Info(std::string("VODS mods menu err ") + e.what());
  }
}

// ---- The Mods button ----

void VOModsMenu::BuildButton(UIManager& /*uim*/, MenuScreen& opts, bool debug) {
  std::vector<MenuButton*> candidates;
  MenuButton* back = nullptr;
  for (MenuButton* b : opts.Object().GetAllInChildren<MenuButton>(true)) {
    // A button without a parent has no row of its own to clone, and one belonging to another
    // screen would put the copy in the wrong place.
    if (b == nullptr || b->Object().Transform().Parent() == nullptr || !BelongsTo(*b, opts)) continue;
    const std::string calls = TriggerMethods(b->Object());
    // The back button is known by what it calls, not by its name or position. It is kept out of
    // the candidates so that the Mods button never becomes a copy of it.
    const bool isBack = HasAnyNoCase(calls, {"Leave", "MainMenu", "PauseMenu"});
    if (debug) {
      engine::Log::Info(engine::Format("VODS mods: cand '{0}' rowY={1:F0} back={2} calls=[{3}]", b->Object().name,
                                       Ay(RowOf(*b)), isBack, calls));
    }
    if (isBack) {
      back = b;
    } else {
      candidates.push_back(b);
    }
  }
  if (debug) {
    engine::Log::Info(
        engine::Format("VODS mods: options screen='{0}' candidates={1}", opts.Object().name, candidates.size()));
  }
  if (candidates.empty()) return;

  // Highest row first, so back() is the lowest ordinary button. The stable sort keeps component
  // order for rows at equal height.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const MenuButton* a, const MenuButton* b) { return Ay(RowOf(*a)) > Ay(RowOf(*b)); });
  MenuButton* templ = candidates.back();
  float spacing = DefaultSpacing;
  if (candidates.size() >= 2) spacing = std::fabs(Ay(RowOf(*candidates[0])) - Ay(RowOf(*candidates[1])));
  // Written as a negation so that NaN also falls back to the default. Rows at 120 and 50 give 70;
  // two rows at the same height give 0 and therefore 60.
  if (!(spacing >= 1.0f)) spacing = DefaultSpacing;

  engine::SceneObject& templRow = RowOf(*templ);
  engine::Transform* parent = templRow.Transform().Parent();
  engine::SceneObject& clone = engine::Instantiate(templRow, parent);
  clone.name = "VODS_ModsButton";
  // Sibling order places the clone right after its template where a layout group arranges the
  // rows.
  clone.Transform().SetSiblingIndex(templRow.Transform().SiblingIndex() + 1);
  clone.SetActive(true);

  engine::UiRect* cloneRect = clone.Get<engine::UiRect>();
  const engine::UiRect* templRect = templRow.Get<engine::UiRect>();
  // Placing by hand is for free-standing rows only; under a layout group the group decides the
  // positions.
  if (cloneRect != nullptr && templRect != nullptr && !templRect->ParentHasLayoutGroup()) {
    cloneRect->anchorMin = templRect->anchorMin;
    cloneRect->anchorMax = templRect->anchorMax;
    cloneRect->pivot = templRect->pivot;
    cloneRect->sizeDelta = templRect->sizeDelta;
    // Height grows upwards, so the next row down is a subtraction: a template at -100 with spacing
    // 70 puts the clone at -170.
    cloneRect->anchoredPosition = {templRect->anchoredPosition.x, templRect->anchoredPosition.y - spacing};
    if (back != nullptr) {
      engine::UiRect* backRect = RowOf(*back).Get<engine::UiRect>();
      // The back row moves down only if the clone would land on or near it. With spacing 70 the
      // limit is 52.5: a back row at -180 is 10 away from a clone at -170 and moves to -250, while
      // one at -240 is 70 away and stays.
      if (backRect != nullptr &&
          std::fabs(backRect->anchoredPosition.y - cloneRect->anchoredPosition.y) < 0.75f * spacing) {
        backRect->anchoredPosition.y -= spacing;
      }
    }
  }

  DestroyAllIn<AutoLocalizeTextUI>(clone);
  buttonLabel = engine::Ref<engine::UiText>(LargestText(clone));
  if (engine::UiText* label = buttonLabel.Get()) label->text = LABEL;

  AddTrigger(clone, [] { Open(); });
  // TriggerMethods lists persistent listeners only, so the action just added doesn't show; any
  // name printed here is a leftover from the template.
  if (debug) engine::Log::Info("VODS mods: clone calls after clear=[" + TriggerMethods(clone) + "] (want empty)");

  btnSel = engine::Ref<MenuSelectable>(clone.GetInChildren<MenuButton>(true));
  above = engine::Ref<engine::UiSelectable>(templ);
  // The lower neighbour is known only when the template has explicit navigation. Otherwise below
  // stays empty and Splice links upwards alone.
  below = {};
  if (templ->navigation.mode == engine::UiNavigationMode::Explicit) {
    engine::UiSelectable* down = templ->navigation.selectOnDown.Get();
    if (down != nullptr && down != btnSel.Get()) below = engine::Ref<engine::UiSelectable>(down);
  }
  RegisterEntry(opts, templ, btnSel.Get(), debug);

  // Set last, since a filled Ref tells Tick that the button is complete and must not be built
  // again.
  button = engine::Ref<engine::SceneObject>(&clone);
  if (debug) {
    const std::string y = cloneRect != nullptr ? engine::Format("{0:F0}", cloneRect->anchoredPosition.y) : std::string();
    engine::Log::Info(
        engine::Format("VODS mods: MODS added below '{0}' spacing={1:F0} y={2}", templ->Object().name, spacing, y));
  }
}

void VOModsMenu::RegisterEntry(MenuScreen& opts, engine::UiSelectable* templ, engine::UiSelectable* ours, bool debug) {
  // A clone without a MenuButton gives a null selectable, which can't be entered in a list.
  if (registered || ours == nullptr) return;
  try {
    for (MenuButtonList* list : opts.Object().GetAllInChildren<MenuButtonList>(true)) {
      if (list == nullptr || list->entries.empty()) continue;
      auto found = std::find_if(list->entries.begin(), list->entries.end(),
                                [templ](const MenuButtonList::Entry& e) { return e.selectable.Get() == templ; });
      if (found == list->entries.end()) continue;
      // Directly after the template: found at index 2 of 4 entries, ours becomes index 3 and the
      // list grows to 5.
      const size_t at = std::min(size_t(found - list->entries.begin()) + 1, list->entries.size());
      MenuButtonList::Entry entry;
      entry.selectable = engine::Ref<engine::UiSelectable>(ours);
      // The new list is put together on a copy, so an exception during the insertion leaves the
      // game's list as it was.
      std::vector<MenuButtonList::Entry> entries = list->entries;
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
      list->entries = std::move(entries);
      // Called after the assignment so that the list sets itself up with our entry included. Only
      // then is registered set, which ends the per-frame Splice.
      list->SetupActive();
      registered = true;
      if (debug) {
        engine::Log::Info(engine::Format("VODS mods: registered as entry {0} of {1} on '{2}'", at, list->entries.size(),
                                         list->Object().name));
      }
      return;
    }
  } catch (const std::exception& e) {
    // Swallowed on purpose: registered is still false, so Tick falls back to Splice instead of
    // switching the whole menu off.
    engine::Log::Info(std::string("VODS mods: entry register failed, using manual splice \xE2\x80\x94 ") + e.what());
  }
}

// Makes a two-way chain of the upper neighbour, our button and the lower one. Our side is always
// made explicit, while a neighbour is changed only if it already uses explicit links, since other
// modes don't follow selectOnUp or selectOnDown.
void VOModsMenu::Splice() {
  MenuSelectable* ours = btnSel.Get();
  engine::UiSelectable* up = above.Get();
  if (ours == nullptr || up == nullptr) return;
  ours->navigation.mode = engine::UiNavigationMode::Explicit;
  ours->navigation.selectOnUp = above;
  ours->navigation.selectOnDown = below;
  if (up->navigation.mode == engine::UiNavigationMode::Explicit && up->navigation.selectOnDown.Get() != ours) {
    up->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(ours);
  }
  engine::UiSelectable* down = below.Get();
  if (down != nullptr && down->navigation.mode == engine::UiNavigationMode::Explicit &&
      down->navigation.selectOnUp.Get() != ours) {
    down->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(ours);
  }
}

// ---- Opening and leaving ----

MenuScreen* VOModsMenu::RealGameOptions() {
  // The remembered screen wins because the slot may hold the mod screen. Before the first Open
  // nothing is remembered and the slot still has the game's page.
  if (MenuScreen* real = realGameOptions.Get()) return real;
  UIManager* uim = UIManager::instance();
  return uim != nullptr ? uim->gameOptionsMenuScreen.Get() : nullptr;
}

void VOModsMenu::Open() {
  UIManager* uim = UIManager::instance();
  if (uim == nullptr) return;
  try {
    EnsureScreen(*uim);
    if (!screen) return;
    // Remembered only on the first swap. On a second Open before the slot is returned, the slot
    // holds the mod screen, which would otherwise be saved as the game's page and the real one
    // lost.
    if (!swapped) {
      realGameOptions = uim->gameOptionsMenuScreen;
      swapped = true;
    }
    // The slot must be filled before the routine starts, because the routine is the game's own way
    // to its game-options page.
    uim->gameOptionsMenuScreen = screen;
    LogDebug("VODS mods: opening ours='" + NameOf(screen.Get()) + "' field='" + NameOf(uim->gameOptionsMenuScreen.Get()) +
             "' real='" + NameOf(realGameOptions.Get()) + "'");
    // A routine is refused on an inactive host; the slot must not stay lent for a screen
    // that never comes.
    if (!uim->Object().ActiveInTree()) throw std::runtime_error("the UI manager is not active");
    uim->StartRoutine(uim->GoToGameOptionsMenu());
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS mods open err ") + e.what());
    // Without this the game's own game-options page would stay out of reach.
    if (swapped) {
      uim->gameOptionsMenuScreen = realGameOptions;
      swapped = false;
      sawOurs = false;
    }
  }
}

void VOModsMenu::GoBack() {
  try {
    // The slot isn't returned here; Tick does that once the mod screen is inactive and the menu
    // state has moved on.
    if (UIManager* uim = UIManager::instance()) uim->UIGoToOptionsMenu();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS mods: back failed ") + e.what());
  }
}

// ---- The mod screen ----

void VOModsMenu::EnsureScreen(UIManager& uim) {
  if (screen) return;
  // Open calls this before it fills realGameOptions, so on the first use the source comes from the
  // slot.
  MenuScreen* source = realGameOptions ? realGameOptions.Get() : uim.gameOptionsMenuScreen.Get();
  if (source == nullptr) return;
  engine::SceneObject& clone = engine::Instantiate(source->Object(), source->Object().Transform().Parent());
  clone.name = "VODS_ModsScreen";
  // Kept inactive until the transition shows it, since Tick takes an active mod screen as proof
  // that it was opened.
  clone.SetActive(false);
  MenuScreen* ours = clone.Get<MenuScreen>();
  // With no MenuScreen on the clone's root there is nothing to put in the slot. The clone is
  // dropped, screen stays empty, and Open returns without a swap.
  if (ours == nullptr) {
    engine::DestroyNow(clone);
    return;
  }
  // Stored before the rows are built, because RebuildEntries reads it to set the starting
  // highlight.
  screen = engine::Ref<MenuScreen>(ours);

  // The port's own rows (the "Dual Screen" row, once the player has seen the game's page) are
  // the port's: they never become rows of the mod screen.
  std::vector<engine::Ref<engine::SceneObject>> ports;
  for (engine::Transform* t : clone.GetAllInChildren<engine::Transform>(true)) {
    // The clone's own name starts with the same prefix, so it has to be excluded or the screen
    // would destroy itself.
    if (t != nullptr && &t->Object() != &clone && t->Object().name.starts_with("VODS_")) {
      ports.emplace_back(&t->Object());
    }
  }
  // Destroying is a second pass so that the hierarchy doesn't change while it is being walked. A
  // Ref is asked again each time because an object may have gone together with its parent.
  for (const engine::Ref<engine::SceneObject>& port : ports) {
    if (engine::SceneObject* object = port.Get()) engine::DestroyNow(*object);
  }

  // Nothing in the clone may read or write the game's settings.
  DestroyAllIn<GameMenuOptions>(clone);
  DestroyAllIn<MenuSetting>(clone);

  bool applyTaken = false;
  for (MenuButton* b : clone.GetAllInChildren<MenuButton>(true)) {
    if (b == nullptr) continue;
    const std::string calls = engine::ToLowerInvariant(TriggerMethods(b->Object()));
    const std::string name = engine::ToLowerInvariant(b->Object().name);
    // The tests have a fixed precedence: way out, then reset, then the first apply. A button that
    // calls a "leave" method is a way out even if its name contains "default".
    const bool wayOut = HasPart(calls, "leave") || HasPart(calls, "back") || HasPart(calls, "mainmenu") ||
                        HasPart(calls, "pausemenu") || HasPart(calls, "optionsmenu");
    const bool reset = !wayOut && (HasPart(name, "reset") || HasPart(name, "default") || HasPart(calls, "reset") ||
                                   HasPart(calls, "default"));
    const bool apply = !wayOut && !reset && !applyTaken && (HasPart(name, "apply") || HasPart(calls, "apply"));
    LogDebug(engine::Format("VODS mods: screenbtn '{0}' wayOut={1} reset={2} calls=[{3}]", b->Object().name, wayOut,
                            reset, calls));
    if (wayOut) {
      wayOutBtn = engine::Ref<MenuButton>(b);
    } else if (reset) {
      resetBtn = engine::Ref<MenuButton>(b);
    } else if (apply) {
      applyBtn = engine::Ref<MenuButton>(b);
      applyTaken = true;
    } else {
      // Hides the whole row, also for a second apply button, as only the first one is taken.
      RowOf(*b).SetActive(false);
    }
  }

  BuildRows(clone);
  // Runs after BuildRows so that rows cloned there are covered as well.
  DestroyAllIn<AutoLocalizeTextUI>(clone);
  const bool hasTitle = static_cast<bool>(ours->title);
  if (engine::UiCanvasGroup* title = ours->title.Get()) {
    if (engine::UiText* text = LargestText(title->Object())) {
      text->text = LABEL;
      titleText = engine::Ref<engine::UiText>(text);
    }
  }
  LogDebug(engine::Format("VODS mods: screen cloned '{0}' title={1} rows={2}", clone.name, hasTitle,
                          clone.GetAllInChildren<MenuOptionHorizontal>(true).size()));
}

void VOModsMenu::BuildRows(engine::SceneObject& screenGo) {
  // Groups come first because the longest one decides how many rows the screen needs.
  BuildGroups();
  std::vector<MenuOptionHorizontal*> widgets;
  for (MenuOptionHorizontal* w : screenGo.GetAllInChildren<MenuOptionHorizontal>(true)) {
    if (w == nullptr || w->Object().Transform().Parent() == nullptr) continue;
    if (dynamic_cast<MenuLanguageSetting*>(w) != nullptr) {
      // The language row is a special kind of option widget; it is hidden and never reused as a
      // mod row.
      RowOf(*w).SetActive(false);
      continue;
    }
    widgets.push_back(w);
  }
  LogDebug(engine::Format("VODS mods: BuildRows found={0}", widgets.size()));
  // Without any option row groupOpt stays empty, and TickContent then does nothing on this screen.
  if (widgets.empty()) return;

  std::stable_sort(widgets.begin(), widgets.end(), [](const MenuOptionHorizontal* a, const MenuOptionHorizontal* b) {
    return Ay(RowOf(*a)) > Ay(RowOf(*b));
  });
  // One row for the group selector plus the rows of the longest group: groups of 3 and 7 rows need
  // 8 widgets.
  size_t needed = 1;
  for (const Group& g : groups) needed = std::max(needed, g.Rows.size() + 1);
  float spacing = DefaultSpacing;
  if (widgets.size() >= 2) spacing = std::fabs(Ay(RowOf(*widgets[0])) - Ay(RowOf(*widgets[1])));
  if (!(spacing >= 1.0f)) spacing = DefaultSpacing;

  // Each copy is made from the lowest row so far, so the positions step down by themselves: from
  // -300 with spacing 70 the next ones are at -370 and -440.
  while (widgets.size() < needed) {
    engine::SceneObject& source = RowOf(*widgets.back());
    engine::SceneObject& clone = engine::Instantiate(source, source.Transform().Parent());
    clone.name = "VODS_ModRow" + std::to_string(widgets.size());
    clone.Transform().SetSiblingIndex(source.Transform().SiblingIndex() + 1);
    engine::UiRect* cloneRect = clone.Get<engine::UiRect>();
    if (const engine::UiRect* sourceRect = source.Get<engine::UiRect>(); cloneRect != nullptr && sourceRect != nullptr) {
      cloneRect->anchoredPosition = {sourceRect->anchoredPosition.x, sourceRect->anchoredPosition.y - spacing};
    }
    MenuOptionHorizontal* w = clone.GetInChildren<MenuOptionHorizontal>(true);
    if (w == nullptr) {
      engine::DestroyNow(clone);
      // Ends the loop, which could otherwise never reach the needed count. The screen then has
      // fewer slots than the longest group has rows.
      break;
    }
    widgets.push_back(w);
  }

  slots.clear();
  for (size_t i = 0; i < widgets.size(); ++i) {
    MenuOptionHorizontal& w = *widgets[i];
    Prep(w);
    // The top widget becomes the group selector, so widget i is bound as slots[i - 1].
    if (i == 0) {
      groupOpt = engine::Ref<MenuOptionHorizontal>(&w);
      groupLabel = engine::Ref<engine::UiText>(LabelOf(w));
      continue;
    }
    // Only the screen objects are filled in; the definition half of ModRow (Label, Options, Get,
    // Set) stays empty in a slot.
    ModRow binding;
    binding.opt = engine::Ref<MenuOptionHorizontal>(&w);
    binding.label = engine::Ref<engine::UiText>(LabelOf(w));
    binding.row = engine::Ref<engine::SceneObject>(&RowOf(w));
    slots.push_back(std::move(binding));
  }

  if (MenuOptionHorizontal* selector = groupOpt.Get()) {
    std::vector<std::string> names;
    for (const Group& g : groups) names.push_back(g.Name);
    selector->optionList = std::move(names);
    selector->SetOptionTo(0);
    // Matches the option just set, so the selector and the remembered index start out equal.
    groupLast = 0;
    if (engine::UiText* label = groupLabel.Get()) label->text = "Group";
  }

  if (MenuButton* reset = resetBtn.Get()) {
    engine::SceneObject& row = RowOf(*reset);
    row.SetActive(true);
    DestroyAllIn<AutoLocalizeTextUI>(row);
    resetLabel = engine::Ref<engine::UiText>(LargestText(reset->Object()));
    if (engine::UiText* label = resetLabel.Get()) label->text = RESET_LABEL;
    AddTrigger(reset->Object(), [] { DoReset(); });
  }

  // Only for a screen where no button leaves it: the apply button is turned into the way out. A
  // real way-out button keeps its copied trigger and leaves as it does on the game's page.
  if (!wayOutBtn && applyBtn) {
    wayOutBtn = applyBtn;
    MenuButton& way = *wayOutBtn.Get();
    engine::SceneObject& row = RowOf(way);
    row.SetActive(true);
    DestroyAllIn<AutoLocalizeTextUI>(row);
    backLabel = engine::Ref<engine::UiText>(LargestText(way.Object()));
    if (engine::UiText* label = backLabel.Get()) label->text = BACK_LABEL;
    AddTrigger(way.Object(), [] { GoBack(); });
  }

  // Needs the final slots, resetBtn and wayOutBtn, so it follows the steps that fill them.
  RebuildEntries(screenGo);
  LogDebug(engine::Format("VODS mods: rows ready slots={0} groupOpt={1}", slots.size(), static_cast<bool>(groupOpt)));
  ApplyGroup();
}

void VOModsMenu::RebuildEntries(engine::SceneObject& screenGo) {
  try {
    MenuButtonList* list = screenGo.GetInChildren<MenuButtonList>(true);
    if (list == nullptr || list->entries.empty()) return;
    std::vector<MenuButtonList::Entry> entries;
    auto add = [&entries](engine::UiSelectable* selectable) {
      MenuButtonList::Entry entry;
      entry.selectable = engine::Ref<engine::UiSelectable>(selectable);
      entries.push_back(std::move(entry));
    };
    // Entries are added in the order they are to be walked: selector, rows, reset, way out. The
    // copied entries are dropped entirely, so hidden buttons can't be reached through the list.
    if (groupOpt) add(groupOpt.Get());
    for (const ModRow& binding : slots) {
      if (binding.opt) add(binding.opt.Get());
    }
    if (resetBtn) add(resetBtn.Get());
    if (wayOutBtn) add(wayOutBtn.Get());
    // Counted before the move, after which the local vector's size can no longer be relied on.
    const size_t count = entries.size();
    list->entries = std::move(entries);
    modsList = engine::Ref<MenuButtonList>(list);
    list->SetupActive();
    if (MenuScreen* ours = screen.Get(); ours != nullptr && groupOpt) {
      ours->defaultHighlight = engine::Ref<engine::UiSelectable>(groupOpt.Get());
    }
    LogDebug(engine::Format("VODS mods: entries rebuilt = {0} (selector + {1} rows + way-out)", count, slots.size()));
  } catch (const std::exception& e) {
    // Only the navigation list is affected; BuildRows carries on and the rows stay bound.
    engine::Log::Info(std::string("VODS mods: rebuild entries failed \xE2\x80\x94 ") + e.what());
  }
}

// Works only while the mod screen is shown and has its selector, so a hidden screen costs a few
// checks per frame.
void VOModsMenu::TickContent() {
  const MenuScreen* ours = screen.Get();
  if (ours == nullptr || !ours->Object().ActiveInTree() || !groupOpt) return;
  // Compares before writing, so a text is touched only when something else has changed it. Refs
  // that were never filled are skipped; backLabel, for instance, is set only when an apply button
  // was turned into the way out.
  auto keep = [](const engine::Ref<engine::UiText>& ref, std::string_view caption) {
    if (engine::UiText* text = ref.Get(); text != nullptr && text->text != caption) text->text = caption;
  };
  keep(titleText, LABEL);
  keep(groupLabel, "Group");
  keep(resetLabel, RESET_LABEL);
  keep(backLabel, BACK_LABEL);
  TickRows();
}
