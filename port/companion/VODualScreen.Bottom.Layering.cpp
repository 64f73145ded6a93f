/*
 * Moves the game's HUD, tutorial prompts, credits and dialogue box onto the layers that the
 * bottom-screen cameras draw, frames them there, mirrors the game's fade to black and adjusts a
 * few main-screen visuals. MainGameHooks does the routing and leaves its findings in members such
 * as tutRoots, creditT, dlgBoxT and loreDialogueOpen. FrameHudCams then resets the cameras from
 * the game's HUD camera and lets CenterDialogue and CenterTutorial narrow the prompt camera, so
 * routing should precede framing in a tick. Scene objects are found by name and held through
 * engine::Ref members, which are tested before use and searched for again once empty. Original
 * sizes, positions and scales are recorded before the first change, and later changes are computed
 * from those records rather than from the current state.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/EnemyDeathEffects.h"
#include "engine/core/Color32.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Variable.h"
#include "engine/fsm/VariableTable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/reflect/BoundField.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/sprites/TileMap.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvasGroup.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "presentation/GameCameras.h"

namespace {

// Bytes outside A to Z come back unchanged, so the bytes of non-ASCII names are compared exactly
// as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive (ASCII, ordinal) search for a lower-case `part`, without building lowered
// copies: the scene scan runs it over thousands of names.
bool HasNoCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  // Must come before the subtraction below: the sizes are unsigned, and a shorter text would wrap
  // round to a huge last start.
  if (part.size() > text.size()) return false;
  // The last start at which the part still fits: a text of 10 characters and a part of 6 give 4,
  // so text[i + k] reaches index 9 at most.
  const size_t last = text.size() - part.size();
  for (size_t i = 0; i <= last; ++i) {
    size_t k = 0;
    while (k < part.size() && LowerAscii(text[i + k]) == part[k]) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Gives nothing when the component has no bindable color property or its value cannot be read as a
// color, which callers must tell apart from a transparent color.
std::optional<engine::Color> ReadColor(engine::Component& component) {
  if (const engine::BoundField prop = VODualScreen::BindTmpProp(component, "color")) return prop.Get<engine::Color>();
  return std::nullopt;
}

// The layer a returned name card goes to: the recorded one, the game's UI layer when none was.
int CardLayer(int recorded) { return recorded < 0 ? VODualScreen::UI_LAYER : recorded; }

}  // namespace

// ---- Routing of the game's HUD and texts ----

void VODualScreen::RelayerHud(GameCameras* gameCameras, bool toMain) {
  // A null GameCameras and an empty canvas reference are both ordinary here and end the call
  // without touching the record of what was applied.
  engine::SceneObject* canvas = gameCameras != nullptr ? gameCameras->hudCanvas.Get() : nullptr;
  if (canvas == nullptr) return;
  // The HUD's root object, so that what sits beside the canvas moves with it.
  engine::Transform* root = &canvas->Transform();
  // Climbs exactly two levels, and only when both exist: in Root/Hud/Canvas the root is Root,
  // while a canvas with fewer than two ancestors is moved on its own.
  if (engine::Transform* parent = root->Parent(); parent != nullptr && parent->Parent() != nullptr) {
    root = parent->Parent();
  }
  const int layer = toMain ? UI_LAYER : hudLayer;
  // Every 10th frame the whole tree again, for children the game added or re-layered since.
  if (layer == hudLayerApplied && root == hudRootApplied.Get() && engine::Time::FrameCount() % 10 != 0) return;
  // The layer and root are recorded after the walk, and the test above compares both: a change of
  // either one moves the tree at once instead of waiting for the next 10th frame.
  SetLayerRecursive(*root, layer);
  hudLayerApplied = layer;
  hudRootApplied = engine::Ref<engine::Transform>(root);
}

// Runs the routing steps in a fixed order. RouteLoreDialogue decides loreDialogueOpen for this
// tick, which CenterDialogue and CenterTutorial read later, so skipping this call leaves them with
// the previous answer.
void VODualScreen::MainGameHooks(GameCameras* /*gameCameras*/) {
  const int32_t n = scanTick;
  // Incremented through uint32_t because signed overflow is undefined: after the largest value the
  // counter goes on from the smallest, and the remainder test still works for negative numbers.
  // The other tick counters here do the same.
  scanTick = static_cast<int32_t>(static_cast<uint32_t>(scanTick) + 1u);
  // The walk covers the loaded scenes' whole trees, so it is spread out; prompts that appear
  // between two scans are picked up at the next one.
  if (n % ScanEveryHooks == 0) ScanTutorials(tutLayer);
  SoftenLifebloodFlash();
  RouteHealParticles();
  RouteDreamLore();
  RouteLoreDialogue();
  FixWipedTilemap();
}

void VODualScreen::ScanTutorials(int layer) {
  // Objects kept across loads are in no loaded scene and are not scanned.
  const int count = engine::Scenes::Count();
  for (int i = 0; i < count; ++i) {
    const engine::Scene* scene = engine::Scenes::At(i);
    // Both a scene slot and a root entry may be null and are passed over.
    if (scene == nullptr) continue;
    for (engine::SceneObject* root : scene->RootObjects()) {
      if (root != nullptr) ScanNode(root->Transform(), layer);
    }
  }
}

// Walks the tree from parent to child and stops descending at the first match. A matching object
// is moved together with its subtree, its name being tested only when its layer makes it a
// candidate.
void VODualScreen::ScanNode(engine::Transform& t, int layer) {
  const engine::SceneObject& object = t.Object();
  const int own = object.Layer();
  // The layer decides first: most objects are on none of these and need no name test.
  bool credit = false;
  // A tutorial is recognised only while it is still on the UI layer, whereas a credit is also
  // recognised on the target layer. So creditT can be found again after the credit has been moved.
  bool tutorial = false;
  if (own == UI_LAYER || own == layer || own == ATTR_LAYER) {
    const std::string_view name = object.name;
    credit = HasNoCase(name, "credit");
    tutorial = own == UI_LAYER && (HasNoCase(name, "tutorial") || HasNoCase(name, "focus_prompt"));
  }
  if (!credit && !tutorial) {
    // Children of a match move with it and are not scanned.
    for (int i = 0; i < t.ChildCount(); ++i) {
      if (engine::Transform* child = t.Child(i)) ScanNode(*child, layer);
    }
    return;
  }
  RouteToLayer(&t, layer);
  // A credit with "blank" in its name is still moved but never becomes the one that gets centred.
  // With several candidates the last one scanned wins.
  if (credit && !HasNoCase(object.name, "blank")) creditT = engine::Ref<engine::Transform>(&t);
  if (tutorial) {
    const engine::Ref<engine::Transform> ref(&t);
    // Kept free of duplicates, as a prompt that returns to the UI layer matches again. The order
    // of discovery matters: CenterTutorial takes the first root that is drawing.
    if (std::find(tutRoots.begin(), tutRoots.end(), ref) == tutRoots.end()) tutRoots.push_back(ref);
  }
}

// Works in two parts: effects already known are held in place on each call, and every sixth call
// looks for a new one. An effect enters healBase once, which is also what keeps its scale from
// being applied twice.
void VODualScreen::RouteHealParticles() {
  if (cfg.routeHudFx != 1) return;
  if (!healBase.empty()) {
    healDead.clear();
    for (const auto& [fx, base] : healBase) {
      // Dead entries are gathered first and erased afterwards, because erasing inside the
      // range-for would invalidate the iterator it stands on. The loop that pins positions can
      // then rely on live references.
      if (!fx) healDead.push_back(fx);
    }
    for (const engine::Ref<engine::Transform>& dead : healDead) healBase.erase(dead);
    // Pinned every tick at the offset from where it first appeared.
    for (const auto& [fx, base] : healBase) {
      engine::Transform* t = fx.Get();
      // Computed from the recorded base, never from the current position, so the offset does not
      // pile up: a base x of 10 with an offset of 2 gives 12 on every tick, and a changed offset
      // shows at once.
      t->SetPosition({base.x + cfg.healOffX, base.y + cfg.healOffY, base.z});
      if (t->Object().Layer() != tutLayer) RouteToLayer(t, tutLayer);
    }
  }
  const int32_t n = healFind;
  healFind = static_cast<int32_t>(static_cast<uint32_t>(healFind) + 1u);
  if (n % 6 != 0) return;
  engine::SceneObject* found = engine::World::FindByName(HealFxName);
  if (found == nullptr) return;
  engine::Transform* t = &found->Transform();
  const engine::Ref<engine::Transform> ref(t);
  // Leaves before the rename, the particle restart and the scaling, all of which are meant to
  // happen once per effect.
  if (healBase.contains(ref)) return;
  // Renamed, so that the search does not find it again.
  found->name = std::string(HealFxRoutedName);
  // Local simulation, so that the particles follow the object when it is moved.
  for (engine::ParticleEmitter* ps : found->GetAllInChildren<engine::ParticleEmitter>(true)) {
    // Emitters that already simulate locally are left running; only those that are switched get
    // cleared and restarted, so no particles emitted under the former setting remain.
    if (ps->main.simulationSpace == engine::ParticleSpace::Local) continue;
    ps->main.simulationSpace = engine::ParticleSpace::Local;
    ps->Clear(true);
    ps->Play(true);
  }
  // Read before any offset is applied, as this is the origin for all later pinning. The offset
  // itself first shows on the next call, since the pinning loop has already run in this one.
  const engine::Vec3 base = t->Position();
  healBase[ref] = base;
  // The factor multiplies the scale the object has now, so it must stay on this path that runs
  // once per effect.
  if (cfg.healScale != 1.0f) t->SetLocalScale(t->LocalScale() * cfg.healScale);
  RouteToLayer(t, tutLayer);
  Dbg(engine::Format("VODS heal-fx base=({0:F1},{1:F1})", base.x, base.y));
}

void VODualScreen::RouteDreamLore() {
  if (cfg.routeHudFx != 1) return;
  // Called for its side effect too: on success gameCamT is set, which the search below
  // dereferences without another test.
  if (GameCamT() == nullptr) return;
  if (!dreamLoreT) {
    engine::Transform* lore = gameCamT->FindChild(DreamLorePath);
    if (lore == nullptr) return;
    dreamLoreT = engine::Ref<engine::Transform>(lore);
  }
  // The layer is compared on each call, so an object the game puts back on its own layer is moved
  // again on the next tick.
  if (dreamLoreT->Object().Layer() != tutLayer) RouteToLayer(dreamLoreT.Get(), tutLayer);
}

