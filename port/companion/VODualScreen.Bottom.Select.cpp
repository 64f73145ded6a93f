/*
 * Handles touch on the companion screen: switching tabs, selecting pane items, marking the
 * selection, and fitting, zooming and panning the map. PollTouch sends the newest tap to the gear,
 * the content area or the tab band; a content tap goes on to PollItemTap, which stores its choice
 * in sel. RefreshSelectedDetail and PositionSelection work from sel later without picking again.
 * MapFrameTick turns measured bounds into fit, while MapPinchTick moves mapUserZoom and mapUserPan
 * on the user's behalf. Taps are recognised by counters, and TakeUnreadTaps has to run after the
 * polling steps because it reads and clears the flags they raise.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "port/companion/VODualScreen.h"
#include "persistence/PlayerData.h"
#include "port/mods/VOTweaks.h"
#include "ui/screens/GameMap.h"
#include "ui/screens/InvCharmBackboard.h"
#include "ui/screens/InvItemDisplay.h"
#include "ui/screens/InvNailSprite.h"
#include "ui/screens/InvRelicBackboard.h"
#include "ui/screens/InvVesselFragments.h"

namespace {

// Touch positions and viewport sizes come from outside: a non-finite value counts as `fallback`.
float voSelFinite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// A non-finite value becomes 0 before the clamp, so even positive infinity gives 0 and not 1.
float voSelClamp01(float v) { return std::clamp(voSelFinite(v, 0.0f), 0.0f, 1.0f); }
// A viewport size, at least 0.0001 so that nothing divides by zero.
float voSelSpan(float v) { return std::max(voSelFinite(v, 1.0f), 0.0001f); }

// The tabs on which a tap may select an item and a selection may be marked.
bool voSelPaneTab(int32_t tab) { return tab == VODualScreen::COMP_INV || tab == VODualScreen::COMP_CHARM; }

// Pre-order, root first, inactive objects included.
void voSelWalk(engine::Transform& t, std::vector<engine::Transform*>& out) {
  out.push_back(&t);
  for (int i = 0; i < t.ChildCount(); ++i) {
    // Null children are skipped, so the list holds no null pointers and callers need not test its
    // entries.
    if (engine::Transform* child = t.Child(i)) voSelWalk(*child, out);
  }
}

// The world bounds of the first renderer below `object` (inactive ones included), or none.
std::optional<engine::Bounds> voSelFirstRendererBounds(const engine::SceneObject* object) {
  if (object == nullptr) return std::nullopt;
  const auto all = object->GetAllInChildren<engine::Renderer>(true);
  if (all.empty()) return std::nullopt;
  return all.front()->Bounds();
}

}  // namespace

// ---- Touch and selection ----

engine::Vec3 VODualScreen::TouchToWorld(float nx, float ny) const {
  // Without a camera the result is the default vector, which can't be told from a real point, so
  // callers check attrCam first.
  const engine::Camera* cam = attrCam.Get();
  if (cam == nullptr) return {};
  const engine::Rect r = cam->viewport;
  const float vx = (nx - voSelFinite(r.x, 0.0f)) / voSelSpan(r.width);
  // Touch y grows downwards and viewport y upwards, hence the flip: with a viewport at y 0 and
  // height 1, ny 0.25 becomes 0.75. The later clamp puts a touch outside the viewport on its edge.
  const float vy = (1.0f - ny - voSelFinite(r.y, 0.0f)) / voSelSpan(r.height);
  return cam->ViewportToWorld(voSelClamp01(vx), voSelClamp01(vy), 10.0f);
}

// Runs at most one real tap per call, in a fixed order: gear, content area, tab band. The
// simulated tap comes first and goes straight to PollItemTap, without the gear, band and tweaks
// pane tests.
void VODualScreen::PollTouch() {
  // Raised before any early return, so TakeUnreadTaps leaves lastTapSeq to this step whenever the
  // step was called.
  touchStepRan = true;
  // 1. The layout's simulated tap.
  if (cfg.debug == 1 && cfg.compSimTapN != lastSimTapN) {
    // Remembered before the tests below, so each new counter value is used once, even if x is
    // negative or the tab has no items.
    lastSimTapN = cfg.compSimTapN;
    if (cfg.compSimTapX >= 0.0f && voSelPaneTab(tab.cur)) {
      Dbg(engine::Format("VODS SIMTAP {0},{1}", cfg.compSimTapX, cfg.compSimTapY));
      PollItemTap(cfg.compSimTapX, cfg.compSimTapY);
    }
  }
  try {
    // 2.
    if (cfg.compTouch != 1 || !aux) return;
    // 3. Only the newest tap counts.
    const int32_t seq = aux->CallStatic<int32_t>("getTapSeq");
    // The test is for a difference, not for a larger number, so a counter that starts again from a
    // lower value still counts as a new tap.
    if (seq == lastTapSeq) return;
    // Stored before the position is read: a tap whose position throws or is refused below is
    // dropped, not tried again on the next call.
    lastTapSeq = seq;
    // 4. A position that is no number is no tap either.
    const float nx = aux->CallStatic<float>("getTouchX");
    const float ny = aux->CallStatic<float>("getTouchY");
    Dbg(engine::Format("VODS tap nx={0:F2} ny={1:F2}", nx, ny));
    // The negated comparison refuses NaN as well as negative x; infinities fall to the finite
    // tests.
    if (!(nx >= 0.0f) || !std::isfinite(nx) || !std::isfinite(ny)) return;
    // 5. The gear.
    if (GearTapN(nx, ny)) {
      // The gear is tested before the split into areas, so it answers wherever it lies and its tap
      // reaches neither an item nor a tab.
      ToggleTweaksPane();
      return;
    }
    // 6. The content area.
    if (ny < cfg.compTabBandY) {
      // While the tweaks pane is open, a tap in the content area must not select an item.
      if (tweaksOpen || cfg.compTapSelect != 1) return;
      if (voSelPaneTab(tab.cur)) PollItemTap(nx, ny);
      return;
    }
    // 7. The tab band: only x is tested, the whole band height belongs to the tabs.
    if (frameTabs.empty() || !attrCam) return;
    const float wx = TouchToWorld(nx, ny).x;
    const FrameTab* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (const FrameTab& label : frameTabs) {
      const engine::TextLabel* text = label.tmp.Get();
      if (text == nullptr || !text->Enabled()) continue;
      const engine::Bounds b = text->Bounds();
      const float cx = b.center.x;
      const float ex = b.extents.x;
      // The hit zone grows with the label: a half width of 0.4 gives a margin of 0.35, so a tap up
      // to 0.75 from the centre counts.
      const float g = 0.5f * ex + 0.15f;
      // Written as a negated range test so that a label with NaN bounds is passed over.
      if (!(cx - ex - g <= wx && wx <= cx + ex + g)) continue;
      const float d = std::abs(wx - cx);
      // Zones of neighbouring labels may overlap, so the nearest centre decides; at equal distance
      // the earlier label stays.
      if (d < bestD) {
        bestD = d;
        best = &label;
      }
    }
    if (best == nullptr) {
      Dbg("VODS tab-band tap outside tabs (fps/battery) -> ignored");
      return;
    }
    // 7.4
    CloseTweaksPane();
    // The column is clamped to 0..2 before it indexes TAB_TO_COL. The choice is only left in
    // tab.tap as a request; tab.cur does not change here.
    tab.tap = TAB_TO_COL[size_t(std::clamp(best->col, 0, 2))];
    Dbg(engine::Format("VODS tab tapped -> tab={0}", tab.tap));
  } catch (const std::exception& e) {
    Dbg(std::string("VODS touch err ") + e.what());
  }
}

// Moves the counters of steps that did not run since the last call up to the present value.
// Without this, a tap made while a step was idle would be acted on when the step starts again.
void VODualScreen::TakeUnreadTaps() {
  const bool touch = touchStepRan;
  const bool pinch = pinchStepRan;
  const bool tweaks = tweaksTouchStepRan;
  // The flags are cleared before the early return, so each call begins a new round even without
  // the helper or with nothing to catch up.
  touchStepRan = pinchStepRan = tweaksTouchStepRan = false;
  if (!aux || (touch && pinch && tweaks)) return;
  try {
    if (!touch) lastTapSeq = aux->CallStatic<int32_t>("getTapSeq");
    if (!pinch || !tweaks) {
      // Two steps follow the same clean tap counter, each with its own last value. If the pinch
      // step ran and the tweaks step did not, only twLastClean moves, and one read serves both.
      const int32_t clean = aux->CallStatic<int32_t>("getCleanTapSeq");
      if (!pinch) lastCleanTapSeq = clean;
      if (!tweaks) twLastClean = clean;
    }
  } catch (const std::exception&) {
    // A counter the helper could not give is read by its step when it runs.
  }
}

// Walks the pane, gives each active object a kind by name, component or parent, and selects the
// smallest candidate box under the point. The result goes to sel first and then to the matching
// detail text and control prompt.
void VODualScreen::PollItemTap(float nx, float ny) {
  try {
    engine::SceneObject* pane = paneClone.Get();
    const engine::Camera* cam = attrCam.Get();
    if (pane == nullptr || cam == nullptr) return;
    // 1. A tap more than 2 % off the camera's rectangle is not on the pane; NaN is nowhere.
    const engine::Rect r = cam->viewport;
    const float vx = (nx - voSelFinite(r.x, 0.0f)) / voSelSpan(r.width);
    // The range is tested before clamping, since afterwards every tap would seem to be on the
    // pane. A vx of 1.01 passes and is clamped to 1.0 below; 1.03 ends the call.
    if (!(vx >= -0.02f && vx <= 1.02f)) return;
    const float vy = (1.0f - ny - voSelFinite(r.y, 0.0f)) / voSelSpan(r.height);
    if (!(vy >= -0.02f && vy <= 1.02f)) return;
    const engine::Vec3 p = cam->ViewportToWorld(voSelClamp01(vx), voSelClamp01(vy), 10.0f);

    // 2. to 4. The smallest box under the point wins; on equal areas the earlier one.
    std::vector<engine::Transform*> all;
    voSelWalk(pane->Transform(), all);
    engine::Transform* winner = nullptr;
    int32_t winnerKind = -1;
    float winnerArea = std::numeric_limits<float>::infinity();
    for (engine::Transform* t : all) {
      engine::SceneObject& object = t->Object();
      // The walk also returns inactive objects, which can't be tapped, so they are dropped here.
      if (!object.ActiveInTree()) continue;
      const std::string& name = object.name;
      int32_t kind = -1;
      std::optional<engine::Bounds> box;
      // Names are tested before components, so a name match settles the kind whatever the object
      // carries. The kind numbers must agree with the switches below and in RefreshSelectedDetail.
      if (name.starts_with("Spell ")) {
        kind = 2;
      } else if (name == "Geo") {
        kind = 5;
      } else if (name == "Heart Pieces") {
        kind = 0;
      } else if (name == "Ravazirov") {
        kind = 6;
      } else {
        for (const auto& component : object.Components()) {
          if (const auto* board = dynamic_cast<const InvCharmBackboard*>(component.get())) {
            // 2.5 A charm not owned is no charm candidate; rule 6 is tried.
            const int32_t n = CharmNumOf(t);
            // Leaving the loop here keeps kind at -1, so the object can still qualify through its
            // parent below. A charm number of 0 or less skips the ownership test and the charm
            // stays a candidate.
            if (n > 0 && !CharmGot(&PlayerData::instance(), n)) break;
            engine::Bounds b = voSelFirstRendererBounds(board->charmObject.Get())
                                   .value_or(engine::Bounds(t->Position(), engine::Vec3(0.7f, 0.7f, 0.0f)));
            // The padding makes a charm easier to hit. Because box is now set, the size filter
            // further down does not apply to charms.
            b.extents += engine::Vec3(0.175f, 0.175f, 0.175f);
            box = b;
            kind = 1;
            break;
          }
          if (dynamic_cast<const InvItemDisplay*>(component.get()) != nullptr ||
              dynamic_cast<const InvNailSprite*>(component.get()) != nullptr ||
              dynamic_cast<const InvRelicBackboard*>(component.get()) != nullptr ||
              dynamic_cast<const InvVesselFragments*>(component.get()) != nullptr) {
            // These components share kind 0, which the default branch later tells apart through
            // InvItemKey.
            kind = 0;
            break;
          }
        }
        // The parent rule comes last and applies only to objects that no name or component has
        // claimed.
        if (kind < 0) {
          const engine::Transform* parent = t->Parent();
          if (parent != nullptr && parent->Object().name == "Equipment") kind = 4;
        }
      }
      if (kind < 0) continue;
      if (!box) {
        // 3. Slivers and wide strips such as dividers never win.
        const engine::Bounds b = ItemBounds(*t);
        const float w = 2.0f * b.extents.x;
        const float h = 2.0f * b.extents.y;
        // A box 2.0 wide and 0.4 high is over four times as wide as high and is dropped; 1.2 by
        // 0.4 stays. Tall narrow boxes are not limited this way, and NaN sizes fail the negated
        // tests.
        if (!(w >= 0.3f) || !(h >= 0.3f) || w > 4.0f * h) continue;
        box = b;
      }
      const engine::Vec3 lo = box->Min();
      const engine::Vec3 hi = box->Max();
      // Depth plays no part: only x and y are compared, and a point exactly on the border is
      // inside.
      if (!(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y)) continue;
      const float area = (hi.x - lo.x) * (hi.y - lo.y);
      // Smallest area first lets an item win over a container around it: 0.7 by 0.7 is 0.49 and
      // beats a 2 by 1 panel. The strict comparison keeps the earlier object on a tie.
      if (area < winnerArea) {
        winnerArea = area;
        winner = t;
        winnerKind = kind;
      }
    }
    // A tap on nothing keeps the selection.
    if (winner == nullptr) return;

    // 5.
    sel.item = engine::Ref<engine::Transform>(winner);
    sel.kind = winnerKind;
    // Cleared for each new selection, so a number above 0 marks a charm; PositionSelection relies
    // on that to look for the charm's art.
    sel.charmN = 0;
    switch (winnerKind) {
      case 1:
        sel.charmN = CharmNumOf(winner);
        // A charm has no inventory key, and a leftover "GEO" would make PositionSelection join the
        // parts of the charm as if it were the geo counter.
        sel.invKey.reset();
        PopulateCharmDetail(*pane);
        break;
      case 2:
        sel.invKey = "SPELL";
        PopulateSpellDetail(pane, winner->Object().name);
        break;
      case 4:
        sel.invKey = "EQUIP";
        PopulateEquipDetail(pane, winner->Object().name);
        break;
      case 5:
        sel.invKey = "GEO";
        PopulateGeoDetail(pane);
        break;
      case 6:
        sel.invKey = "RAVAZIROV";
        PopulateRavazirovDetail(pane);
        break;
      default:
        // Reached by kind 0, the only kind whose key depends on the object itself.
        sel.invKey = InvItemKey(winner);
        PopulateInvDetail(pane);
        break;
    }
    // 6.
    PopulateControlPrompt(pane, sel.kind, winner->Object().name);
    Dbg(engine::Format("VODS item tap '{0}' kind={1} charmN={2} invKey='{3}'", winner->Object().name, sel.kind,
                       sel.charmN, sel.invKey.value_or("")));
  } catch (const std::exception& e) {
    Dbg(std::string("VODS item-tap err ") + e.what());
  }
}

// Fills the detail text again for the present selection. The key and charm number are taken as
// PollItemTap left them, and the switch must be kept in step with the one there.
void VODualScreen::RefreshSelectedDetail(engine::SceneObject* pane) {
  // With no selection, or one whose object is gone, the detail text is left as it stands.
  if (!sel.item || pane == nullptr) return;
  switch (sel.kind) {
    case 1:
      PopulateCharmDetail(*pane);
      break;
    case 2:
      PopulateSpellDetail(pane, sel.item->Object().name);
      break;
    case 4:
      PopulateEquipDetail(pane, sel.item->Object().name);
      break;
    case 5:
      PopulateGeoDetail(pane);
      break;
    case 6:
      PopulateRavazirovDetail(pane);
      break;
    default:
      PopulateInvDetail(pane);
      break;
  }
  // 7.
  PopulateControlPrompt(pane, sel.kind, sel.item->Object().name);
}

// Creates the hidden line box that PositionSelection later shows and places on panes without their
// own cursor.
void VODualScreen::BuildSelBox() {
  // 1.
  std::shared_ptr<engine::Shader> shader;
  // SelBoxShaders is in order of preference: the first name that can be found is taken.
  for (const std::string_view name : SelBoxShaders) {
    if ((shader = engine::Shader::TryFind(name))) break;
  }
  // Shader and frame are both checked before the object is created, so giving up leaves no
  // half-built object behind. PositionSelection copes with a missing line box.
  if (!shader) return;
  engine::SceneObject* frame = frameRoot.Get();
  if (frame == nullptr) return;
  // 2.
  engine::SceneObject& object = engine::SceneObject::Create(std::string(SelBoxName));
  object.Transform().SetParent(&frame->Transform(), false);
  object.SetLayer(ATTR_LAYER);
  auto& line = object.AddComponent<engine::LineDraw>();
  // PositionSelection writes world positions into the line, so the frame's own transform must not
  // be applied to them again.
  line.useWorldSpace = true;
  std::shared_ptr<engine::Material> material = Own(engine::Material::Create(shader));
  material->SetColor(engine::Color::White());
  line.SetSharedMaterial(material);
  line.startColor = engine::Color(1.0f, 0.98f, 0.7f, 0.9f);
  line.endColor = line.startColor;
  // Four corners plus the first one repeated.
  line.positions.assign(5, engine::Vec3());
  line.capVertices = 1;
  line.loop = true;
  line.alignment = engine::LineAlignment::View;
  line.sortOrder = SelBoxOrder;
  // Stays off until a selection has a box; otherwise five points at the origin would be drawn.
  line.SetEnabled(false);
  selBox = engine::Ref<engine::LineDraw>(&line);
}

// Finds the box of the selected item, then marks it with the pane's own cursor or, failing that,
// with the line box. Without a box both markers are hidden, so calling it again also clears a
// selection that has gone.
void VODualScreen::PositionSelection(float s) {
  // 1. The selection's box.
  std::optional<engine::Bounds> box;
  engine::Transform* item = sel.item.Get();
  if (cfg.compSelHighlight == 1 && item != nullptr && voSelPaneTab(tab.cur)) {
    engine::Bounds found;
    try {
      // 1.1
      const engine::Renderer* r = item->Object().Get<engine::Renderer>();
      // A charm is measured by the first renderer of its art instead of the backboard's own. Art
      // no wider than 0.05 is ignored and the backboard's renderer is kept.
      if (sel.charmN > 0) {
        if (const auto* board = item->Object().Get<InvCharmBackboard>()) {
          if (const engine::SceneObject* charm = board->charmObject.Get()) {
            const auto rs = charm->GetAllInChildren<engine::Renderer>(true);
            if (!rs.empty() && rs.front()->Bounds().Size().x > 0.05f) r = rs.front();
          }
        }
      }
      // 1.2
      if (r != nullptr) found = r->Bounds();
      // 1.3 A geo counter or an item drawn only by its children: the union of its parts.
      if (found.Size().x < 0.05f || sel.invKey == "GEO") {
        // The first usable part replaces the box found so far instead of extending it, so an empty
        // or thin box can't pull the union off the item. If no part is usable, the earlier box
        // stays.
        bool first = true;
        for (const engine::Renderer* part : item->Object().GetAllInChildren<engine::Renderer>(true)) {
          if (!part->Enabled()) continue;
          const engine::Bounds b = part->Bounds();
          // Parts narrower than 0.02 are skipped, and so are parts whose width is NaN.
          if (!(b.Size().x >= 0.02f)) continue;
          if (first) {
            found = b;
            first = false;
          } else {
            found.Encapsulate(b);
          }
        }
      }
    } catch (const std::exception&) {
      // 1.4 The box found so far stands.
    }
    // A width of 0.05 or less counts as no box at all, which hides the marker.
    if (found.Size().x > 0.05f) box = found;
  }

  // 2. The pane's own cursor.
  engine::SceneObject* pane = paneClone.Get();
  engine::Transform* cursor = nullptr;
  if (pane != nullptr) {
    // The search runs once per pane clone, and a pane without a cursor is remembered too, so the
    // tree is not searched again on each call.
    if (paneCursorFor.Get() != pane) {
      paneCursor = engine::Ref<engine::Transform>(FindDeep(pane->Transform(), "Cursor"));
      // Forces the corner pieces to be looked up again, since those held belong to the previous
      // pane's cursor.
      selCurFor.Reset();
      paneCursorFor = engine::Ref<engine::SceneObject>(pane);
    }
    cursor = paneCursor.Get();
    if (cursor != nullptr && box) {
      // 2.1
      if (selCurFor.Get() != item) {
        // Done only when the marked item changes: the whole cursor tree is switched on, moved to
        // the layer and its corners looked up. The placing further down runs on every call.
        std::vector<engine::Transform*> parts;
        voSelWalk(*cursor, parts);
        for (engine::Transform* t : parts) t->Object().SetActive(true);
        SetLayerRecursive(*cursor, ATTR_LAYER);
        selCurTL = engine::Ref<engine::Transform>(FindDeep(*cursor, "TL"));
        selCurTR = engine::Ref<engine::Transform>(FindDeep(*cursor, "TR"));
        selCurBL = engine::Ref<engine::Transform>(FindDeep(*cursor, "BL"));
        selCurBR = engine::Ref<engine::Transform>(FindDeep(*cursor, "BR"));
        for (engine::Renderer* r : cursor->Object().GetAllInChildren<engine::Renderer>(true)) r->SetEnabled(true);
        selCurFor = sel.item;
      }
      const engine::Transform* parent = cursor->Parent();
      const engine::Vec3 ps = parent != nullptr ? parent->WorldScale() : engine::Vec3(1.0f, 1.0f, 1.0f);
      // Local scales are divided by the parent's scale to get a fixed world size. The floor keeps
      // a zero or negative scale from dividing by zero or mirroring the cursor.
      const float psx = std::max(voSelFinite(ps.x, 1.0f), 0.001f);
      const float psy = std::max(voSelFinite(ps.y, 1.0f), 0.001f);
      const engine::Vec3 c = box->center;
      const float z = c.z - 0.2f;
      cursor->SetLocalRotation(engine::Quat::Identity());
      // The root is moved and scaled before its corners are placed; done the other way round, this
      // step would drag the corners along with it.
      cursor->SetPosition(engine::Vec3(c.x, c.y, z));
      // With a cursor scale of 0.5 under a parent scaled by 2, the local scale is 0.25 and the
      // pieces appear at 0.5 in the world.
      const float k = std::max(cfg.compSelCursorScale, 0.01f) / psx;
      cursor->SetLocalScale(engine::Vec3(k, k, 1.0f));
      engine::Transform* tl = selCurTL.Get();
      engine::Transform* tr = selCurTR.Get();
      engine::Transform* bl = selCurBL.Get();
      engine::Transform* br = selCurBR.Get();
      if (tl != nullptr && tr != nullptr && bl != nullptr && br != nullptr) {
        // The inset acts here as a factor on the half size: 0.1 with a half width of 1.0 puts the
        // corners 1.1 from the centre. The lower limits keep the corners from meeting or crossing.
        const float f = std::max(cfg.compSelInset + 1.0f, 0.15f);
        const float w = std::max(box->extents.x * f, 0.05f);
        const float h = std::max(box->extents.y * f, 0.05f);
        tl->SetPosition(engine::Vec3(c.x - w, c.y + h, z));
        tr->SetPosition(engine::Vec3(c.x + w, c.y + h, z));
        bl->SetPosition(engine::Vec3(c.x - w, c.y - h, z));
        br->SetPosition(engine::Vec3(c.x + w, c.y - h, z));
      } else {
        // Without all four corners the cursor is scaled as a whole to the longer side, replacing
        // the scale set above. A box of 1.2 by 0.8 with inset 0.1 gives 1.32.
        const engine::Vec3 size = box->Size();
        const float m = std::max(size.x, size.y) * (std::max(cfg.compSelInset, 0.0f) + 1.0f);
        cursor->SetLocalScale(engine::Vec3(m / psx, m / psy, 1.0f));
      }
    } else if (cursor != nullptr) {
      // 2.2
      if (cursor->Object().OwnActive()) cursor->Object().SetActive(false);
      // Forgetting the item makes the next box switch the cursor on again, even if the same item
      // is still selected.
      selCurFor.Reset();
    }
  }

  // 3. The line box, for panes without a cursor of their own.
  engine::LineDraw* line = selBox.Get();
  if (line == nullptr) return;
  // The pane's cursor takes precedence, so the two markers are never shown together.
  if (!box || cursor != nullptr) {
    line->SetEnabled(false);
    return;
  }
  line->SetEnabled(true);
  line->widthMultiplier = s * 0.03f;
  const float i = cfg.compSelInset;
  const engine::Vec3 c = box->center;
  const engine::Vec3 e = box->extents;
  const float z = c.z - 0.15f;
  // Here the inset is a distance in world units that moves each edge inwards: a half width of 1.0
  // with inset 0.1 draws the side at 0.9.
  line->positions = {engine::Vec3(c.x - e.x + i, c.y - e.y + i, z), engine::Vec3(c.x + e.x - i, c.y - e.y + i, z),
                     engine::Vec3(c.x + e.x - i, c.y + e.y - i, z), engine::Vec3(c.x - e.x + i, c.y + e.y - i, z),
                     engine::Vec3(c.x - e.x + i, c.y - e.y + i, z)};
}

// ---- Map view fit, pinch, pan and reset ----

namespace {

// Objects with these name parts lie over the map and must not widen its fit. Both the area
// measurement and the fallback over the whole art use the list.
constexpr std::array<std::string_view, 6> voSelMapSkipParts{"pin", "marker", "shade", "compass", "flame", "glow"};

bool voSelMapSkipName(const std::string& name) {
  for (const std::string_view part : voSelMapSkipParts) {
    if (VODualScreen::NameHas(name, part)) return true;
  }
  return false;
}

bool voSelUsableBounds(const engine::Bounds& b) {
  // A squared size of 1e-8 means a diagonal of 0.0001. The comparison is false for NaN, so such a
  // box is refused too.
  const engine::Vec3 size = b.Size();
  return std::isfinite(b.center.x) && std::isfinite(b.center.y) && size.SqrMagnitude() >= 1e-8f;
}

bool voSelHasText(const engine::SceneObject& object) {
  return object.Get<engine::TextLabel>() != nullptr || object.Get<engine::TextBox>() != nullptr;
}

// Measures the area object's sprites and world-space texts in the clone's local space.
bool voSelMeasureArea(const engine::SceneObject& clone, engine::SceneObject& areaObj, engine::Bounds& bounds) {
  bool have = false;
  bounds = engine::Bounds();
  // 2.
  const engine::Mat4 w = clone.Transform().WorldToLocalMatrix();
  // 3. Sprites, inactive objects included, as drawn (flips mirror the rectangle).
  for (engine::SpriteDraw* sr : areaObj.GetAllInChildren<engine::SpriteDraw>(true)) {
    // A renderer without a sprite has no rectangle to measure.
    if (sr == nullptr || !sr->sprite) continue;
    if (VODualScreen::MapFitSkip(&sr->Transform(), &areaObj.Transform())) continue;
    // The sprite's own rectangle is carried to the clone's space by one matrix. Boxing it in world
    // space first would make a rotated sprite seem larger than it is.
    const engine::Bounds lb = sr->sprite->LocalBounds();
    float x0 = lb.center.x - lb.extents.x, x1 = lb.center.x + lb.extents.x;
    float y0 = lb.center.y - lb.extents.y, y1 = lb.center.y + lb.extents.y;
    if (sr->flipX) {
      // The old left edge is saved because it is overwritten before it is needed: a span from -1
      // to 3 mirrors to -3 to 1.
      const float x = x0;
      x0 = -x1;
      x1 = -x;
    }
    if (sr->flipY) {
      const float y = y0;
      y0 = -y1;
      y1 = -y;
    }
    const engine::Mat4 m = w * sr->Transform().LocalToWorldMatrix();
    VODualScreen::EncapRect(bounds, have, m, x0, y0, 0.0f, x1, y1, 0.0f);
  }
  // 4. World-space texts on active objects.
  for (engine::TextLabel* text : areaObj.GetAllInChildren<engine::TextLabel>(false)) {
    if (!text->Enabled() || VODualScreen::MapFitSkip(&text->Transform(), &areaObj.Transform())) continue;
    try {
      // The bounds read next should belong to the current text. If the rebuild throws, whatever
      // bounds the label has are used.
      text->RebuildMesh();
    } catch (const std::exception&) {
    }
    const engine::Bounds wb = text->Bounds();
    if (!std::isfinite(wb.center.x) || wb.Size().SqrMagnitude() < 1e-8f) continue;
    const engine::Vec3 lo = wb.Min(), hi = wb.Max();
    // Label bounds are already in world space, so only the world-to-clone matrix is applied here.
    VODualScreen::EncapRect(bounds, have, w, lo.x, lo.y, 0.0f, hi.x, hi.y, 0.0f);
  }
  // 5.
  return have;
}

}  // namespace

// Looks at the object and its parents below the area, so a plainly named child of a skipped group
// is skipped as well. The area's own name is not tested; if area is not a parent, the walk goes on
// to the root.
bool VODualScreen::MapFitSkip(const engine::Transform* t, const engine::Transform* area) {
  for (; t != nullptr && t != area; t = t->Parent()) {
    if (voSelMapSkipName(t->Object().name)) return true;
  }
  return false;
}

void VODualScreen::EncapRect(engine::Bounds& bounds, bool& have, const engine::Mat4& m, float minX, float minY,
                             float /*minZ*/, float maxX, float maxY, float /*maxZ*/) {
  // The scratch buffer is filled anew on each call. All four corners are needed because a rotation
  // can make any of them the outermost.
  _cornerBuf[0] = engine::Vec3(minX, minY, 0.0f);
  _cornerBuf[1] = engine::Vec3(maxX, minY, 0.0f);
  _cornerBuf[2] = engine::Vec3(minX, maxY, 0.0f);
  _cornerBuf[3] = engine::Vec3(maxX, maxY, 0.0f);
  for (const engine::Vec3& corner : _cornerBuf) {
    const engine::Vec3 p = m.MultiplyPoint(corner);
    // One bad corner is left out and the others still count.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const engine::Vec3 flat(p.x, p.y, 0.0f);
    // The first corner starts the box, so the origin is not included by accident. As have belongs
    // to the caller, the box goes on growing over several calls.
    if (!have) {
      bounds = engine::Bounds(flat, engine::Vec3());
      have = true;
    } else {
      bounds.Encapsulate(flat);
    }
  }
}

