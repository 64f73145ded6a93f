/*
 * Runs the tweaks pane: a scrolling list of settings and save slots on one side, the details of
 * the selected row on the other. TweaksPaneTick drives it, building the pane if needed, placing
 * the rows, handling touch, refreshing texts and aiming the camera, in that order. A first tap
 * selects a row and a second one sends it to TweakRowAction, which changes the shared VOTweaks
 * state; slot rows act through three buttons that each want a confirming tap. The row id links
 * everything: it finds the list position, texts, value, colour and action of a row. A new setting
 * therefore needs its id in each of those places.
 */
#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/BoundField.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/text/TextLabel.h"

#include "flow/GameManager.h"
#include "port/mods/VOMods.h"
#include "port/mods/VOTweaks.h"

namespace {

const engine::Color voTwHeaderColor(0.85f, 0.76f, 0.52f, 0.8f);
const engine::Color voTwPlainColor(1.0f, 1.0f, 1.0f, 0.95f);
const engine::Color voTwDimColor(1.0f, 1.0f, 1.0f, 0.45f);
const engine::Color voTwSelectedColor(1.0f, 1.0f, 0.82f, 1.0f);
const engine::Color voTwArmedColor(1.0f, 0.85f, 0.35f, 1.0f);
const engine::Color voTwDeleteArmedColor(1.0f, 0.55f, 0.35f, 1.0f);
const engine::Color voTwDeleteIdleColor(1.0f, 0.75f, 0.65f, 0.95f);
const engine::Color voTwEmptySlotColor(1.0f, 1.0f, 1.0f, 0.4f);

// The alpha tag dims the text after it to 0x88 of 0xFF, about 53 percent.
constexpr std::string_view voTwTapToChange = "\n\n<alpha=#88>Tap the row again\nto change.";

// The label stands in the list and the title heads the detail column; they may differ, as with id
// 9, whose title is the shorter "GEO MAGNET".
struct VoTwRowTexts {
  int32_t id;
  std::string_view label;
  std::string_view title;
  std::string_view body;  // without the closing hint, which every row but the reset shares
};

// Every row but the save states, whose texts carry their slot number.
constexpr std::array<VoTwRowTexts, 25> voTwRows{{
    {0, "MASTER", "MASTER", "The gate for every\ngameplay tweak.\nOFF reverts everything\nto vanilla instantly."},
    {2, "SKINS (MODS)", "SKINS",
     "Mirrors the launcher's\nSkins page — skins apply\neven with the Mod menu\nunchecked. NONE: enable\na skin in "
     "the launcher\nfirst."},
    {3, "CHARM COSTS", "CHARM COSTS",
     "VANILLA, ALL 1 notch,\nor FREE. Originals are\nsnapshotted per save\nand restored exactly."},
    {4, "UNLIMITED SLOTS", "UNLIMITED SLOTS",
     "Equip every charm;\novercharm never triggers.\nOff while over-equipped:\nkept until next bench."},
    {5, "NAIL DAMAGE", "NAIL DAMAGE", "×1 ×2 ×3 ×5 — recomputed\nfrom your real smith\nupgrades, revert exact."},
    {6, "RUN SPEED", "RUN SPEED", "VANILLA, +25% or +50%.\nAlways-run walking\nspeed too."},
    {7, "AUTO-MAP", "AUTO-MAP",
     "Rooms appear on the map\nas you enter them — no\nQuill needed. Revealed\nrooms stay (progress)."},
    {8, "BUILT-IN COMPASS", "BUILT-IN COMPASS",
     "Position marker without\nequipping Wayward\nCompass (forced at zero\nnotch cost)."},
    {9, "BUILT-IN GEO MAGNET", "GEO MAGNET", "Geo pulls to you without\nGathering Swarm (forced\nat zero notch cost)."},
    {10, "JOURNAL: ONE KILL", "JOURNAL: ONE KILL", "Hunter's Journal entries\ncomplete on the first\nkill."},
    {11, "KEEP GEO ON DEATH", "KEEP GEO ON DEATH",
     "Dying costs no geo —\nit returns on respawn,\nthe Shade holds nothing."},
    {12, "ONE-HIT KILLS", "ONE-HIT KILLS",
     "Regular enemies die in\none hit. Bosses excluded.\nDisabling restores their\nlive HP."},
    {13, "DAMAGE CAP", "DAMAGE CAP",
     "Every hit costs at most\n1 mask — double-damage\nfoes and spikes tamed.\n(Patched game code.)"},
    {14, "GEO ×N", "GEO ×N", "Geo pickups multiplied\n×1 ×2 ×5 ×10.\n(Patched game code.)"},
    {15, "CHARMS ANYWHERE", "CHARMS ANYWHERE", "(Un)equip charms from\nthe inventory anywhere,\nno bench needed."},
    {25, "DAMAGE RECEIVED", "DAMAGE RECEIVED",
     "NO MASK LOSS: hits still\nknock you back with\ni-frames, but the masks\nrefill instantly.\nINVINCIBLE: hits "
     "pass\nthrough entirely."},
    {26, "BENCH TELEPORT", "BENCH TELEPORT",
     "On the map, tap a bench\npin to travel to it —\ntap the pin again to\nconfirm. Only benches\nyou have SAT ON "
     "at\nleast once."},
    {27, "UNLIMITED SOUL", "UNLIMITED SOUL",
     "The soul gauge keeps\nitself full — focus and\nspells always available.\nUses the game's own\nrefill (orb "
     "animates)."},
    {28, "RESET ALL TWEAKS", "RESET ALL TWEAKS",
     "Every tweak back to its\nvanilla default value.\nMASTER, SKINS and your\nsave states are kept.\n\n<alpha=#88>Tap "
     "the row again\nto reset."},
    {29, "ENEMY HP BARS", "ENEMY HP BARS", "A small red bar over\nevery enemy's head on\nthe main screen."},
    {30, "DAMAGE NUMBERS", "DAMAGE NUMBERS", "Floating numbers show\nthe damage of each of\nyour hits."},
    {31, "BOSS RETRY", "BOSS RETRY",
     "Entering a boss room\nauto-saves a practice\nstate; dying there jumps\nyou straight back to the\narena — no "
     "bench run."},
    {32, "SECRET RADAR", "SECRET RADAR",
     "Pulsing dots mark\nbreakable walls and\ncollapsing floors in\nthe current room."},
    {33, "FAST TRANSITIONS", "FAST TRANSITIONS",
     "Room changes run at\n2.5x speed — fades,\nload waits and the\nwalk-in all shorter."},
    {34, "BLACK BACKGROUND", "BLACK BACKGROUND",
     "Bottom screen sits on\npure black instead of\nthe dimmed mirror of\nthe main screen."},
}};

// Ids have gaps (1 and 16 to 24 have no row), so the search compares ids and must not index by
// them. The pointer leads into the constant table and stays valid; callers must handle null for
// ids without texts.
const VoTwRowTexts* voTwTexts(int32_t id) {
  for (const VoTwRowTexts& row : voTwRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Everything but 1 reads as OFF. This has to agree with voTwToggle, or a row holding 2 would show
// one state and tap into another.
std::string_view voTwOnOff(int32_t v) { return v == 1 ? "ON" : "OFF"; }

// A switch the tweaks file may hold as any number: what the row shows as OFF turns ON.
void voTwToggle(int32_t& v) { v = v == 1 ? 0 : 1; }
// A three-value cycle; a stored value outside it starts the cycle again.
void voTwCycle3(int32_t& v) { v = v >= 0 && v <= 2 ? (v + 1) % 3 : 0; }

// Tests a world point against the drawn box widened by the padding, edges included and z ignored.
// A box centred on x = 2 with extent 1 and padding 0.25 accepts 0.75 to 3.25. A disabled renderer
// is not hit, so rows scrolled out of view take no taps.
bool voTwHits(const engine::Renderer* r, engine::Vec3 w, float padX, float padY) {
  if (r == nullptr || !r->Enabled()) return false;
  const engine::Bounds b = r->Bounds();
  return w.x >= b.center.x - b.extents.x - padX && w.x <= b.center.x + b.extents.x + padX &&
         w.y >= b.center.y - b.extents.y - padY && w.y <= b.center.y + b.extents.y + padY;
}

// Each property write stands alone: one that fails leaves the others to run.
void voTwSetText(engine::TextLabel* text, const std::string& value) {
  if (text == nullptr) return;
  try {
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "text")) prop.Set(value);
  } catch (const std::exception&) {
  }
  // RefreshTweaksPane measures a value's bounds right after setting its text, so the mesh cannot
  // wait for a later rebuild.
  try {
    text->RebuildMesh();
  } catch (const std::exception&) {
  }
}

void voTwSetAlignment(engine::TextLabel* text, engine::TextAlignment alignment) {
  if (text == nullptr) return;
  try {
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "alignment")) prop.Set(alignment);
  } catch (const std::exception&) {
  }
}