// Follows the dialogue box machine. While the box is up, the box and the speaker's name card are
// moved to the bottom screen; once it is down, the card stays there until it has faded or a time
// limit passes, and only then goes back.
void VODualScreen::RouteLoreDialogue() {
  // Cleared first, so that each early return below leaves the dialogue marked as closed.
  loreDialogueOpen = false;
  if (cfg.compHudSync != 1) return;
  if (!dlgBoxFsm) {
    // The search by path and through all children is costly, so until the box is found it runs
    // only on frames divisible by 30.
    if (engine::Time::FrameCount() % 30 == 0) {
      if (engine::SceneObject* manager = engine::World::FindByPath(DialogueManagerPath)) {
        for (engine::Machine* m : manager->GetAllInChildren<engine::Machine>(true)) {
          if (m->Name() == "Box Open") {
            dlgBoxFsm = engine::Ref<engine::Machine>(m);
            // The box is the object that carries the machine; its position in the tree matters
            // below, as the name card is looked for from two levels above it.
            dlgBoxT = engine::Ref<engine::Transform>(&m->Transform());
            break;
          }
        }
      }
    }
    if (!dlgBoxFsm || !dlgBoxT) return;
  }
  engine::Transform* box = dlgBoxT.Get();
  if (box == nullptr) return;
  bool up = false;
  try {
    const std::string_view state = dlgBoxFsm->ActiveStateName();
    // A prefix test, so each state whose name begins with "Box Up" counts as open. A state name
    // that cannot be read counts as closed.
    up = !state.empty() && StartsWith(state, "Box Up");
  } catch (const std::exception&) {
    up = false;
  }
  const float now = engine::Time::UnscaledNow();
  if (up) {
    // -1 stands for a box that is not closed; the first closed tick replaces it with the time.
    dlgBoxDownT = -1.0f;
    if (box->Object().Layer() != tutLayer) RouteToLayer(box, tutLayer);
    loreDialogueOpen = true;
    // Needs a grandparent, because the card is not inside the box but in a neighbouring branch
    // below that common ancestor.
    if (!dlgNameT && box->Parent() != nullptr && box->Parent()->Parent() != nullptr) {
      if (engine::Transform* card = FindDeep(*box->Parent()->Parent(), NameCardName)) {
        dlgNameT = engine::Ref<engine::Transform>(card);
      }
    }
    if (engine::Transform* card = dlgNameT.Get()) {
      // Looked up again on every tick of an open box.
      dlgNameSrcTmps.reset();
      dlgTitleFsm.Reset();
      dlgTitleFsmSearched = false;
      // Runs once per routing. The layer and local position must be taken before the card is
      // moved, or the way back would lead to the bottom-screen layer.
      if (!dlgNameRouted) {
        dlgNameOrigLayer = card->Object().Layer();
        dlgNameOrigLocal = card->LocalPosition();
        dlgNameHoldT = -1.0f;
        // The name shown at this moment, which may still be the previous speaker's.
        dlgNameSeen = NameCardText();
        dlgRouteT = now;
        // The card's own texts are made transparent because the clone shows the name instead.
        // Their strings stay in place, so NameCardText can go on reading them.
        ZeroNameCard();
        // Not recorded for the restore: the card comes back by its own rule.
        SetLayerRecursive(*card, tutLayer);
        dlgNameRouted = true;
        Dbg("VODS dlg name '" + card->Object().name + "' -> bottom");
      }
    }
    if (cfg.debug == 1 && engine::Time::FrameCount() % 45 == 0) {
      Dbg("VODS lore/dialogue BOX UP -> bottom + hide companion");
    }
    return;
  }
  // Hides the clone as soon as the box is down, though dlgNameStr and the parts keep their text
  // for now.
  SetNameClone(false);
  if (dlgBoxDownT < 0.0f) dlgBoxDownT = now;
  // The name survives short closures: a box that closes at 100.0 and opens again at 101.0 still
  // has it, while at 101.6 it is forgotten.
  if (now - dlgBoxDownT > 1.5f) dlgNameStr.clear();
  if (!dlgNameRouted) return;
  engine::Transform* card = dlgNameT.Get();
  // The card was destroyed while it was routed: there is nothing to put back, so only the
  // bookkeeping is reset.
  if (card == nullptr) {
    dlgNameRouted = false;
    dlgNameHoldT = -1.0f;
    dlgNameOrigLayer = -1;
    return;
  }
  if (dlgNameHoldT < 0.0f) dlgNameHoldT = now;
  // The card goes back once it can no longer be seen, or after three seconds if its alpha never
  // drops, so that it is not held forever.
  if (NameCardAlpha() <= 0.02f || now - dlgNameHoldT > 3.0f) {
    SetLayerRecursive(*card, CardLayer(dlgNameOrigLayer));
    card->SetLocalPosition(dlgNameOrigLocal);
    dlgNameRouted = false;
    dlgNameHoldT = -1.0f;
  }
}

// Each call starts again from the game's HUD camera, so nothing the fitting did on the last tick
// carries over. The dialogue is fitted before the tutorial, and the tutorial steps aside while a
// dialogue or its name card is being shown.
void VODualScreen::FrameHudCams(engine::Camera* src, bool popupBlackNow, bool creditShowing) {
  if (src == nullptr) return;
  const engine::Transform& from = src->Transform();
  // Half height times aspect is half width, which is held equal across the two screens. A source
  // of half height 9 and aspect 1.6 spans 14.4 to each side; a bottom aspect of 1.2 then needs a
  // half height of 12 before zoomMul.
  if (engine::Camera* hud = hudCam2.Get()) {
    // The HUD is blacked out behind a popup.
    hud->layerMask = popupBlackNow ? 0 : LayerBit(hudLayer);
    // The same width of the HUD as the main screen shows, scaled by zoomMul.
    hud->orthoHalfHeight = src->orthoHalfHeight * (src->Aspect() / BottomAspect) * cfg.zoomMul;
    hud->Transform().SetPosition(from.Position() + engine::Vec3(cfg.panX, cfg.panY, 0.0f));
    hud->Transform().SetRotation(from.Rotation());
  }
  if (engine::Camera* prompt = promptCam.Get()) {
    // Every tick starts from the HUD camera's own framing; the fitting moves it further.
    float size = src->orthoHalfHeight;
    // A smaller half height magnifies: 10 divided by a credit scale of 2 gives 5, so the credit
    // appears twice as large. The floor of 0.1 keeps a zero scale from dividing by zero.
    if (creditShowing) size /= std::max(cfg.creditScale, 0.1f);
    prompt->orthoHalfHeight = size;
    prompt->Transform().SetPosition(from.Position());
    prompt->Transform().SetRotation(from.Rotation());
  }
  CenterDialogue();
  CenterTutorial();
}

// ---- Dialogue, tutorial and credit fitting ----

namespace {

constexpr float VoFitAspect = VODualScreen::BottomAspect;

// The text area a text box of this size gives its object, in the object's own space: centred
// on its origin.
engine::Rect VoTextArea(engine::Vec2 size) { return engine::Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y); }

// NaN and infinities would pass through the unions and end up in a camera position, so boxes are
// tested before they are used.
bool VoFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool VoFinite(const engine::Bounds& b) { return VoFinite(b.center) && VoFinite(b.extents); }
// (2ex)^2 + (2ey)^2 + (2ez)^2 below the limit.
bool VoTooSmall(const engine::Bounds& b, float limit) { return b.Size().SqrMagnitude() < limit; }

// A transform counts as being under itself, and a null one is under nothing.
bool VoIsUnder(const engine::Transform* t, const engine::Transform* root) {
  for (const engine::Transform* p = t; p != nullptr; p = p->Parent()) {
    if (p == root) return true;
  }
  return false;
}

// The union starts empty rather than as a zero box, which would drag the world origin into every
// result.
void VoAddBox(std::optional<engine::Bounds>& u, const engine::Bounds& b) {
  if (u) {
    u->Encapsulate(b);
  } else {
    u = b;
  }
}

// The world-y scale of a transform's parent (1 without a parent).
float VoParentScaleY(const engine::Transform& t) {
  const engine::Transform* parent = t.Parent();
  return parent != nullptr ? parent->WorldScale().y : 1.0f;
}

}  // namespace

// Gives zero for a null component, an unbound property or a failed read. Callers therefore check
// for a usable size instead of catching errors.
engine::Vec2 VODualScreen::TcSize(engine::Component* component) {
  if (component == nullptr) return {};
  try {
    if (const engine::BoundField prop = BindTmpProp(*component, "size")) {
      if (const std::optional<engine::Vec2> size = prop.Get<engine::Vec2>()) return *size;
    }
  } catch (const std::exception&) {
  }
  return {};
}

// Unlike TcSize this lets exceptions out; both callers run it inside their own try block.
void VODualScreen::TcSetSize(engine::Component* component, engine::Vec2 size) {
  if (component == nullptr) return;
  if (const engine::BoundField prop = BindTmpProp(*component, "size")) prop.Set(size);
}

