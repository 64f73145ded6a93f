/*
 * Adds the port's own rows to the game's option menus and keeps the choices in a small JSON file.
 * Tick drives it all: it loads the file once, builds the list of rows, copies the choices into the
 * companion's layout record, and then serves each row whose screen is open. A row is a clone of
 * one of the game's own rows; TickRow watches the clone's selected index and passes a change
 * through Set into st and Save. The state is static and shared, so the getters and setters call
 * Load before they touch it.
 */
#include "port/mods/VOGameOptions.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Displays.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiText.h"

#include "port/companion/VOLayout.h"
#include "port/mods/DestroyAllIn.h"
#include "port/mods/VOModsMenu.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/menus/MenuButtonListCondition.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/MenuSetting.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuOptionHorizontal.h"

// The member names are the keys in the saved file; renaming one makes existing files lose that
// choice.
REFLECT_RECORD(VOGameOptions::State) {
  REFLECT_FIELD(dualScreen);
  REFLECT_FIELD(touch);
}

VOGameOptions::State VOGameOptions::st;
std::vector<VOGameOptions::Row> VOGameOptions::rows;

namespace {

// The options file holds a few numbers; a larger file is not read.
constexpr int64_t MaxOptionsBytes = 1048576;

void ResetOptions() {
  VOGameOptions::st = VOGameOptions::State{};
  // With loaded cleared, the next access reads the file again; secondScreen is likewise asked for
  // afresh.
  VOGameOptions::loaded = false;
  VOGameOptions::userSetDual = false;
  VOGameOptions::dbgOpt = false;
  VOGameOptions::secondScreen.reset();
  VOGameOptions::rows.clear();
}

const bool voGameOptionsRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VOGameOptions", 0, nullptr, &ResetOptions});
  return true;
}();

constexpr std::string_view AuxClass = "com.zorvet.voaux.VOAux";

// Read as the record reader reads: a member of the wrong type keeps its default with one
// warning, and the others are taken. Text that is not a JSON object gives no record. A null
// touch reads as no touch word.
std::optional<VOGameOptions::State> ParseState(const std::string& text) {
  nlohmann::json document;
  std::string error;
  if (engine::ParseJson(text, document, error) != engine::JsonTextError::None || !document.is_object()) {
    return std::nullopt;
  }
  bool nullTouch = false;
  // The null is taken out before the record reader sees it, so it does not count as a member of
  // the wrong type.
  if (auto touch = document.find("touch"); touch != document.end() && touch->is_null()) {
    nullTouch = true;
    document.erase(touch);
  }
  VOGameOptions::State record;
  if (!engine::Json::ReadDocument(document, engine::Instance::Of(record))) return std::nullopt;
  // For {"dualScreen":0,"touch":null} the result is dualScreen 0 and an empty touch. TouchIndex
  // shows that as "auto", while Tick leaves the layout file's own word in place.
  if (nullTouch) record.touch.clear();
  return record;
}

// With count 3, 5 becomes 2 and -1 becomes 0. An empty list is handled first, because std::clamp
// must not be given an upper bound below the lower one.
int32_t ClampIndex(int32_t i, size_t count) { return count == 0 ? 0 : std::clamp(i, int32_t(0), int32_t(count) - 1); }

// The description a row shows now.
const std::string& DescFor(const VOGameOptions::Row& r, bool avail) {
  // A row without a special text keeps its normal description while unavailable. The result refers
  // into the row, so it must not outlive it.
  return !avail && r.UnavailableDesc ? *r.UnavailableDesc : r.Desc;
}

// Every text of the row but its value and its caption.
template <class Fn>
void ForOtherTexts(const VOGameOptions::Row& r, Fn&& fn) {
  const engine::SceneObject* go = r.go.Get();
  const MenuOptionHorizontal* opt = r.opt.Get();
  // Nothing to visit while the row has no clone.
  if (go == nullptr) return;
  const engine::UiText* value = opt != nullptr ? opt->optionText.Get() : nullptr;
  for (engine::UiText* text : go->GetAllInChildren<engine::UiText>(true)) {
    if (text == nullptr || text == value || text == r.label.Get()) continue;
    fn(*text);
  }
}

}  // namespace

std::string VOGameOptions::StatePath() {
  return engine::Files::Combine(engine::App::PersistentFolder(), "vods_options.json");
}

// ---- The options ----