// The row holds a pointer to a member of GameMap, so the same table serves any instance, here the
// one on the map clone. An unknown zone or a row without an area gives null.
engine::SceneObject* VODualScreen::AreaObjFor(const GameMap* map, std::string_view zone) {
  const MapZoneRow* row = MapZoneRowFor(zone);
  if (map == nullptr || row == nullptr || row->areaObj == nullptr) return nullptr;
  return (map->*(row->areaObj)).Get();
}

// On success the bounds are in the clone's local space, and MapFrameTick turns them into world
// units. On failure they are left empty.
bool VODualScreen::TryAreaBounds(GameMap* map, const std::string& zone, engine::Bounds& bounds) {
  bounds = engine::Bounds();
  // 1.
  engine::SceneObject* areaObj = AreaObjFor(map, zone);
  const engine::SceneObject* clone = mapClone.Get();
  if (areaObj == nullptr || clone == nullptr) return false;
  return voSelMeasureArea(*clone, *areaObj, bounds);
}

// The fallback fit, measured in world space over what is visible. Art is measured before text,
// because a label counts only if it lies near the art.
bool VODualScreen::TryMapBounds(engine::SceneObject* object, engine::Vec3& centre, float& fitOrtho) {
  centre = engine::Vec3();
  fitOrtho = 8.0f;
  if (object == nullptr) return false;
  // 1.
  std::vector<engine::Renderer*> rs;
  for (engine::Renderer* r : object->GetAllInChildren<engine::Renderer>(false)) rs.push_back(r);
  if (rs.empty()) return false;
  // 2. The map art.
  std::optional<engine::Bounds> all;
  for (const engine::Renderer* r : rs) {
    if (!r->Enabled() || voSelMapSkipName(r->Object().name) || voSelHasText(r->Object())) continue;
    const engine::Bounds b = r->Bounds();
    if (!voSelUsableBounds(b)) continue;
    if (all) {
      all->Encapsulate(b);
    } else {
      all = b;
    }
  }
  if (!all) return false;
  // 3. Labels near the art.
  const engine::Bounds art = *all;
  // Art with half sizes 4 and 3 accepts labels whose centre is within 4 * 1.7 + 0.5 = 7.3 of its
  // own centre.
  const float reach = std::max(art.extents.x, art.extents.y) * 1.7f + 0.5f;
  for (const engine::Renderer* r : rs) {
    if (!r->Enabled() || !voSelHasText(r->Object())) continue;
    const engine::Bounds b = r->Bounds();
    if (!voSelUsableBounds(b)) continue;
    // The distance is taken from the fixed copy art, not from the growing box, so one label can't
    // bring in the next and their order makes no difference.
    if ((b.center - art.center).SqrMagnitude() <= reach * reach) all->Encapsulate(b);
  }
  // 4.
  const engine::Camera* cam = attrCam.Get();
  const float aspect = cam != nullptr ? cam->Aspect() : BottomAspect;
  centre = all->center;
  // Half sizes 6 by 2 at aspect 1.5 need a half height of max(2, 4), and the 5 percent margin
  // makes it 4.2.
  fitOrtho = std::max(all->extents.y, all->extents.x / std::max(aspect, 0.0001f)) * 1.05f;
  return true;
}