// Fits the prompt camera to the open box, then places the name clone. The box is shaped first, its
// visible renderers are joined into one box, the zoom follows from that box, and the name is
// placed last because it depends on the final camera.
void VODualScreen::CenterDialogue() {
  // 1.
  engine::Transform* box = dlgBoxT.Get();
  if (!loreDialogueOpen || box == nullptr) return;
  // With centring switched off ShapeDialogue still has to run, since that is where an earlier
  // shape is undone.
  if (cfg.compDlgCenter != 1) {
    ShapeDialogue();
    return;
  }
  engine::Camera* cam = promptCam.Get();
  if (cam == nullptr) return;
  try {
    // 2.
    ShapeDialogue();
    // Depends on the growth ShapeDialogue has just settled, and is repeated on each tick so that
    // ornaments moved meanwhile return to their shifted places.
    ApplyBottomBits();
    ApplyNameCloneScale();
    const int frame = engine::Time::FrameCount();
    const bool debug = cfg.debug == 1;

    // 3.
    if (dlgRsFor.Get() != box || !dlgRs || frame - dlgRsFrame >= 31) {
      // The renderer list is rebuilt for a new box or after 31 frames. Its entries are references
      // that may die in between, which is why the loop below tests each one.
      std::vector<engine::Ref<engine::Renderer>> found;
      for (engine::Renderer* r : box->Object().GetAllInChildren<engine::Renderer>(true)) found.emplace_back(r);
      dlgRs = std::move(found);
      dlgRsFor = engine::Ref<engine::Transform>(box);
      dlgRsFrame = frame;
    }

    // 4. Pieces far larger than the text area are backgrounds, not the box.
    float maxW = std::numeric_limits<float>::max();
    float maxH = std::numeric_limits<float>::max();
    float rectHalfW = 0.0f;
    if (const engine::Transform* rt = dlgRt.Get()) {
      const engine::Rect area = VoTextArea(TcSize(dlgTc.Get()));
      // The text area's corners are taken to world space one by one and joined as boxes of zero
      // size, so rotation and scale of the parents are accounted for. After four corners the
      // optional is certain to hold a value.
      std::optional<engine::Bounds> corners;
      for (const engine::Vec2 c : {engine::Vec2(area.x, area.y), engine::Vec2(area.x, area.YMax()),
                                   engine::Vec2(area.XMax(), area.YMax()), engine::Vec2(area.XMax(), area.y)}) {
        const engine::Vec3 p = rt->PointToWorld(engine::Vec3(c.x, c.y, 0.0f));
        VoAddBox(corners, engine::Bounds(p, engine::Vec3()));
      }
      const float rectW = corners->Size().x;
      const float rectH = corners->Size().y;
      if (std::isfinite(rectW) && rectW > 0.0001f) {
        // A text area of 10 by 3 world units admits pieces up to 40 wide and 12 high. When the
        // area cannot be measured both limits stay at the largest float and nothing is sorted out
        // by size.
        maxW = 4.0f * rectW;
        maxH = 4.0f * std::max(rectH, 0.001f);
        // Feeds the zoom below, so that the full text area stays in view even when the visible
        // pieces are narrower.
        rectHalfW = rectW / 2.0f;
      }
    }

    // 5.
    const engine::Transform* clone = dlgNameClone.Get();
    // Slots 1 and 2 follow the order of DLG_BOTTOM_BITS, so reordering that array changes which
    // ornaments are left out of the measurement.
    const engine::Transform* arrow = dlgBotBits ? (*dlgBotBits)[1].Get() : nullptr;
    const engine::Transform* stop = dlgBotBits ? (*dlgBotBits)[2].Get() : nullptr;
    std::optional<engine::Bounds> u;
    for (const engine::Ref<engine::Renderer>& ref : *dlgRs) {
      const engine::Renderer* r = ref.Get();
      if (r == nullptr || !r->Enabled() || !r->Object().ActiveInTree()) continue;
      const engine::Transform* t = &r->Transform();
      // The clone hangs under the box and is placed above the measured top edge. If it counted
      // towards the measurement, the box would include its own label and feed that back into the
      // next fit.
      if (t == dlgBackboard.Get() || t == dlgRt.Get() || (arrow != nullptr && t == arrow) ||
          (stop != nullptr && t == stop) || (clone != nullptr && VoIsUnder(t, clone))) {
        continue;
      }
      const engine::Bounds b = r->Bounds();
      // Non-finite and practically empty bounds, such as those of a renderer with nothing to draw,
      // would distort the union.
      if (!VoFinite(b) || VoTooSmall(b, 0.0001f)) continue;
      const engine::Vec3 size = b.Size();
      if (size.x > maxW || size.y > maxH) {
        if (debug && frame % 180 == 0) {
          Dbg(engine::Format("VODS dlg frame: ignoring out-of-scale '{0}' {1:F0}x{2:F0}", r->Object().name, size.x,
                             size.y));
        }
        continue;
      }
      VoAddBox(u, b);
      if (debug && frame % 180 == 0) {
        Dbg(engine::Format("VODS dlg frame: + '{0}' {1:F2}x{2:F2} @y{3:F2}", r->Object().name, size.x, size.y,
                           b.center.y));
      }
    }
    // 6.
    if (!u) return;

    // 7.
    const float d = cam->orthoHalfHeight;
    float nameH = 0.0f;
    float nameHalfW = 0.0f;
    // The name takes up room only while a card is routed and a clone exists; otherwise both
    // measures stay zero and the box is fitted alone.
    if (dlgNameRouted && dlgNameT && clone != nullptr) {
      try {
        const engine::Bounds nb = ItemBounds(*clone);
        if (VoFinite(nb) && 2.0f * nb.extents.y > 0.0001f) {
          // Capped at a quarter of the box height, and in width at the box itself, so that a long
          // name or stray bounds cannot force the zoom out.
          nameH = std::min(2.0f * nb.extents.y, u->Size().y / 4.0f);
          nameHalfW = std::min(nb.extents.x, u->extents.x);
        }
      } catch (const std::exception&) {
        nameH = 0.0f;
        nameHalfW = 0.0f;
      }
    }
    const float needW = std::max({u->extents.x, nameHalfW, rectHalfW}) * 1.03f;
    // The view is centred on the box and the name sits on one side of it, so the name's whole
    // height is added to half the box height. The factors leave 10 percent around the name and 3
    // percent overall.
    const float needH = (nameH * 1.1f + u->extents.y) * 1.03f;
    float zoom = std::max(cfg.compDlgScale, 1.0f);
    // With a half height of 10 at an aspect of 1.2 and a needed half width of 6, the width allows
    // a zoom of 2. The 99 only stands in when there is nothing to measure.
    const float zoomW = needW > 0.0001f ? d * VoFitAspect / needW : 99.0f;
    const float zoomH = needH > 0.0001f ? d / needH : 99.0f;
    if (needW > 0.0001f) zoom = std::min(zoom, zoomW);
    if (needH > 0.0001f) zoom = std::min(zoom, zoomH);
    // Never below 1: a box too large for the view keeps the HUD camera's own framing instead of
    // being zoomed out.
    zoom = std::clamp(zoom, 1.0f, 4.0f);
    const float size = d / zoom;
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!std::isfinite(size) || !(size > 0.0f)) return;
    cam->orthoHalfHeight = size;
    if (debug && frame % 90 == 0) {
      Dbg(engine::Format(
          "VODS dlg fit box={0:F2}x{1:F2} nameH={2:F2} zW={3:F2} zH={4:F2} ceil={5:F2} -> zoom={6:F2} name='{7}' vo={8:F2}",
          u->Size().x, u->Size().y, nameH, zoomW, zoomH, cfg.compDlgScale, zoom, dlgNameStr, NameCardAlpha()));
    }

    // 8.
    const float r = cam->orthoHalfHeight;
    // The offset is a share of the half height after zooming, so it looks the same at any zoom. A
    // positive value raises the camera, which makes the box appear lower.
    const float y = u->center.y + cfg.compDlgCenterY * r;
    if (!std::isfinite(y)) return;
    const engine::Vec3 camPos = cam->Transform().Position();
    const float x = std::isfinite(u->center.x) ? u->center.x : camPos.x;
    if (!std::isfinite(x)) return;
    cam->Transform().SetPosition({x, y, camPos.z});

    // 9.
    if (!dlgNameRouted || !dlgNameT) return;
    EnsureNameClone();
    // Repeated on each tick of an open box, because an alpha the game has raised in the meantime
    // would show the original beside the clone.
    ZeroNameCard();
    const std::string text = NameCardText();
    // An empty text or a title that is not a speaker's leaves dlgNameStr untouched, so the last
    // accepted name stays on show.
    if (!text.empty() && NpcTitleActive()) {
      // Just after the box opens the card may still show the previous speaker.
      const bool stale = text == dlgNameSeen && engine::Time::UnscaledNow() - dlgRouteT <= 0.35f;
      if (!stale) {
        dlgNameStr = text;
        if (dlgNameSrcTmps) {
          // The joined string serves for the tests; the clone is filled from these separate parts,
          // each in its own text object.
          for (size_t i = 0; i < NAME_PARTS.size(); ++i) dlgNameParts[i] = TmpText((*dlgNameSrcTmps)[i].Get());
        }
      }
    }
    SetNameClone(!dlgNameStr.empty());
    engine::Transform* nameClone = dlgNameClone.Get();
    if (nameClone == nullptr) return;
    // Read after the zoom and the move above, since the name is placed relative to the final view.
    const engine::Vec3 c = cam->Transform().Position();
    const float h = cam->orthoHalfHeight;
    const float w = h * VoFitAspect;
    const engine::Bounds nb = ItemBounds(*nameClone);
    // The clone already carries the fit applied last tick: the fit is taken on its unfitted
    // size, so that it holds from tick to tick.
    const float applied = std::clamp(dlgNameFit, 0.3f, 1.0f);
    float ex = VoFinite(nb) ? nb.extents.x / applied : 0.0f;
    float ey = VoFinite(nb) ? nb.extents.y / applied : 0.0f;
    // A clone whose bounds give no usable width falls back on the measures taken for the zoom.
    if (ex < 0.0001f) {
      ex = nameHalfW;
      ey = nameH / 2.0f;
    }
    // The name may fill 94 percent of the view's width. With a half width of 10 and a name of half
    // width 12.5 the fit is 18.8 / 25 = 0.752; a name that already fits gets 1.
    const float fit = ex > 0.0001f && 2.0f * ex > 0.94f * 2.0f * w ? 0.94f * 2.0f * w / (2.0f * ex) : 1.0f;
    // ApplyNameCloneScale applies this on the next tick, so a long name takes one tick to shrink;
    // the placement below already uses the coming size.
    dlgNameFit = fit;
    // The size the clone will have: its scale takes the fit no lower than 0.3.
    const float z = fit < 0.999f ? std::max(fit, 0.3f) : 1.0f;
    const float hx = ex * z;
    const float hy = ey * z;
    // The first terms set the left edge and hx moves on to the centre. With the view centred on 0,
    // a half width of 10, offsets adding up to 0.1 and a half name of 3, nx is -6, so the name
    // begins at -9.
    float nx = c.x - w + w * (cfg.compDlgNameLeft + cfg.compDlgNameX) + hx;
    // Stands on the top edge of the box with a gap of 12 percent of the half height.
    float ny = (u->center.y + u->extents.y) + hy + 0.12f * h + cfg.compDlgNameY * h;
    const float loX = c.x - w + hx + 0.02f * w;
    const float hiX = c.x + w - hx - 0.02f * w;
    const float loY = c.y - h + hy + 0.04f * h;
    const float hiY = c.y + h - hy - 0.04f * h;
    // std::clamp requires the lower limit not to exceed the upper one, so a name too large for its
    // margins is left unclamped on that axis.
    if (hiX > loX) nx = std::clamp(nx, loX, hiX);
    if (hiY > loY) ny = std::clamp(ny, loY, hiY);
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    nameClone->SetPosition({nx, ny, nameClone->Position().z});
  } catch (const std::exception& e) {
    // 10.
    WarnOnce("dlg center", e);
  }
}

// Resizes the text area, stretches the backboard and records the growth that ApplyBottomBits
// needs. The work is done once for each pair of factors: dlgShaped with dlgShapedW and dlgShapedH
// makes the later calls return early.
void VODualScreen::ShapeDialogue() {
  // 1.
  engine::Transform* box = dlgBoxT.Get();
  if (box == nullptr) return;
  if (cfg.compDlgCenter != 1) {
    // Tested so that the original shape is written back once, not on each tick while centring is
    // off.
    if (dlgShaped) RestoreDialogueShape();
    return;
  }
  // 2.
  const float fw = std::clamp(cfg.compDlgWidth, 0.4f, 1.0f);
  // The height factor starts at 1, so the box can only grow downwards; the width factor ends at 1,
  // so it can only become narrower.
  const float fh = std::clamp(cfg.compDlgHeight, 1.0f, 2.5f);
  // 3.
  if (dlgShaped && engine::Math::Approximately(fw, dlgShapedW) && engine::Math::Approximately(fh, dlgShapedH)) return;
  try {
    // 4. First binding.
    if (!dlgRt) {
      for (engine::Component* c : box->Object().GetAllInChildren<engine::Component>(true)) {
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().OfObject(*c);
        if (type == nullptr || type->Name() != DialogueBoxType) continue;
        // The label and the text area sit on the same object as the component found by its type
        // name, so only that object's components are looked through.
        for (const auto& owned : c->Object().Components()) {
          if (auto* label = dynamic_cast<engine::TextLabel*>(owned.get())) {
            dlgTmp = engine::Ref<engine::TextLabel>(label);
          } else if (auto* area = dynamic_cast<engine::TextBox*>(owned.get())) {
            dlgTc = engine::Ref<engine::Component>(area);
          }
        }
        // Without a label on the object the search goes on; dlgRt stays empty until one with a
        // label is found.
        if (dlgTmp) {
          dlgRt = engine::Ref<engine::Transform>(&c->Transform());
          break;
        }
      }
      if (dlgRt && dlgTc) {
        // These are the reference for all later shapes and for the restore, so they have to be
        // read before the first change to the box.
        dlgSizeOrig = TcSize(dlgTc.Get());
        dlgRtPosOrig = dlgRt->LocalPosition();
        std::array<engine::Ref<engine::Transform>, DLG_BOTTOM_BITS.size()> bits{};
        for (size_t i = 0; i < DLG_BOTTOM_BITS.size(); ++i) {
          if (engine::Transform* bit = FindDeep(*box, DLG_BOTTOM_BITS[i])) {
            bits[i] = engine::Ref<engine::Transform>(bit);
            // Recorded only for ornaments that were found; the others keep an empty reference,
            // which the loops that use these positions pass over.
            dlgBotBitsOrig[i] = bit->LocalPosition();
          }
        }
        dlgBotBits = bits;
        if (engine::Transform* backboard = FindDeep(*box, BackboardName)) {
          dlgBackboard = engine::Ref<engine::Transform>(backboard);
          dlgBackboardOrigScale = backboard->LocalScale();
          dlgBackboardOrigPos = backboard->LocalPosition();
        }
        Dbg(engine::Format("VODS dlg container size {0} bits={1}/{2}/{3} backboard={4}", dlgSizeOrig,
                           static_cast<bool>(bits[0]), static_cast<bool>(bits[1]), static_cast<bool>(bits[2]),
                           static_cast<bool>(dlgBackboard)));
      }
    }
    engine::Transform* rt = dlgRt.Get();
    engine::Component* tc = dlgTc.Get();
    // The recorded height divides the backboard's scale below, so a box whose size could not be
    // read must not get past this point.
    if (rt != nullptr && tc != nullptr && dlgSizeOrig.x >= 0.0001f && dlgSizeOrig.y >= 0.0001f) {
      // 5.
      const engine::Vec2 target(fw * dlgSizeOrig.x, fh * dlgSizeOrig.y);
      // 6. The horizontal centre and the top edge stay where they were when first bound, so
      //    the text area grows downwards; measured from the recorded size, so that a second
      //    change of the factors lands where a first one would.
      if ((TcSize(tc) - target).SqrMagnitude() > 0.00001f) {
        // Built from the recorded size, not the current one, which keeps the correction
        // independent of earlier shapes.
        const engine::Rect before = VoTextArea(dlgSizeOrig);
        TcSetSize(tc, target);
        try {
          // Called by name through reflection; if it fails, the new size stands and the shaping
          // goes on.
          if (engine::TextLabel* label = dlgTmp.Get()) (void)engine::CallMethod(*label, "RebuildMesh");
        } catch (const std::exception&) {
        }
        // The size is read back instead of taken from the target, so the correction follows what
        // the component really holds.
        const engine::Rect after = VoTextArea(TcSize(tc));
        const engine::Vec3 orig = dlgRtPosOrig;
        const float nx = orig.x + (before.x + before.width / 2.0f) - (after.x + after.width / 2.0f);
        const float ny = orig.y + (before.y + before.height) - (after.y + after.height);
        rt->SetLocalPosition({nx, ny, orig.z});
        // How far the bottom edge sank. A 10 by 4 area with factors 0.8 and 1.5 becomes 8 by 6;
        // the centre drops by 1 to keep the top edge, and the bottom edge ends 2 lower.
        const float grew = std::max((before.y + orig.y) - (after.y + ny), 0.0f);
        // The growth was measured in the parent's space. It is kept in world units because the
        // backboard and the ornaments may hang under parents of other scales.
        dlgGrewWorld = grew * std::fabs(VoParentScaleY(*rt));
        if (engine::Transform* backboard = dlgBackboard.Get();
            backboard != nullptr && backboard->Parent() != nullptr && dlgSizeOrig.y > 0.00001f) {
          const engine::Vec3 s = dlgBackboardOrigScale;
          backboard->SetLocalScale({s.x, s.y * target.y / dlgSizeOrig.y, s.z});
          const float ps = backboard->Parent()->WorldScale().y;
          if (std::fabs(ps) > 0.00001f) {
            // Scaling works about the centre, so the backboard also moves down by half the growth
            // to keep its top edge: for a growth of 2 it sinks by 1. Dividing by the parent's
            // scale turns world units into local ones.
            backboard->SetLocalPosition(dlgBackboardOrigPos + engine::Vec3(0.0f, -0.5f * dlgGrewWorld / ps, 0.0f));
          }
        }
        // A shape that no longer grows puts the ornaments back.
        if (dlgGrewWorld <= 0.0f && dlgBotBits) {
          // ApplyBottomBits does nothing at zero growth, so the ornaments have to be put back
          // here.
          for (size_t i = 0; i < DLG_BOTTOM_BITS.size(); ++i) {
            if (engine::Transform* bit = (*dlgBotBits)[i].Get()) bit->SetLocalPosition(dlgBotBitsOrig[i]);
          }
        }
        Dbg(engine::Format("VODS dlg shaped -> {0} grewWorld={1:F3}", target, dlgGrewWorld));
      }
      // 7. Already that size: nothing moves.
    }
  } catch (const std::exception& e) {
    // 9. The same factors are not tried again until they change.
    dlgShaped = true;
    // Recording the failed factors is what makes the early return at the top take effect.
    dlgShapedW = fw;
    dlgShapedH = fh;
    WarnOnce("dlg shape", e);
    return;
  }
  // 8.
  dlgShaped = true;
  dlgShapedW = fw;
  dlgShapedH = fh;
}