void voTwSetEnabled(engine::Renderer* r, bool on) {
  if (r != nullptr && r->Enabled() != on) r->SetEnabled(on);
}

}  // namespace

// ---- Update ----

void VODualScreen::TweaksPaneTick() {
  // 1.
  EnsureCompRoot();
  // 2. The tab panes step aside.
  if (engine::SceneObject* map = mapClone.Get(); map != nullptr && map->OwnActive()) {
    mapStowStamp = MapContentStamp();
    map->SetActive(false);
  }
  // Checked on each tick, so a tab pane that gets switched on while the tweaks are open is hidden
  // again.
  if (engine::SceneObject* pane = paneClone.Get(); pane != nullptr && pane->OwnActive()) pane->SetActive(false);
  // 3.
  BuildTweaksPane();
  // The build may have given up for now. The steps below cope with that: the row lists are empty
  // and the refresh returns without a root.
  if (engine::SceneObject* root = tweaksRoot.Get(); root != nullptr && !root->OwnActive()) root->SetActive(true);
  // 4.
  PositionTweakRows();
  // Taps are tested after the rows have been placed, so they meet the rows where this tick put
  // them. A drag changes twScroll here and moves the rows on the next tick.
  TweaksTouchTick();
  RefreshTweaksPane(false);
  // 5. The camera looks at the pane from 10 units in front.
  if (engine::Camera* cam = attrCam.Get()) {
    cam->ortho = true;
    cam->viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    cam->SetAspect(BottomAspect);
    cam->orthoHalfHeight = TwOrtho;
    // The pane sits at TWEAKS_ANCHOR as a local position under compRoot. Adding the same anchor in
    // world space finds it only as long as compRoot is neither turned nor scaled.
    const engine::Vec3 origin = compRoot ? compRoot->Position() : engine::Vec3();
    cam->Transform().SetPosition(origin + TWEAKS_ANCHOR + engine::Vec3(0.0f, 0.0f, -10.0f));
    cam->Transform().SetRotation(engine::Quat::Identity());
  }
  // 6.
  if (cfg.compFrame == 1) {
    BuildFrame();
    PositionFrame();
  }
}

