// The groups of the mod screen, their rows over the tweak settings, the save-state actions and
// the reset.

#include "port/mods/VOModsMenu.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "port/mods/VOTweaks.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/widgets/MenuOptionHorizontal.h"

namespace {

using Row = VOModsMenu::ModRow;
using Field = int32_t VOTweaks::State::*;

// First option of the action rows, the idle choice they rest on.
constexpr const char* Dash = "\xE2\x80\x94";

// `lo` must not exceed `hi`, or std::clamp is undefined; callers that pass a size minus one rule
// out the empty list first.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

// Slots count from 1. A stored number outside the range is pulled in on reading, so 0 acts on slot
// 1 and 9 on slot 4; the record itself keeps its value.
int32_t SlotN() { return Clamp(VOTweaks::S().stateSlot, 1, 4); }

// A row whose index is stored as it stands into one field.
Row Plain(std::string label, std::string desc, std::vector<std::string> options, Field field) {
  // The option's position is the saved value: "+50%" as the third run speed is stored as 2.
  // Reordering the options, or inserting one before the end, changes what existing settings mean.
  Row r;
  r.Label = std::move(label);
  r.Desc = std::move(desc);
  r.Options = std::move(options);
  r.Get = [field] { return VOTweaks::S().*field; };
  r.Set = [field](int32_t i) { VOModsMenu::TWSet([field](int32_t v) { VOTweaks::S().*field = v; }, i); };
  return r;
}

Row Toggle(std::string label, std::string desc, Field field) {
  return Plain(std::move(label), std::move(desc), {"Off", "On"}, field);
}

// The field holds the multiplier from the table, not the option index. Both lambdas keep a
// reference to the table, so it must outlive the row and every copy ApplyGroup makes of it.
Row Multiplier(std::string label, std::string desc, std::vector<std::string> options, const int32_t (&table)[4],
               Field field) {
  Row r;
  r.Label = std::move(label);
  r.Desc = std::move(desc);
  r.Options = std::move(options);
  r.Get = [&table, field] { return VOModsMenu::IdxOf(table, VOTweaks::S().*field); };
  r.Set = [&table, field](int32_t i) {
    VOModsMenu::TWSet([&table, field](int32_t v) { VOTweaks::S().*field = table[Clamp(v, 0, 3)]; }, i);
  };
  return r;
}

// Works as a button. Choosing "Run" makes TickRows call Set(1) and remember 1; on its next pass
// Get still answers 0, so the widget goes back to the dash and can be run again.
Row Action(std::string label, std::string desc, int32_t action) {
  Row r;
  r.Label = std::move(label);
  r.Desc = std::move(desc);
  r.Options = {Dash, "Run"};
  r.Get = [] { return 0; };
  r.Set = [action](int32_t i) {
    // The action bypasses TWSet, so running it does not raise `master` or `menuVisible`.
    if (i == 1) VOModsMenu::DoState(action);
  };
  return r;
}

// An empty list must return early, since the upper bound would be -1. Otherwise the value is
// limited to the options present: 7 on a three-option row selects index 2.
void Select(MenuOptionHorizontal& widget, int32_t v) {
  const int32_t count = static_cast<int32_t>(widget.optionList.size());
  if (count == 0) return;
  widget.SetOptionTo(Clamp(v, 0, count - 1));
}

// Recognised by label text, so renaming the row in BuildGroups without changing this loses its
// live description.
bool IsSlotRow(const Row& r) { return r.Label == "Slot"; }

}  // namespace

// ---- Groups ----