// Lowers the ornaments by the growth of the box. It starts from the recorded positions, so calling
// it on each tick does not move them further down.
void VODualScreen::ApplyBottomBits() {
  if (!dlgBotBits || !(dlgGrewWorld > 0.0f)) return;
  for (size_t i = 0; i < DLG_BOTTOM_BITS.size(); ++i) {
    engine::Transform* bit = (*dlgBotBits)[i].Get();
    if (bit == nullptr || bit->Parent() == nullptr) continue;
    const float ps = bit->Parent()->WorldScale().y;
    // Protects the division below, and through the negation also turns away a scale that is NaN.
    if (!(std::fabs(ps) > 0.00001f)) continue;
    // For a growth of 2 world units under a parent of scale 0.5 the local shift is -4.
    bit->SetLocalPosition(dlgBotBitsOrig[i] + engine::Vec3(0.0f, -dlgGrewWorld / ps, 0.0f));
  }
}

// Puts back size, positions and scales but keeps the bindings and the recorded originals, so a
// later ShapeDialogue can start without another search.
void VODualScreen::RestoreDialogueShape() {
  try {
    // A size close to zero means nothing was ever recorded, and writing it would collapse the text
    // area.
    if (engine::Component* tc = dlgTc.Get(); tc != nullptr && dlgSizeOrig.SqrMagnitude() > 0.00001f) {
      TcSetSize(tc, dlgSizeOrig);
      if (engine::Transform* rt = dlgRt.Get()) rt->SetLocalPosition(dlgRtPosOrig);
    }
    if (dlgBotBits) {
      for (size_t i = 0; i < DLG_BOTTOM_BITS.size(); ++i) {
        if (engine::Transform* bit = (*dlgBotBits)[i].Get()) bit->SetLocalPosition(dlgBotBitsOrig[i]);
      }
    }
    if (engine::Transform* backboard = dlgBackboard.Get()) {
      backboard->SetLocalScale(dlgBackboardOrigScale);
      backboard->SetLocalPosition(dlgBackboardOrigPos);
    }
  } catch (const std::exception&) {
  }
  // The ornaments are back where they were: a later shape measures its growth afresh.
  dlgGrewWorld = 0.0f;
  dlgShaped = false;
}

// Fits the prompt camera to the first visible tutorial prompt. It works like the dialogue fitting
// but measures what is drawn right now, and gives way to a dialogue, a name card still on the
// bottom screen or a credit.
void VODualScreen::CenterTutorial() {
  // 1.
  if (cfg.compTutFit != 1 || loreDialogueOpen || dlgNameRouted || CreditShowing()) return;
  engine::Camera* cam = promptCam.Get();
  if (cam == nullptr) return;
  try {
    // 2.
    engine::Transform* root = nullptr;
    for (const engine::Ref<engine::Transform>& ref : tutRoots) {
      engine::Transform* t = ref.Get();
      // tutRoots also keeps prompts that are finished or destroyed, so existence, activity and
      // actual drawing are all tested.
      if (t != nullptr && t->Object().ActiveInTree() && AnyRendererDrawing(t)) {
        root = t;
        break;
      }
    }
    if (root == nullptr) return;
    // 3.
    const int frame = engine::Time::FrameCount();
    if (tutRsFor.Get() != root || !tutRs || frame - tutRsFrame > 30) {
      std::vector<engine::Ref<engine::Renderer>> found;
      // Only active children are gathered, so a piece that is switched on later joins in when the
      // list is rebuilt, after more than 30 frames or with another root.
      for (engine::Renderer* r : root->Object().GetAllInChildren<engine::Renderer>(false)) found.emplace_back(r);
      tutRs = std::move(found);
      tutRsFor = engine::Ref<engine::Transform>(root);
      tutRsFrame = frame;
    }
    // 4.
    const float a = cam->orthoHalfHeight;
    const float w = a * VoFitAspect;
    // The limits are 95 percent of the view's full width and 80 percent of its full height,
    // measured before the zoom.
    const float maxW = w * 1.9f;
    const float maxH = a * 1.6f;
    // 5. Pieces as large as the view or nearly transparent are not what the player reads.
    const bool debug = cfg.debug == 1;
    std::optional<engine::Bounds> u;
    // NaN marks that no piece has been accepted yet; step 8 then falls back to the centre of the
    // union.
    float anchorX = std::numeric_limits<float>::quiet_NaN();
    float bestArea = -1.0f;
    for (const engine::Ref<engine::Renderer>& ref : *tutRs) {
      const engine::Renderer* r = ref.Get();
      if (r == nullptr || !r->Enabled() || !r->IsSeen()) continue;
      const engine::Bounds b = r->Bounds();
      if (!VoFinite(b) || VoTooSmall(b, 0.0001f)) continue;
      const engine::Vec3 size = b.Size();
      if (size.y > maxH || size.x > maxW) continue;
      const float alpha = EffectiveAlpha(*r);
      if (alpha < 0.08f) continue;
      VoAddBox(u, b);
      // The largest piece, usually the body of the prompt, decides the horizontal centre, so a
      // small icon at one side does not pull the view towards it.
      if (const float area = size.x * size.y; area > bestArea) {
        bestArea = area;
        anchorX = b.center.x;
      }
      if (debug && frame % 180 == 0) {
        Dbg(engine::Format("VODS tut + '{0}' {1:F2}x{2:F2} @x{3:F2} a={4:F2}", r->Object().name, size.x, size.y,
                           b.center.x, alpha));
      }
    }
    // 6.
    if (!u) return;
    // 7.
    float zoom = std::max(cfg.compTutScale, 1.0f);
    // The prompt plus 8 percent must fit: with a view half width of 12 and a prompt half width of
    // 5 the zoom is at most 12 / 5.4, about 2.2. The floor avoids dividing by a zero extent.
    zoom = std::min(zoom, w / (std::max(u->extents.x, 0.0001f) * 1.08f));
    zoom = std::min(zoom, a / (std::max(u->extents.y, 0.0001f) * 1.08f));
    // At least 1, so an oversized prompt leaves the framing as it was, and at most 4, so a tiny
    // one is not blown up.
    zoom = std::clamp(zoom, 1.0f, 4.0f);
    const float size = a / zoom;
    if (!std::isfinite(size) || !(size > 0.0f)) return;
    cam->orthoHalfHeight = size;
    // 8.
    const float g = cam->orthoHalfHeight;
    // Both offsets are shares of the new half height. A positive compTutX moves the camera right,
    // so the prompt appears further left; a positive compTutY lowers the camera, so the prompt
    // appears higher.
    const float x = (std::isfinite(anchorX) ? anchorX : u->center.x) + cfg.compTutX * g;
    const float y = u->center.y - cfg.compTutY * g;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    cam->Transform().SetPosition({x, y, cam->Transform().Position().z});
    // 9.
    if (debug && frame % 90 == 0) {
      Dbg(engine::Format("VODS tut fit '{0}' box={1:F2}x{2:F2} -> zoom={3:F2}", root->Object().name, u->Size().x,
                         u->Size().y, zoom));
    }
  } catch (const std::exception& e) {
    // 10.
    WarnOnce("tut centre", e);
  }
}

// Centres the credit by moving the object itself and leaves the camera alone, the opposite of the
// two fittings above.
void VODualScreen::CenterAttribution() {
  // 1.
  engine::Transform* credit = creditT.Get();
  const engine::Camera* cam = promptCam.Get();
  if (credit == nullptr || cam == nullptr || !credit->Object().ActiveInTree()) return;
  // 2.
  std::optional<engine::Bounds> u;
  for (const engine::Renderer* r : credit->Object().GetAllInChildren<engine::Renderer>(false)) {
    // Bounds are taken whether or not the renderer is switched on; the size limit is much lower
    // than elsewhere, so even tiny pieces count.
    const engine::Bounds b = r->Bounds();
    if (!VoFinite(b) || VoTooSmall(b, 1e-8f)) continue;
    VoAddBox(u, b);
  }
  if (!u) return;
  // 3. The point of the camera's axis at the depth of the credit's centre.
  const engine::Vec3 p = cam->Transform().Position();
  const engine::Vec3 f = cam->Transform().Forward();
  // The distance along the view direction. With the camera at (0, 0, -10) looking along z and a
  // centre of (3, 2, 5), t is 15 and q is (0, 0, 5), so the credit moves by (-3, -2, 0) and keeps
  // its depth.
  const float t = engine::Vec3::Dot(u->center - p, f);
  const engine::Vec3 q = p + f * t;
  // 4.
  const engine::Vec3 move = q - u->center;
  if (!VoFinite(move)) return;
  // The shift is added to the object's own position, because its origin need not be the centre of
  // what it draws.
  credit->SetPosition(credit->Position() + move);
}

// ---- Speaker name card ----

engine::Component* VODualScreen::TmpOn(const engine::Transform* t) { return OwnText(t); }

// Null, a property that does not bind and a failed read all come back as an empty string, which
// the callers treat as no text.
std::string VODualScreen::TmpText(engine::Component* text) {
  if (text == nullptr) return {};
  try {
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "text")) {
      if (std::optional<std::string> value = prop.Get<std::string>()) return std::move(*value);
    }
  } catch (const std::exception&) {
  }
  return {};
}

// Binds the card's text parts in the order of NAME_PARTS and keeps them until RouteLoreDialogue
// drops the binding, which it does on each tick of an open box.
void VODualScreen::BindNameSources() {
  if (dlgNameSrcTmps) return;
  engine::Transform* card = dlgNameT.Get();
  if (card == nullptr) return;
  std::array<engine::Ref<engine::Component>, NAME_PARTS.size()> parts{};
  for (size_t i = 0; i < NAME_PARTS.size(); ++i) {
    if (engine::Component* text = TmpOn(FindDeep(*card, NAME_PARTS[i]))) parts[i] = engine::Ref<engine::Component>(text);
  }
  dlgNameSrcTmps = parts;
}