bool VOGameOptions::SecondScreenPresent() {
  // Asked once and then kept until ResetOptions, since Tick and the dual-screen row need the
  // answer again and again.
  if (secondScreen) return *secondScreen;
  bool answer = false;
  try {
    engine::JavaObject activity;
    {
      engine::JavaClass player(engine::JavaBridge::PlayerClassName);
      activity = player.GetStatic<engine::JavaObject>("currentActivity");
    }
    engine::JavaClass aux(AuxClass);
    answer = aux.CallStatic<bool>("hasSecondary", activity);
  } catch (const std::exception&) {
    // Reached when the Java side cannot be asked, for example off Android; then more than one
    // display counts as a second screen.
    answer = engine::Displays::Count() > 1;
  }
  secondScreen = answer;
  if (dbgOpt) engine::Log::Info(engine::Format("VODS second screen detected: {0}", answer));
  return answer;
}

int32_t VOGameOptions::Value() {
  Load();
  // Without a second screen the row reads as off, but the stored choice stays in st untouched.
  return SecondScreenPresent() ? st.dualScreen : 0;
}

void VOGameOptions::SetValue(int32_t v) {
  // Load has to come first: a first Load after the assignment would overwrite the new choice with
  // the file's.
  Load();
  st.dualScreen = v > 0 ? 1 : 0;
  Save();
}

int32_t VOGameOptions::TouchIndex() {
  Load();
  const std::string mode = st.touch.empty() ? std::string("auto") : engine::ToLowerInvariant(st.touch);
  const auto found = std::find(TOUCH_MODES.begin(), TOUCH_MODES.end(), mode);
  // A word that is not in the list, such as a hand-edited one, shows as the first entry.
  return found != TOUCH_MODES.end() ? int32_t(found - TOUCH_MODES.begin()) : 0;
}

void VOGameOptions::SetTouch(int32_t i) {
  Load();
  st.touch = TOUCH_MODES[size_t(ClampIndex(i, TOUCH_MODES.size()))];
  Save();
}

void VOGameOptions::Load() {
  if (loaded) return;
  // Set before the attempt, so a missing, oversized or unreadable file is tried once and not on
  // every tick.
  loaded = true;
  try {
    const std::string path = StatePath();
    if (!engine::Files::FileExists(path)) return;
    const engine::FileResult<std::string> text = engine::ReadTextCapped(path, MaxOptionsBytes);
    if (!text) return;
    if (std::optional<State> read = ParseState(*text)) {
      st = std::move(*read);
      // Marks that a stored choice exists. Until then Tick leaves the layout's own dualScreen
      // value alone.
      userSetDual = true;
    }
  } catch (const std::exception&) {
    // The defaults stay.
  }
}

void VOGameOptions::Save() {
  try {
    const std::string text = engine::Json::Write(st);
    if (engine::Files::WriteAtomicText(StatePath(), text)) userSetDual = true;
  } catch (const std::exception&) {
    // The choice lasts for this run only.
  }
}

// ---- The rows ----

void VOGameOptions::Tick(VOLayout* cfg, bool debug) {
  // Kept in a static because SecondScreenPresent takes no debug argument.
  dbgOpt = debug;
  Load();
  if (rows.empty()) BuildRegistry();

  if (cfg != nullptr) {
    // Every tick, so the choice outlasts the companion's reloads of its layout file.
    if (SecondScreenPresent()) {
      if (userSetDual) cfg->dualScreen = st.dualScreen;
    } else {
      // Overrides both the layout file and the stored choice; st is not changed, so the choice
      // counts again in a run with a second screen.
      cfg->dualScreen = 0;
    }
    if (!st.touch.empty()) cfg->touchControls = st.touch;
  }

  // Every frame: no menu manager (the boot scenes) is normal, not an error to log.
  if (UIManager::UnsafeInstance() == nullptr) return;
  try {
    for (Row& r : rows) TickRow(r, debug);
  } catch (const std::exception&) {
    // The next tick tries again.
  }
}