void VOModsMenu::BuildGroups() {
  // The groups are built once; later calls keep them.
  if (!groups.empty()) return;
  // Loads the tweaks file before any row reads it.
  VOTweaks::S();
  using S = VOTweaks::State;

  Row skins;
  skins.Label = "Skins";
  skins.Desc = "Custom Ostrel skin packs imported from device storage.";
  skins.Options = {"Off", "On"};
  // The field is stored inverted: 1 means skins are off, and any other value shows "On".
  skins.Get = [] { return VOTweaks::S().skinsOff != 1 ? 1 : 0; };
  skins.Set = [](int32_t i) { TWSet([](int32_t v) { VOTweaks::S().skinsOff = v != 1 ? 1 : 0; }, i); };

  Row slot;
  slot.Label = "Slot";
  slot.Desc = "Which of the four quick-save slots to act on.";
  slot.Options = {"1", "2", "3", "4"};
  // Converts between the 1-based slot and the 0-based option: slot 3 shows index 2, and picking
  // index 2 stores 3.
  slot.Get = [] { return Clamp(VOTweaks::S().stateSlot - 1, 0, 3); };
  slot.Set = [](int32_t i) { TWSet([](int32_t v) { VOTweaks::S().stateSlot = v + 1; }, i); };

  // `groupIdx` is a position in this list, so the group selector's options must follow the same
  // order. A group can show no more rows than there are entries in `slots`; the longest here,
  // "World", has six.
  groups = {
      {"General",
       {skins, Toggle("Black background", "Pure black on the bottom screen instead of the dimmed mirror.", &S::blackBg)}},
      {"World",
       {Plain("Run speed", "How fast the Ostrel walks and runs.", {"Normal", "+25%", "+50%"}, &S::runSpeed),
        Toggle("Fast transitions", "Speeds up room-to-room loading.", &S::fastTrans),
        Toggle("Auto map", "Fills in rooms as you enter them, without the quill.", &S::autoMap),
        Toggle("Innate compass", "Shows your position on the map without the charm.", &S::innateCompass),
        Toggle("Bench teleport", "Tap a bench pin on the map to travel there.", &S::benchTeleport),
        Toggle("Secret radar", "Marks breakable walls and hidden floors.", &S::secretRadar)}},
      {"Combat",
       {Multiplier("Nail damage", "Multiplies the damage your nail deals.", {"x1", "x2", "x3", "x5"}, NAIL, &S::nailMul),
        Plain("Damage taken", "Vanilla, keep your masks, or ignore damage entirely.",
              {"Normal", "No mask loss", "Invincible"}, &S::damageRecv),
        Toggle("Damage cap", "Any single hit costs at most one mask.", &S::dmgCap),
        Toggle("One-hit kills", "Enemies die to a single nail strike.", &S::oneHitKills),
        Toggle("Unlimited soul", "Keeps the soul gauge topped up.", &S::unlimitedSoul)}},
      {"Encounters",
       {Toggle("Enemy health bars", "Shows a bar above each enemy on the main screen.", &S::hpBars),
        Toggle("Damage numbers", "Floats the damage dealt on every hit.", &S::dmgNumbers),
        Toggle("Boss retry", "Snapshots at a boss arena and reloads it on death.", &S::bossRetry)}},
      {"Charms",
       {Toggle("Equip anywhere", "Change charms without resting at a bench.", &S::charmsAnywhere),
        Plain("Charm costs", "Notch cost of every charm.", {"Normal", "All cost 1", "Free"}, &S::charmCosts),
        Toggle("Unlimited notches", "Never run out of notches.", &S::unlimitedCharms)}},
      {"Save states",
       {slot, Action("Save to slot", "Writes the current game into the chosen slot.", 0),
        Action("Load from slot", "Restores the game saved in the chosen slot.", 1),
        Action("Delete slot", "Erases the state stored in the chosen slot.", 2)}},
      {"Economy",
       {Toggle("Geo magnet", "Draws dropped geo towards you, like the charm.", &S::innateGeoMagnet),
        Toggle("Keep geo on death", "Dying no longer drops your geo.", &S::keepGeo),
        Toggle("Journal in one kill", "Completes a journal entry on the first kill.", &S::journalOneKill),
        Multiplier("Geo multiplier", "Multiplies the geo enemies drop.", {"x1", "x2", "x5", "x10"}, GEO, &S::geoMul)}},
  };
}

// Rebinds the fixed set of on-screen rows to the current group by copying each definition into its
// slot, leaving the slot's widget references alone.
void VOModsMenu::ApplyGroup() {
  if (groups.empty()) return;
  const Group& group = groups[size_t(Clamp(groupIdx, 0, int32_t(groups.size()) - 1))];
  const size_t n = group.Rows.size();
  for (size_t k = 0; k < slots.size(); ++k) {
    ModRow& binding = slots[k];
    if (engine::SceneObject* row = binding.row.Get()) row->SetActive(k < n);
    if (k >= n) {
      // An empty Get is what makes TickRows skip the slot. Going from "World" with six rows to
      // "General" with two unbinds the slots from index 2 on.
      binding.Label.clear();
      binding.Get = nullptr;
      binding.Set = nullptr;
      continue;
    }
    const ModRow& def = group.Rows[k];
    binding.Label = def.Label;
    binding.Desc = def.Desc;
    binding.Options = def.Options;
    binding.Get = def.Get;
    binding.Set = def.Set;
    if (engine::UiText* label = binding.label.Get()) label->text = binding.Label;
    SetDesc(binding, IsSlotRow(binding) ? SlotDesc() : binding.Desc);
    if (MenuOptionHorizontal* widget = binding.opt.Get()) {
      widget->optionList = binding.Options;
      Select(*widget, binding.Get());
      // Taken from the widget after clamping, so TickRows does not mistake this selection for the
      // player's and write it back.
      binding.last = widget->selectedOptionIndex;
    }
  }
  if (MenuButtonList* list = modsList.Get()) list->SetupActive();
}