// Joins the parts that have text with single spaces, so an empty part leaves no gap: "Old", "" and
// "Elder" give "Old Elder". The result serves to detect an empty or unchanged name.
std::string VODualScreen::NameCardText() {
  BindNameSources();
  if (!dlgNameSrcTmps) return {};
  std::string joined;
  for (const engine::Ref<engine::Component>& part : *dlgNameSrcTmps) {
    const std::string text = TmpText(part.Get());
    if (text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  return joined;
}

// Tells whether the card currently shows a speaker. Where there is no machine, no variable or no
// readable value the answer is true, so a name is shown rather than lost.
bool VODualScreen::NpcTitleActive() {
  if (!dlgTitleFsmSearched) {
    if (engine::Transform* card = dlgNameT.Get()) {
      // Set before the search, so a card without such a machine is not searched again until
      // RouteLoreDialogue clears the flag.
      dlgTitleFsmSearched = true;
      engine::Transform* from = card->Parent() != nullptr ? card->Parent() : card;
      for (engine::Machine* m : from->Object().GetAllInChildren<engine::Machine>(true)) {
        if (m->Name() == "Area Title Control") {
          dlgTitleFsm = engine::Ref<engine::Machine>(m);
          break;
        }
      }
    }
  }
  // The game uses the card for area names too; only an NPC title is a speaker's name.
  engine::Machine* fsm = dlgTitleFsm.Get();
  if (fsm == nullptr) return true;
  try {
    const engine::Variable* npc = fsm->Variables().Find("NPC Title", engine::VarType::Bool);
    if (npc == nullptr) return true;
    const std::optional<bool> value = npc->Get().AsBool();
    return value.value_or(true);
  } catch (const std::exception&) {
    return true;
  }
}

// Builds the clone once and keeps it while it lives. Its texts start empty and hidden;
// SetNameClone fills them when CenterDialogue has accepted a name.
void VODualScreen::EnsureNameClone() {
  if (dlgNameClone) return;
  engine::Transform* card = dlgNameT.Get();
  engine::Transform* box = dlgBoxT.Get();
  if (card == nullptr || box == nullptr) return;
  try {
    BindNameSources();
    // The copy gets another parent and with it another inherited scale, so the card's world scale
    // is kept for ApplyNameCloneScale.
    dlgNameSrcLossy = card->WorldScale();
    // As a child of the box the copy is also reached by searches through the box, which is why
    // CenterDialogue leaves it out of the measurement.
    engine::SceneObject& copy = engine::Instantiate(card->Object(), box);
    copy.name = std::string(NameCloneName);
    // None of the card's own logic runs in the copy: its scripts and machines are switched
    // off; texts, other renderers and the transforms stay as they are.
    for (engine::Component* c : copy.GetAllInChildren<engine::Component>(true)) {
      if (dynamic_cast<engine::Renderer*>(c) != nullptr || dynamic_cast<engine::Transform*>(c) != nullptr) continue;
      if (c->Enabled()) c->SetEnabled(false);
    }
    SetLayerRecursive(copy.Transform(), tutLayer);
    // The card may have been inactive when it was copied, so the copy is switched on explicitly,
    // after its scripts were switched off.
    copy.SetActive(true);
    dlgNameClone = engine::Ref<engine::Transform>(&copy.Transform());
    std::array<engine::Ref<engine::Component>, NAME_PARTS.size()> texts{};
    for (size_t i = 0; i < NAME_PARTS.size(); ++i) {
      engine::Transform* part = FindDeep(copy.Transform(), NAME_PARTS[i]);
      if (part == nullptr) continue;
      // A part may have been switched off on the card as well; from here on its renderer alone
      // decides whether it shows.
      part->Object().SetActive(true);
      texts[i] = engine::Ref<engine::Component>(TmpOn(part));
      dlgNameCloneRs[i] = engine::Ref<engine::Renderer>(part->Object().Get<engine::Renderer>());
    }
    dlgNameCloneTmps = texts;
    // The size is set straight away and the clone then hidden, so it does not show the copied text
    // or size for a moment.
    ApplyNameCloneScale();
    SetNameClone(false);
    Dbg("VODS dlg name clone built (Super/Main/Sub)");
  } catch (const std::exception& e) {
    WarnOnce("dlg name clone", e);
  }
}

// Chooses the local scale that gives the clone the card's world size under its new parent. It is
// computed afresh from the recorded scale, so repeated calls do not compound.
void VODualScreen::ApplyNameCloneScale() {
  engine::Transform* clone = dlgNameClone.Get();
  engine::Transform* parent = clone != nullptr ? clone->Parent() : nullptr;
  if (parent == nullptr) return;
  const engine::Vec3 ps = parent->WorldScale();
  // A parent squashed to zero on one axis would make the division below meaningless; the clone
  // then keeps its last scale.
  if (std::fabs(ps.x) < 1e-6f || std::fabs(ps.y) < 1e-6f || std::fabs(ps.z) < 1e-6f) return;
  // The card's own world size times the name scale, smaller when the name is too wide.
  const float k = std::clamp(cfg.compDlgNameScale, 0.3f, 2.0f) * std::clamp(dlgNameFit, 0.3f, 1.0f);
  // A card of world scale 2 under a parent of scale 4 with k at 0.5 gets a local scale of 0.25.
  const engine::Vec3 want(dlgNameSrcLossy.x / ps.x * k, dlgNameSrcLossy.y / ps.y * k, dlgNameSrcLossy.z / ps.z * k);
  if ((want - clone->LocalScale()).SqrMagnitude() > 1e-8f) clone->SetLocalScale(want);
}

// Shows the stored parts or empties them. It can be called on each tick and before the clone
// exists, when it does nothing.
void VODualScreen::SetNameClone(bool show) {
  if (!dlgNameCloneTmps) return;
  for (size_t i = 0; i < NAME_PARTS.size(); ++i) {
    engine::Component* text = (*dlgNameCloneTmps)[i].Get();
    if (text == nullptr) continue;
    const std::string value = show ? dlgNameParts[i] : std::string();
    try {
      if (const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "text")) prop.Set(value);
      if (const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "color")) {
        // Copied from a card whose texts were just made transparent.
        if (std::optional<engine::Color> color = prop.Get<engine::Color>(); color && color->a < 0.999f) {
          // Anything visibly below full opacity is raised to 1, as the original's alpha must not
          // decide how the clone looks.
          color->a = 1.0f;
          prop.Set(*color);
        }
      }
    } catch (const std::exception&) {
    }
    // Set even when writing the text failed, and off for a part that is empty, so a name with one
    // line leaves no empty renderers switched on.
    if (engine::Renderer* r = dlgNameCloneRs[i].Get()) r->SetEnabled(!value.empty());
  }
}

// Makes only the text labels transparent and keeps their color and string. Labels on inactive
// children are included, so a part switched on later does not flash up.
void VODualScreen::ZeroNameCard() {
  engine::Transform* card = dlgNameT.Get();
  if (card == nullptr) return;
  try {
    for (engine::TextLabel* text : card->Object().GetAllInChildren<engine::TextLabel>(true)) {
      const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "color");
      if (!prop) continue;
      if (std::optional<engine::Color> color = prop.Get<engine::Color>()) {
        color->a = 0.0f;
        prop.Set(*color);
      }
    }
  } catch (const std::exception&) {
  }
}

// Gives the highest alpha among the card's active renderers. RouteLoreDialogue uses it to tell
// when the card has faded and may go back.
float VODualScreen::NameCardAlpha() {
  engine::Transform* card = dlgNameT.Get();
  if (card == nullptr || !card->Object().ActiveInTree()) return 0.0f;
  try {
    float best = 0.0f;
    for (engine::Renderer* r : card->Object().GetAllInChildren<engine::Renderer>(false)) {
      if (r == nullptr || !r->Enabled()) continue;
      // -1 means that no source has given an alpha yet. The label's color is asked first, then the
      // material's, and a renderer with neither counts as fully visible.
      float a = -1.0f;
      if (const auto* sprite = dynamic_cast<const engine::SpriteDraw*>(r)) {
        a = sprite->color.a;
      } else {
        if (engine::TextLabel* text = r->Object().Get<engine::TextLabel>()) {
          if (const std::optional<engine::Color> color = ReadColor(*text); color && color->a >= 0.0f) a = color->a;
        }
        if (a < 0.0f) {
          const engine::Asset<engine::Material> material = r->SharedMaterial();
          if (material && material->HasProperty("_Color")) a = material->GetColor("_Color").a;
        }
        if (a < 0.0f) a = 1.0f;
      }
      best = std::max(best, a);
      // Nothing noticeably higher can follow, so the remaining renderers are not looked at.
      if (best > 0.99f) break;
    }
    return best;
  } catch (const std::exception&) {
    // An unreadable card counts as visible, so it goes back through the time limit rather than in
    // the middle of its display.
    return 1.0f;
  }
}

// Puts the card back at once, without waiting for it to fade as RouteLoreDialogue does.
void VODualScreen::RestoreNameCard() {
  try {
    if (engine::Transform* card = dlgNameT.Get(); dlgNameRouted && card != nullptr) {
      SetLayerRecursive(*card, CardLayer(dlgNameOrigLayer));
      card->SetLocalPosition(dlgNameOrigLocal);
      SetNameClone(false);
      dlgNameStr.clear();
    }
  } catch (const std::exception&) {
  }
  // Outside the try block, so the state is reset even if the card could not be put back.
  dlgNameRouted = false;
  dlgNameHoldT = -1.0f;
  dlgNameOrigLayer = -1;
  loreDialogueOpen = false;
}

// ---- Diagnostics ----

void VODualScreen::InvStateDiag() {
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    engine::Machine* src = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
    if (src == nullptr) return;
    // The list belongs to one inventory machine. It is rebuilt when that machine changes or when
    // the last attempt found no inventory, as invDiagFsms is then still empty.
    if (src != invDiagRoot.Get() || !invDiagFsms) {
      invDiagRoot = engine::Ref<engine::Machine>(src);
      invDiagFsms.reset();
      lastInvDiag.reset();
      engine::Transform* inv = FindDeep(src->Transform(), "Inv");
      if (inv == nullptr) return;
      std::vector<engine::Ref<engine::Machine>> list;
      for (engine::Machine* m : engine::Machine::AllOn(inv->Object())) list.emplace_back(m);
      if (engine::Transform* equipment = FindDeep(*inv, "Equipment")) {
        for (engine::Machine* m : engine::Machine::AllOn(equipment->Object())) {
          if (m->Name() == "Build Equipment List") list.emplace_back(m);
        }
      }
      invDiagFsms = std::move(list);
    }
    if (invDiagFsms->empty()) return;
    std::string report = "root='" + std::string(src->ActiveStateName()) + "'";
    engine::Machine* ui = nullptr;
    for (const engine::Ref<engine::Machine>& ref : *invDiagFsms) {
      engine::Machine* m = ref.Get();
      if (m == nullptr) continue;
      // A disabled machine still has a state name, so it is marked with "OFF:" to keep the state
      // from being taken as running.
      report += "  " + m->Name() + "=" + (m->Enabled() ? "" : "OFF:") + "'" + std::string(m->ActiveStateName()) + "'";
      if (m->Name() == "UI Inventory") ui = m;
    }
    if (ui != nullptr) {
      const auto text = [ui](std::string_view name) {
        const engine::Variable* v = ui->Variables().Find(name, engine::VarType::String);
        return v != nullptr ? ui->Variables().GetString(name) : std::string("?");
      };
      report += "  hp='" + text("H Piece Title Convo") + "'/'" + text("H Piece Desc Convo") + "'";
    }
    // Written only when something changed; lastInvDiag is empty after a rebind, so the first
    // report of a new inventory always goes out.
    if (lastInvDiag != report) {
      engine::Log::Info("VODS invstate " + report);
      lastInvDiag = std::move(report);
    }
  } catch (const std::exception& e) {
    WarnOnce("invstate diag", e);
  }
}

void VODualScreen::DebugPopupTick() {
  if (cfg.compDbgMsgN != lastDbgMsgN) {
    // Stored before the popup is fired, so a call that throws is not repeated on each tick. A new
    // popup needs another change of compDbgMsgN.
    lastDbgMsgN = cfg.compDbgMsgN;
    try {
      const bool full = cfg.compDbgMsgKind == 1;
      EnemyDeathEffects::ShowJournalUpdateMsg(full);
      engine::Log::Info(engine::Format("VODS dbgmsg journal popup fired full={0}", full));
    } catch (const std::exception& e) {
      engine::Log::Info(std::string("VODS dbgmsg err ") + e.what());
    }
  }
  if (engine::Time::FrameCount() % 45 != 0) return;
  // The instantiated names come first in each pair, and only the first popup found is dumped in a
  // pass.
  for (const std::string_view name :
       {"Journal Update Msg(Clone)", "Journal Update Msg", "Charm Tutorial Msg(Clone)", "Charm Tutorial Msg"}) {
    if (engine::SceneObject* popup = engine::World::FindByName(name)) {
      DumpPopupDiag(*popup);
      return;
    }
  }
}

// Writes one line for each renderer below the root, inactive ones included, and sends them as a
// single log entry so that the report stays together.
void VODualScreen::DumpPopupDiag(engine::SceneObject& root) {
  try {
    std::string text =
        engine::Format("VODS popupdiag '{0}' L{1} pos={2}\n", root.name, root.Layer(), root.Transform().Position());
    for (engine::Renderer* r : root.GetAllInChildren<engine::Renderer>(true)) {
      if (r == nullptr) continue;
      const engine::SceneObject& owner = r->Object();
      const engine::Vec3 size = r->Bounds().Size();
      const engine::Asset<engine::Material> material = r->SharedMaterial();
      std::string matName = "-";
      std::string shaderName = "-";
      std::string texName = "-";
      if (material) {
        matName = material->name;
        if (material->GetShader()) shaderName = material->GetShader()->name;
        if (const std::shared_ptr<engine::Texture> tex = material->MainTexture()) texName = tex->name;
      }
      std::string extras;
      if (const auto* source = owner.Get<engine::MeshSource>(); source != nullptr && source->mesh) {
        extras += engine::Format(" verts={0}", source->mesh->VertexCount());
      }
      for (const auto& owned : owner.Components()) {
        engine::Component* c = owned.get();
        // Guards each component separately: one that cannot be read costs only its own detail, not
        // the whole report.
        try {
          if (auto* label = dynamic_cast<engine::TextLabel*>(c)) {
            const std::string value = TmpText(label);
            // Cut to 28 bytes so that long texts do not swamp the line.
            extras += " txt='" + value.substr(0, std::min<size_t>(value.size(), 28)) + "'";
          } else if (const auto* sprite = dynamic_cast<const engine::ToolkitSprite*>(c)) {
            extras += engine::Format(" spr={0}", sprite->spriteId);
          } else if (const auto* animator = dynamic_cast<const SpriteAnimator*>(c)) {
            extras += engine::Format(" anim={0}", animator->Playing());
          }
        } catch (const std::exception&) {
        }
      }
      text += engine::Format("  {0} L{1} act={2} en={3} vis={4}", owner.name, owner.Layer(), owner.ActiveInTree(),
                             r->Enabled(), r->IsSeen());
      text += engine::Format(" b={0:F2}x{1:F2} mat={2} sh={3} tex={4}{5}\n", size.x, size.y, matName, shaderName,
                             texName, extras);
    }
    engine::Log::Info(text);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS popupdiag err ") + e.what());
  }
}