void VOGameOptions::BuildRegistry() {
  rows.clear();
  Row dual;
  dual.Label = "Dual Screen";
  dual.Desc = "HUD, map and inventory on the bottom screen.";
  dual.UnavailableDesc = "No second screen detected on this device.";
  dual.Options = {"Off", "On"};
  // A row is tied to its option only by these functions: Get and Set exchange an index into
  // Options, Available says whether the user may change it, and Screen names the menu that holds
  // it. TickRow needs nothing else, so a new option is one more Row here.
  dual.Get = [] { return Value(); };
  dual.Set = [](int32_t i) { SetValue(i); };
  dual.Available = [] { return SecondScreenPresent(); };
  dual.Screen = [] { return VOModsMenu::RealGameOptions(); };
  rows.push_back(std::move(dual));

  Row touch;
  touch.Label = "Touch Controls";
  touch.Desc = "On-screen pad. Auto shows it only when no controller is connected.";
  // Must stay in the order of TOUCH_MODES, since only the index passes between the widget and the
  // setting.
  touch.Options = {"Auto", "On", "Off"};
  touch.Get = [] { return TouchIndex(); };
  touch.Set = [](int32_t i) { SetTouch(i); };
  touch.Available = [] { return true; };
  // Looked up on each tick, not stored, so the row follows the current manager; a null makes
  // TickRow skip the row.
  touch.Screen = []() -> MenuScreen* {
    UIManager* uim = UIManager::instance();
    return uim != nullptr ? uim->gamepadMenuScreen.Get() : nullptr;
  };
  rows.push_back(std::move(touch));
}

void VOGameOptions::TickRow(Row& r, bool debug) {
  // Set when Build finds no usable row to copy; it stays set until the registry is rebuilt, so the
  // search is not repeated on every tick.
  if (r.failed) return;
  MenuScreen* screen = r.Screen();
  // A row is built and served only while its screen is open, so the clone is made on the first
  // tick that finds the screen active.
  if (screen == nullptr || !screen->Object().ActiveInTree()) return;
  if (!r.go) Build(*screen, r, debug);
  MenuOptionHorizontal* opt = r.opt.Get();
  if (opt == nullptr) return;

  const bool avail = r.Available();
  const int32_t v = r.Get();
  if (avail) {
    const int32_t s = opt->selectedOptionIndex;
    // r.last is the index seen at the end of the previous tick, which tells a scroll from a change
    // of the stored value. With last 0 and s 1 the user has scrolled, and 1 is stored. If the
    // setting later becomes 0 elsewhere, s still equals last while v differs, and the widget is
    // moved instead.
    if (s != r.last) {
      // The user has scrolled.
      r.last = s;
      r.Set(s);
      if (debug) {
        const std::string choice = s >= 0 && size_t(s) < r.Options.size() ? r.Options[size_t(s)] : std::string();
        engine::Log::Info("VODS options: " + r.Label + " -> " + choice);
      }
    } else if (v != s) {
      // The stored value wins over a widget that went stale.
      opt->SetOptionTo(ClampIndex(v, r.Options.size()));
      // Without this the next tick would take the correction above for a scroll and store it.
      r.last = opt->selectedOptionIndex;
    }
  }
  ApplyCaptions(r, avail);
  Splice(r);
}

// Takes the first widget with exactly two options, or failing that the first usable one. Inactive
// widgets count too; the language row is passed over.
MenuOptionHorizontal* VOGameOptions::PickTemplate(MenuScreen& screen) {
  MenuOptionHorizontal* first = nullptr;
  for (MenuOptionHorizontal* w : screen.Object().GetAllInChildren<MenuOptionHorizontal>(true)) {
    if (w == nullptr || dynamic_cast<MenuLanguageSetting*>(w) != nullptr) continue;
    // Build copies the widget's parent as the whole row, so a widget without one cannot serve.
    if (w->Object().Transform().Parent() == nullptr) continue;
    if (w->optionList.size() == 2) return w;
    if (first == nullptr) first = w;
  }
  return first;
}