// ---- Construction ----

void VODualScreen::BuildTweaksPane() {
  // Builds once. If the composition root, the inventory machine or its title is missing, it
  // returns before creating anything, and the next tick tries again.
  engine::Transform* compRootT = compRoot.Get();
  if (tweaksRoot || compRootT == nullptr) return;
  // 1. The inventory's pane title renders in the game's menu font.
  const GameManager* gm = GameManager::UnsafeInstance();
  const engine::Machine* inv = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
  if (inv == nullptr) return;
  engine::Transform* title = FindDeep(inv->Transform().Root(), PaneTitleName);
  if (title == nullptr) return;
  engine::SceneObject& src = title->Object();

  // 2.
  engine::SceneObject& root = engine::SceneObject::Create("VOTweaksPane");
  root.Transform().SetParent(compRootT, false);
  root.Transform().SetLocalPosition(TWEAKS_ANCHOR);
  root.SetLayer(ATTR_LAYER);
  // Must be stored before the first label is added, since AddTweakLabel and AddTweakValue fetch
  // their parent from it. The lists are emptied because their entries belong to an earlier root.
  tweaksRoot = engine::Ref<engine::SceneObject>(&root);
  tweakRows.clear();
  twValRows.clear();
  twHdrRows.clear();
  twValX.clear();

  // 3. The list.
  for (size_t i = 0; i < TW_ENTRIES.size(); ++i) {
    const int32_t id = TW_ENTRIES[i];
    // Headers use up a place like the other entries, so entry 3 lies three steps below TW_TOP
    // whatever comes before it. PositionTweakRows repeats this formula with the scroll offset
    // added.
    const float y = TW_TOP - float(i) * TW_STEP;
    if (id < 0) {
      AddTweakLabel(src, HeaderText(id), id, TW_LX, y, 0.0f, 4.0f, false);
    } else {
      AddTweakLabel(src, std::string(), id, TW_LX, y, 0.0f, 5.2f, false);
      // The x is provisional. RefreshTweaksPane moves the value to the right edge once its drawn
      // width is known.
      AddTweakValue(src, id, TW_VAL_RIGHT - 2.5f, y, 0.0f, 5.2f);
    }
  }

  // 4. The detail column.
  twDetTitle = AddTweakLabel(src, std::string(), TwDetTitleId, TW_DETX, 2.55f, 0.0f, 5.8f, false);
  twDetBody = AddTweakLabel(src, std::string(), TwDetBodyId, TW_DETX, 1.45f, 0.0f, 3.9f, false);
  // The body has several lines, so it hangs from its top left corner and grows downwards; the
  // other labels are centred on their line.
  voTwSetAlignment(twDetBody.Get(), engine::TextAlignment::TopLeft);
  twActSaveT = AddTweakLabel(src, std::string(), TwSaveId, TW_DETX, -2.35f, 0.0f, 4.8f, false);
  twActLoadT = AddTweakLabel(src, std::string(), TwLoadId, TW_DETX, -3.25f, 0.0f, 4.8f, false);
  twActDelT = AddTweakLabel(src, std::string(), TwDelId, TW_DETX, -4.15f, 0.0f, 4.8f, false);
  twActSaveR = engine::Ref<engine::Renderer>(twActSaveT.Get());
  twActLoadR = engine::Ref<engine::Renderer>(twActLoadT.Get());
  twActDelR = engine::Ref<engine::Renderer>(twActDelT.Get());

  // 5.
  twScroll = 0.0f;
  // Makes the next touch step take a fresh tap count as its baseline, so older taps do not reach
  // the new rows.
  twCleanInit = false;
  twArm = 0;
  // Forced, because the labels were created empty and the refresh timer could otherwise leave them
  // blank for a while.
  RefreshTweaksPane(true);
  Dbg("VODS tweaks pane built (grouped 65/35)");
}