// ---- Fade mirroring ----

namespace {

// Unscoped with a fixed underlying type, so the values can be stored in and compared with the
// integer member fadeStKind.
enum VoFadeKind : int32_t { VoFadeNone = 0, VoFadeOut = 1, VoFadeBlack = 2, VoFadeIn = 3 };

// The three lists sort the fade machine's states by exact, case-sensitive name. A state in none of
// them counts as no fade.
constexpr std::array<std::string_view, 6> VoFadeOutStates{"FadingOut",        "Start Fade",      "RespawnFadingOut",
                                                          "Just Fading",      "HazardFadingOut", "Wait For Fade In"};
constexpr std::array<std::string_view, 12> VoFadeBlackStates{
    "Set Black", "Set Black 2", "Set White", "Set White 2", "Instant Fade", "Fade Out Instant",
    "Insta Fade Out", "Pause", "Pre Fade", "Pre Fade Menu", "WaitForRespawn", "WaitForHazardRespawn"};
constexpr std::array<std::string_view, 5> VoFadeInStates{"FadeIn", "Instant Fade In", "Slow Fade In", "Fade Back",
                                                         "Done"};
constexpr std::array<std::string_view, 3> VoFadeActions{"CameraFadeOut", "CameraFadeIn", "CameraFadeInWithDelay"};

template <size_t N>
bool VoListed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// `value` moved towards `target` by at most `step`; a remaining distance within the step lands
// on the target.
float VoMoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

// Loading, entering and leaving a level count as a transition, as does the manager's own flag.
// Without a manager, or when it cannot be read, the answer is false and the screen is not held
// dark.
bool VoInTransition() {
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    if (gm == nullptr) return false;
    using GlobalEnums::GameState;
    return gm->IsInSceneTransition || gm->gameState == GameState::LOADING ||
           gm->gameState == GameState::ENTERING_LEVEL || gm->gameState == GameState::EXITING_LEVEL;
  } catch (const std::exception&) {
    return false;
  }
}

// The first name in the list that resolves is used, so the order of FrameQuadShaders is the order
// of preference. Null is possible, and the quad is then left without a material.
std::shared_ptr<engine::Shader> VoFadeShader() {
  for (const std::string_view name : VODualScreen::FrameQuadShaders) {
    if (std::shared_ptr<engine::Shader> shader = engine::Shader::TryFind(name)) return shader;
  }
  return nullptr;
}

}  // namespace

// Reports the HUD as faded when its canvas group is at half opacity or less. An inactive canvas,
// or one without a group, counts as not faded.
bool VODualScreen::HudFadedInGameplay(GameCameras* gameCameras) {
  bool faded = false;
  float alpha = 1.0f;
  if (cfg.compHudSync == 1 && gameCameras != nullptr) {
    try {
      const engine::SceneObject* canvas = gameCameras->hudCanvas.Get();
      if (canvas != nullptr && canvas->ActiveInTree()) {
        if (const auto* group = canvas->Get<engine::UiCanvasGroup>()) {
          alpha = group->alpha;
          faded = alpha <= 0.5f;
        }
      }
    } catch (const std::exception&) {
      faded = false;
      alpha = 1.0f;
    }
  }
  if (cfg.debug == 1 && engine::Time::FrameCount() % 90 == 0) {
    Dbg(engine::Format("VODS hudFaded={0} alpha={1:F2} sync={2}", faded, alpha, cfg.compHudSync));
  }
  return faded;
}

// The visible darkness is the product of both alphas: a sprite at 0.8 with a material at 0.5 gives
// 0.4. A source that is switched off counts as 0, whatever its color.
float VODualScreen::FadeSrcAlpha(engine::SpriteDraw* renderer, engine::Material* material) {
  if (renderer == nullptr || !renderer->Enabled() || !renderer->Object().ActiveInTree()) return 0.0f;
  float a = renderer->color.a;
  if (material != nullptr) {
    try {
      if (material->HasProperty("_Color")) a *= material->GetColor("_Color").a;
    } catch (const std::exception&) {
    }
  }
  return std::clamp(a, 0.0f, 1.0f);
}

// Reads a float parameter of the active state's fade action by field name. The fallback covers a
// machine without an active state, a state without such an action, and values too small to serve
// as a duration.
float VODualScreen::ActionFloat(engine::Machine* machine, std::string_view fieldName, float fallback) {
  try {
    const engine::State* state = machine != nullptr ? machine->ActiveState() : nullptr;
    if (state == nullptr) return fallback;
    for (const auto& owned : state->Actions()) {
      engine::Action* action = owned.get();
      if (action == nullptr || !VoListed(VoFadeActions, action->TypeName())) continue;
      const engine::Instance view = action->Inspect();
      if (!view) continue;
      const engine::BoundField field = view.Field(fieldName);
      // The parameter is viewed through the field's raw address, so its exact C++ type must be
      // known first.
      if (!field || field.Info().Type().cppType == nullptr) continue;
      const engine::ParamBase* param = engine::ParamKinds::View(*field.Info().Type().cppType, field.Address());
      // An array or a parameter of another kind cannot give a duration, so the search goes on with
      // the next action.
      if (param == nullptr || param->IsArray() || param->Kind() != engine::VarType::Float) continue;
      const std::optional<float> value = param->ReadVariant().AsFloat();
      if (value && *value > 0.001f) return *value;
    }
  } catch (const std::exception&) {
  }
  return fallback;
}

// Estimates the darkness from the time spent in the current state, since the fade itself offers no
// alpha here. It also keeps fadeStKind up to date, on which SyncBottomFade relies.
float VODualScreen::FsmStateFadeAlpha(engine::Machine* machine) {
  try {
    // 1.
    if (machine == nullptr) return 0.0f;
    const std::string name(machine->ActiveStateName());
    if (name.empty()) return 0.0f;
    const float now = engine::Time::UnscaledNow();
    // 2.
    if (name != fadeStLast) {
      // A state is taken as newly entered when its name differs from the last one. Timer and
      // durations are therefore set once, and further calls in the same state only read them.
      fadeStLast = name;
      fadeStEnter = now;
      fadeStDelay = 0.0f;
      if (VoListed(VoFadeOutStates, name)) {
        fadeStKind = VoFadeOut;
        fadeStDur = ActionFloat(machine, "time", 0.5f);
      } else if (VoListed(VoFadeBlackStates, name)) {
        fadeStKind = VoFadeBlack;
      } else if (VoListed(VoFadeInStates, name)) {
        fadeStKind = VoFadeIn;
        fadeStDur = ActionFloat(machine, "time", 0.55f);
        fadeStDelay = ActionFloat(machine, "delay", 0.05f);
      } else {
        fadeStKind = VoFadeNone;
      }
    }
    // 3.
    const float t = now - fadeStEnter;
    switch (fadeStKind) {
      case VoFadeOut:
        // With a duration of 0.5, after 0.2 seconds the result is 0.4. A duration close to zero
        // goes straight to black instead of dividing by it.
        return fadeStDur <= 0.01f ? 1.0f : std::clamp(t / fadeStDur, 0.0f, 1.0f);
      case VoFadeBlack:
        return 1.0f;
      case VoFadeIn:
        if (t <= fadeStDelay) return 1.0f;
        // Stays black through the delay and then clears: with a delay of 0.05 and a duration of
        // 0.55, at 0.325 seconds the result is 0.5.
        return std::clamp(1.0f - (t - fadeStDelay) / std::max(fadeStDur, 0.01f), 0.0f, 1.0f);
      default:
        return 0.0f;
    }
  } catch (const std::exception&) {
    return 0.0f;
  }
}