void VOGameOptions::Build(MenuScreen& screen, Row& r, bool debug) {
  MenuOptionHorizontal* templ = PickTemplate(screen);
  if (templ == nullptr) {
    r.failed = true;
    return;
  }
  engine::SceneObject& templRow = templ->Object().Transform().Parent()->Object();
  engine::SceneObject& clone = engine::Instantiate(templRow, templRow.Transform().Parent());
  std::string name = r.Label;
  std::replace(name.begin(), name.end(), ' ', '_');
  clone.name = "VODS_" + name;
  // Placed directly after the copied row, so the order on screen matches the up and down links
  // that Splice makes.
  clone.Transform().SetSiblingIndex(templRow.Transform().SiblingIndex() + 1);
  clone.SetActive(true);

  MenuOptionHorizontal* opt = clone.GetInChildren<MenuOptionHorizontal>(true);
  if (opt == nullptr) {
    // Remove the half-made row at once; otherwise a copy with no working widget would stay in the
    // menu.
    engine::DestroyNow(clone);
    r.failed = true;
    return;
  }

  // Nothing in the clone may read or write the game's settings or re-caption it.
  opt->menuSetting.Reset();
  opt->applySettingOn = MenuOptionHorizontal::ApplyOnType::Scroll;
  opt->applyButton.Reset();
  opt->refreshListOnChange.Reset();
  opt->localizeText = false;
  DestroyAllIn<MenuSetting>(clone);
  for (MenuButtonListCondition* condition : clone.GetAllInChildren<MenuButtonListCondition>(true)) {
    if (condition != nullptr) condition->SetEnabled(false);
  }
  DestroyAllIn<AutoLocalizeTextUI>(clone);

  engine::UiText* label = nullptr;
  for (engine::UiText* text : clone.GetAllInChildren<engine::UiText>(true)) {
    if (text == nullptr || text == opt->optionText.Get()) continue;
    // The caption is taken to be the text with the largest font, the value text aside: of sizes 45
    // and 30, the 45 becomes the caption and the 30 gets the description. On a tie the first one
    // found stays.
    if (label == nullptr || text->fontSize > label->fontSize) label = text;
  }
  // The three references must be set before ForOtherTexts runs below, as it uses them to find the
  // row and to leave out the value and the caption.
  r.go = engine::Ref<engine::SceneObject>(&clone);
  r.opt = engine::Ref<MenuOptionHorizontal>(opt);
  r.label = engine::Ref<engine::UiText>(label);
  if (label != nullptr) label->text = r.Label;

  const bool avail = r.Available();
  const std::string& desc = DescFor(r, avail);
  ForOtherTexts(r, [&](engine::UiText& text) { text.text = desc; });

  // The new list goes in before SetOptionTo, so the index is applied to this row's options and not
  // to the copied ones.
  opt->optionList = r.Options;
  // An unavailable row shows its first option, "Off" for the dual-screen row.
  opt->SetOptionTo(avail ? ClampIndex(r.Get(), r.Options.size()) : 0);
  opt->interactable = avail;

  r.above = engine::Ref<engine::UiSelectable>(templ);
  // Start from the index just set, so the first tick does not mistake it for a scroll.
  r.last = opt->selectedOptionIndex;
  r.below = {};
  if (templ->navigation.mode == engine::UiNavigationMode::Explicit) {
    // Read before Splice redirects the template's down link. If that link went from A to B, B is
    // kept here and the order becomes A, clone, B.
    engine::UiSelectable* down = templ->navigation.selectOnDown.Get();
    if (down != nullptr && down != opt) r.below = engine::Ref<engine::UiSelectable>(down);
  }
  if (debug) {
    engine::Log::Info("VODS options: '" + r.Label + "' added below '" + templ->Object().name + "' on '" +
                      screen.Object().name + "'");
  }
}

// Repeated on every tick the row is served, so text changed by anything else is put back; writing
// only on a difference leaves unchanged texts alone.
void VOGameOptions::ApplyCaptions(Row& r, bool avail) {
  if (engine::UiText* label = r.label.Get(); label != nullptr && label->text != r.Label) label->text = r.Label;
  const std::string& desc = DescFor(r, avail);
  ForOtherTexts(r, [&](engine::UiText& text) {
    if (text.text != desc) text.text = desc;
  });
}

// Also repeated each tick, which restores the links if the menu sets its navigation again. The
// clone itself is always made Explicit, with the row above and the one below as its targets.
void VOGameOptions::Splice(Row& r) {
  MenuOptionHorizontal* opt = r.opt.Get();
  engine::UiSelectable* up = r.above.Get();
  if (opt == nullptr || up == nullptr) return;
  opt->navigation.mode = engine::UiNavigationMode::Explicit;
  opt->navigation.selectOnUp = r.above;
  opt->navigation.selectOnDown = r.below.Get() != nullptr ? r.below : engine::Ref<engine::UiSelectable>();
  // Only a neighbour that already uses Explicit links is changed; one in another mode keeps its
  // own way of finding the next item.
  if (up->navigation.mode == engine::UiNavigationMode::Explicit && up->navigation.selectOnDown.Get() != opt) {
    up->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(opt);
  }
  // The link back up from the row below; without it, moving up from there would skip the clone.
  engine::UiSelectable* down = r.below.Get();
  if (down != nullptr && down->navigation.mode == engine::UiNavigationMode::Explicit &&
      down->navigation.selectOnUp.Get() != opt) {
    down->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(opt);
  }
}
