/*
 * Brings copied inventory and charm panes to a still, readable state, measures the inventory for
 * fitting and fills its detail texts. PaneSettleTick takes a pane from its first wake events
 * through a countdown to a frozen state; for the inventory this ends in FinalizeInvPane, which
 * sets equipment, visibility, counters and spell height in that order. These steps share the
 * handles that Refs caches for a pane, so the cache has to match the pane's present objects. For
 * the detail texts, an object's name, components and player data are turned into a text key, which
 * is looked up and written into named labels of the pane.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/Instance.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/DisplayItemAmount.h"
#include "ui/screens/InvItemDisplay.h"
#include "ui/screens/InvNailSprite.h"
#include "ui/screens/InvRelicBackboard.h"
#include "ui/screens/InvVesselFragments.h"

namespace {

using Tolvane::Localization::Language;

constexpr std::string_view voInvOpenedEvent = "INVENTORY OPENED";
constexpr std::string_view voInvFinishedEvent = "FINISHED";
// Has to equal the machine's name exactly: Refs finds the equipment list builder by it, and
// PaneSettleTick sends that machine its extra event.
constexpr std::string_view voInvBelName = "Build Equipment List";
constexpr std::string_view voInvNamePrefix = "INV_NAME_";
constexpr std::string_view voInvDescPrefix = "INV_DESC_";
// The blank at the end belongs to the prefix: "Spell Focus" matches and leaves "Focus", while a
// name such as "Spells" does not match.
constexpr std::string_view voInvSpellPrefix = "Spell ";
// Alpha at or above this counts as opaque.
constexpr float voInvOpaque = 0.999f;

bool voInvStartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The value of the player-data int, 0 when the read fails.
int voInvInt(PlayerData* pd, std::string_view name) {
  if (pd == nullptr) return 0;
  try {
    return pd->GetInt(name);
  } catch (const std::exception&) {
    return 0;
  }
}

// False when there is no player data or the read fails, so an ability that cannot be read counts
// as not owned.
bool voInvBool(PlayerData* pd, std::string_view name) {
  if (pd == nullptr) return false;
  try {
    return pd->GetBool(name);
  } catch (const std::exception&) {
    return false;
  }
}

// The active state's name; an error reading it counts as no state.
std::string_view voInvStateOf(const engine::Machine& machine) {
  try {
    return machine.ActiveStateName();
  } catch (const std::exception&) {
    return {};
  }
}

// The comparison is negated so that a size that is not a number also counts as empty; a plain
// "less than" would let it through. The limit is on the squared diagonal, so a diagonal below
// 0.0001 is empty.
bool voInvEmpty(const engine::Bounds& b) { return !(b.Size().SqrMagnitude() >= 1e-8f); }

// Every blank replaced by `with` (empty: removed).
std::string voInvReplaceBlanks(std::string text, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ') {
      out += with;
    } else {
      out += c;
    }
  }
  return out;
}

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again without end. `what` must not be empty, since an empty one is found at each
// position.
std::string voInvReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

// ---- The pane ----

int32_t VODualScreen::InvStampHash(PlayerData& pd, int32_t h) {
  // Folded as unsigned because signed overflow is undefined while unsigned wraps. Values enter in
  // list order, so reordering either list changes the result: from 7, an int of 3 gives 7 * 31 + 3
  // = 220, then a true flag gives 220 * 31 + 1 = 6821. A failing read is not caught here and
  // reaches the caller.
  uint32_t hash = static_cast<uint32_t>(h);
  for (const std::string_view name : INV_STAMP_INTS) hash = hash * 31u + static_cast<uint32_t>(pd.GetInt(name));
  for (const std::string_view name : INV_STAMP_BOOLS) hash = hash * 31u + (pd.GetBool(name) ? 1u : 0u);
  return static_cast<int32_t>(hash);
}

// Collects the pane's handles in one walk and keeps them for later calls. The result refers to the
// slot itself, so a rebuild replaces what an earlier caller still holds; anything added to the
// pane afterwards is missing until `rebuild` is passed.
const VODualScreen::PaneRefs& VODualScreen::Refs(engine::SceneObject& pane, bool rebuild) {
  // One slot for the cached inventory copy and one for any other pane, so switching between the
  // two panes does not throw the handles away.
  std::optional<PaneRefs>& slot = invCloneCache.Get() == &pane ? refsInv : refsCharm;
  // The slot also remembers its pane: when a copy has been replaced by a new one, the comparison
  // fails and the handles are collected afresh.
  if (!rebuild && slot && slot->pane.Get() == &pane) return *slot;

  PaneRefs r;
  r.pane = engine::Ref<engine::SceneObject>(&pane);
  for (engine::Machine* m : pane.GetAllInChildren<engine::Machine>(true)) {
    r.fsms.emplace_back(m);
    // The first machine of that name wins; later ones are still listed in `fsms` and are frozen
    // with the rest.
    if (!r.bel && m->Name() == voInvBelName) r.bel = engine::Ref<engine::Machine>(m);
  }
  for (engine::Renderer* renderer : pane.GetAllInChildren<engine::Renderer>(true)) r.renderers.emplace_back(renderer);
  std::vector<DisplayItemAmount*> amounts;
  for (engine::Component* c : pane.GetAllInChildren<engine::Component>(true)) {
    if (auto* sprite = dynamic_cast<engine::ToolkitSprite*>(c)) {
      // The colour property is looked up on the first toolkit sprite and then used for all of
      // them. It stays null when the pane has none, and ForcePaneOpaque then skips that step.
      if (r.toolkitSprites.empty()) r.toolkitSpriteColor = TmpProp(*sprite, "color");
      r.toolkitSprites.emplace_back(sprite);
    } else if (auto* amount = dynamic_cast<DisplayItemAmount*>(c)) {
      amounts.push_back(amount);
    }
  }
  // amountMbs, amountKeys, amountTmps and amountRs are parallel: entry i of each belongs to the
  // same counter. An amount without labels still gets its empty lists, otherwise the later indexes
  // would shift.
  for (DisplayItemAmount* amount : amounts) {
    r.amountMbs.emplace_back(amount);
    r.amountKeys.emplace_back(amount->playerDataInt);
    std::vector<engine::Ref<engine::TextLabel>>& texts = r.amountTmps.emplace_back();
    std::vector<engine::Ref<engine::Renderer>>& rs = r.amountRs.emplace_back();
    for (engine::TextLabel* text : amount->Object().GetAllInChildren<engine::TextLabel>(true)) {
      texts.emplace_back(text);
      // A label is itself a renderer, so the same object goes into both lists: one is used to
      // rebuild its text, the other to turn it on.
      rs.emplace_back(text);
    }
  }
  if (engine::Transform* eq = FindDeep(pane.Transform(), "Equipment")) {
    r.eq = engine::Ref<engine::Transform>(eq);
    // A child that is not found leaves an empty handle at its place, so index k here always means
    // EQUIP_ORDER[k].
    for (size_t k = 0; k < EQUIP_ORDER.size(); ++k) r.eqItems[k] = engine::Ref<engine::Transform>(eq->FindChild(EQUIP_ORDER[k]));
    r.t1 = engine::Ref<engine::Transform>(eq->FindChild("Trinket1"));
    r.t2 = engine::Ref<engine::Transform>(eq->FindChild("Trinket2"));
    r.t4 = engine::Ref<engine::Transform>(eq->FindChild("Trinket4"));
  }
  // Stored only once complete: if the collection throws, the slot keeps what it had.
  slot = std::move(r);
  return *slot;
}

// Turns on the four sprites of each vessel fragment display, including those on inactive objects.
void VODualScreen::InvPaneInit(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  for (InvVesselFragments* fragments : pane->GetAllInChildren<InvVesselFragments>(true)) {
    for (const engine::Ref<engine::SpriteDraw>* part :
         {&fragments->self, &fragments->piece1, &fragments->piece2, &fragments->full}) {
      // Caught for each sprite, so one that fails leaves the others to be turned on.
      try {
        if (engine::SpriteDraw* sprite = part->Get()) sprite->SetEnabled(true);
      } catch (const std::exception&) {
      }
    }
  }
}

// Two counters in `run` drive this: `kicks` counts the steps that send wake events, `settle` the
// steps until the freeze. Both may run in the same step. With settle at 3, the first two calls
// only keep the pane in order and the third freezes it. While the pane is inactive neither counter
// moves, so settling resumes where it stopped.
void VODualScreen::PaneSettleTick(engine::SceneObject* pane, PaneRun* run, bool inv, bool isCurrent) {
  // 1.
  if (pane == nullptr || run == nullptr || !pane->ActiveInTree()) return;
  // 2. The first steps wake the copy's machines as the game's opening of the inventory would.
  if (run->kicks > 0) {
    --run->kicks;
    // A copy of the list, not a reference into the slot: sending events runs other logic, and a
    // rebuild of the slot meanwhile would replace the list under the loop.
    const std::vector<engine::Ref<engine::Machine>> fsms = Refs(*pane, false).fsms;
    for (const engine::Ref<engine::Machine>& ref : fsms) {
      engine::Machine* m = ref.Get();
      if (m == nullptr || !m->Enabled()) continue;
      const std::string& name = m->Name();
      if (name == "UI Charms" || name == "UI Inventory") continue;
      try {
        m->SendEvent(voInvOpenedEvent);
        // The state is read after the opening event, so a list builder that the event left in
        // "Init" is moved on at once.
        if (name == voInvBelName && voInvStateOf(*m) == "Init") m->SendEvent(voInvFinishedEvent);
      } catch (const std::exception&) {
      }
    }
    if (inv) ForcePaneOpaque(pane);
    // Only the pane on show asks for a new fit; the fit of the visible pane is not disturbed by
    // one settling in the background.
    if (isCurrent) paneNeedsFit = true;
  }
  // 3.
  if (run->settle <= 0) return;
  // 4.
  DrainFsmStack();
  // 5. The inventory is laid out while nothing of it is drawn.
  if (inv) {
    // Asked again on each settling step, because the list builder may still be in "Init", or be
    // back there, after the wake events are used up.
    if (engine::Machine* bel = Refs(*pane, false).bel.Get(); bel != nullptr && bel->Enabled() && voInvStateOf(*bel) == "Init") {
      try {
        bel->SendEvent(voInvFinishedEvent);
      } catch (const std::exception&) {
      }
    }
    ReassertEquipment(pane);
    for (const engine::Ref<engine::Renderer>& ref : Refs(*pane, false).renderers) {
      // This also undoes what ForcePaneOpaque turned on earlier in the same step. In the last step
      // FinalizeInvPane turns the renderers on active objects back on.
      if (engine::Renderer* renderer = ref.Get(); renderer != nullptr && renderer->Enabled()) renderer->SetEnabled(false);
    }
  }
  // 6.
  const int32_t before = run->settle--;
  // `before` is the count ahead of the decrement, so 1 marks the step that brings it to 0. The
  // guard on settle above keeps later calls from getting here again.
  if (before != 1) return;
  // 7. Frozen from here on.
  for (const engine::Ref<engine::Machine>& ref : Refs(*pane, true).fsms) {
    // The handles were just rebuilt, so machines that appeared while the pane settled are stopped
    // too. One left running could move or hide items after the final layout.
    if (engine::Machine* m = ref.Get()) m->SetEnabled(false);
  }
  // 8.
  if (inv) {
    // Has to come before the pane is switched off: the opacity and counter steps pass over objects
    // that are not active in the tree and would do nothing on an inactive pane.
    FinalizeInvPane(pane, isCurrent);
    run->finalized = true;
    if (!isCurrent) {
      pane->SetActive(false);
      return;
    }
  } else {
    if (!isCurrent) {
      // A charm pane in the background counts as finalized without its detail being filled; only
      // the pane on show gets that below.
      run->finalized = true;
      pane->SetActive(false);
      return;
    }
    PopulateCharmDetail(*pane);
    run->finalized = true;
  }
  // 9.
  paneNeedsFit = true;
}

// Decides from player data whether an equipment object is shown. The names are those of the pane's
// objects in EQUIP_ORDER; a name without a line here gives false, so a new item needs one or
// ReassertEquipment will hide it.
bool VODualScreen::EquipShown(PlayerData* pd, std::string_view name) {
  const auto has = [pd](std::string_view field) { return voInvBool(pd, field); };
  // Either field is enough, since both stages of the cloak share one object; PopulateEquipDetail
  // picks the text for the stage.
  if (name == "Dash Cloak") return has("hasDash") || has("hasShadowDash");
  if (name == "Mantis Claw") return has("hasWalljump");
  if (name == "Super Dash") return has("hasSuperDash");
  if (name == "Double Jump") return has("hasDoubleJump");
  if (name == "Acid Armour") return has("hasAcidArmour");
  if (name == "Lantern") return has("hasLantern");
  if (name == "Map and Quill") return has("hasMap") || has("hasQuill");
  if (name == "Kings Brand") return has("hasKingsBrand");
  if (name == "Tram Pass") return has("hasTramPass");
  if (name == "City Key") return has("hasCityKey");
  if (name == "Store Key") return has("hasSlykey");
  // Once the store key is held the white key is shown as used.
  if (name == "White Key") return has("hasWhiteKey") && !has("usedWhiteKey") && !has("hasSlykey");
  if (name == "Love Key") return has("hasLoveKey");
  if (name == "Xun Flower") return has("hasXunFlower");
  // Items that can be held in numbers are shown from the first one; a failed read gives 0 and
  // hides them.
  if (name == "Simple Key") return voInvInt(pd, "simpleKeys") > 0;
  if (name == "Ore") return voInvInt(pd, "ore") > 0;
  if (name == "Rancid Egg") return voInvInt(pd, "rancidEggs") > 0;
  return false;
}

// Makes the equipment objects match player data, then places the shown ones in a grid when
// something calls for it. It can be called repeatedly: objects already in the right state are not
// touched, and only a real change, a pile or equipGridDirty leads to a new layout.
void VODualScreen::ReassertEquipment(engine::SceneObject* pane) {
  try {
    // 1.
    if (pane == nullptr) return;
    PlayerData* pd = &PlayerData::instance();
    const PaneRefs& r = Refs(*pane, false);
    if (!r.eq) return;
    // 2.
    int shown = 0;
    int hidden = 0;
    for (size_t k = 0; k < EQUIP_ORDER.size(); ++k) {
      engine::Transform* item = r.eqItems[k].Get();
      if (item == nullptr) continue;
      const bool own = EquipShown(pd, EQUIP_ORDER[k]);
      engine::SceneObject& object = item->Object();
      // Compared with the object's own flag, not its state in the tree, so an inactive parent does
      // not make an owned item look hidden and count as a change.
      if (own && !object.OwnActive()) {
        object.SetActive(true);
        ++shown;
      } else if (!own && object.OwnActive()) {
        object.SetActive(false);
        ++hidden;
      }
    }
    // 3.
    _eqOrder.clear();
    // Gathered after the switching and in EQUIP_ORDER, so the items fill the grid without gaps:
    // hiding one moves those behind it forward.
    for (const engine::Ref<engine::Transform>& item : r.eqItems) {
      if (item && item->Object().OwnActive()) _eqOrder.push_back(item);
    }
    const int n = static_cast<int>(_eqOrder.size());
    // 4. The game's list builder piles the items on one spot until it has run.
    bool collapsed = false;
    if (n >= 2) {
      const engine::Vec3 first = _eqOrder.front()->Position();
      int near = 0;
      for (const engine::Ref<engine::Transform>& item : _eqOrder) {
        // The first item counts itself. The limit is a squared distance, so items within about
        // 0.22 units of it are on the same spot.
        if ((item->Position() - first).SqrMagnitude() < 0.05f) ++near;
      }
      // One item may stand apart and the rest still counts as a pile: of 5 items, 4 on the first
      // one's spot are enough.
      collapsed = near >= n - 1;
    }
    // 5.
    if (n >= 1 && (shown > 0 || hidden > 0 || collapsed || equipGridDirty)) {
      float b = EquipPitchX;
      float a = EquipTrinketRowY;
      // The pitch and the trinket row are taken from the pane's own trinkets when both are found;
      // otherwise the constants above stand in.
      if (r.t1 && r.t2) {
        b = std::fabs(r.t2->LocalPosition().x - r.t1->LocalPosition().x);
        a = r.t1->LocalPosition().y;
      }
      // A quarter per item means four to a row, so it must agree with EquipColumns: 5 items give
      // ceil(1.25) = 2 rows. The row pitch below shares out the height between the top and the
      // trinket row; it is at least 0.8, but the cap of 0.95 of the column pitch wins over that. A
      // single row gets 0, which also avoids dividing by zero.
      const int rows = static_cast<int>(std::ceil(float(n) * 0.25f));
      // The rows end EquipRowGap above the trinket row.
      const float f = rows <= 1 ? 0.0f
                                : std::min(0.95f * b, std::max(0.8f, (EquipTopY - (a + EquipRowGap)) / float(rows - 1)));
      for (int i = 0; i < n; ++i) {
        engine::Transform& t = *_eqOrder[static_cast<size_t>(i)];
        const float x = b * float(i % EquipColumns) + EquipLeftX;
        // The integer division gives the row and the remainder above gives the column; with four
        // columns, item 5 goes to row 1, column 1. A larger compEquipGridDY lowers the whole grid.
        const float y = EquipTopY - f * float(i / EquipColumns) - cfg.compEquipGridDY;
        t.SetLocalPosition({x, y, t.LocalPosition().z});
      }
      // Cleared only after a layout, so a request made while nothing is owned stays pending until
      // there is an item to place.
      equipGridDirty = false;
      if (cfg.debug == 1) {
        Dbg(engine::Format("VODS ReassertEquipment {0} items in {1}x{2} grid at native anchor (pitchX {3:F2}, "
                           "pitchY {4:F2}, dy {5:F2})",
                           n, rows, EquipColumns, b, f, cfg.compEquipGridDY));
      }
    }
    // 6.
    if (cfg.debug == 1 && (shown > 0 || hidden > 0)) {
      Dbg(engine::Format("VODS ReassertEquipment shown={0} hidden={1}", shown, hidden));
    }
  } catch (const std::exception& e) {
    Dbg(std::string("VODS equip reassert err ") + e.what());
  }
}

// Turns on the renderers on active objects and raises any alpha below the limit to 1, leaving the
// other colour channels alone. It goes by the active state, so ReassertEquipment has to run first
// in order to keep unowned items out of sight.
void VODualScreen::ForcePaneOpaque(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    const PaneRefs& r = Refs(*pane, false);
    int count = 0;
    // 1.
    for (const engine::Ref<engine::Renderer>& ref : r.renderers) {
      engine::Renderer* renderer = ref.Get();
      if (renderer == nullptr || !renderer->Object().ActiveInTree()) continue;
      // True when the renderer was off and this pass turned it on. A renderer that was both off
      // and faded is still counted once.
      const bool enabled = !renderer->Enabled();
      if (enabled) renderer->SetEnabled(true);
      auto* sprite = dynamic_cast<engine::SpriteDraw*>(renderer);
      if (sprite != nullptr && sprite->color.a < voInvOpaque) {
        sprite->color.a = 1.0f;
        ++count;
      } else if (enabled) {
        ++count;
      }
    }
    // 2.
    if (const engine::Field* colorProp = r.toolkitSpriteColor) {
      for (const engine::Ref<engine::ToolkitSprite>& ref : r.toolkitSprites) {
        engine::ToolkitSprite* sprite = ref.Get();
        if (sprite == nullptr || !sprite->Object().ActiveInTree()) continue;
        try {
          const engine::Instance instance = engine::Instance::OfObject(*sprite);
          // Toolkit sprites keep their colour behind a reflected property, so it is read whole,
          // changed and written back. A read that gives nothing leaves the sprite as it is.
          std::optional<engine::Color> color = colorProp->Get<engine::Color>(instance.Pointer());
          if (color && color->a < voInvOpaque) {
            color->a = 1.0f;
            colorProp->Set<engine::Color>(instance.Pointer(), *color);
          }
        } catch (const std::exception&) {
        }
      }
    }
    // 3.
    if (cfg.debug == 1 && count > 0) Dbg(engine::Format("VODS ForcePaneOpaque enabled/opaqued {0} renderers", count));
  } catch (const std::exception&) {
  }
}

// Rebuilds the counter labels and turns their renderers on, then switches off the component that
// owns them. The numbers are brought up to date by RefreshInvCounters, which needs only the cached
// key and labels.
void VODualScreen::ForceAmountCounters(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    const PaneRefs& r = Refs(*pane, false);
    int count = 0;
    for (size_t i = 0; i < r.amountMbs.size(); ++i) {
      DisplayItemAmount* amount = r.amountMbs[i].Get();
      if (amount == nullptr || !amount->Object().ActiveInTree()) continue;
      try {
        for (const engine::Ref<engine::TextLabel>& text : r.amountTmps[i]) {
          if (engine::TextLabel* label = text.Get()) label->RebuildMesh();
        }
        for (const engine::Ref<engine::Renderer>& ref : r.amountRs[i]) {
          if (engine::Renderer* renderer = ref.Get(); renderer != nullptr && !renderer->Enabled()) {
            renderer->SetEnabled(true);
            ++count;
          }
        }
        // Last in the block, so a counter whose labels failed keeps its component running.
        amount->SetEnabled(false);
      } catch (const std::exception&) {
      }
    }
    if (cfg.debug == 1 && count > 0) Dbg(engine::Format("VODS ForceAmountCounters enabled {0} amount renderers", count));
  } catch (const std::exception&) {
  }
}

// Writes the present player-data numbers into the counter labels of active amounts.
void VODualScreen::RefreshInvCounters(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    PlayerData& pd = PlayerData::instance();
    const PaneRefs& r = Refs(*pane, false);
    for (size_t i = 0; i < r.amountMbs.size(); ++i) {
      const std::optional<std::string>& key = r.amountKeys[i];
      DisplayItemAmount* amount = r.amountMbs[i].Get();
      // An amount without a player-data key has nothing to read, so its labels keep their text.
      if (!key || key->empty() || amount == nullptr || !amount->Object().ActiveInTree()) continue;
      try {
        const std::string value = std::to_string(pd.GetInt(*key));
        for (const engine::Ref<engine::TextLabel>& text : r.amountTmps[i]) {
          try {
            engine::TextLabel* label = text.Get();
            // A label that already shows the number is left alone, which saves rebuilding its mesh
            // on repeated calls.
            if (label == nullptr || label->text == value) continue;
            label->text = value;
            label->RebuildMesh();
          } catch (const std::exception&) {
          }
        }
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception& e) {
    Dbg(std::string("VODS counters err ") + e.what());
  }
}

// The order matters: equipment is switched on or off before the opacity pass, which passes over
// inactive objects, and the counters are set up before their numbers are written.
void VODualScreen::FinalizeInvPane(engine::SceneObject* pane, bool isCurrent) {
  if (pane == nullptr) return;
  ReassertEquipment(pane);
  ForcePaneOpaque(pane);
  ForceAmountCounters(pane);
  RefreshInvCounters(pane);
  // Forgetting the earlier lift makes NudgeFocusCluster start from 0 and apply the whole amount to
  // this pane.
  nudgedFocusFor.Reset();
  nudgedFocusAmt = 0.0f;
  // While the main-screen lift holds, the copied spells already stand where it put them.
  if (!mainFocusBase) NudgeFocusCluster(pane);
  if (isCurrent) {
    if (sel.item) {
      // A selection that still has its item gets its texts written again, so settling does not
      // blank a detail being read.
      RefreshSelectedDetail(pane);
      return;
    }
    // What is left of a selection whose item is gone is dropped. For a pane in the background the
    // selection is not touched, only that pane's texts are emptied below.
    sel.Clear();
  }
  ClearInvDetailLocal(pane);
}

// The height differs once hasRavazirov is set; if player data cannot be read, the ordinary height
// is used.
float VODualScreen::EffectiveFocusDY() const {
  try {
    if (PlayerData::instance().hasRavazirov) return cfg.compFocusDYGod;
  } catch (const std::exception&) {
  }
  return cfg.compFocusDY;
}

// Lifts the spell objects to the wanted total height by moving them only by what is still lacking,
// so repeated calls do not add up. With 0.3 applied and 0.5 wanted they move by 0.2; a second call
// finds no difference and returns.
void VODualScreen::NudgeFocusCluster(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    // 1. and 2.
    const float a = EffectiveFocusDY();
    const float applied = nudgedFocusFor.Get() == pane ? nudgedFocusAmt : 0.0f;
    if (std::fabs(a - applied) < 0.0001f) return;
    // 3.
    nudgedFocusFor = engine::Ref<engine::SceneObject>(pane);
    // The new total is recorded before the move, so the next call measures its difference from it.
    nudgedFocusAmt = a;
    const float dy = a - applied;
    int count = 0;
    for (engine::Transform* t : pane->GetAllInChildren<engine::Transform>(true)) {
      if (!voInvStartsWith(t->Object().name, voInvSpellPrefix)) continue;
      engine::Vec3 position = t->Position();
      position.y += dy;
      t->SetPosition(position);
      ++count;
    }
    // 4.
    if (cfg.debug == 1) {
      Dbg(engine::Format("VODS NudgeFocusCluster lifted {0} spells by {1:F2} (total {2:F2})", count, dy, a));
    }
  } catch (const std::exception& e) {
    Dbg(std::string("VODS focus nudge err ") + e.what());
  }
}

// Finds the box the inventory is fitted to: usable renderer boxes, less the far outliers, then the
// dividers and item groups added back. `total` counts the boxes ahead of trimming and `kept` those
// that survive it. `kept` is added to and not reset here, so the caller sets its starting value.
// False when no box was usable.
bool VODualScreen::InvPaneBounds(engine::SceneObject* go, engine::Bounds& bounds, bool& have, int& kept, int& total) {
  have = false;
  total = 0;
  if (go == nullptr) return false;
  const auto merge = [&](const engine::Bounds& b) {
    if (!have) {
      // The first box replaces whatever the caller passed in; extending that instead would draw
      // its old contents into the fit.
      bounds = b;
      have = true;
    } else {
      bounds.Encapsulate(b);
    }
  };
  // 1. The detail texts and the control prompt come and go with the selection; they stay out.
  std::vector<engine::Bounds> candidates;
  for (engine::Renderer* r : go->GetAllInChildren<engine::Renderer>(false)) {
    if (!r->Enabled()) continue;
    const engine::Transform& t = r->Transform();
    if (std::find(FitSkipNames.begin(), FitSkipNames.end(), t.Object().name) != FitSkipNames.end()) continue;
    if (IsUnderNamed(&t, "Item Control")) continue;
    const engine::Bounds b = r->Bounds();
    const engine::Vec3 size = b.Size();
    // A size that is not a number goes with the huge ones: it would spoil the whole fit.
    if (!std::isfinite(b.center.x) || !(size.x <= 200.0f) || !(size.y <= 200.0f) || voInvEmpty(b)) continue;
    candidates.push_back(b);
  }
  const size_t n = candidates.size();
  total = static_cast<int>(n);
  if (n == 0) return false;
  // 2. Outliers (a stray sprite far off the pane) are trimmed.
  engine::Vec3 mean;
  // A plain mean of the centres: a large background weighs no more than a small icon.
  for (const engine::Bounds& b : candidates) mean += b.center;
  mean = mean / float(n);
  std::vector<float> distances;
  distances.reserve(n);
  for (const engine::Bounds& b : candidates) distances.push_back((b.center - mean).Magnitude());
  std::vector<float> sorted = distances;
  std::sort(sorted.begin(), sorted.end());
  // The distance at 92 % of the sorted list is the limit. Of 20 boxes, floor(18.4) = 18 picks the
  // 19th, so the farthest one can go. Up to 12 boxes the index is the last one and nothing is
  // trimmed.
  const size_t at = std::min(static_cast<size_t>(std::floor(double(n) * 0.92)), n - 1);
  // At least 1 unit, so boxes lying close together are not cut merely for being a little farther
  // out than their neighbours.
  const float limit = std::max(sorted[at], 1.0f);
  for (size_t i = 0; i < n; ++i) {
    if (distances[i] <= limit) {
      merge(candidates[i]);
      ++kept;
    }
  }
  // 3.
  if (have) {
    // The dividers stand at the sides and may fall to the trimming, so they are merged back. The
    // size check keeps a wildly stretched one out.
    for (const std::string_view name : {std::string_view("Divider L"), std::string_view("Divider R")}) {
      const engine::Transform* divider = FindDeep(go->Transform(), name);
      const engine::Renderer* r = divider != nullptr ? divider->Object().Get<engine::Renderer>() : nullptr;
      if (r == nullptr || !r->Enabled()) continue;
      const engine::Bounds b = r->Bounds();
      if (!voInvEmpty(b) && b.Size().x < 50.0f && b.Size().y < 50.0f) merge(b);
    }
  }
  // 4.
  if (have) {
    for (const std::string_view name : {std::string_view("Inv_Items"), std::string_view("Equipment")}) {
      const engine::Transform* group = FindDeep(go->Transform(), name);
      if (group == nullptr) continue;
      // Items far from the mean may have been trimmed as well; merging both groups again keeps
      // them inside the fit. A box already included changes nothing, and neither this step nor the
      // dividers add to `kept`.
      for (const engine::Renderer* r : group->Object().GetAllInChildren<engine::Renderer>(false)) {
        if (!r->Enabled() || !r->Object().ActiveInTree()) continue;
        const engine::Bounds b = r->Bounds();
        if (!voInvEmpty(b) && b.Size().x <= 30.0f && b.Size().y <= 30.0f) merge(b);
      }
    }
  }
  // 5.
  return true;
}

// ---- The item detail ----

std::string VODualScreen::NameToSuffix(const std::string* n) {
  // Upper case without blanks or underscores: "Rancid Egg" becomes "RANCIDEGG". A null name gives
  // an empty suffix, which ValidSuffix skips.
  std::string out;
  for (const char c : engine::ToUpperInvariant(n != nullptr ? std::string_view(*n) : std::string_view())) {
    if (c != ' ' && c != '_') out += c;
  }
  return out;
}

// Returns the first candidate whose name key exists in some language sheet, so callers list them
// by preference. An error while checking one moves on to the next, and an empty result means that
// none has a text.
std::string VODualScreen::ValidSuffix(const std::vector<std::string>& cands) {
  for (const std::string& c : cands) {
    if (c.empty()) continue;
    try {
      const std::string key = std::string(voInvNamePrefix) + c;
      for (const std::string& sheet : Language::GetSheets()) {
        if (Language::Has(key, sheet)) return c;
      }
    } catch (const std::exception&) {
    }
  }
  return {};
}

// Turns a player-data field into a text suffix. The listed fields are those whose suffix is chosen
// by state or set by hand; anything else is derived from the field's own name, then from the
// object's.
std::string VODualScreen::ResolveInvSuffix(const std::optional<std::string>& pdb, std::string_view goName, PlayerData* pd) {
  const std::string p = pdb.value_or(std::string());
  std::vector<std::string> cands;
  if (p == "hasDreamNail" || p == "dreamNail") {
    // The plain text follows as a second choice, so an upgraded nail still gets a text when the
    // upgraded one is missing.
    cands = {voInvBool(pd, "dreamNailUpgraded") ? "DREAMNAIL_B" : "DREAMNAIL_A", "DREAMNAIL_A"};
  } else if (p == "dreamNailUpgraded") {
    cands = {"DREAMNAIL_B", "DREAMNAIL_A"};
  } else if (p == "xunFlowerBroken") {
    cands = {voInvBool(pd, "xunFlowerBroken") ? "FLOWER_BROKEN" : "FLOWER", "FLOWER"};
  } else if (p == "hasQuill") {
    cands = {"QUILL", "MAPQUILL"};
  } else if (p == "hasShadowDash") {
    cands = {"SHADOWDASH"};
  } else if (p == "hasTramPass") {
    cands = {"TRAM_PASS"};
  } else if (p == "hasSuperDash") {
    cands = {"SUPERDASH"};
  } else if (p == "hasCyclone") {
    cands = {"ART_CYCLONE"};
  } else if (p == "hasDashSlash") {
    cands = {"ART_DASH"};
  } else if (p == "hasUpwardSlash") {
    cands = {"ART_UPPER"};
  } else if (p == "hasLoveKey") {
    cands = {"LOVEKEY"};
  } else if (p == "hasDreamGate") {
    cands = {"DREAMGATE"};
  } else if (p == "hasKingsBrand") {
    cands = {"KINGSBRAND"};
  } else if (p == "hasWhiteKey") {
    cands = {"WHITEKEY"};
  } else if (p == "hasSlykey" || p == "gaveSlykey") {
    cands = {"STOREKEY"};
  } else if (p == "hasCityKey") {
    cands = {"CITYKEY"};
  } else if (p == "hasAcidArmour") {
    cands = {"ACIDARMOUR"};
  } else {
    std::string_view rest = p;
    // Three letters are cut for either prefix: "hasLantern" gives "LANTERN". `rest` only views
    // `p`, which has to outlive it.
    if (voInvStartsWith(rest, "has") || voInvStartsWith(rest, "got")) rest.remove_prefix(3);
    const std::string object(goName);
    cands = {engine::ToUpperInvariant(rest), NameToSuffix(object)};
  }
  return ValidSuffix(cands);
}

// Finds the text suffix for an inventory object from the components it carries. The first
// component of a known kind decides; an object with none of them is looked up by its name. Null
// gives an empty key.
std::string VODualScreen::InvItemKey(const engine::Transform* item) {
  if (item == nullptr) return {};
  const std::string& name = item->Object().name;
  PlayerData* pd = &PlayerData::instance();
  std::vector<std::string> cands;
  if (name == "Heart Pieces") {
    // Clamped to the numbered texts: 2 pieces try HEARTPIECE_2 first, and a count above 3 is
    // treated as 3.
    const int n = std::clamp(voInvInt(pd, "heartPieces"), 0, 3);
    cands = {"HEARTPIECE_" + std::to_string(n), "HEARTPIECE_ALL", "HEARTPIECE_NONE"};
    return ValidSuffix(cands);
  }
  try {
    for (const auto& owned : item->Object().Components()) {
      engine::Component* c = owned.get();
      if (auto* display = dynamic_cast<InvItemDisplay*>(c)) {
        // Returns even when nothing is found; the general fall-back by object name further down is
        // not reached from here.
        return ResolveInvSuffix(display->playerDataBool, name, pd);
      }
      if (dynamic_cast<InvNailSprite*>(c) != nullptr) {
        // Upgrades count from 0 and the texts from 1, so 0 gives NAIL1 and 4 gives NAIL5. Widened
        // to 64 bits so that adding 1 cannot overflow before the clamp.
        const int64_t level = std::clamp<int64_t>(int64_t{voInvInt(pd, "nailSmithUpgrades")} + 1, 1, 5);
        cands = {"NAIL" + std::to_string(level)};
        break;
      }
      if (dynamic_cast<InvVesselFragments*>(c) != nullptr) {
        // A reserve above 98 selects the completed text whatever the fragment count; otherwise 0
        // to 2 fragments choose their own.
        if (voInvInt(pd, "MPReserveMax") > 98) {
          cands = {"SOULORBS_ALL", "SOULORBS_2"};
        } else {
          const int f = std::clamp(voInvInt(pd, "vesselFragments"), 0, 2);
          cands = {"SOULORBS_" + std::to_string(f), "SOULORBS_NONE"};
        }
        break;
      }
      if (dynamic_cast<InvRelicBackboard*>(c) != nullptr) {
        cands = {NameToSuffix(name), "TRINKET1"};
        break;
      }
    }
  } catch (const std::exception&) {
    // A list from before the error is not used; the object's name decides instead.
    cands.clear();
  }
  if (cands.empty()) cands = {NameToSuffix(name)};
  return ValidSuffix(cands);
}

namespace {

// The first candidate whose name some sheet holds (and is not the bare key), with its
// description; the fall-back name and no description otherwise.
template <class Lookup>
std::pair<std::string, std::string> voInvLookupDetail(const std::vector<std::string>& cands, const std::string& fallback,
                                                      Lookup&& lookup) {
  for (const std::string& c : cands) {
    const std::string key = std::string(voInvNamePrefix) + c;
    std::string name = lookup(key);
    // The description is passed on as the lookup gives it, without the check made for the name.
    if (!name.empty() && name != key) return {std::move(name), lookup(std::string(voInvDescPrefix) + c)};
  }
  return {fallback, std::string()};
}

}  // namespace

// Shows the selected item from the key stored in the selection. Without a key or a name text, the
// object's own name stands in and the description may stay empty.
void VODualScreen::PopulateInvDetail(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    std::string name;
    std::string desc;
    if (sel.invKey && !sel.invKey->empty()) {
      name = CharmString(std::string(voInvNamePrefix) + *sel.invKey);
      desc = CharmString(std::string(voInvDescPrefix) + *sel.invKey);
    }
    if (name.empty()) {
      if (const engine::Transform* item = sel.item.Get()) name = item->Object().name;
    }
    const std::string none;
    SetTmpTextByName(pane->Transform(), DetailTexts[0], &name);
    SetTmpTextByName(pane->Transform(), DetailTexts[1], &desc);
    // The third text is emptied so that nothing from an earlier selection stays beside the new
    // one.
    SetTmpTextByName(pane->Transform(), DetailTexts[2], &none);
    SetDetailFont(pane);
  } catch (const std::exception& e) {
    Dbg(std::string("VODS inv detail err ") + e.what());
  }
}

// Accepts the object name with or without its prefix: "Spell Quake" and "Quake" lead to the same
// texts. A spell without a branch has no candidates, so its bare name is shown with no
// description.
void VODualScreen::PopulateSpellDetail(engine::SceneObject* pane, const std::string& goName) {
  if (pane == nullptr) return;
  try {
    const std::string spell = voInvStartsWith(goName, voInvSpellPrefix) ? goName.substr(voInvSpellPrefix.size()) : goName;
    PlayerData* pd = &PlayerData::instance();
    std::vector<std::string> cands;
    const auto levelled = [&](std::string_view level, const char* second, const char* first) {
      // From level 2 the upgraded text is tried first and the basic one is kept as a fall-back;
      // level 0, also the result of a failed read, uses the basic text.
      if (voInvInt(pd, level) > 1) {
        cands = {second, first};
      } else {
        cands = {first};
      }
    };
    if (spell == "Fireball") {
      levelled("fireballLevel", "SPELL_FIREBALL2", "SPELL_FIREBALL1");
    } else if (spell == "Quake") {
      levelled("quakeLevel", "SPELL_QUAKE2", "SPELL_QUAKE1");
    } else if (spell == "Scream") {
      levelled("screamLevel", "SPELL_SCREAM2", "SPELL_SCREAM1");
    } else if (spell == "Focus") {
      cands = {"SPELL_FOCUS"};
    }
    const auto [name, desc] = voInvLookupDetail(cands, spell, [this](const std::string& key) { return CharmString(key); });
    const std::string none;
    SetTmpTextByName(pane->Transform(), DetailTexts[0], &name);
    SetTmpTextByName(pane->Transform(), DetailTexts[1], &desc);
    SetTmpTextByName(pane->Transform(), DetailTexts[2], &none);
    SetDetailFont(pane);
    Dbg("VODS spell detail '" + spell + "' -> '" + name + "'");
  } catch (const std::exception& e) {
    Dbg(std::string("VODS spell detail err ") + e.what());
  }
}

// Tries the keys chosen for the item first, then two built from the object name, and at last shows
// that name itself without a description.
void VODualScreen::PopulateEquipDetail(engine::SceneObject* pane, const std::string& goName) {
  if (pane == nullptr) return;
  try {
    PlayerData* pd = &PlayerData::instance();
    std::vector<std::string> cands;
    if (goName == "Dash Cloak") {
      if (voInvBool(pd, "hasShadowDash")) {
        cands = {"SHADOWDASH", "DASH"};
      } else {
        cands = {"DASH"};
      }
    } else if (goName == "Mantis Claw") {
      cands = {"WALLJUMP"};
    } else if (goName == "Super Dash") {
      cands = {"SUPERDASH"};
    } else if (goName == "Double Jump") {
      cands = {"DOUBLEJUMP"};
    } else if (goName == "Acid Armour") {
      cands = {"ACIDARMOUR"};
    } else if (goName == "Lantern") {
      cands = {"LANTERN"};
    } else if (goName == "Map and Quill") {
      cands = {"MAPQUILL", "MAP", "QUILL"};
    } else if (goName == "Kings Brand") {
      cands = {"KINGSBRAND"};
    } else if (goName == "Tram Pass") {
      cands = {"TRAM_PASS"};
    } else if (goName == "City Key") {
      cands = {"CITYKEY"};
    } else if (goName == "Store Key") {
      cands = {"STOREKEY"};
    } else if (goName == "White Key") {
      cands = {"WHITEKEY"};
    } else if (goName == "Love Key") {
      cands = {"LOVEKEY"};
    } else if (goName == "Xun Flower") {
      cands = {voInvBool(pd, "xunFlowerBroken") ? "FLOWER_BROKEN" : "FLOWER"};
    } else if (goName == "Simple Key" || goName == "Waterway Key") {
      cands = {"SIMPLEKEY"};
    } else if (goName == "Ore") {
      cands = {"ORE"};
    } else if (goName == "Rancid Egg") {
      cands = {"RANCIDEGG"};
    }
    const std::string upper = engine::ToUpperInvariant(goName);
    // " AND " has to go before the blanks do, or it would no longer be found: "MAP AND QUILL"
    // becomes "MAP_QUILL" here and "MAPANDQUILL" on the next line.
    cands.push_back(voInvReplaceBlanks(voInvReplaceAll(upper, " AND ", "_"), "_"));
    cands.push_back(voInvReplaceBlanks(upper, ""));
    const auto [name, desc] = voInvLookupDetail(cands, goName, [this](const std::string& key) { return CharmString(key); });
    const std::string none;
    SetTmpTextByName(pane->Transform(), DetailTexts[0], &name);
    SetTmpTextByName(pane->Transform(), DetailTexts[1], &desc);
    SetTmpTextByName(pane->Transform(), DetailTexts[2], &none);
    SetDetailFont(pane);
    Dbg("VODS equip detail '" + goName + "' -> '" + name + "'");
  } catch (const std::exception& e) {
    Dbg(std::string("VODS equip detail err ") + e.what());
  }
}

void VODualScreen::PopulateGeoDetail(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    std::string name = CharmString("INV_NAME_GEO");
    // A lookup that finds nothing can hand back the key itself, so both that and an empty text
    // switch to the built-in wording.
    if (name.empty() || name == "INV_NAME_GEO") name = "Geo";
    std::string desc = CharmString("INV_DESC_GEO");
    if (desc.empty() || desc == "INV_DESC_GEO") {
      // The amount is read once, when the text is made; it appears in this built-in wording only
      // and does not follow later changes.
      desc = "The currency of the kingdom, gathered from fallen foes and hidden caches. You hold " +
             std::to_string(voInvInt(&PlayerData::instance(), "geo")) + " Geo.";
    }
    const std::string none;
    SetTmpTextByName(pane->Transform(), DetailTexts[0], &name);
    SetTmpTextByName(pane->Transform(), DetailTexts[1], &desc);
    SetTmpTextByName(pane->Transform(), DetailTexts[2], &none);
    SetDetailFont(pane);
    Dbg("VODS geo detail -> '" + name + "'");
  } catch (const std::exception& e) {
    Dbg(std::string("VODS geo detail err ") + e.what());
  }
}

// Works like the Geo detail: name and description fall back separately, so one translated text can
// stand beside a built-in one.
void VODualScreen::PopulateRavazirovDetail(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    std::string name = CharmString("INV_NAME_RAVAZIROV");
    if (name.empty() || name == "INV_NAME_RAVAZIROV") name = "God Tuner";
    std::string desc = CharmString("INV_DESC_RAVAZIROV");
    if (desc.empty() || desc == "INV_DESC_RAVAZIROV") {
      desc = "A tool for tuning in to the echoes of powerful beings, used by the Godseeker.";
    }
    const std::string none;
    SetTmpTextByName(pane->Transform(), DetailTexts[0], &name);
    SetTmpTextByName(pane->Transform(), DetailTexts[1], &desc);
    SetTmpTextByName(pane->Transform(), DetailTexts[2], &none);
    SetDetailFont(pane);
  } catch (const std::exception& e) {
    Dbg(std::string("VODS ravazirov detail err ") + e.what());
  }
}

// Empties the pane's detail texts and hides the control prompt but leaves the selection alone, so
// FinalizeInvPane can use it on a background pane without losing what is selected elsewhere.
void VODualScreen::ClearInvDetailLocal(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    const std::string none;
    for (const std::string_view text : DetailTexts) SetTmpTextByName(pane->Transform(), text, &none);
    HideControlPrompt(pane);
  } catch (const std::exception& e) {
    Dbg(std::string("VODS clear-detail err ") + e.what());
  }
}

// Drops the selection as well as the texts. The selection goes first, so it is gone even when the
// pane is null.
void VODualScreen::ClearInvDetail(engine::SceneObject* pane) {
  sel.Clear();
  ClearInvDetailLocal(pane);
}