// Mirrors the game's fade with a black quad in front of the prompt camera. The darkness comes from
// the two blanker sprites and the fade machine's state; fadeEnv carries the shown value from tick
// to tick so that gaps between states do not flicker.
void VODualScreen::SyncBottomFade() {
  engine::Camera* cam = promptCam.Get();
  // 1.
  if (cam == nullptr || !cam->Enabled() || cfg.compDimSync == 0) {
    // Switched off here as well, or a quad left from an earlier fade would keep covering the
    // screen.
    if (engine::MeshDraw* quad = fadeQuadMR.Get(); quad != nullptr && quad->Enabled()) quad->SetEnabled(false);
    return;
  }
  try {
    // 2.
    const GameCameras* gameCameras = GameCameras::instance();
    engine::Machine* machine = gameCameras != nullptr ? gameCameras->cameraFadeFSM.Get() : nullptr;
    if (machine == nullptr) return;
    // 3.
    if (machine != fadeSrcFor.Get() || (!fadeSrc1 && !fadeSrc2)) {
      fadeSrcFor = engine::Ref<engine::Machine>(machine);
      // Dropped together with the sprites, so that a material of the former machine is not
      // combined with a new sprite.
      fadeSrc1Mat.Reset();
      fadeSrc2Mat.Reset();
      const auto spriteOf = [&](std::string_view name) {
        const engine::Transform* t = FindDeep(machine->Transform(), name);
        return engine::Ref<engine::SpriteDraw>(t != nullptr ? t->Object().Get<engine::SpriteDraw>() : nullptr);
      };
      fadeSrc1 = spriteOf("Start Blanker");
      fadeSrc2 = spriteOf("Masker Blackout");
      for (auto [src, mat] : {std::pair{&fadeSrc1, &fadeSrc1Mat}, std::pair{&fadeSrc2, &fadeSrc2Mat}}) {
        try {
          // The material is fetched once at binding and its color read afresh on each tick, so
          // changes the game makes to that material are followed.
          if (engine::SpriteDraw* r = src->Get()) *mat = r->SharedMaterial();
        } catch (const std::exception&) {
          mat->Reset();
        }
      }
    }
    // 4.
    const float d = std::max({FadeSrcAlpha(fadeSrc1.Get(), fadeSrc1Mat.Get()),
                              FadeSrcAlpha(fadeSrc2.Get(), fadeSrc2Mat.Get()), FsmStateFadeAlpha(machine)});
    // 5.
    const bool inTransition = VoInTransition();
    // 6.
    if (fadeStKind == VoFadeIn) {
      // Uses the kind that FsmStateFadeAlpha refreshed in step 4, so this has to come after it. A
      // state of no kind leaves the flag alone: it remembers whether the last known fade was one
      // into the picture.
      fadePostIn = true;
    } else if (fadeStKind == VoFadeOut || fadeStKind == VoFadeBlack) {
      fadePostIn = false;
    }
    // 7.
    const float now = engine::Time::UnscaledNow();
    float c = 0.0f;
    if (cfg.compDimSync == 2) {
      // Mode 2 shows a constant darkness and ignores the game's fade altogether.
      c = fadeEnv = 0.55f;
    } else if (d <= 0.01f) {
      // Between fade states: held dark through a load until the game fades in.
      const bool hold = (inTransition || now < fadeGrace) && !fadePostIn;
      // Unscaled time, so the fade goes on while the game is paused or slowed down.
      const float dt = engine::Time::UnscaledDelta();
      if (hold) {
        // The rate is in alpha per second: 4 at a tick of 0.05 seconds moves by 0.2. The minimum
        // of 0.5 makes sure that the target is reached within two seconds.
        fadeEnv = VoMoveTowards(fadeEnv, 1.0f, dt * std::max(cfg.compDimOutRate, 0.5f));
      } else {
        fadeEnv = VoMoveTowards(fadeEnv, 0.0f, dt * std::max(cfg.compDimInRate, 0.5f));
      }
      c = fadeEnv;
    } else if (fadeStKind == VoFadeOut) {
      // While fading out the screen never becomes lighter, even if the estimate starts below what
      // is already shown.
      c = fadeEnv = std::max(d, fadeEnv);
      // The grace period of 0.3 seconds bridges the moment in which the fade has ended but no
      // transition is reported yet.
      if (d > 0.5f) fadeGrace = now + 0.3f;
    } else if (fadeStKind == VoFadeIn) {
      // Never darker than what is shown already.
      const float e = fadeEnv <= 0.011f ? 1.0f : fadeEnv;
      // A shown darkness of 0.6 with an estimate of 0.9 stays at 0.6. When practically nothing was
      // shown before, e is 1 and the estimate is taken as it is.
      c = fadeEnv = std::min(d, e);
    } else {
      // Black states, and sprites that are dark without a known state, are followed directly in
      // both directions.
      c = fadeEnv = d;
      if (d > 0.5f) fadeGrace = now + 0.3f;
    }
    // 8.
    FadeSyncDiag(c);
    // 9.
    if (c < 0.01f) {
      // Below 1 percent the quad is switched off rather than drawn invisibly; it is kept for the
      // next fade.
      if (engine::MeshDraw* quad = fadeQuadMR.Get(); quad != nullptr && quad->Enabled()) quad->SetEnabled(false);
      return;
    }
    // 10.
    if (!fadeQuadMR) {
      engine::SceneObject& object = engine::SceneObject::Create(FadeQuadName);
      try {
        object.SetLayer(tutLayer);
        // As a child of the camera the quad follows it through all the fitting, so only its size
        // has to be kept up to date.
        object.Transform().SetParent(&cam->Transform(), false);
        std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Create(std::string(FadeQuadMeshName));
        // A unit square about the origin, so its local scale is directly its width and height.
        mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
        mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        mesh->SetColors(std::vector<engine::Color>(4, engine::Color::White()));
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        object.AddComponent<engine::MeshSource>().mesh = mesh;
        auto& draw = object.AddComponent<engine::MeshDraw>();
        if (std::shared_ptr<engine::Shader> shader = VoFadeShader()) {
          std::shared_ptr<engine::Material> material = engine::Material::Create(shader);
          // Starts fully transparent; the real alpha is set in step 12 before the quad is seen for
          // the first time.
          material->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
          draw.SetSharedMaterial(material);
        }
        draw.sortOrder = FadeQuadOrder;
        fadeQuadMR = engine::Ref<engine::MeshDraw>(&draw);
        fadeQuadT = engine::Ref<engine::Transform>(&object.Transform());
        // No real half height is negative, so the comparison in step 11 is certain to size a new
        // quad.
        fadeQuadOrtho = -1.0f;
      } catch (const std::exception&) {
        // Removes the half-built object, since otherwise each further attempt would leave another
        // one behind; the outer handler reports the error.
        engine::DestroyNow(object);
        throw;
      }
    }
    engine::MeshDraw* quad = fadeQuadMR.Get();
    // 11. Covers the whole view with a margin.
    if (cam->orthoHalfHeight != fadeQuadOrtho) {
      fadeQuadOrtho = cam->orthoHalfHeight;
      if (engine::Transform* t = fadeQuadT.Get()) {
        // Half a unit beyond the near plane, so the quad is not clipped by it.
        t->SetLocalPosition({0.0f, 0.0f, cam->nearPlane + 0.5f});
        // The view is twice the half height, so 2.2 leaves 10 percent to spare: at a half height
        // of 10 the quad is 22 high where 20 would do.
        t->SetLocalScale({fadeQuadOrtho * 2.2f * cam->Aspect(), fadeQuadOrtho * 2.2f, 1.0f});
      }
    }
    // 12.
    if (const engine::Asset<engine::Material> material = quad->SharedMaterial()) {
      material->SetColor(engine::Color(0.0f, 0.0f, 0.0f, c));
    }
    // Switched on last, after position and color are right, so that no frame shows the values of
    // an earlier fade.
    if (!quad->Enabled()) quad->SetEnabled(true);
  } catch (const std::exception& e) {
    // 13.
    WarnOnce("bottom fade sync", e);
  }
}

void VODualScreen::FadeSyncDiag(float alpha) {
  if (cfg.debug != 1) return;
  try {
    std::string gm = "?";
    bool inTransition = false;
    try {
      if (const GameManager* manager = GameManager::UnsafeInstance()) {
        const engine::EnumInfo* states = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::GameState>();
        gm = states != nullptr ? states->NameOrNumber(static_cast<int64_t>(manager->gameState))
                               : std::to_string(static_cast<int>(manager->gameState));
        inTransition = manager->IsInSceneTransition;
      }
    } catch (const std::exception&) {
      gm = "?";
    }
    const GameCameras* gameCameras = GameCameras::instance();
    engine::Machine* machine = gameCameras != nullptr ? gameCameras->cameraFadeFSM.Get() : nullptr;
    const float gui = FsmStateFadeAlpha(machine);
    const std::string state = machine != nullptr ? std::string(machine->ActiveStateName()) : std::string("?");
    // Logged only on a noticeable change: more than 0.03 in either alpha, another state or the
    // start or end of a transition. Steps smaller than that add up, as the comparison is with the
    // last logged value.
    if (std::fabs(alpha - diagLastA) > 0.03f || std::fabs(gui - diagLastGui) > 0.03f || state != diagLastSt ||
        inTransition != diagLastHold) {
      diagLastA = alpha;
      diagLastGui = gui;
      diagLastSt = state;
      diagLastHold = inTransition;
      engine::Log::Info(engine::Format("VODS fadesync a={0:F2} gui={1:F2} fsm='{2}' inTrans={3} gm={4} t={5:F2}", alpha,
                                       gui, state, inTransition, gm, engine::Time::UnscaledNow()));
    }
  } catch (const std::exception&) {
  }
}

// Brings the render callback in line with the option. It can be called at any time, since nothing
// happens while dumpHooked already agrees.
void VODualScreen::SyncDumpHook() {
  const bool wanted = cfg.compDumpRT == 1;
  if (wanted == dumpHooked) return;
  if (wanted) {
    // The token is needed to remove the callback again, and 0 stands for none. The callback
    // captures this.
    _postRenderToken = engine::Camera::afterRender.Add(Object(), [this](engine::Camera& cam) { OnBottomPostRender(&cam); });
  } else if (_postRenderToken != 0) {
    engine::Camera::afterRender.Remove(_postRenderToken);
    _postRenderToken = 0;
  }
  dumpHooked = wanted;
}

void VODualScreen::OnBottomPostRender(engine::Camera* camera) {
  // 1. The prompt camera draws last into the render texture.
  if (camera == nullptr || camera != promptCam.Get() || cfg.compDumpRT != 1 || !rt || !rt->IsCreated() ||
      rt->NativeHandle() == 0) {
    return;
  }
  // 2.
  const int32_t n = dumpTick;
  dumpTick = static_cast<int32_t>(static_cast<uint32_t>(dumpTick) + 1u);
  // Encoding and writing a picture is slow, so only one in DumpEveryRenders renders of the prompt
  // camera is saved.
  if (n % DumpEveryRenders != 0) return;
  // 3.
  engine::RenderTarget* previous = engine::RenderTarget::Active();
  try {
    // The destructor puts the former render target back on each way out, the throws below
    // included; otherwise later drawing would go into this texture.
    struct Restore {
      engine::RenderTarget* previous;
      ~Restore() { engine::RenderTarget::SetActive(previous); }
    } restore{previous};
    engine::RenderTarget::SetActive(rt.get());
    const int w = rt->Width();
    const int h = rt->Height();
    // The readback texture is kept between dumps and replaced only when the render texture's size
    // has changed.
    if (!dumpTex || dumpTex->Width() != w || dumpTex->Height() != h) {
      dumpTex = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32, false, true);
    }
    if (!rt->HasPixels()) throw std::runtime_error("the render texture holds no readable pixels");
    if (!dumpTex->CopyFromTarget(engine::Rect(0.0f, 0.0f, float(w), float(h)), 0, 0)) {
      throw std::runtime_error("the render texture could not be read");
    }
    dumpTex->Upload();
    const std::optional<std::vector<uint8_t>> png = dumpTex->EncodePng();
    if (!png) throw std::runtime_error("the picture could not be encoded");
    const std::string path = engine::Files::Combine(engine::App::PersistentFolder(), DumpFileName);
    if (const engine::FileStatus status = engine::Files::WriteAllBytes(path, *png); !status) {
      throw std::runtime_error(status.message);
    }
  } catch (const std::exception& e) {
    // 4.
    Dbg(std::string("VODS rt dump err ") + e.what());
  }
}

// ---- Main-screen fixes and visual options ----

namespace {

// Tests the object's own switch first, so one that is already off is not written to again.
void VoDeactivateByName(std::string_view name) {
  if (engine::SceneObject* o = engine::World::FindByName(name); o != nullptr && o->OwnActive()) o->SetActive(false);
}

}  // namespace

// Keeps the camera once found and searches again only when the reference has died, for example
// after the object was destroyed.
engine::Transform* VODualScreen::GameCamT() {
  if (engine::Transform* t = gameCamT.Get()) return t;
  engine::SceneObject* parent = engine::World::FindByPath(CameraParentPath);
  if (parent == nullptr) return nullptr;
  engine::Transform& p = parent->Transform();
  for (int i = 0; i < p.ChildCount(); ++i) {
    engine::Transform* child = p.Child(i);
    // Recognised by its component rather than its name: the first child that carries a PixelCamera
    // is taken.
    if (child != nullptr && child->Object().Get<engine::PixelCamera>() != nullptr) {
      gameCamT = engine::Ref<engine::Transform>(child);
      return child;
    }
  }
  return nullptr;
}

void VODualScreen::SoftenLifebloodFlash() {
  if (cfg.killBlueFlash != 1) return;
  // 1.
  engine::Transform* cam = GameCamT();
  if (cam == nullptr) return;
  // 2. Capped every tick: below the cap a flash shows as the game sets it.
  for (int i = 0; i < cam->ChildCount(); ++i) {
    engine::Transform* child = cam->Child(i);
    // A prefix test, so numbered or cloned flashes with the same beginning are included.
    if (child == nullptr || !StartsWith(child->Object().name, "Screen Flash")) continue;
    engine::SpriteDraw* r = child->Object().Get<engine::SpriteDraw>();
    if (r == nullptr) continue;
    // A cap of zero or less switches the renderer off altogether. With a cap of 0.3 a flash at 0.8
    // is lowered to 0.3, and one at 0.2 is left alone.
    if (cfg.flashAlpha <= 0.0f) {
      if (r->Enabled()) r->SetEnabled(false);
    } else if (r->color.a > cfg.flashAlpha) {
      r->color.a = cfg.flashAlpha;
    }
  }
}

// After each transition waits for play to settle, then checks once whether the tile map's meshes
// have lost their vertices, and rebuilds the map if so.
void VODualScreen::FixWipedTilemap() {
  // 1.
  GameManager* gm = GameManager::UnsafeInstance();
  if (gm == nullptr) return;
  try {
    // 2.
    if (gm->IsInSceneTransition || gm->gameState != GlobalEnums::GameState::PLAYING) {
      // Set on each tick outside normal play, so the countdown begins anew with the last such
      // tick; a pause therefore leads to another check as well.
      tilemapCheckPending = true;
      tilemapFixDelay = TilemapFixTicks;
      return;
    }
    // 3. Once, on the 21st playing tick.
    if (!tilemapCheckPending) return;
    const int32_t before = tilemapFixDelay;
    tilemapFixDelay = before - 1;
    if (before > 0) return;
    // 4.
    tilemapCheckPending = false;
    // The check counts as done from here on, even without a tile map or render data: the next one
    // waits for another transition.
    engine::TileMap* tileMap = gm->tilemap.Get();
    engine::SceneObject* data = tileMap != nullptr ? tileMap->RenderData() : nullptr;
    if (data == nullptr) return;
    // 5.
    const std::vector<engine::MeshSource*> filters = data->GetAllInChildren<engine::MeshSource>(false);
    bool wiped = false;
    bool anyMesh = false;
    for (const engine::MeshSource* f : filters) {
      if (!f->mesh) continue;
      anyMesh = true;
      // One mesh without vertices is enough to have the whole map rebuilt.
      if (f->mesh->VertexCount() == 0) {
        wiped = true;
        break;
      }
    }
    // Mesh sources that exist but hold no mesh at all are also taken as wiped, while a map without
    // sources has nothing to judge by.
    if (!filters.empty() && !anyMesh) wiped = true;
    if (!wiped) return;
    // 6.
    try {
      tileMap->Build(true);
      int64_t verts = 0;
      // Asked for again, because the rebuild may have replaced the render data object.
      if (engine::SceneObject* rebuilt = tileMap->RenderData()) {
        for (const engine::MeshSource* f : rebuilt->GetAllInChildren<engine::MeshSource>(true)) {
          if (f->mesh) verts += f->mesh->VertexCount();
        }
      }
      engine::Log::Info("VODS tilemap chunks were wiped (dreamgate reload) -> ForceBuild, verts now " +
                        std::to_string(verts));
    } catch (const std::exception& e) {
      engine::Log::Info(std::string("VODS tilemap rebuild err ") + e.what());
    }
  } catch (const std::exception& e) {
    // 7.
    WarnOnce("tilemap fix", e);
  }
}