// Clones the game's title object to inherit its font, then turns the clone into a plain label.
// Copied scripts are muted before the clone is activated, and the local position is set last,
// replacing the one copied from the title.
engine::SceneObject& VODualScreen::AddTweakText(engine::SceneObject& src, engine::SceneObject& root, std::string name,
                                               const std::string& text, engine::TextAlignment alignment,
                                               engine::Vec3 localPos, float font) {
  engine::SceneObject& copy = engine::Instantiate(src, &root.Transform());
  copy.name = std::move(name);
  MuteCopiedScripts(copy);
  SetLayerRecursive(copy.Transform(), ATTR_LAYER);
  copy.SetActive(true);
  // Each renderer's object is activated as well, because an enabled renderer on an inactive object
  // still draws nothing.
  for (engine::Renderer* r : copy.GetAllInChildren<engine::Renderer>(true)) {
    r->Object().SetActive(true);
    r->SetEnabled(true);
  }
  if (engine::TextLabel* label = TextUnder(&copy.Transform())) {
    voTwSetText(label, text);
    voTwSetAlignment(label, alignment);
    SetTmpFont(&label->Transform(), font);
  }
  copy.Transform().SetLocalPosition(localPos);
  return copy;
}

// Returns null without a pane root, or when the clone holds no text label. In the second case the
// row may still be listed with empty references, so code that walks the lists has to check them.
engine::TextLabel* VODualScreen::AddTweakLabel(engine::SceneObject& src, const std::string& text, int32_t id, float x,
                                               float y, float z, float font, bool center) {
  engine::SceneObject* root = tweaksRoot.Get();
  if (root == nullptr) return nullptr;
  engine::SceneObject& copy = AddTweakText(src, *root, "TW_" + std::to_string(id), text,
                                           center ? engine::TextAlignment::Middle : engine::TextAlignment::MiddleLeft,
                                           engine::Vec3(x, y, z), font);
  engine::TextLabel* label = TextUnder(&copy.Transform());

  const TweakRow row{engine::Ref<engine::TextLabel>(label), engine::Ref<engine::Renderer>(label), id,
                     engine::Ref<engine::Transform>(&copy.Transform())};
  // The id decides who looks after the label. Below -100 it is a header that scrolls but takes no
  // taps; other negative ids join no list, so they stay put and the caller must keep the returned
  // label; from 0 up it is a selectable row.
  if (id < -100) {
    SetTmpColor(label, voTwHeaderColor);
    twHdrRows.push_back(row);
  } else if (id < 0) {
    SetTmpColor(label, voTwPlainColor);
  } else {
    tweakRows.push_back(row);
  }
  return label;
}

engine::TextLabel* VODualScreen::AddTweakValue(engine::SceneObject& src, int32_t id, float x, float y, float z,
                                               float font) {
  engine::SceneObject* root = tweaksRoot.Get();
  if (root == nullptr) return nullptr;
  engine::SceneObject& copy = AddTweakText(src, *root, "TWV_" + std::to_string(id), std::string(),
                                           engine::TextAlignment::MiddleLeft, engine::Vec3(x, y, z), font);
  engine::TextLabel* label = TextUnder(&copy.Transform());
  // The value carries the same id as its label, so a tap on either one reaches the same row.
  twValRows.push_back(TweakRow{engine::Ref<engine::TextLabel>(label), engine::Ref<engine::Renderer>(label), id,
                               engine::Ref<engine::Transform>(&copy.Transform())});
  return label;
}

// ---- Refresh ----