void VOModsMenu::TickRows() {
  MenuOptionHorizontal* selector = groupOpt.Get();
  if (selector == nullptr) return;
  // The raw index is remembered even though ApplyGroup clamps it, so one change rebinds the rows
  // only once.
  if (selector->selectedOptionIndex != groupLast) {
    groupIdx = selector->selectedOptionIndex;
    groupLast = selector->selectedOptionIndex;
    ApplyGroup();
    if (engine::UiText* label = groupLabel.Get()) label->text = "Group";
    return;
  }
  for (ModRow& binding : slots) {
    MenuOptionHorizontal* widget = binding.opt.Get();
    if (!binding.Get || widget == nullptr || !widget->Object().ActiveInTree()) continue;
    if (engine::UiText* label = binding.label.Get(); label != nullptr && label->text != binding.Label) {
      label->text = binding.Label;
    }
    if (IsSlotRow(binding)) {
      // Recomputed on each pass because the save and delete rows can change whether the slot is
      // filled.
      SetDesc(binding, SlotDesc());
    } else if (!binding.Desc.empty()) {
      SetDesc(binding, binding.Desc);
    }
    // A widget that differs from `last` was moved by the player; one that agrees is compared with
    // the stored value instead.
    const int32_t shown = widget->selectedOptionIndex;
    if (shown == binding.last) {
      // The record wins: a value changed elsewhere shows here.
      const int32_t v = binding.Get();
      if (v != binding.last) {
        Select(*widget, v);
        binding.last = widget->selectedOptionIndex;
      }
    } else {
      // Remembered before the setter runs, so a choice is applied once rather than on each pass.
      binding.last = shown;
      if (binding.Set) binding.Set(shown);
    }
  }
}

void VOModsMenu::TWSet(const std::function<void(int32_t)>& set, int32_t v) {
  set(v);
  VOTweaks::State& s = VOTweaks::S();
  // Any change made through here raises both flags, even choosing "Off"; DoReset puts them back to
  // 0.
  s.menuVisible = 1;
  s.master = 1;
  VOTweaks::Save();
}

// Values missing from the table give 0: with 1, 2, 3, 5, the value 3 gives index 2 and 4 gives
// index 0. The stored value stays until the player picks another option.
int32_t VOModsMenu::IdxOf(const int32_t (&table)[4], int32_t value) {
  const auto* found = std::find(std::begin(table), std::end(table), value);
  return found != std::end(table) ? static_cast<int32_t>(found - std::begin(table)) : 0;
}

std::string VOModsMenu::SlotDesc() {
  const int32_t n = SlotN();
  return VOTweaks::HasStateSlot(n) ? engine::Format("Slot {0} holds a saved state.", n)
                                   : engine::Format("Slot {0} is empty.", n);
}

// The numbers match the rows in BuildGroups: 1 loads, 2 deletes, and anything else saves. A false
// result is logged only with `dbg` on, while an exception is always logged and stops here.
void VOModsMenu::DoState(int32_t action) {
  try {
    const int32_t n = SlotN();
    bool ok = false;
    const char* line = "VODS mods: save state {0} -> {1}";
    if (action == 1) {
      ok = VOTweaks::LoadState(n);
      line = "VODS mods: load state {0} -> {1}";
    } else if (action == 2) {
      ok = VOTweaks::DeleteStateSlot(n);
      line = "VODS mods: delete state {0} -> {1}";
    } else {
      ok = VOTweaks::SaveState(n);
    }
    if (dbg) engine::Log::Info(engine::Format(line, n, ok));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS mods: state action failed ") + e.what());
  }
}

void VOModsMenu::DoReset() {
  try {
    VOTweaks::ResetTweaks();
    VOTweaks::State& s = VOTweaks::S();
    s.master = 0;
    s.menuVisible = 0;
    VOTweaks::Save();
    // Runs after the reset so the visible rows and their `last` take the new values together.
    // Otherwise they would show the old choices until TickRows caught up.
    ApplyGroup();
    if (dbg) engine::Log::Info("VODS mods: tweaks reset to vanilla");
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS mods: reset failed ") + e.what());
  }
}