void VODualScreen::ApplyMainFocusLift() {
  // 1.
  const GameManager* gm = GameManager::UnsafeInstance();
  engine::Machine* src = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
  if (src == nullptr) return;
  try {
    // 2. A new inventory object is recorded afresh.
    if (src != mainFocusSrc.Get()) {
      mainFocusSrc = engine::Ref<engine::Machine>(src);
      // The recorded heights belong to the former inventory's variables and would put wrong values
      // into the new one.
      mainFocusBase.reset();
      mainFocusApplied = 0.0f;
    }
    // 3.
    const float dy = EffectiveFocusDY();
    // Written only when the lift changes; before the first recording the work is done even for a
    // lift of 0.
    if (mainFocusBase && mainFocusApplied == dy) return;
    // 4.
    engine::Transform* inv = FindDeep(src->Transform(), "Inv");
    engine::Transform* items = inv != nullptr ? FindDeep(*inv, "Inv_Items") : nullptr;
    if (items == nullptr) return;
    // 5. A partly found cluster is not lifted at all.
    std::array<engine::Machine*, FOCUS_SPELL_GOS.size()> machines{};
    for (size_t i = 0; i < FOCUS_SPELL_GOS.size(); ++i) {
      const engine::Transform* spell = FindDeep(*items, FOCUS_SPELL_GOS[i]);
      engine::Machine* m = spell != nullptr ? engine::Machine::Locate(&spell->Object(), "Check Active") : nullptr;
      // Find is asked before any value is read, so that the loops in steps 6 and 7 can rely on
      // both variables being there.
      if (m == nullptr || m->Variables().Find("Up Y", engine::VarType::Float) == nullptr ||
          m->Variables().Find("Down Y", engine::VarType::Float) == nullptr) {
        return;
      }
      machines[i] = m;
    }
    // 6.
    if (!mainFocusBase) {
      std::array<float, 2 * FOCUS_SPELL_GOS.size()> base{};
      for (size_t i = 0; i < machines.size(); ++i) {
        // Heights are stored in pairs: index 2i holds a spell's "Up Y" and 2i + 1 its "Down Y",
        // and step 7 reads them back the same way.
        base[2 * i] = machines[i]->Variables().GetFloat("Up Y");
        base[2 * i + 1] = machines[i]->Variables().GetFloat("Down Y");
      }
      mainFocusBase = base;
    }
    // 7. Always from the recorded heights: dy 0 puts the spells back.
    for (size_t i = 0; i < machines.size(); ++i) {
      // With a recorded height of 1.5, a lift of 0.4 gives 1.9, and a later lift of 0.2 gives 1.7
      // rather than 2.1.
      machines[i]->Variables().SetFloat("Up Y", (*mainFocusBase)[2 * i] + dy);
      machines[i]->Variables().SetFloat("Down Y", (*mainFocusBase)[2 * i + 1] + dy);
    }
    // Set only after all spells were written, so an attempt cut short by an exception is repeated
    // on the next call.
    mainFocusApplied = dy;
    Dbg(engine::Format("VODS mainFocusLift applied dy={0:F2} (Check Active Up/Down Y vars, 4 spells)", dy));
  } catch (const std::exception& e) {
    // 8.
    WarnOnce("main focus lift", e);
  }
}

// Replaces the text key only when the variable holds exactly the none key, so real counts are left
// alone and a second call changes nothing. The result tells whether a swap took place.
bool VODualScreen::SwapNoneConvo(std::string_view variable, std::string_view noneKey, std::string_view zeroKey) {
  engine::Machine* ui = uiInvMain.Get();
  if (ui == nullptr || ui->Variables().Find(variable, engine::VarType::String) == nullptr) return false;
  if (ui->Variables().GetString(variable) != noneKey) return false;
  ui->Variables().SetString(variable, std::string(zeroKey));
  return true;
}

void VODualScreen::FixEmptyCounterDetail() {
  // 1.
  const GameManager* gm = GameManager::UnsafeInstance();
  engine::Machine* src = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
  if (src == nullptr) return;
  try {
    // 2.
    if (src != uiInvMainSrc.Get() || !uiInvMain) {
      uiInvMainSrc = engine::Ref<engine::Machine>(src);
      uiInvMain.Reset();
      updTextMain.Reset();
      engine::Transform* inv = FindDeep(src->Transform(), "Inv");
      if (inv == nullptr) return;
      for (engine::Machine* m : engine::Machine::AllOn(inv->Object())) {
        // UI Inventory is required, while Update Text may stay empty: the keys are then swapped
        // without refreshing the open detail.
        if (m->Name() == "UI Inventory") uiInvMain = engine::Ref<engine::Machine>(m);
        if (m->Name() == "Update Text") updTextMain = engine::Ref<engine::Machine>(m);
      }
      if (!uiInvMain) return;
    }
    // 3. Each independently.
    const bool heartTitle = SwapNoneConvo("H Piece Title Convo", "INV_NAME_HEARTPIECE_NONE", "INV_NAME_HEARTPIECE_0");
    // Each call has its own variable, because joining them with || would skip the second swap
    // whenever the first one succeeded.
    const bool heartDesc = SwapNoneConvo("H Piece Desc Convo", "INV_DESC_HEARTPIECE_NONE", "INV_DESC_HEARTPIECE_0");
    const bool vesselTitle = SwapNoneConvo("Vessel Title Convo", "INV_NAME_SOULORBS_NONE", "INV_NAME_SOULORBS_0");
    const bool vesselDesc = SwapNoneConvo("Vessel Desc Convo", "INV_DESC_SOULORBS_NONE", "INV_DESC_SOULORBS_0");
    const bool heart = heartTitle || heartDesc;
    const bool vessel = vesselTitle || vesselDesc;
    if (!heart && !vessel) return;
    // 4. The item's detail shows the none text right now: refreshed.
    const std::string state(uiInvMain->ActiveStateName());
    engine::Machine* upd = updTextMain.Get();
    // The machine's state tells which detail is open. A counter that was swapped but is not
    // selected needs no refresh, as its new key is read when it is opened.
    const bool heartShown = heart && state == "Heart Pieces";
    if (upd != nullptr && (heartShown || (vessel && state == "Soul Orb"))) {
      engine::VariableTable& vars = upd->Variables();
      const std::string name = heartShown ? "INV_NAME_HEARTPIECE_0" : "INV_NAME_SOULORBS_0";
      const std::string desc = heartShown ? "INV_DESC_HEARTPIECE_0" : "INV_DESC_SOULORBS_0";
      if (vars.Find("Convo Name", engine::VarType::String) != nullptr) vars.SetString("Convo Name", name);
      if (vars.Find("Convo Desc", engine::VarType::String) != nullptr) vars.SetString("Convo Desc", desc);
      // Sent after both variables are written, so the machine finds the new keys when it handles
      // the event.
      upd->SendEvent("UPDATE TEXT");
    }
    // 5.
    Dbg(engine::Format("VODS counterDetail swapped NONE->0 (hp={0} vessel={1} at '{2}')", heart, vessel, state));
  } catch (const std::exception& e) {
    // 6.
    WarnOnce("counter detail", e);
  }
}

// Builds a round white glow as a square sprite with its pivot in the middle; only the alpha varies
// from pixel to pixel.
std::shared_ptr<engine::Sprite> VODualScreen::MakeGlowSprite(int size) {
  size = std::max(size, 1);
  // 1.
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(size, size, engine::TextureFormat::RGBA32, false);
  texture->wrapMode = engine::WrapMode::Clamp;
  // 2. Transparent outside the inscribed circle, rising smoothly to full at the centre.
  const float a = float(size - 1) / 2.0f;
  std::vector<engine::Color32> pixels(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The distance from the centre, with 1 at the edge's middle. For a size of 5, the pixel at x
      // 3, y 2 has r = 0.5 and alpha 0.125 * 255, cut to 31; corners lie beyond 1 and stay clear.
      // A single pixel has no radius and counts as the centre.
      const float r = a > 0.0f ? std::sqrt(((float(x) - a) / a) * ((float(x) - a) / a) +
                                           ((float(y) - a) / a) * ((float(y) - a) / a))
                               : 0.0f;
      const float v = std::clamp(1.0f - r, 0.0f, 1.0f);
      const int alpha = std::clamp(static_cast<int>(v * v * v * 255.0f), 0, 255);
      pixels[size_t(y) * size_t(size) + size_t(x)] = engine::Color32(255, 255, 255, static_cast<uint8_t>(alpha));
    }
  }
  // 3.
  texture->WriteBlock(0, 0, size, size, pixels);
  texture->Upload();
  return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, float(size), float(size)), engine::Vec2(0.5f, 0.5f),
                                100.0f);
}

// Applies the light and glow options on each tick. Searches by name are spread out or limited in
// number, while the values themselves are written each time so that they hold against the game.
void VODualScreen::ApplyHalo() {
  const int32_t n = idleScan;
  idleScan = static_cast<int32_t>(static_cast<uint32_t>(idleScan) + 1u);
  try {
    // 1.
    if (n % GlowScanTicks == 0) {
      // Switched off again at each scan, so copies that appear later are caught too.
      if (cfg.killIdleGlow == 1) VoDeactivateByName("Idle Glow");
      if (cfg.killDonut == 1) {
        VoDeactivateByName("white_light_donut");
        VoDeactivateByName("white_light_donut2");
      }
    }
    // 2. Held as set, so that it comes back should anything switch it.
    if (!darknessCam && !darkSearched && n % GlowScanTicks == 0) {
      engine::SceneObject* o = engine::World::FindByName("Darkness Camera");
      engine::Camera* cam = o != nullptr ? o->Get<engine::Camera>() : nullptr;
      if (cam != nullptr) {
        darknessCam = engine::Ref<engine::Camera>(cam);
      } else if (++darkTries >= DarkSearchTries) {
        darkSearched = true;
      }
    }
    if (engine::Camera* cam = darknessCam.Get()) {
      const bool want = cfg.killDarkness != 1;
      if (cam->Enabled() != want) cam->SetEnabled(want);
    }
    // 3.
    if (!heroLight) {
      if (engine::SceneObject* light = engine::World::FindWithTag("HeroLightMain")) {
        heroLight = engine::Ref<engine::Transform>(&light->Transform());
        // Taken before the first scaling, as the tinting mode below multiplies this value; reading
        // the current scale each time would make the light grow on every tick.
        haloBaseScale = light->Transform().LocalScale();
        haloCaptured = true;
      }
    }
    // 4.
    engine::Transform* light = heroLight.Get();
    if (light == nullptr || !haloCaptured) return;
    engine::SpriteDraw* r = light->Object().Get<engine::SpriteDraw>();
    if (cfg.haloSolid == 1 && r != nullptr) {
      // Painted once on first use and kept, since filling the pixels is far too slow for each
      // tick.
      if (!haloGlowSprite) haloGlowSprite = MakeGlowSprite(GlowSpriteSize);
      if (r->sprite.Get() != haloGlowSprite.get()) r->sprite = engine::Asset<engine::Sprite>(haloGlowSprite);
      // A negative alpha means not set: the solid halo then uses 0.5, while the branch below
      // leaves the light as the game has it.
      r->color.a = cfg.haloAlpha >= 0.0f ? std::min(cfg.haloAlpha, 1.0f) : 0.5f;
      const float s = std::max(cfg.haloScale, 0.01f);
      // The solid halo replaces the light's scale outright, unlike the branch below, where
      // haloScale is a factor on the recorded one.
      light->SetLocalScale({s, s, s});
      return;
    }
    if (cfg.haloAlpha >= 0.0f && r != nullptr) {
      r->color.a = std::clamp(cfg.haloAlpha, 0.0f, 1.0f);
      light->SetLocalScale(haloBaseScale * std::max(cfg.haloScale, 0.01f));
    }
  } catch (const std::exception&) {
    // 5. The options are cosmetic; a failure changes nothing more.
  }
}