void VODualScreen::RefreshTweaksPane(bool force) {
  // 1.
  const engine::SceneObject* root = tweaksRoot.Get();
  // An unforced call does its work at most once per TwRefreshSeconds, which picks up changes made
  // outside the pane; a forced one runs at once and restarts the wait. Unscaled time keeps this
  // going while game time stands still.
  if (root == nullptr) return;
  const float now = engine::Time::UnscaledNow();
  if (!force && now < tweaksRefreshAt) return;
  tweaksRefreshAt = now + TwRefreshSeconds;
  const VOTweaks::State& settings = VOTweaks::S();

  // 2.
  for (const TweakRow& row : tweakRows) {
    voTwSetText(row.tmp.Get(), TweakRowText(row.id));
    SetTmpColor(row.tmp.Get(), RowColor(row.id, settings));
  }
  // 3. Values end at TW_VAL_RIGHT; one not drawn or without glyphs keeps its place.
  const float rightX = root->Transform().Position().x + TW_VAL_RIGHT;
  for (const TweakRow& row : twValRows) {
    // twSaveFailed holds a slot number, with 0 for no failure, so slot numbers must not be 0.
    const bool failed = IsSlot(row.id) && SlotOf(row.id) == twSaveFailed;
    voTwSetText(row.tmp.Get(), failed ? std::string("SAVE FAILED") : TweakRowValue(row.id));
    SetTmpColor(row.tmp.Get(), RowColor(row.id, settings));
    try {
      const engine::Renderer* r = row.r.Get();
      engine::Transform* t = row.t.Get();
      if (r == nullptr || t == nullptr || !r->Enabled()) continue;
      const engine::Bounds b = r->Bounds();
      // The text is left-aligned, so its right edge depends on its length. If that edge lies at
      // 5.2 and the target is 6.0, the label moves by 0.8; a second pass over the same text then
      // finds nothing left to move.
      const float right = b.center.x + b.extents.x;
      if (!std::isfinite(right) || !(b.Size().SqrMagnitude() > 0.0f)) continue;
      engine::Vec3 p = t->LocalPosition();
      p.x += rightX - right;
      // Remembered by id because PositionTweakRows writes the whole position on each tick and
      // would otherwise put the value back at its provisional x.
      twValX[row.id] = p.x;
      t->SetLocalPosition(p);
    } catch (const std::exception&) {
    }
  }
  // 4.
  const auto [title, body] = TweakDetail(twSel);
  voTwSetText(twDetTitle.Get(), title);
  const bool saveFailed = IsSlot(twSel) && SlotOf(twSel) == twSaveFailed;
  voTwSetText(twDetBody.Get(),
              saveFailed ? "The last save into slot " + std::to_string(twSaveFailed) + " failed.\n" + body : body);

  // 5. The save-state buttons show only for a slot row.
  const bool slot = IsSlot(twSel);
  try {
    // Switching the renderer off also stops taps, since voTwHits rejects disabled renderers.
    voTwSetEnabled(twActSaveR.Get(), slot);
    voTwSetEnabled(twActLoadR.Get(), slot);
    voTwSetEnabled(twActDelR.Get(), slot);
  } catch (const std::exception&) {
  }
  if (!slot) {
    voTwSetText(twActSaveT.Get(), std::string());
    voTwSetText(twActLoadT.Get(), std::string());
    voTwSetText(twActDelT.Get(), std::string());
    return;
  }
  const bool has = VOTweaks::HasStateSlot(SlotOf(twSel));
  // twArm is 0 for none, 1 for save, 2 for load and 3 for delete. As it holds one number, arming
  // one button returns the others to their idle text.
  if (twArm == 1) {
    voTwSetText(twActSaveT.Get(), has ? "> TAP AGAIN: OVERWRITE" : "> TAP AGAIN: SAVE");
    SetTmpColor(twActSaveT.Get(), voTwArmedColor);
  } else {
    voTwSetText(twActSaveT.Get(), "[ SAVE HERE ]");
    SetTmpColor(twActSaveT.Get(), voTwPlainColor);
  }
  if (twArm == 2) {
    voTwSetText(twActLoadT.Get(), "> TAP AGAIN: LOAD");
    SetTmpColor(twActLoadT.Get(), voTwArmedColor);
  } else {
    voTwSetText(twActLoadT.Get(), has ? "[ LOAD ]" : "[ LOAD ] (empty)");
    SetTmpColor(twActLoadT.Get(), has ? voTwPlainColor : voTwEmptySlotColor);
  }
  if (twArm == 3) {
    voTwSetText(twActDelT.Get(), "> TAP AGAIN: DELETE");
    SetTmpColor(twActDelT.Get(), voTwDeleteArmedColor);
  } else {
    voTwSetText(twActDelT.Get(), has ? "[ DELETE ]" : "[ DELETE ] (empty)");
    SetTmpColor(twActDelT.Get(), has ? voTwDeleteIdleColor : voTwEmptySlotColor);
  }
}

// ---- Scrolling and clipping ----

void VODualScreen::PositionTweakRows() {
  // 1. The last entry may come up to TW_BOT, no higher.
  const float maxScroll = std::max(0.0f, float(TW_ENTRIES.size() - 1) * TW_STEP - (TW_TOP - TW_BOT));
  // With 31 entries, a step of 0.5 and 8 units from TW_TOP to TW_BOT, the limit is 15 - 8 = 7; a
  // list that fits gets 0 and stays still. The finite check comes first because clamp would pass a
  // NaN through to the row positions.
  twScroll = std::isfinite(twScroll) ? std::clamp(twScroll, 0.0f, maxScroll) : 0.0f;
  // 2.
  const auto yOf = [this](int32_t index) { return TW_TOP - float(index) * TW_STEP + twScroll; };
  for (const std::vector<TweakRow>* rows : {&tweakRows, &twHdrRows}) {
    for (const TweakRow& row : *rows) {
      const int32_t index = RowIndex(row.id);
      // An id that is not in TW_ENTRIES has index -1, and its row is left where it is.
      if (engine::Transform* t = row.t.Get(); t != nullptr && index >= 0) {
        t->SetLocalPosition(engine::Vec3(TW_LX, yOf(index), 0.0f));
      }
    }
  }
  for (const TweakRow& row : twValRows) {
    const int32_t index = RowIndex(row.id);
    if (engine::Transform* t = row.t.Get(); t != nullptr && index >= 0) {
      const auto x = twValX.find(row.id);
      // Until a value has been drawn and measured it has no entry in twValX and uses the x it was
      // built with.
      t->SetLocalPosition(engine::Vec3(x != twValX.end() ? x->second : TW_VAL_RIGHT - 2.5f, yOf(index), 0.0f));
    }
  }
  // 3.
  for (const std::vector<TweakRow>* rows : {&tweakRows, &twValRows, &twHdrRows}) {
    // Hidden rows are placed too, so a row is already in position when scrolling switches it on.
    for (const TweakRow& row : *rows) SetRowVis(row.r.Get(), RowIndex(row.id));
  }
}

// The lookup is filled from TW_ENTRIES on the first call and kept. If an id appeared twice,
// emplace would keep its first position; an unknown id gives -1.
int32_t VODualScreen::RowIndex(int32_t id) {
  if (twIdx.empty()) {
    for (size_t i = 0; i < TW_ENTRIES.size(); ++i) twIdx.emplace(TW_ENTRIES[i], int32_t(i));
  }
  const auto it = twIdx.find(id);
  return it != twIdx.end() ? it->second : -1;
}

