/*
 * Lays out the charms pane of the companion screen and keeps two rows on its frame: the equipped
 * charms' icons and the notches. Filling the detail part records the chosen charm's number and
 * then runs the layout, which reads that number, places boards, icons, texts and cost pips, and
 * returns a camera fit that is stored if valid. The layout works from positions and scales cached
 * when a pane is first seen, so it can be repeated without drift. A hash of the charm state
 * decides when the layout is run again and when the equipped icons are refilled, while both rows
 * are placed anew on each update that shows them.
 */
#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Format.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Variant.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "persistence/PlayerData.h"
#include "ui/screens/BuildEquippedCharms.h"
#include "ui/screens/CharmIconList.h"

namespace {

// Stored in lastEquipStamp to make the next comparison with the charm hash differ, which forces
// the equipped row's icons to be filled again.
constexpr int32_t CharmsNoStamp = std::numeric_limits<int32_t>::min();

// Boards are recognised by type name, and their number and icon are read through reflection, so
// nothing here depends on the board's class.
bool IsCharmBoard(const engine::Component& c) { return c.TypeName() == VODualScreen::CharmBoardType; }

// The sprite's full local size on one axis, as drawn at scale 1.
float SpriteSpan(const engine::Sprite& sprite, bool vertical) {
  // Extents reach from the centre to the edge, hence the doubling: an extent of 0.32 is a span of
  // 0.64.
  const engine::Vec3 extents = sprite.LocalBounds().extents;
  return 2.0f * (vertical ? extents.y : extents.x);
}

// A box measured at scale `now` as it was at scale `found`; an axis scaled to zero stays as
// measured.
engine::Vec3 NaturalSize(engine::Vec3 size, engine::Vec3 now, engine::Vec3 found) {
  // Example: a width of 2 measured at scale 0.5, on a board found at scale 1, gives 2 * |1 / 0.5|
  // = 4. The absolute value keeps a mirrored axis from giving a negative size.
  const auto axis = [](float v, float at, float was) { return at != 0.0f ? v * std::fabs(was / at) : v; };
  return engine::Vec3(axis(size.x, now.x, found.x), axis(size.y, now.y, found.y), axis(size.z, now.z, found.z));
}

// Puts a text so that the left edge of what it draws lies at `left` and its top at `top`; an
// object without a renderer is placed by its own position.
void PlaceTextTopLeft(engine::Transform& t, const engine::Renderer* r, float left, float top, float z) {
  // Without a renderer there is no drawn box to measure, so the position itself becomes the
  // corner.
  if (r == nullptr) {
    t.SetPosition(engine::Vec3(left, top, z));
    return;
  }
  // The text is shifted by the distance between its drawn edge and the wanted one, which works for
  // any pivot or alignment: with the left edge drawn at 3 and wanted at 5, the object moves by 2
  // wherever its own origin lies.
  const engine::Bounds b = r->Bounds();
  engine::Vec3 p = t.Position();
  p.x += left - b.Min().x;
  p.y += top - b.Max().y;
  p.z = z;
  t.SetPosition(p);
}

// Activates `t` and every inactive ancestor of it below `stop`.
void ActivateUpTo(engine::Transform& t, const engine::Transform& stop) {
  // The walk ends before `stop`, whose own state is left alone. If `stop` is not an ancestor, it
  // goes on up to the root.
  for (engine::Transform* at = &t; at != nullptr && at != &stop; at = at->Parent()) {
    if (!at->Object().OwnActive()) at->Object().SetActive(true);
  }
}

// Reads the board's icon object by reflection. An empty result, also given when the read throws,
// leaves the board without an icon, and the layout then places the board alone.
std::optional<engine::Ref<engine::SceneObject>> BoardIcon(engine::Component& board) {
  try {
    const engine::Instance instance = engine::Instance::OfObject(board);
    if (!instance) return std::nullopt;
    const engine::BoundField field = instance.Field("charmObject");
    if (!field) return std::nullopt;
    return field.Read().AsObjectRef();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// ---- Charms pane ----

int32_t VODualScreen::CharmNumOf(const engine::Transform* board) {
  // The charm number of the first board component that offers one, or 0 when there is none or the
  // read fails. Callers treat 0 as "number unknown", not as a charm.
  if (board == nullptr) return 0;
  try {
    for (const auto& owned : board->Object().Components()) {
      engine::Component& c = *owned;
      if (!IsCharmBoard(c)) continue;
      const engine::Instance instance = engine::Instance::OfObject(c);
      if (!instance) continue;
      // The method takes precedence over the field. If it exists but yields no integer, the answer
      // is 0 and the field is not tried.
      if (instance.Type()->HasMethod("GetCharmNum")) {
        const std::optional<engine::Variant> result = instance.Call("GetCharmNum");
        return result ? result->AsInt().value_or(0) : 0;
      }
      if (const engine::BoundField field = instance.Field("charmNum")) return field.Get<int32_t>().value_or(0);
    }
  } catch (const std::exception&) {
  }
  return 0;
}

void VODualScreen::EnsureCharmRefs(engine::SceneObject& pane) {
  // The cache must outlive repeated layouts of one pane: a second scan would record the positions
  // and scales the layout has set as if they were the game's own. An empty list is not treated as
  // cached, so a pane whose boards appear later is scanned again.
  if (charmBoardsFor.Get() == &pane && !charmBoards.empty()) return;
  charmBoardsFor = engine::Ref<engine::SceneObject>(&pane);
  charmBoards.clear();
  // The old root may belong to another pane. The layout looks for one under the new pane, or
  // creates it, when pips are next needed.
  costPipRoot.Reset();

  for (engine::Component* c : pane.GetAllInChildren<engine::Component>(true)) {
    if (!IsCharmBoard(*c)) continue;
    engine::Transform& t = c->Transform();
    CharmBoard board;
    board.t = engine::Ref<engine::Transform>(&t);
    board.n = CharmNumOf(&t);
    board.br = engine::Ref<engine::Renderer>(t.Object().Get<engine::Renderer>());
    // Position and scale as found, before any layout has touched this board. Each layout computes
    // from these two values and not from the current ones, so scale factors never pile up.
    board.natPos = t.Position();
    board.s0 = t.LocalScale();
    if (const std::optional<engine::Ref<engine::SceneObject>> icon = BoardIcon(*c)) board.icon = *icon;
    if (const engine::SceneObject* icon = board.icon.Get()) board.iconS0 = icon->Transform().LocalScale();
    charmBoards.push_back(board);
  }
  // Boards with an unreadable number (0) come first. The stable sort leaves boards with equal
  // numbers in the order they were found.
  std::stable_sort(charmBoards.begin(), charmBoards.end(),
                   [](const CharmBoard& a, const CharmBoard& b) { return a.n < b.n; });

  engine::Transform* name = FindDeep(pane.Transform(), "Text Name");
  engine::Transform* desc = FindDeep(pane.Transform(), "Text Desc");
  charmNameT = engine::Ref<engine::Transform>(name);
  charmNameR = engine::Ref<engine::Renderer>(name != nullptr ? name->Object().Get<engine::Renderer>() : nullptr);
  charmDescT = engine::Ref<engine::Transform>(desc);
  charmDescR = engine::Ref<engine::Renderer>(desc != nullptr ? desc->Object().Get<engine::Renderer>() : nullptr);
  // These renderers are kept so that each layout can switch them off without searching the pane
  // again.
  voNotchRs.clear();
  if (engine::Transform* notches = FindDeep(pane.Transform(), "Notches")) {
    for (engine::Renderer* r : notches->Object().GetAllInChildren<engine::Renderer>(true)) voNotchRs.emplace_back(r);
  }
}

// Places everything in the charms pane and returns the camera fit for it. The result stays invalid
// when the redesign is off, the pane or root is missing, no board is found or something throws.
// ApplyFit ignores such a result, so the earlier fit stays in use. Moves made before an exception
// are not undone.
VODualScreen::FitResult VODualScreen::LayoutCharmsRedesign(engine::SceneObject* pane) {
  const FitResult none{};
  if (pane == nullptr || !compRoot || cfg.compCharmsRedesign != 1) return none;
  try {
    // 1.
    EnsureCharmRefs(*pane);
    if (charmBoards.empty()) return none;
    const engine::Vec3 c = compRoot->Position();

    // 2. The grid as the game laid it out, and the size of one board.
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();
    float minX = std::numeric_limits<float>::infinity();
    // Only the highest y is needed, because the grid hangs from its top row; horizontally it is
    // centred, which takes both ends.
    for (const CharmBoard& b : charmBoards) {
      maxX = std::max(maxX, b.natPos.x);
      maxY = std::max(maxY, b.natPos.y);
      minX = std::min(minX, b.natPos.x);
    }
    // Measured at the board's scale as found: an earlier layout's cell scale must not change
    // the unit, or every later layout would move the grid and the detail band.
    float d = 0.0f;
    // The first board whose larger side reaches 0.3 settles the size. Boards without a renderer,
    // or 0.1 wide or less, are passed over.
    for (const CharmBoard& b : charmBoards) {
      if (d >= 0.3f) break;
      const engine::Renderer* r = b.br.Get();
      const engine::Transform* t = b.t.Get();
      if (r == nullptr || t == nullptr) continue;
      const engine::Vec3 size = NaturalSize(r->Bounds().Size(), t->LocalScale(), b.s0);
      if (size.x > 0.1f) d = std::max(size.x, size.y);
    }
    // 3.
    const float u = d < 0.3f ? DefaultBoardUnit : 1.18f * d;
    // With a single column maxX equals minX. The floor keeps the width, and with it the camera
    // size computed at the end, above zero.
    const float natW = std::max(maxX - minX, 0.1f);
    const float s = std::max(cfg.compCharmsCellScale, 0.2f);
    const float W = natW * s;
    // 4.
    const CharmState st = Charms();
    PlayerData* pd = &PlayerData::instance();

    // 5. Boards and their icons.
    const float iconScale = std::max(cfg.compCharmsIconScale, 0.1f) * s;
    const float dim = std::clamp(cfg.compCharmsDimEquip, 0.0f, 1.0f);
    for (const CharmBoard& b : charmBoards) {
      engine::Transform* t = b.t.Get();
      if (t == nullptr) continue;
      t->Object().SetActive(true);
      if (engine::Renderer* r = b.br.Get()) r->SetEnabled(true);
      // Example: boards from x = 2 to x = 10 have their middle at 6, so at s = 0.5 the board at 10
      // lands 2 to the right of c.x.
      const float x = c.x + s * (b.natPos.x - (maxX + minX) * 0.5f);
      // The top row lies at the configured height, and a row that was 3 below it now lies 3 * s
      // below it.
      const float y = c.y + u * cfg.compCharmsGridTopY + s * (b.natPos.y - maxY);
      t->SetPosition(engine::Vec3(x, y, c.z));
      t->SetLocalScale(b.s0 * s);
      engine::SceneObject* icon = b.icon.Get();
      if (icon == nullptr) continue;
      // A board whose number cannot be read keeps its icon: better a charm too many than none.
      if (b.n < 1 || CharmGot(pd, b.n)) {
        icon->SetActive(true);
        if (engine::Renderer* r = icon->GetInChildren<engine::Renderer>(true)) r->SetEnabled(true);
        icon->Transform().SetPosition(engine::Vec3(x, y, c.z - 0.02f));
        // iconScale already contains the cell scale, so icons shrink and grow together with their
        // boards, starting from their own scale as found.
        icon->Transform().SetLocalScale(b.iconS0 * iconScale);
        // Equipped charms are darkened through their colour channels with alpha left at 1, so they
        // stay opaque. Since this depends on the equipped set, the layout has to run again when
        // that set changes.
        const float L = st.Has(b.n) ? dim : 1.0f;
        for (engine::SpriteDraw* sr : icon->GetAllInChildren<engine::SpriteDraw>(true)) {
          sr->color = engine::Color(L, L, L, 1.0f);
        }
      } else {
        // Only the icon of a charm the player lacks is hidden; its board stays visible as an empty
        // place in the grid.
        icon->SetActive(false);
      }
    }

    // 6. Detail texts.
    const int32_t n = lastDetailCharmN;
    for (const engine::Ref<engine::Transform>* text : {&charmNameT, &charmDescT}) {
      if (engine::Transform* t = text->Get()) ActivateUpTo(*t, pane->Transform());
    }
    for (const engine::Ref<engine::Renderer>* r : {&charmNameR, &charmDescR}) {
      if (engine::Renderer* renderer = r->Get()) renderer->SetEnabled(true);
    }
    engine::Transform* nameT = charmNameT.Get();
    engine::Transform* descT = charmDescT.Get();
    // Font, wrap width and line spacing change the area the texts cover, so they are set before
    // the placement below, which measures that area.
    SetTmpFont(nameT, cfg.compCharmsNameFont);
    SetTmpFont(descT, cfg.compCharmsDescFont);
    WrapTmp(descT, cfg.compCharmsDescWidth);
    SetTmpLineSpacing(descT, cfg.compCharmsLineSpacing);
    const float band = c.y + u * cfg.compCharmsDetailBandY;
    const float nameTop = band + u * cfg.compCharmsNameDY;
    // W runs between the centres of the outer columns, so a setting of -0.5 puts the text's left
    // edge at the centre of the leftmost column.
    const float left = c.x + W * cfg.compCharmsNameX;
    if (nameT != nullptr) PlaceTextTopLeft(*nameT, charmNameR.Get(), left, nameTop, c.z - 0.1f);
    if (descT != nullptr) PlaceTextTopLeft(*descT, charmDescR.Get(), left, band, c.z - 0.1f);

    // 7. The pane's own notch display: the strip shows the notches.
    for (const engine::Ref<engine::Renderer>& ref : voNotchRs) {
      if (engine::Renderer* r = ref.Get(); r != nullptr && r->Enabled()) r->SetEnabled(false);
    }

    // 8. The selected charm's cost; a cost that cannot be read, or of 0, still shows one pip.
    int32_t k = 0;
    // k stays 0 without a selected charm, which sends the pip step into its hiding branch.
    if (n > 0) {
      int32_t cost = 1;
      try {
        cost = pd->GetInt("charmCost_" + std::to_string(n));
      } catch (const std::exception&) {
        cost = 1;
      }
      k = std::max(cost, 1);
    }
    // 9.
    if (!notchSprite) {
      // The pip art is borrowed from the pane's own full notch and kept for later layouts. If none
      // is found, no pips are shown and the next layout searches again.
      for (engine::SpriteDraw* sr : pane->GetAllInChildren<engine::SpriteDraw>(true)) {
        if (sr->Object().name == "Sprite Full" && sr->sprite) {
          notchSprite = sr->sprite;
          break;
        }
      }
    }
    // 10. The pips, right after the name.
    engine::Renderer* nameR = charmNameR.Get();
    if (k > 0 && notchSprite && nameR != nullptr && nameT != nullptr) {
      // A root left from before a frame teardown is taken up again rather than doubled.
      if (!costPipRoot) {
        // EnsureCharmRefs drops the reference when the pane changes, so an existing root is looked
        // up by name among the pane's direct children.
        for (int i = 0; i < pane->Transform().ChildCount(); ++i) {
          engine::Transform* child = pane->Transform().Child(i);
          if (child != nullptr && child->Object().name == CostPipsName) {
            costPipRoot = engine::Ref<engine::Transform>(child);
            break;
          }
        }
      }
      if (!costPipRoot) {
        engine::SceneObject& root = engine::SceneObject::Create(CostPipsName);
        root.Transform().SetParent(&pane->Transform(), false);
        root.SetLayer(ATTR_LAYER);
        costPipRoot = engine::Ref<engine::Transform>(&root.Transform());
      }
      engine::Transform& pips = *costPipRoot;
      // The pips are a fixed pool, filled once and then switched on or off. A cost above the
      // pool's size shows as many pips as the pool holds.
      while (pips.ChildCount() < CostPipCount) {
        engine::SceneObject& pip = engine::SceneObject::Create("pip");
        pip.Transform().SetParent(&pips, false);
        pip.SetLayer(ATTR_LAYER);
        pip.AddComponent<engine::SpriteDraw>();
      }
      // p is the pip's width and f the scale that brings the sprite to it: a setting of 1 gives p
      // = 0.5, and a sprite 0.25 wide then needs f = 2. The floor of 0.01 prevents a division by
      // zero.
      const float p = std::max(cfg.compCharmsNotchScale, 0.1f) * 0.5f;
      const float f = p / std::max(SpriteSpan(*notchSprite, false), 0.01f);
      engine::Vec3 lo;
      engine::Vec3 hi;
      float yc = 0.0f;
      float x0 = 0.0f;
      // The glyphs' own box gives the true end and middle of the name. Failing that, the
      // renderer's right edge is used, with a height estimated from the name's top.
      if (TryTmpGlyphBoundsWorld(nameT, lo, hi)) {
        yc = (lo.y + hi.y) * 0.5f;
        x0 = hi.x + 0.9f * p;
      } else {
        yc = nameTop - 0.6f * p;
        x0 = nameR->Bounds().Max().x + 0.9f * p;
      }
      const float V = yc + u * cfg.compCharmsNotchDY;
      for (int i = 0; i < pips.ChildCount(); ++i) {
        engine::Transform* pipT = pips.Child(i);
        if (pipT == nullptr) continue;
        engine::SpriteDraw* sr = pipT->Object().Get<engine::SpriteDraw>();
        const bool on = i < k;
        if (sr != nullptr) sr->SetEnabled(on);
        pipT->Object().SetActive(on);
        if (!on || sr == nullptr) continue;
        sr->sprite = notchSprite;
        sr->color = engine::Color::White();
        sr->sortOrder = CostPipOrder;
        pipT->Object().SetLayer(ATTR_LAYER);
        pipT->SetLocalScale(engine::Vec3(f, f, 1.0f));
        // Example with p = 0.5 and x0 = 3: the pips' centres lie at 3.25, 3.85 and 4.45, a step of
        // 1.2 pip widths that leaves a small gap.
        pipT->SetPosition(engine::Vec3(x0 + 1.2f * p * float(i) + 0.5f * p, V, c.z - 0.2f));
        // A pivot off the sprite's centre would put the row off the name's middle.
        engine::Vec3 at = pipT->Position();
        // The drawn centre can be measured only after sprite, scale and position are set, so the
        // correction is a second move.
        at.y += V - sr->Bounds().center.y;
        pipT->SetPosition(at);
      }
      Dbg(engine::Format("VODS costpips inline cn={0} cost={1} pipX0={2:F2} pipY={3:F2}", n, k, x0, V));
    } else if (engine::Transform* pips = costPipRoot.Get()) {
      // Reached when no charm is selected, or when the art or the name text is missing. The pips
      // stay in the pool for the next selection.
      for (int i = 0; i < pips->ChildCount(); ++i) {
        if (engine::Transform* pipT = pips->Child(i)) pipT->Object().SetActive(false);
      }
    }

    // 11. The strip shows the equipped charms.
    if (engine::Transform* equipped = FindDeep(pane->Transform(), "Equipped Charms")) {
      if (equipped->Object().OwnActive()) equipped->Object().SetActive(false);
    }

    // 12. The fit: the grid's width takes compCharmsGridPct of the view.
    const engine::Camera* cam = attrCam.Get();
    const float a = cam != nullptr ? cam->Aspect() : BottomAspect;
    FitResult result;
    // The orthographic size is half the view's height. For W = 8 and an aspect of 1.6 the grid
    // alone needs 4 / 1.6 = 2.5; a share of 0.8 raises that to 3.125, the 1.06 margin to about
    // 3.31, and a zoom of 2 halves the result.
    result.ortho = (W * 0.5f / a) / std::clamp(cfg.compCharmsGridPct, 0.3f, 1.0f) * 1.06f /
                   std::max(cfg.compCharmsZoom, 0.3f);
    result.center = engine::Vec3(c.x, c.y + u * cfg.compCharmsCenterY, c.z);
    result.valid = true;
    // 13.
    Dbg(engine::Format("VODS charms redesign n={0} natW={1:F2} scale={2:F2} fit={3:F2} detN={4}", charmBoards.size(),
                       natW, s, result.ortho, n));
    return result;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS charms redesign err ") + e.what());
    return none;
  }
}

void VODualScreen::PopulateCharmDetail(engine::SceneObject& pane) {
  try {
    // The player's selection wins; without one, the number from the settings is shown.
    const int32_t n = sel.charmN > 0 ? sel.charmN : cfg.compCharmDetailN;
    // Must be stored before the layout below, which takes the charm for the cost pips from here.
    lastDetailCharmN = n;
    const std::string number = std::to_string(n);
    // With no charm the strings are empty, and writing them clears the text of the previous one.
    const std::string name = n > 0 ? CharmString("CHARM_NAME_" + number) : std::string();
    const std::string desc = n > 0 ? CharmString("CHARM_DESC_" + number) : std::string();
    SetTmpTextByName(pane.Transform(), "Text Name", &name);
    SetTmpTextByName(pane.Transform(), "Text Desc", &desc);

    if (engine::Transform* detail = FindDeep(pane.Transform(), "Detail Sprite")) {
      // Its machines would put the game's own selection back.
      for (engine::Machine* machine : detail->Object().GetAll<engine::Machine>()) machine->SetEnabled(false);
      if (engine::SpriteDraw* sr = detail->Object().Get<engine::SpriteDraw>()) {
        if (n > 0) {
          // If there is no icon list, or the lookup throws, the sprite already in place is left as
          // it is.
          if (CharmIconList* icons = CharmIconList::Instance.Get()) {
            try {
              sr->sprite = icons->GetSprite(n);
            } catch (const std::exception&) {
            }
          }
        }
        sr->SetEnabled(n > 0);
        sr->color = engine::Color::White();
      }
    }

    if (cfg.compCharmsRedesign == 1) {
      const FitResult r = LayoutCharmsRedesign(&pane);
      // Another pane can be laid out here too, but only the one held in paneClone may change the
      // stored fit.
      if (&pane == paneClone.Get()) ApplyFit(r);
      paneNeedsFit = true;
    }
  } catch (const std::exception& e) {
    Dbg(std::string("VODS charm detail err ") + e.what());
  }
}

void VODualScreen::CharmsPaneInit(engine::SceneObject& pane) {
  // The clone builds its equipped list as the game would when its screen opens.
  try {
    if (BuildEquippedCharms* builder = pane.GetInChildren<BuildEquippedCharms>(true)) {
      // A failure here is swallowed, so the detail part is still filled when the list cannot be
      // built.
      engine::Message(builder->Object(), "BuildCharmList", nullptr, false);
    }
  } catch (const std::exception&) {
  }
  PopulateCharmDetail(pane);
}

void VODualScreen::CharmsTick() {
  if (tab.cur != COMP_CHARM || cfg.compCharmsRedesign != 1) return;
  try {
    const CharmState st = Charms();
    // The layout touches every board, so it runs only when the charm state's hash has changed, as
    // the darkening of equipped icons then has to follow.
    if (st.hash == lastCharmEquipHash) return;
    lastCharmEquipHash = st.hash;
    ApplyFit(LayoutCharmsRedesign(paneClone.Get()));
  } catch (const std::exception&) {
  }
}

void VODualScreen::ApplyFit(const FitResult& result) {
  // An invalid result leaves the last good fit in place, so a failed layout does not disturb the
  // view.
  if (result.valid) fit = result;
}

// Folds the owned and broken charms into `h`, so that a change in either alters the stamp. From h
// = 0, owning charms 1 and 2 gives 1 and then 31 * 1 + 2 = 33. The arithmetic is unsigned because
// it is expected to wrap, which would be undefined for signed integers.
int32_t VODualScreen::CharmsStampHash(PlayerData* pd, int32_t h) {
  uint32_t x = static_cast<uint32_t>(h);
  for (int n = 1; n <= CharmCount; ++n) {
    // A broken charm adds a second term offset by 293, for example 316 for charm 23, so breaking
    // it changes the hash although it is still owned.
    if (CharmGot(pd, n)) x = 31u * x + static_cast<uint32_t>(n);
    // Only the three fragile charms can break; asking for any other flag would log a miss.
    if (n >= 23 && n <= 25 && CharmBroken(pd, n)) x = 31u * x + static_cast<uint32_t>(n + 293);
  }
  return static_cast<int32_t>(x);
}

// Extends `bounds` by what the charms pane draws. If `have` is already true on entry, the given
// box is widened and not replaced. `kept` counts boards alone, not texts or equipped icons.
void VODualScreen::CharmsPaneBounds(engine::SceneObject& pane, engine::Bounds& bounds, bool& have, int& kept) {
  // 1. The boards.
  for (engine::Component* c : pane.GetAllInChildren<engine::Component>(false)) {
    if (!IsCharmBoard(*c)) continue;
    engine::Renderer* r = c->Object().Get<engine::Renderer>();
    // A board may draw through a child object, so its own renderer is tried first and then one
    // below it.
    if (r == nullptr) r = c->Object().GetInChildren<engine::Renderer>(false);
    if (r == nullptr || !r->Enabled()) continue;
    const engine::Bounds b = r->Bounds();
    const engine::Vec3 size = b.Size();
    // Sizes above 200 and boxes of practically no size are left out, as one of them would spoil
    // the fit for the whole pane.
    if (size.x > 200.0f || size.y > 200.0f || size.SqrMagnitude() < 1e-8f) continue;
    if (have) {
      bounds.Encapsulate(b);
    } else {
      bounds = b;
      have = true;
    }
    ++kept;
  }
  // 2.
  if (!have) return;
  // 3. The detail texts widen the box, never heighten it.
  for (const std::string_view name : {std::string_view("Text Name"), std::string_view("Text Desc")}) {
    const engine::Transform* t = FindDeep(pane.Transform(), name);
    const engine::Renderer* r = t != nullptr ? t->Object().Get<engine::Renderer>() : nullptr;
    if (r == nullptr || !r->Enabled()) continue;
    const engine::Bounds b = r->Bounds();
    const engine::Vec3 size = b.Size();
    // Written as a negated range so that a NaN width or height fails the test and is skipped as
    // well.
    if (!(size.x > 0.001f && size.x < 60.0f && size.y < 60.0f)) continue;
    const float y = bounds.center.y;
    const float z = bounds.center.z;
    // The points are taken at the box's own centre height, so a long description can push the
    // sides out but not the top or bottom.
    bounds.Encapsulate(engine::Vec3(b.Min().x, y, z));
    bounds.Encapsulate(engine::Vec3(b.Max().x, y, z));
  }
  // 4. The equipped row, without strays far from the grid.
  if (engine::Transform* equipped = FindDeep(pane.Transform(), "Equipped Charms")) {
    // Copied before the loop: the box grows as icons are added, and the distance test must keep
    // measuring from the same point.
    const engine::Vec3 center = bounds.center;
    for (const engine::Renderer* r : equipped->Object().GetAllInChildren<engine::Renderer>(false)) {
      if (!r->Enabled()) continue;
      const engine::Bounds b = r->Bounds();
      const engine::Vec3 size = b.Size();
      if (size.x > 30.0f || size.y > 30.0f || size.SqrMagnitude() < 1e-8f) continue;
      if ((b.center - center).Magnitude() > 30.0f) continue;
      bounds.Encapsulate(b);
    }
  }
}

// ---- Equipped-charm and notch rows ----

void VODualScreen::BuildEquipCharmRow() {
  // Does nothing while a row exists or before there is a frame to hang it on. The slots start
  // disabled and without sprites; UpdateEquipCharmRow fills and places them.
  if (equipRowRoot || !frameRoot) return;
  engine::SceneObject& row = engine::SceneObject::Create("F_EquipRow");
  row.Transform().SetParent(&frameRoot->Transform(), false);
  row.SetLayer(ATTR_LAYER);
  equipRowRoot = engine::Ref<engine::Transform>(&row.Transform());
  equipCharmSRs.clear();
  for (int i = 0; i < EquipSlotCount; ++i) {
    engine::SceneObject& slot = engine::SceneObject::Create("F_EquipCharm" + std::to_string(i));
    slot.Transform().SetParent(&row.Transform(), false);
    slot.SetLayer(ATTR_LAYER);
    auto& sr = slot.AddComponent<engine::SpriteDraw>();
    sr.sortOrder = EquipSlotOrder;
    sr.SetEnabled(false);
    equipCharmSRs.emplace_back(&sr);
  }
}

void VODualScreen::UpdateEquipCharmRow(float H, float A) {
  // 1.
  if (!equipRowRoot) return;
  // 2.
  const bool toast = benchToastUntil > engine::Time::UnscaledNowDouble();
  if (cfg.compEquipRow != 1 || toast) {
    for (const engine::Ref<engine::SpriteDraw>& ref : equipCharmSRs) {
      if (engine::SpriteDraw* sr = ref.Get(); sr != nullptr && sr->Enabled()) sr->SetEnabled(false);
    }
    // Filled again once the toast has gone.
    if (toast) lastEquipStamp = CharmsNoStamp;
    return;
  }
  // 3. Icons only when the equipped set changed.
  const CharmState st = Charms();
  if (st.hash != lastEquipStamp) {
    lastEquipStamp = st.hash;
    std::vector<int> numbers;
    // The icons appear in order of charm number, not in the order they were equipped.
    for (int n = 1; n <= CharmCount; ++n) {
      if (st.Has(n)) numbers.push_back(n);
    }
    equipRowN = static_cast<int32_t>(numbers.size());
    CharmIconList* icons = CharmIconList::Instance.Get();
    if (cfg.debug == 1) {
      std::string joined;
      for (const int n : numbers) joined += (joined.empty() ? "" : ",") + std::to_string(n);
      Dbg(engine::Format("VODS equiprow n={0} charms=[{1}] cil={2}", equipRowN, joined, icons != nullptr ? "ok" : "NULL"));
    }
    for (size_t i = 0; i < equipCharmSRs.size(); ++i) {
      engine::SpriteDraw* sr = equipCharmSRs[i].Get();
      if (sr == nullptr) continue;
      // Slots beyond the equipped charms are emptied, so that a charm taken off does not stay
      // visible.
      if (i >= numbers.size() || icons == nullptr) {
        sr->sprite.Reset();
        sr->SetEnabled(false);
        continue;
      }
      engine::Asset<engine::Sprite> sprite;
      try {
        sprite = icons->GetSprite(numbers[i]);
      } catch (const std::exception&) {
        sprite.Reset();
      }
      sr->sprite = sprite;
      // A charm whose icon cannot be fetched leaves its slot disabled, and the neighbours do not
      // close the gap.
      sr->SetEnabled(static_cast<bool>(sprite));
      sr->color = engine::Color::White();
    }
  }
  // 4.
  if (equipRowN == 0 || equipCharmSRs.empty()) return;
  // 5. Right-aligned: the last equipped charm ends at the anchor.
  const float r = H * 0.5f * std::max(cfg.compEquipRowScale, 0.05f);
  const float g = r * (std::max(cfg.compEquipRowGap, 0.0f) + 1.0f);
  const size_t slots = equipCharmSRs.size();
  // equipRowN is at least 1 and the slot list is not empty after the return above, so the unsigned
  // subtraction cannot wrap.
  const size_t last = std::min(static_cast<size_t>(equipRowN), slots) - 1;
  float a = 1.0f;
  if (const engine::SpriteDraw* sr = equipCharmSRs[last].Get(); sr != nullptr && sr->sprite) {
    a = SpriteSpan(*sr->sprite, false) / std::max(SpriteSpan(*sr->sprite, true), 0.01f);
  }
  // Positions refer to icon centres, so half the last icon's width is taken off to make its right
  // edge meet the anchor.
  const float x0 = (cfg.compStatsX + cfg.compEquipRowX) * H * A - 0.5f * r * a;
  // 6. Charms beyond the slots keep their places at the right end, empty.
  for (size_t i = 0; i < static_cast<size_t>(equipRowN) && i < slots; ++i) {
    engine::SpriteDraw* sr = equipCharmSRs[i].Get();
    if (sr == nullptr || !sr->sprite) continue;
    // Scaling by height makes icons of different art equally tall, while their widths follow their
    // own proportions.
    const float k = r / std::max(SpriteSpan(*sr->sprite, true), 0.01f);
    engine::Transform& t = sr->Transform();
    t.SetLocalScale(engine::Vec3(k, k, 1.0f));
    // With three charms the offsets from x0 are -2g, -g and 0.
    t.SetLocalPosition(engine::Vec3(x0 - g * float(equipRowN - 1 - static_cast<int32_t>(i)), cfg.compEquipRowY * H, 4.0f));
  }
}

void VODualScreen::UpdateNotchRow(float H, float A, int32_t shownTab) {
  // 1.
  if (shownTab != COMP_CHARM || !frameRoot) {
    for (const engine::Ref<engine::SpriteDraw>& ref : notchSRs) {
      if (engine::SpriteDraw* sr = ref.Get(); sr != nullptr && sr->Enabled()) sr->SetEnabled(false);
    }
    return;
  }
  // 2.
  const PlayerData& pd = PlayerData::instance();
  // The slot count is capped at MaxNotches, and the used count at the total, so total - used below
  // is never negative.
  const int32_t total = std::clamp(pd.charmSlots, 0, MaxNotches);
  const int32_t used = std::clamp(pd.charmSlotsFilled, 0, total);
  // 3.
  const auto makeTextures = [this] {
    notchTexLit = engine::Ref<engine::Texture>(Own(MakeNotchTex(NotchTexSize, true)).get());
    notchTexEmpty = engine::Ref<engine::Texture>(Own(MakeNotchTex(NotchTexSize, false)).get());
  };
  if (!notchTexLit) makeTextures();
  // 4.
  while (notchSRs.size() < static_cast<size_t>(total)) {
    engine::SceneObject& notch = engine::SceneObject::Create("F_Notch" + std::to_string(notchSRs.size()));
    notch.Transform().SetParent(&frameRoot->Transform(), false);
    notch.SetLayer(ATTR_LAYER);
    auto& sr = notch.AddComponent<engine::SpriteDraw>();
    sr.sortLayer = std::string(FrameSortingLayer);
    sr.sortOrder = NotchOrder;
    notchSRs.emplace_back(&sr);
  }
  // 5.
  FindNotchSprites();
  // 6.
  const bool changed = total != lastNotchTotal || used != lastNotchUsed;
  // 7.
  const float r = H * 0.5f * std::max(cfg.compEquipRowScale, 0.05f);
  const float b = 0.7f * r;
  // With r = 0.5 a notch is 0.35 tall and its centre lies 0.25 + 0.3325 = 0.5825 below the icons'
  // centre line, leaving a gap of about 0.16 between the rows.
  const float y = cfg.compEquipRowY * H - 0.5f * r - 0.95f * b;
  const float xr = (cfg.compStatsX + cfg.compEquipRowX) * H * A;
  // 8.
  for (size_t i = 0; i < notchSRs.size(); ++i) {
    engine::SpriteDraw* sr = notchSRs[i].Get();
    if (sr == nullptr) continue;
    const bool on = static_cast<int32_t>(i) < total;
    if (sr->Enabled() != on) sr->SetEnabled(on);
    if (!on) continue;
    // k counts from the right end. With 5 notches and 2 used, indices 0 to 2 are empty, 3 and 4
    // are lit, and index 4 has k = 0 at the anchor.
    const int32_t k = total - 1 - static_cast<int32_t>(i);
    // The used notches are the rightmost ones.
    const bool empty = static_cast<int32_t>(i) < total - used;
    const engine::Asset<engine::Sprite>& art = empty ? notchSprEmpty : notchSprFull;
    if (changed || !sr->sprite || (art && art != sr->sprite)) {
      if (art) {
        sr->sprite = art;
        sr->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
      } else {
        // The generated sprites are made when first needed and then shared by all notches.
        if (!notchSprLitFb || !notchSprEmptyFb) {
          if (!notchTexLit || !notchTexEmpty) makeTextures();
          const engine::Rect whole(0.0f, 0.0f, float(NotchTexSize), float(NotchTexSize));
          notchSprLitFb = engine::Ref<engine::Sprite>(
              Own(engine::Sprite::Create(notchTexLit.Get(), whole, engine::Vec2(0.5f, 0.5f), 100.0f)).get());
          notchSprEmptyFb = engine::Ref<engine::Sprite>(
              Own(engine::Sprite::Create(notchTexEmpty.Get(), whole, engine::Vec2(0.5f, 0.5f), 100.0f)).get());
        }
        sr->sprite = engine::Asset<engine::Sprite>(empty ? notchSprEmptyFb.Get() : notchSprLitFb.Get());
        // The generated art is plain white, so alpha helps to tell an empty notch from a used one.
        sr->color = engine::Color(1.0f, 1.0f, 1.0f, empty ? 0.4f : 0.95f);
      }
    }
    const engine::Sprite* sprite = sr->sprite.Get();
    const float d = sprite != nullptr ? std::max(SpriteSpan(*sprite, true), 0.01f) : 0.28f;
    const float scale = b / d;
    const float w = sprite != nullptr ? scale * SpriteSpan(*sprite, false) : b;
    engine::Transform& t = sr->Transform();
    t.SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    // The notch's own width fixes its right edge for k = 0; each further notch lies 1.15 notch
    // heights to the left.
    t.SetLocalPosition(engine::Vec3(xr - 0.5f * w - 1.15f * b * float(k), y, 4.0f));
  }
  // 9.
  if (changed) {
    // Stored after the loop, so the new counts are recorded only once every notch has been brought
    // up to date.
    lastNotchTotal = total;
    lastNotchUsed = used;
  }
}

// Draws a white disc, or a ring around the same radius, into a square texture of n by n pixels.
// All sizes are fractions of n, so the shape is the same at any resolution.
std::shared_ptr<engine::Texture> VODualScreen::MakeNotchTex(int n, bool filled) {
  auto texture = engine::Texture::Create(n, n, engine::TextureFormat::RGBA32, false);
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->wrapMode = engine::WrapMode::Clamp;
  // The middle in pixel indices: for n = 32 it is 15.5, between the two central pixels, which
  // keeps the shape symmetric.
  const float c = float(n - 1) * 0.5f;
  const float radius = 0.42f * float(n);
  const float halfWidth = 0.1f * float(n);
  std::vector<engine::Color32> pixels(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dist = std::hypot(float(x) - c, float(y) - c);
      const bool on = filled ? dist <= radius : std::fabs(dist - radius) <= halfWidth;
      // Transparent white, so that filtering at the edge does not darken it.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)] =
          engine::Color32(255, 255, 255, on ? 255 : 0);
    }
  }
  texture->WriteBlock(0, 0, n, n, pixels);
  texture->Upload(false);
  return texture;
}

// Looks for the game's own full and empty notch art until both are found. The search goes through
// all sprite renderers, assets included, so it runs on one call in NotchScanEvery.
void VODualScreen::FindNotchSprites() {
  if (notchSprFull && notchSprEmpty) return;
  const int32_t before = notchScanT;
  // Counted in unsigned arithmetic so that a long run wraps round instead of overflowing.
  notchScanT = static_cast<int32_t>(static_cast<uint32_t>(notchScanT) + 1u);
  if (before % NotchScanEvery != 0) return;
  try {
    for (engine::SpriteDraw* sr : engine::World::FindAllIncludingAssets<engine::SpriteDraw>()) {
      if (!sr->sprite) continue;
      const engine::Transform* parent = sr->Transform().Parent();
      // Sprites with the right name also count only under a parent whose name begins with "Charm
      // Cost", which keeps objects of the same name elsewhere out.
      if (parent == nullptr || !parent->Object().name.starts_with("Charm Cost")) continue;
      const std::string& name = sr->Object().name;
      // The two are kept separately: a scan that finds one stores it, and later scans look for the
      // other.
      if (name == "Sprite Full" && !notchSprFull) notchSprFull = sr->sprite;
      if (name == "Sprite Empty" && !notchSprEmpty) notchSprEmpty = sr->sprite;
      if (notchSprFull && notchSprEmpty) break;
    }
  } catch (const std::exception&) {
  }
  if (notchSprFull && notchSprEmpty) Dbg("VODS notch art from Charm Cost sprites");
}