// Measures the current area when needed, then works out the fit from the stored bounds on each
// call. frameCenter is changed only if there is a valid fit.
void VODualScreen::MapFrameTick(engine::Vec3& frameCenter) {
  engine::SceneObject* clone = mapClone.Get();
  if (clone == nullptr) return;
  // 1.
  clone->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  // Counting in unsigned arithmetic lets the counter wrap, where signed overflow would be
  // undefined.
  compFrameTick = static_cast<int32_t>(static_cast<uint32_t>(compFrameTick) + 1u);
  const std::string area = ResolveMapArea(lastMapZone);
  // 2. Nothing is measured until the clone is set up for the area.
  if (!mapNeedsSetup && (mapAreaBFor != area || mapAreaBTries >= 1)) {
    // Each remaining try measures the same area once more, so bounds that settle late are still
    // picked up. With no tries left, a measured area is not measured again until the area changes.
    if (mapAreaBTries >= 1) --mapAreaBTries;
    // 2.1
    if (!mapGm) mapGm = engine::Ref<GameMap>(clone->Get<GameMap>());
    GameMap* map = mapGm.Get();
    engine::Bounds b;
    engine::Vec3 c;
    float o = 0.0f;
    if (map != nullptr && TryAreaBounds(map, lastMapZone, b)) {
      // Affects only the log line: the new bounds are stored either way, and repeated equal
      // results stay quiet.
      const bool changed = !mapAreaBValid || mapAreaBFor != area ||
                           (b.center - mapAreaB.center).SqrMagnitude() > 0.0001f ||
                           (b.Size() - mapAreaB.Size()).SqrMagnitude() > 0.0001f;
      mapAreaBValid = true;
      mapAreaBFor = area;
      mapAreaB = b;
      if (changed) {
        Dbg(engine::Format("VODS mapfit area={0} ext=({1:F2},{2:F2}) c=({3:F2},{4:F2})", area, b.extents.x,
                           b.extents.y, b.center.x, b.center.y));
      }
    } else if (TryMapBounds(clone, c, o)) {
      // 2.2 The fallback over the whole visible map art.
      fit = FitResult{c, o, true};
      // Marking the area bounds invalid keeps the next section from replacing the fallback fit.
      // Recording the area all the same stops the fallback from being measured on every tick.
      mapAreaBValid = false;
      mapAreaBFor = area;
      Dbg(engine::Format("VODS mapfit FALLBACK zone={0} ortho={1:F2}", lastMapZone, o));
    }
    // 2.3 Both failing keeps the previous fit.
  }
  // 3.
  if (mapAreaBValid) {
    // The stored bounds may still belong to the previous area, for instance while the clone awaits
    // its setup; the old fit is then kept as it is.
    mapFitIsArea = mapAreaBFor == area;
    if (mapFitIsArea) {
      const engine::Camera* cam = attrCam.Get();
      const float aspect = cam != nullptr ? cam->Aspect() : BottomAspect;
      // Heights run from -1 at the bottom of the view to 1 at the top; a frame narrows that range.
      float bottom = -1.0f;
      float top = 1.0f;
      if (cfg.compFrame == 1) {
        // NaN means that the frame's inner edge is not known, and the configured positions are
        // used instead.
        top = std::isnan(frameInnerTopFrac) ? cfg.compSepTopY : frameInnerTopFrac;
        bottom = std::isnan(frameInnerBotFrac) ? cfg.compTabY + 0.4f : frameInnerBotFrac;
      }
      mapInnerYc = (bottom + top) / 2.0f;
      // Converted on each tick after the clone's position was reset above, so a changed scale of
      // the clone takes effect without a new measurement.
      const engine::Vec3 centre = clone->Transform().PointToWorld(mapAreaB.center);
      const engine::Vec3 s = clone->Transform().WorldScale();
      fit.center = centre;
      fit.valid = true;
      const float margin = std::max(cfg.compMapMargin, 0.0f);
      // With a half height of 3 at scale 1, top 0.8, bottom -0.6 and margin 0.1, this is 3 / (0.7
      // - 0.1) = 5. The lower limit of 0.05 covers a margin that uses up the whole range.
      const float h = mapAreaB.extents.y * s.y / std::max((top - bottom) / 2.0f - margin, 0.05f);
      const float w = mapAreaB.extents.x * s.x / std::max(aspect - margin, 0.05f);
      // The larger demand wins so that both directions fit, and a tiny area is not enlarged beyond
      // a half height of 0.5.
      fit.ortho = std::max({h, w, 0.5f});
    }
  } else {
    mapFitIsArea = false;
  }
  // 4.
  if (fit.valid) frameCenter = fit.center;
}