void VODualScreen::SetRowVis(engine::Renderer* r, int32_t index) const {
  if (r == nullptr || index < 0) return;
  // Must stay the same formula as yOf in PositionTweakRows, or rows would vanish at the wrong
  // height. A row is shown or hidden as a whole, judged by its y alone.
  const float y = TW_TOP - float(index) * TW_STEP + twScroll;
  voTwSetEnabled(r, y >= TwVisBottom && y <= TwVisTop);
}

// ---- Touch ----

void VODualScreen::TweaksTouchTick() {
  // Set ahead of the early returns, so it also holds when there is no touch source or camera.
  tweaksTouchStepRan = true;
  const engine::Camera* cam = attrCam.Get();
  if (!aux || cam == nullptr) return;
  try {
    // 1.
    const float now = engine::Time::UnscaledNow();
    // An armed button lapses when its time is up. The forced refresh removes the "TAP AGAIN" text
    // at once, so the label does not promise a confirmation that is gone.
    if (twArm != 0 && now > twArmUntil) {
      twArm = 0;
      RefreshTweaksPane(true);
    }
    // 2. One finger on the list side, above the tab band, drags the list.
    bool dragging = false;
    if (aux->CallStatic<int32_t>("getTouchCount") == 1) {
      const float x = aux->CallStatic<float>("getT0X");
      const float y = aux->CallStatic<float>("getT0Y");
      if (x < TwListSide && y < cfg.compTabBandY) {
        // Touch y is a fraction of the panel that grows downwards, and twice the half height is
        // the visible height in world units. With a half height of 5, moving the finger from 0.6
        // up to 0.5 raises the list by 1 unit. The first frame of a touch only records y,
        // otherwise the list would jump by the distance from the previous touch.
        if (twDragValid) twScroll += (twDragLastY - y) * 2.0f * cam->orthoHalfHeight;
        twDragLastY = y;
        dragging = true;
      }
    }
    // Lifting the finger, adding a second one or leaving the list area ends the drag, and the next
    // one starts from its own position.
    twDragValid = dragging;
    // 3. The first look after opening only takes the count: the tap that opened the pane is not
    //    the pane's.
    const int32_t seq = aux->CallStatic<int32_t>("getCleanTapSeq");
    if (!twCleanInit) {
      twLastClean = seq;
      twCleanInit = true;
      return;
    }
    if (seq == twLastClean) return;
    // Taken over before the position is read, so a tap that is rejected below, or whose reading
    // throws, is not tried again. Several taps between two ticks count as one, with the position
    // that is read now.
    twLastClean = seq;
    const float nx = aux->CallStatic<float>("getCleanTapX");
    const float ny = aux->CallStatic<float>("getCleanTapY");
    // A position that is no number is no tap; the tab band is the tabs'.
    if (!std::isfinite(nx) || !std::isfinite(ny) || ny >= cfg.compTabBandY) return;
    const engine::Vec3 w = TouchToWorld(nx, ny);
    // 4. to 6.
    if (!IsSlot(twSel) || !ActionButtonTap(w)) {
      const TweakRow* hit = nullptr;
      // Labels are searched before values, in list order, and the first hit wins where padded
      // boxes overlap.
      for (const TweakRow& row : tweakRows) {
        if (voTwHits(row.r.Get(), w, 0.25f, 0.15f)) {
          hit = &row;
          break;
        }
      }
      if (hit == nullptr) {
        for (const TweakRow& row : twValRows) {
          if (voTwHits(row.r.Get(), w, 0.35f, 0.15f)) {
            hit = &row;
            break;
          }
        }
      }
      // A tap on empty space changes nothing, so an armed button stays armed until its time runs
      // out.
      if (hit == nullptr) return;
      const int32_t id = hit->id;
      // Only a tap on the row already selected changes a setting; the first tap on another row
      // shows its details. Moving the selection disarms the buttons, so a confirmation begun for
      // slot 1 cannot carry over to slot 2.
      if (id == twSel) {
        TweakRowAction(id);
      } else {
        twSel = id;
        twArm = 0;
        if (IsSlot(id)) {
          VOTweaks::S().stateSlot = SlotOf(id);
          VOTweaks::Save();
        }
      }
    }
    // 7.
    RefreshTweaksPane(true);
  } catch (const std::exception&) {
  }
}

