/*
 * Follows the port's companion display through a run and adds to the report what changed from one
 * frame to the next. AfterFrame compares the present pane, tweaks and mod menu with the copies
 * kept in State, notes the differences and stores the new copies. Save states come by another way,
 * a log sink that picks them out of the tweaks' log lines. The report is held by reference and
 * must outlive the watch; SecondDisplaySummary later turns the notes into text.
 */
#include "app/CompanionWatch.h"

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Json.h"
#include "engine/render/Camera.h"

#include "app/ScriptedRun.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOModsMenu.h"
#include "port/mods/VOTweaks.h"
#include "ui/menus/MenuScreen.h"

namespace app {

namespace {

// The pane the companion shows, or none while the tab it is on has nothing built to show.
std::string_view PaneName(const VODualScreen& companion) {
  // Open tweaks win over whichever tab is current, so they are tested first.
  if (companion.tweaksOpen) return "Tweaks";
  switch (companion.tab.cur) {
    case VODualScreen::COMP_MAP:
      return companion.mapClone ? "Map" : "";
    case VODualScreen::COMP_INV:
      return companion.paneClone ? "Inventory" : "";
    case VODualScreen::COMP_CHARM:
      return companion.paneClone ? "Charms" : "";
    default:
      return "";
  }
}

// The save-state lines of the tweaks: "VOTWEAKS state N SAVED ..." and "... LOADING ...".
std::string SaveStateOf(std::string_view line) {
  constexpr std::string_view Tag = "VOTWEAKS state ";
  if (!line.starts_with(Tag)) return {};
  // From "VOTWEAKS state 2 SAVED ..." this leaves "2 SAVED ...": the blank is at 1, the slot is
  // "2" and the result "saved slot 2". A line of another form gives an empty text, which the sink
  // ignores.
  line.remove_prefix(Tag.size());
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {};
  const std::string_view slot = line.substr(0, blank), what = line.substr(blank + 1);
  if (what.starts_with("SAVED")) return "saved slot " + std::string(slot);
  if (what.starts_with("LOADING")) return "loaded slot " + std::string(slot);
  return {};
}

}  // namespace

struct CompanionWatch::State {
  RunReport& report;
  engine::Ref<VODualScreen> companion;
  std::string shown;
  std::string tweaksText;
  nlohmann::ordered_json tweaks;  // keys in the record's order
  int logToken = 0;
  int frame = 0;
  bool modMenuShown = false;
};

CompanionWatch::CompanionWatch(RunReport& report)
    : state_(std::make_unique<State>(State{report, {}, {}, {}, {}, 0, 0, false})) {
  // The sink keeps this plain pointer. The State stays at one heap address until state_ is
  // destroyed, and the destructor removes the sink before that.
  State* state = state_.get();
  state->logToken = engine::Log::AddSink([state](const engine::LogEntry& entry) {
    std::string saved = SaveStateOf(entry.text);
    if (!saved.empty()) state->report.saveStates.push_back(saved + " at frame " + std::to_string(state->frame));
  });
}

CompanionWatch::~CompanionWatch() { engine::Log::RemoveSink(state_->logToken); }

void CompanionWatch::AfterFrame(int frame) {
  State& s = *state_;
  // This runs after the frame, so lines logged from now on belong to the next one. The initial 0
  // does the same for the first frame.
  s.frame = frame + 1;
  NoteModMenu(frame);
  if (!VODualScreen::started) return;
  if (!s.companion) {
    for (VODualScreen* companion : engine::World::FindAll<VODualScreen>(true))
      s.companion = engine::Ref<VODualScreen>(companion);
    if (!s.companion) return;
    // Should the reference go empty and another companion be found later, the first start frame
    // stands.
    if (s.report.companionStartedFrame < 0) s.report.companionStartedFrame = frame;
  }
  const VODualScreen& companion = *s.companion.Get();
  // A pane is shown while the companion's own camera films it.
  const engine::Camera* camera = companion.attrCam.Get();
  const bool filming = camera != nullptr && camera->Enabled() && camera->layerMask != 0;
  std::string shown = filming ? std::string(PaneName(companion)) : std::string();
  // An empty name is stored but not noted, so a map that is hidden and shown again appears twice
  // in the list.
  if (shown != s.shown && !shown.empty()) s.report.companionPanes.push_back(shown);
  s.shown = std::move(shown);

  std::string text = engine::Json::Write(VOTweaks::S());
  // Equal text means equal tweaks, which spares the parse on most quiet frames.
  if (text == s.tweaksText) return;
  nlohmann::ordered_json now = nlohmann::ordered_json::parse(text, nullptr, false);
  // The first record is a baseline: s.tweaks is still null, so nothing is compared. Text that does
  // not parse gives a discarded value, which is no object either.
  if (s.tweaks.is_object() && now.is_object()) {
    for (const auto& [key, value] : now.items()) {
      // Whole numbers found in both records are compared, the rest is passed over. A change from 1
      // to 3 in frame 40 is noted as the key followed by "1 > 3 at frame 40".
      if (!value.is_number_integer() || !s.tweaks.contains(key) || s.tweaks[key] == value) continue;
      s.report.tweaksChanged.push_back(
          engine::Format("{0} {1} > {2} at frame {3}", key, s.tweaks[key].dump(), value.dump(), frame));
    }
  }
  s.tweaks = std::move(now);
  s.tweaksText = std::move(text);
}

// The port's Mods entry once it is on the game's options screen, and each showing of the mod
// screen it opens.
void CompanionWatch::NoteModMenu(int frame) {
  State& s = *state_;
  // The entry is noted once, under the nearest ancestor that carries a MenuScreen, or under its
  // own name when no ancestor does.
  if (s.report.modsEntryFrame < 0) {
    if (const engine::SceneObject* entry = VOModsMenu::button.Get()) {
      const engine::Transform* parent = entry->Transform().Parent();
      while (parent != nullptr && parent->Object().Get<MenuScreen>() == nullptr) parent = parent->Parent();
      s.report.modsEntryOn = parent != nullptr ? parent->Object().name : entry->name;
      s.report.modsEntryFrame = frame;
    }
  }
  const MenuScreen* screen = VOModsMenu::screen.Get();
  const bool shown = screen != nullptr && screen->Object().ActiveInTree();
  // Comparing with the last frame notes the opening and the leaving once each, not every frame
  // between.
  if (shown != s.modMenuShown) {
    s.report.modMenu.push_back((shown ? "opened at frame " : "left at frame ") + std::to_string(frame));
  }
  s.modMenuShown = shown;
}

std::string SecondDisplaySummary(const RunReport& report) {
  // Without a second display the text is empty, so Summary can append it unconditionally.
  if (!report.secondDisplay) return {};
  std::string out =
      engine::Format("  second display: {0}x{1}; ", report.secondDisplay->width, report.secondDisplay->height);
  out += report.companionStartedFrame >= 0
             ? "companion started at frame " + std::to_string(report.companionStartedFrame)
             : std::string("companion not started");
  out += "\n  companion panes shown: " + Joined(report.companionPanes, " > ");
  out += "\n  tweaks changed: " + Joined(report.tweaksChanged, "; ");
  out += "\n  save states: " + Joined(report.saveStates, "; ") + "\n";
  if (!report.secondPictures.empty()) {
    out += engine::Format("  pictures of the second display: {0} PNG files of {1}x{2}, the last {3}\n",
                          report.secondPictures.size(), report.secondWidth, report.secondHeight,
                          report.secondPictures.back());
  }
  return out;
}

}  // namespace app