// Only records where the view stands and rewinds the animation; MapPinchTick carries it out over
// its next calls.
void VODualScreen::ResetMapViewAnimated() {
  pinchLastDist = -1.0f;
  resetAnimT = 0.0f;
  resetStartZoom = mapUserZoom;
  resetStartPan = mapUserPan;
  dragLastValid = false;
}

// Two fingers zoom, one finger pans a zoomed map, and with no finger down a started reset runs on.
// A clean tap is handled last, whichever of these took place.
void VODualScreen::MapPinchTick() {
  pinchStepRan = true;
  if (cfg.compMapPinch != 1 || !aux) return;
  engine::Camera* cam = attrCam.Get();
  if (cam == nullptr) return;
  try {
    // 1.
    const int32_t n = aux->CallStatic<int32_t>("getTouchCount");
    bool dragged = false;
    if (n >= 2) {
      // 2. A pinch about the fingers' midpoint; distances in display heights.
      const float x0 = aux->CallStatic<float>("getT0X");
      const float y0 = aux->CallStatic<float>("getT0Y");
      const float x1 = aux->CallStatic<float>("getT1X");
      const float y1 = aux->CallStatic<float>("getT1Y");
      const float dx = (x1 - x0) * BottomAspect;
      const float dy = y1 - y0;
      float dist = std::sqrt(dx * dx + dy * dy);
      if (!std::isfinite(dist)) dist = -1.0f;
      // A zoom step needs two good distances, so the first call with two fingers only records one.
      if (dist > 0.001f && pinchLastDist > 0.001f) {
        const float limit = std::max(cfg.compMapZoomMax, 1.5f);
        const float old = mapUserZoom;
        // Zoom 2 with the fingers going from 0.2 to 0.3 apart becomes 3, unless the limit is
        // lower.
        mapUserZoom = std::clamp(old * dist / pinchLastDist, 1.0f, limit);
        // Taken after the clamp, so the pan stops as soon as the zoom reaches a limit.
        const float ratio = mapUserZoom / old;
        if (std::abs(ratio - 1.0f) > 0.0001f) {
          const engine::Vec3 focus = TouchToWorld((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
          const engine::Vec3 at = cam->Transform().Position();
          // Keeps the point between the fingers in place: at a ratio of 1.5 the view moves a third
          // of the way towards it.
          const float k = 1.0f - 1.0f / ratio;
          mapUserPan.x += (focus.x - at.x) * k;
          mapUserPan.y += (focus.y - at.y) * k;
        }
      }
      // Stored even when it is -1, so after an unusable distance the next call starts afresh.
      pinchLastDist = dist;
    } else if (n == 1 && mapUserZoom > 1.01f) {
      // 3. A one-finger drag while zoomed in: the map follows the finger.
      const float x = aux->CallStatic<float>("getT0X");
      const float y = aux->CallStatic<float>("getT0Y");
      // Entering the tab band or losing the position breaks the drag; the next good position
      // starts a new one instead of making the map jump.
      if (!std::isfinite(x) || !std::isfinite(y) || y >= cfg.compTabBandY) {
        dragLastValid = false;
      } else {
        if (dragLastValid) {
          const float h = cam->orthoHalfHeight;
          const engine::Rect r = cam->viewport;
          const float a = cam->Aspect();
          // The view is 2h high, so a move of 0.1 across a full viewport with h 5 and aspect 1.5
          // pans 1.5 units. The signs differ because touch y grows downwards.
          mapUserPan.x -= h * ((x - dragLastN.x) / voSelSpan(r.width) * 2.0f) * a;
          mapUserPan.y += h * ((y - dragLastN.y) / voSelSpan(r.height) * 2.0f);
        }
        dragLastN = engine::Vec2(x, y);
        dragLastValid = true;
      }
      pinchLastDist = -1.0f;
      // A drag takes over from a running reset, which would otherwise pull the view back under the
      // finger.
      resetAnimT = 1.0f;
      dragged = true;
    } else {
      // 4.
      pinchLastDist = -1.0f;
    }
    if (!dragged) {
      // 5.
      dragLastValid = false;
      if (resetAnimT < 1.0f) {
        // Any touch that is not a drag, a pinch included, stops the reset where it is.
        if (n > 0) {
          resetAnimT = 1.0f;
        } else {
          // Unscaled time lets the reset run even while game time is slowed or stopped.
          resetAnimT = std::min(resetAnimT + engine::Time::UnscaledDelta() / ResetAnimSeconds, 1.0f);
          const float rest = 1.0f - resetAnimT;
          // Fast at first and slow at the end: halfway through, e is 0.875, so a start zoom of 3
          // has already come down to 1.25.
          const float e = std::clamp(1.0f - rest * rest * rest, 0.0f, 1.0f);
          mapUserZoom = resetStartZoom + e * (1.0f - resetStartZoom);
          mapUserPan = engine::Vec2(resetStartPan.x - e * resetStartPan.x, resetStartPan.y - e * resetStartPan.y);
          if (resetAnimT >= 1.0f) {
            // The exact end values are set so that no rounding remainder is left in zoom or pan.
            mapUserZoom = 1.0f;
            mapUserPan = engine::Vec2(0.0f, 0.0f);
          }
        }
      }
    }
    // 6. A clean tap: the reset button, else the bench pins.
    const int32_t seq = aux->CallStatic<int32_t>("getCleanTapSeq");
    if (seq == lastCleanTapSeq) return;
    // Stored before the position is checked, so a refused tap is used up and not looked at again.
    lastCleanTapSeq = seq;
    const float tx = aux->CallStatic<float>("getCleanTapX");
    const float ty = aux->CallStatic<float>("getCleanTapY");
    // The tab band is the tabs': a tap there is never a pin tap.
    if (!std::isfinite(tx) || !std::isfinite(ty) || ty >= cfg.compTabBandY) return;
    if (const engine::Renderer* button = mapResetR.Get(); button != nullptr && button->Enabled()) {
      const engine::Vec3 p = TouchToWorld(tx, ty);
      const engine::Bounds b = button->Bounds();
      // ResetHitSlack widens the button on all sides to make it easier to hit.
      if (std::abs(p.x - b.center.x) <= b.extents.x + ResetHitSlack &&
          std::abs(p.y - b.center.y) <= b.extents.y + ResetHitSlack) {
        ResetMapViewAnimated();
        Dbg("VODS map view reset (button, animated)");
        // Leaving here keeps a tap on the button from also reaching a bench pin beneath it.
        return;
      }
    }
    if (VOTweaks::MenuVisible() && VOTweaks::S().master == 1 && VOTweaks::S().benchTeleport == 1) {
      BenchPinTap(TouchToWorld(tx, ty));
    }
  } catch (const std::exception& e) {
    WarnOnce("map pinch", e);
  }
}