// Needs a slot row to be selected, which the caller checks. True means that a button was hit, even
// if it did nothing, as LOAD does on an empty slot.
bool VODualScreen::ActionButtonTap(engine::Vec3 wp) {
  const int32_t n = SlotOf(twSel);
  // Arming one button replaces whatever was armed: after a first tap on LOAD, a tap on SAVE arms
  // saving and still wants its own second tap.
  const auto arm = [this](int32_t which) {
    twArm = which;
    twArmUntil = engine::Time::UnscaledNow() + TwArmSeconds;
  };
  if (voTwHits(twActSaveR.Get(), wp, 0.25f, 0.175f)) {
    if (twArm == 1) {
      twArm = 0;
      // The slot keeps its older snapshot, if any; the row says the save did not happen.
      twSaveFailed = VOTweaks::SaveState(n) ? 0 : n;
    } else {
      arm(1);
    }
    return true;
  }
  if (voTwHits(twActLoadR.Get(), wp, 0.25f, 0.175f)) {
    // Asked on both taps, so an empty slot does not arm, and one that was emptied between the taps
    // is not loaded.
    if (!VOTweaks::HasStateSlot(n)) {
      twArm = 0;
    } else if (twArm == 2) {
      // Cleared before the attempt, so after a failed load another try takes two taps again.
      twArm = 0;
      // A load that fails leaves the pane open.
      if (VOTweaks::LoadState(n)) CloseTweaksPane();
    } else {
      arm(2);
    }
    return true;
  }
  if (voTwHits(twActDelR.Get(), wp, 0.25f, 0.175f)) {
    if (!VOTweaks::HasStateSlot(n)) {
      twArm = 0;
    } else if (twArm == 3) {
      twArm = 0;
      // Deleting a slot removes the failure mark only if it belongs to that slot; a mark on
      // another slot stays.
      if (VOTweaks::DeleteStateSlot(n) && twSaveFailed == n) twSaveFailed = 0;
    } else {
      arm(3);
    }
    return true;
  }
  return false;
}

// ---- Changes ----

void VODualScreen::TweakRowAction(int32_t id) {
  // Cases that break share the Save at the end. Those that return have saved already or changed
  // nothing.
  VOTweaks::State& s = VOTweaks::S();
  switch (id) {
    case TW_MASTER:
      s.master = s.master == 1 ? 0 : 1;
      VOTweaks::Save();
      // Switching off undoes the tweaks after the new state is saved; switching on needs no call
      // from here.
      if (s.master == 0) VOTweaks::RevertAll();
      return;
    case TW_SKINS:
      // With no mod enabled the row reads NONE, and a tap leaves the stored choice alone.
      if (!VOMods::AnyEnabled()) return;
      // The setting is stored the other way round: 1 means skins are off, so TweakRowValue shows
      // ON for everything else.
      s.skinsOff = s.skinsOff == 1 ? 0 : 1;
      break;
    case TW_CHARMCOST:
      voTwCycle3(s.charmCosts);
      break;
    case TW_UNLCHARMS:
      voTwToggle(s.unlimitedCharms);
      break;
    case TW_NAIL:
      // Steps through 1, 2, 3, 5 and back to 1; a stored value outside that list, such as 4, also
      // goes to 1.
      s.nailMul = s.nailMul == 1 ? 2 : s.nailMul == 2 ? 3 : s.nailMul == 3 ? 5 : 1;
      break;
    case TW_RUN:
      voTwCycle3(s.runSpeed);
      break;
    case TW_AUTOMAP:
      voTwToggle(s.autoMap);
      break;
    case TW_COMPASS:
      voTwToggle(s.innateCompass);
      break;
    case TW_MAGNET:
      voTwToggle(s.innateGeoMagnet);
      break;
    case TW_JOURNAL:
      voTwToggle(s.journalOneKill);
      break;
    case TW_KEEPGEO:
      voTwToggle(s.keepGeo);
      break;
    case TW_ONEHIT:
      voTwToggle(s.oneHitKills);
      break;
    case TW_DMGCAP:
      voTwToggle(s.dmgCap);
      break;
    case TW_GEOMUL:
      // Steps through 1, 2, 5, 10 and back to 1. A value below 1 is shown as ×1, so it moves on to
      // 2 just as 1 does.
      s.geoMul = s.geoMul <= 1 ? 2 : s.geoMul == 2 ? 5 : s.geoMul == 5 ? 10 : 1;
      break;
    case TW_CHARMSANY:
      voTwToggle(s.charmsAnywhere);
      break;
    case TW_DMGRECV:
      voTwCycle3(s.damageRecv);
      break;
    case TW_BENCHTP:
      voTwToggle(s.benchTeleport);
      break;
    case TW_SOUL:
      voTwToggle(s.unlimitedSoul);
      break;
    case TW_RESET:
      // Saves by itself.
      VOTweaks::ResetTweaks();
      return;
    case TW_HPBARS:
      voTwToggle(s.hpBars);
      break;
    case TW_DMGNUM:
      voTwToggle(s.dmgNumbers);
      break;
    case TW_BOSSRETRY:
      voTwToggle(s.bossRetry);
      break;
    case TW_RADAR:
      voTwToggle(s.secretRadar);
      break;
    case TW_FASTTRANS:
      voTwToggle(s.fastTrans);
      break;
    case TW_BLACKBG:
      voTwToggle(s.blackBg);
      break;
    default:
      // The save-state rows act through their buttons.
      return;
  }
  VOTweaks::Save();
}

// ---- Tables ----

std::string VODualScreen::TweakRowText(int32_t id) const {
  std::string label;
  if (IsSlot(id)) {
    label = "STATE " + std::to_string(SlotOf(id));
  } else if (const VoTwRowTexts* texts = voTwTexts(id)) {
    label = std::string(texts->label);
  } else {
    return {};
  }
  // Both prefixes have two characters, so the marker replaces blanks and does not lengthen the
  // label.
  return (id == twSel ? "> " : "  ") + label;
}

std::string VODualScreen::TweakRowValue(int32_t id) {
  const VOTweaks::State& s = VOTweaks::S();
  const auto mul = [](int32_t v) { return "×" + std::to_string(v); };
  switch (id) {
    case TW_MASTER:
      return std::string(voTwOnOff(s.master));
    case TW_SKINS:
      if (!VOMods::AnyEnabled()) return "NONE";
      return s.skinsOff != 1 ? "ON" : "OFF";
    case TW_CHARMCOST:
      // The last choice also catches numbers out of range: a stored 7 reads FREE, and the next tap
      // takes it to 0, VANILLA. The run speed and damage rows work the same way.
      return s.charmCosts == 0 ? "VANILLA" : s.charmCosts == 1 ? "ALL 1" : "FREE";
    case TW_UNLCHARMS:
      return std::string(voTwOnOff(s.unlimitedCharms));
    case TW_NAIL:
      return mul(s.nailMul);
    case TW_RUN:
      return s.runSpeed == 0 ? "VANILLA" : s.runSpeed == 1 ? "+25%" : "+50%";
    case TW_AUTOMAP:
      return std::string(voTwOnOff(s.autoMap));
    case TW_COMPASS:
      return std::string(voTwOnOff(s.innateCompass));
    case TW_MAGNET:
      return std::string(voTwOnOff(s.innateGeoMagnet));
    case TW_JOURNAL:
      return std::string(voTwOnOff(s.journalOneKill));
    case TW_KEEPGEO:
      return std::string(voTwOnOff(s.keepGeo));
    case TW_ONEHIT:
      return std::string(voTwOnOff(s.oneHitKills));
    case TW_DMGCAP:
      return s.dmgCap == 1 ? "1 MASK MAX" : "VANILLA";
    case TW_GEOMUL:
      return mul(s.geoMul < 2 ? 1 : s.geoMul);
    case TW_CHARMSANY:
      return std::string(voTwOnOff(s.charmsAnywhere));
    case TW_SLOT1:
    case TW_SLOT2:
    case TW_SLOT3:
    case TW_SLOT4:
      // Asked anew on each refresh, so saving or deleting shows up without a separate flag.
      return VOTweaks::HasStateSlot(SlotOf(id)) ? "SAVED" : "EMPTY";
    case TW_DMGRECV:
      return s.damageRecv == 0 ? "VANILLA" : s.damageRecv == 1 ? "NO MASK LOSS" : "INVINCIBLE";
    case TW_BENCHTP:
      return std::string(voTwOnOff(s.benchTeleport));
    case TW_SOUL:
      return std::string(voTwOnOff(s.unlimitedSoul));
    case TW_RESET:
      return {};
    case TW_HPBARS:
      return std::string(voTwOnOff(s.hpBars));
    case TW_DMGNUM:
      return std::string(voTwOnOff(s.dmgNumbers));
    case TW_BOSSRETRY:
      return std::string(voTwOnOff(s.bossRetry));
    case TW_RADAR:
      return std::string(voTwOnOff(s.secretRadar));
    case TW_FASTTRANS:
      return std::string(voTwOnOff(s.fastTrans));
    case TW_BLACKBG:
      return std::string(voTwOnOff(s.blackBg));
    default:
      return {};
  }
}

// Slot texts are put together on the spot because they depend on whether the slot holds a
// snapshot; the other rows take theirs from the table. An id without texts gives two empty
// strings, which clears the detail column.
std::pair<std::string, std::string> VODualScreen::TweakDetail(int32_t id) {
  if (IsSlot(id)) {
    const int32_t n = SlotOf(id);
    const std::string number = std::to_string(n);
    return {"STATE " + number,
            "Slot " + number + " " + (VOTweaks::HasStateSlot(n) ? "holds a snapshot." : "is empty.") +
                "\nLOAD replaces current\nprogress. Works with\nMASTER off.\n<alpha=#88>Buttons below "
                "confirm\non a second tap."};
  }
  const VoTwRowTexts* texts = voTwTexts(id);
  if (texts == nullptr) return {};
  std::string body(texts->body);
  // The reset row brings its own hint, "to reset", so the shared one would be a second and wrong
  // one.
  if (id != TW_RESET) body += voTwTapToChange;
  return {std::string(texts->title), body};
}

engine::Color VODualScreen::RowColor(int32_t id, const VOTweaks::State& settings) const {
  // Tested first, so a selected row is highlighted even when the master switch is off and it would
  // otherwise be dimmed.
  if (id == twSel) return voTwSelectedColor;
  // Without the master switch only what works without it stays bright.
  if (settings.master != 0 || id == TW_MASTER || id == TW_SKINS || IsSlot(id)) return voTwPlainColor;
  return voTwDimColor;
}

// These ids lie below -100, which is what makes AddTweakLabel treat them as headers. A new group
// needs its case here, or its header comes out blank.
std::string VODualScreen::HeaderText(int32_t id) {
  switch (id) {
    case -101:
      return "GENERAL";
    case -102:
      return "TRAVERSAL";
    case -103:
      return "COMBAT";
    case -104:
      return "CHARMS";
    case -105:
      return "GEO + JOURNAL";
    case -106:
      return "SAVE STATES";
    default:
      return {};
  }
}
