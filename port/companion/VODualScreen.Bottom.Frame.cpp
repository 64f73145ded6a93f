/*
 * Builds a set of labels, ornaments, separators and masks under one root parented to the attrCam
 * camera, then places them again on each PositionFrame call and destroys them together. Builders
 * record a part's build-time scale in frameBase and its anchor in frameEdge, both keyed by the
 * part's transform, and PositionFrame turns those into positions and scales from the camera's
 * current size and the layout. Parts with a rule of their own, such as separators, fleurs, masks
 * and the reset button, are sized afterwards, so the order inside PositionFrame matters. A reload
 * that changes a build switch tears the frame down, which leaves frameRoot empty and lets the next
 * BuildFrame start over. The remaining functions supply the art: they bake or draw textures and
 * measure glyphs.
 */
#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "port/companion/VOEmbedded.h"

namespace {

// Marks an inner band edge that has not been worked out yet. It compares unequal to everything,
// itself included, so readers have to test it with std::isnan.
constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();

// CloneOrnament hands this to MuteCopiedScripts, because it still sets the sprite and colour
// through the clone's ToolkitSprite components afterwards.
bool voFrameIsToolkitSprite(const engine::Component& c) { return dynamic_cast<const engine::ToolkitSprite*>(&c) != nullptr; }

// Activates just the objects that carry a renderer. An inactive parent without one stays inactive
// and keeps its children hidden.
void ShowAllRenderers(engine::SceneObject& root) {
  for (engine::Renderer* r : root.GetAllInChildren<engine::Renderer>(true)) {
    r->Object().SetActive(true);
    r->SetEnabled(true);
  }
}

// The union of the world boxes of the renderers on active objects under `root` (enabled or not:
// a box is there to measure either way). Boxes with a non-number centre are skipped and
// degenerate ones count as nothing.
struct Measure {
  engine::Bounds box;
  bool counted = false;
  // A size of 1 each way when nothing counted, so that dividing by it leaves the target alone.
  engine::Vec3 Size() const { return counted ? box.Size() : engine::Vec3::One(); }
};

// `skip` leaves one renderer out of the union, which lets the reset button measure its text
// without the pill behind it. Objects must be active when this is called, or they add nothing.
Measure MeasureUnion(const engine::SceneObject& root, const engine::Renderer* skip = nullptr) {
  Measure m;
  for (const engine::Renderer* r : root.GetAllInChildren<engine::Renderer>(false)) {
    if (r == skip) continue;
    const engine::Bounds b = r->Bounds();
    if (std::isnan(b.center.x)) continue;
    // Written as a negated >= so that a NaN size is dropped too. The limit is on the squared
    // diagonal: 1e-8 means a box about 0.0001 across.
    if (!(b.Size().SqrMagnitude() >= 1e-8f)) continue;
    // The first box replaces the default one instead of growing it, so the default box never
    // becomes part of the union.
    if (m.counted) {
      m.box.Encapsulate(b);
    } else {
      m.box = b;
      m.counted = true;
    }
  }
  return m;
}

int CountRenderers(const engine::SceneObject& root, bool enabledOnly) {
  int n = 0;
  for (const engine::Renderer* r : root.GetAllInChildren<engine::Renderer>(true)) {
    if (!enabledOnly || r->Enabled()) ++n;
  }
  return n;
}

// The order of FrameQuadShaders is the order of preference. With none found the result is null,
// and MakeQuad then leaves the quad without a material.
std::shared_ptr<engine::Shader> FrameShader() {
  for (const std::string_view name : VODualScreen::FrameQuadShaders) {
    if (std::shared_ptr<engine::Shader> shader = engine::Shader::TryFind(name)) return shader;
  }
  return nullptr;
}

// Width over height of an image, as its quad is drawn: a height below 2 counts as 1.
float QuadWidth(const engine::Texture& texture) {
  // A 512x64 image gives 8. The lower bound of 0.01 matters because callers divide by this ratio
  // to turn a wanted width into a height.
  const int height = texture.Height() < 2 ? 1 : texture.Height();
  return std::max(float(texture.Width()) / float(height), 0.01f);
}

// Result of MakeQuad. The pointers are borrowed from the scene object and die with it; `shader`
// serves the log and stays "NULL" when no shader was found.
struct Quad {
  engine::Transform* t = nullptr;
  engine::MeshDraw* draw = nullptr;
  std::string shader = "NULL";
};

// An object under `parent` drawing a quad w wide and 1 high around its origin, so that its
// local scale is its height; mesh and material are owned by the companion.
Quad MakeQuad(VODualScreen& ds, engine::Transform& parent, std::string_view name, std::string_view meshName,
              const std::shared_ptr<engine::Texture>& texture, float w, engine::Color color, int order) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  Quad quad;
  quad.t = &object.Transform();
  // The caller has no pointer to the object until this returns, so a failure has to destroy it
  // here before the exception goes on. A mesh or material already passed to Own stays with the
  // companion.
  try {
    object.Transform().SetParent(&parent, false);
    object.SetLayer(VODualScreen::ATTR_LAYER);
    std::shared_ptr<engine::Mesh> mesh = ds.Own(engine::Mesh::Create(std::string(meshName)));
    const float half = w * 0.5f;
    // Corners run from bottom left round to top left, and the texture coordinates below use the
    // same order, so the image stands upright. The two triangles share the diagonal from corner 0
    // to corner 2.
    mesh->SetVertices({{-half, -0.5f, 0.0f}, {half, -0.5f, 0.0f}, {half, 0.5f, 0.0f}, {-half, 0.5f, 0.0f}});
    mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    mesh->SetColors(std::vector<engine::Color>(4, engine::Color::White()));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    object.AddComponent<engine::MeshSource>().mesh = mesh;
    quad.draw = &object.AddComponent<engine::MeshDraw>();
    quad.draw->sortLayer = std::string(VODualScreen::FrameSortingLayer);
    quad.draw->sortOrder = order;
    if (std::shared_ptr<engine::Shader> shader = FrameShader()) {
      std::shared_ptr<engine::Material> material = ds.Own(engine::Material::Create(shader));
      // The map masks pass no texture and show the plain colour.
      if (texture) material->SetMainTexture(texture);
      material->SetColor(color);
      quad.draw->SetSharedMaterial(material);
      quad.shader = shader->name;
    }
  } catch (const std::exception&) {
    engine::DestroyNow(object);
    throw;
  }
  return quad;
}

// Forgets a part that failed half-way and destroys what was made of it.
void DropPart(VODualScreen& ds, engine::SceneObject* made) {
  if (made == nullptr) return;
  const engine::Ref<engine::Transform> t(&made->Transform());
  ds.frameEdge.erase(t);
  ds.frameBase.erase(t);
  engine::DestroyNow(*made);
}

}  // namespace

// ---- Build ----

int32_t VODualScreen::FrameBuildHashOf(const VOLayout& layout) {
  // Unsigned arithmetic wraps instead of overflowing. Multiplying by 31 makes the position count:
  // from 17, the values 1, 0 lead to 16368 and 0, 1 to 16338, so two switches trading values are
  // noticed.
  uint32_t h = 17;
  for (const int32_t v : {layout.compSepTop, layout.compSepBot, layout.compAreaName, layout.compStats,
                          layout.compNoMapMsg, layout.compEquipRow}) {
    h = h * 31u + static_cast<uint32_t>(v);
  }
  return static_cast<int32_t>(h);
}

// Can be called on every update: it returns early while a frame exists, the switch is off, or the
// camera, inventory machine or border art is not there yet. Nothing is created before these checks
// pass, so a failed attempt leaves nothing behind.
void VODualScreen::BuildFrame() {
  if (frameRoot || cfg.compFrame != 1) return;
  engine::Camera* cam = attrCam.Get();
  if (cam == nullptr) return;
  // The tick has looked the game manager up already this frame.
  const GameManager* gm = GameManager::UnsafeInstance();
  engine::Machine* fsm = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
  if (fsm == nullptr) return;
  engine::Transform& root = fsm->Transform().Root();
  // Without the border the inventory art is not loaded yet; the next update tries again.
  if (FindDeep(root, BorderTopName) == nullptr) return;

  engine::SceneObject& frame = engine::SceneObject::Create("VOCompFrame");
  frame.Transform().SetParent(&cam->Transform(), false);
  frame.Transform().SetLocalPosition(engine::Vec3::Zero());
  frame.SetLayer(ATTR_LAYER);
  // Set before any part is built, because the builders find their parent through frameRoot.
  frameRoot = engine::Ref<engine::SceneObject>(&frame);
  // The tab labels and the reset label are sized against this half height. PositionFrame later
  // divides by it, so their stored scales stay right when the camera's size changes.
  frameRefOrtho = cam->orthoHalfHeight;
  // The switches this frame is built with: a reload that changes one of them rebuilds it, also
  // when no layout file had been read before the build.
  frameBuildHash = FrameBuildHashOf(cfg);

  // Anchors are fractions measured from the view centre: x of half the width, y of half the
  // height.
  const engine::Vec2 upperEdge(0.0f, cfg.compTabY + cfg.compBotFleurGap);
  botFleurT = BuildFleurFromFile(ArtFleur, true, upperEdge, BOT_FLEUR_W0);
  botFleur2T = BuildFleurFromFile(ArtFleurBot, false, engine::Vec2(0.0f, cfg.compTabY - cfg.compBotFleurGap),
                                  cfg.compBotFleur2WScale * BOT_FLEUR_W0);
  // Until the fleurs are baked the border's own fleur stands in above the tabs; nothing below.
  if (!botFleurT) {
    botFleurT = CloneOrnament(root, BorderTopName, upperEdge, BOT_FLEUR_W0, true, 0.0f, BorderFleurSpriteId);
  }
  if (cfg.compSepTop == 1) sepTopT = BuildSeparator(ArtSepTop, true);
  if (cfg.compSepBot == 1) sepBotT = BuildSeparator(ArtSepBot, false);
  BuildTabRow(root);
  if (cfg.compAreaName == 1) BuildAreaName(root);
  if (cfg.compStats == 1) BuildStats(root);
  // The charm rows, whatever the switches.
  BuildEquipCharmRow();
  if (cfg.compNoMapMsg == 1) BuildNoMapLabel(root);

  for (const engine::Ref<engine::Transform>* part : {&botFleurT, &botFleur2T, &sepTopT, &sepBotT}) {
    if (engine::Transform* t = part->Get()) {
      for (engine::Renderer* r : t->Object().GetAllInChildren<engine::Renderer>(true)) r->SetEnabled(true);
    }
  }
  // The lift is added, not assigned, so the parts keep their order relative to one another.
  // Whatever is built after this loop sets its final order itself.
  for (engine::Renderer* r : frame.GetAllInChildren<engine::Renderer>(true)) {
    r->sortLayer = std::string(FrameSortingLayer);
    r->sortOrder += FrameOrderLift;
  }
  // After the lift: the masks keep their own order.
  if (engine::Transform* mask = BuildMapMask("VODS MapMaskTop")) {
    mapMaskTopT = mask;
    mapMaskTopR = mask->Object().Get<engine::Renderer>();
  }
  if (engine::Transform* mask = BuildMapMask("VODS MapMaskBot")) {
    mapMaskBotT = mask;
    mapMaskBotR = mask->Object().Get<engine::Renderer>();
  }

  if (engine::Transform* title = FindDeep(root, PaneTitleName)) {
    // Filled as soon as the clone exists, so that the catch below can destroy it whatever step
    // fails. A failure here costs the reset button, not the rest of the frame.
    engine::SceneObject* made = nullptr;
    try {
      engine::SceneObject& clone = engine::Instantiate(title->Object(), &frame.Transform());
      made = &clone;
      clone.name = "F_MapReset";
      MuteCopiedScripts(clone);
      SetLayerRecursive(clone.Transform(), ATTR_LAYER);
      clone.SetActive(true);
      // The objects are active but their renderers are off. PositionFrame switches the text and
      // pill renderers on when there is a zoom or pan to reset.
      for (engine::Renderer* r : clone.GetAllInChildren<engine::Renderer>(true)) {
        r->Object().SetActive(true);
        r->SetEnabled(false);
        r->sortLayer = std::string(FrameSortingLayer);
        r->sortOrder = MapResetOrder;
      }
      if (engine::TextLabel* text = TextUnder(&clone.Transform())) {
        // Separate try blocks: if setting the text throws, the mesh is still rebuilt, and a
        // failure in either one does not drop the button.
        try {
          text->text = "RESET";
        } catch (const std::exception&) {
        }
        try {
          text->RebuildMesh();
        } catch (const std::exception&) {
        }
        mapResetTmp = text;
        // The label is itself the renderer, so mapResetTmp and mapResetR refer to the same
        // component.
        mapResetR = engine::Ref<engine::Renderer>(text);
      }
      engine::SceneObject& pill = engine::SceneObject::Create("pill");
      pill.Transform().SetParent(&clone.Transform(), false);
      pill.SetLayer(ATTR_LAYER);
      auto& pillDraw = pill.AddComponent<engine::SpriteDraw>();
      pillDraw.sprite = MakePillSprite();
      pillDraw.color = engine::Color::White();
      pillDraw.sortLayer = std::string(FrameSortingLayer);
      pillDraw.sortOrder = MapResetPillOrder;
      pillDraw.SetEnabled(false);
      mapResetPillSR = &pillDraw;

      // The pill is left out because its own sprite size would falsify the text height. Disabled
      // renderers still count, so the hidden label can be measured.
      const float height = MeasureUnion(clone, &pillDraw).Size().y;
      // Makes the label 0.12 of the half height tall. With a half height of 10 and a measured
      // height of 0.5 the factor is 0.12 * 10 / 0.5 = 2.4, giving 1.2 units.
      const engine::Vec3 scale = clone.Transform().LocalScale() * (0.12f * frameRefOrtho / std::max(height, 0.001f));
      clone.Transform().SetLocalScale(scale);
      mapResetT = &clone.Transform();
      frameBase[mapResetT] = scale;
      // Being in frameBase and frameEdge is what makes PositionFrame's general loop place and
      // scale the label.
      frameEdge[mapResetT] = engine::Vec3(0.0f, cfg.compSepTopY, 3.5f);
    } catch (const std::exception& e) {
      Dbg(std::string("VODS map reset btn err ") + e.what());
      DropPart(*this, made);
      mapResetT.Reset();
      mapResetTmp.Reset();
      mapResetR.Reset();
      mapResetPillSR.Reset();
    }
  }
  Dbg(engine::Format("VODS frame built, parts={0} tabs={1}", frameEdge.size(), frameTabs.size()));
}

// Returns null both when the cached image is not available and when building fails; BuildFrame
// then tries a cloned ornament for the upper fleur. `targetFrac` is the wanted width as a share of
// the full view width.
engine::Transform* VODualScreen::BuildFleurFromFile(std::string_view cacheName, bool isTop, engine::Vec2 edge,
                                                    float targetFrac) {
  engine::SceneObject* made = nullptr;
  try {
    std::shared_ptr<engine::Texture> texture = LoadCompanionTex(cacheName);
    if (!texture) {
      Dbg("VODS fleur '" + std::string(cacheName) + "': cache not ready yet");
      return nullptr;
    }
    texture->name = std::string(cacheName);
    Own(texture);
    engine::Camera* cam = attrCam.Get();
    engine::SceneObject* root = frameRoot.Get();
    // Thrown, not returned, so that a missing parent takes the same logging and clean-up path as
    // the other failures.
    if (cam == nullptr || root == nullptr) throw std::runtime_error("no frame to build into");
    const float w = QuadWidth(*texture);
    const Quad quad = MakeQuad(*this, root->Transform(), "F_Fleur_" + std::string(cacheName), "F_FleurQuad", texture, w,
                               engine::Color::White(), FrameQuadOrder);
    // Taken after MakeQuad has returned, since MakeQuad cleans up after itself when it throws.
    made = &quad.t->Object();
    (isTop ? botFleurAspWH : botFleur2AspWH) = w;
    // The quad is 1 high and w wide, so its scale is the wanted width over w. Half height 10,
    // aspect 1.5, targetFrac 0.4 and w 4 give 12 / 4 = 3.
    const float k = targetFrac * 2.0f * cam->orthoHalfHeight * cam->Aspect() / w;
    const engine::Ref<engine::Transform> part(quad.t);
    frameBase[part] = engine::Vec3(k, k, 1.0f);
    frameEdge[part] = engine::Vec3(edge.x, edge.y, 5.0f);
    quad.t->SetLocalScale(engine::Vec3(k, k, 1.0f));
    Dbg(engine::Format("VODS bottom fleur from file {0}x{1} aspWH={2:F2} sc={3:F2} shader={4}", texture->Width(),
                       texture->Height(), w, k, quad.shader));
    return quad.t;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS fleur file err ") + e.what());
    DropPart(*this, made);
    return nullptr;
  }
}

// Makes the quad and stores its aspect ratio, without entries in frameBase or frameEdge:
// PositionFrame works out the separator's place and scale from the layout on each call.
engine::Transform* VODualScreen::BuildSeparator(std::string_view cacheName, bool isTop) {
  engine::SceneObject* made = nullptr;
  try {
    std::shared_ptr<engine::Texture> texture = LoadCompanionTex(cacheName);
    if (!texture) {
      // A missing or unreadable file: draw it again and put it back in the cache.
      texture = VOEmbedded::LoadTexture(cacheName);
      if (texture) {
        // Written back so that the next build can load it from the cache again.
        CacheCompanionTex(cacheName, texture.get());
        Dbg("VODS sep '" + std::string(cacheName) + "': restored from the built-in copy");
      }
    }
    if (!texture) {
      Dbg("VODS sep '" + std::string(cacheName) + "': no cache and nothing built in");
      return nullptr;
    }
    Own(texture);
    engine::SceneObject* root = frameRoot.Get();
    if (root == nullptr) throw std::runtime_error("no frame to build into");
    const float w = QuadWidth(*texture);
    const Quad quad = MakeQuad(*this, root->Transform(), "F_Sep_" + std::string(cacheName), "F_SepQuad", texture, w,
                               engine::Color::White(), FrameQuadOrder);
    made = &quad.t->Object();
    (isTop ? sepTopAspWH : sepBotAspWH) = w;
    Dbg(engine::Format("VODS separator '{0}' {1}x{2} aspWH={3:F1}", cacheName, texture->Width(), texture->Height(), w));
    return quad.t;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS sep err ") + e.what());
    DropPart(*this, made);
    return nullptr;
  }
}

// Copies a named object of the game's scene and scales the copy to `targetFrac` of the view, by
// width or by height as `useWidth` says. A negative `spriteId` keeps the sprite the copy came
// with.
engine::Transform* VODualScreen::CloneOrnament(engine::Transform& root, std::string_view name, engine::Vec2 edge,
                                               float targetFrac, bool useWidth, float zRot, int spriteId) {
  engine::SceneObject* made = nullptr;
  try {
    engine::Transform* src = FindDeep(root, name);
    if (src == nullptr) {
      Dbg("VODS frame: no '" + std::string(name) + "'");
      return nullptr;
    }
    engine::Camera* cam = attrCam.Get();
    engine::SceneObject* frame = frameRoot.Get();
    if (cam == nullptr || frame == nullptr) throw std::runtime_error("no frame to build into");
    engine::SceneObject& clone = engine::Instantiate(src->Object(), &frame->Transform());
    made = &clone;
    std::string cloneName = "F_" + std::string(name);
    // The finite check comes before the cast because converting NaN or infinity to an integer is
    // undefined. The fraction is cut off, so 90.5 gives the suffix "_90".
    if (zRot != 0.0f && std::isfinite(zRot)) cloneName += "_" + std::to_string(static_cast<long long>(zRot));
    clone.name = cloneName;
    MuteCopiedScripts(clone, voFrameIsToolkitSprite);
    SetLayerRecursive(clone.Transform(), ATTR_LAYER);
    // Rotation, activation and sprite choice all come before MeasureUnion: it skips inactive
    // objects, and the other two change the box it measures.
    clone.Transform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, zRot));
    clone.SetActive(true);
    ShowAllRenderers(clone);
    const std::vector<engine::ToolkitSprite*> sprites = clone.GetAllInChildren<engine::ToolkitSprite>(true);
    for (engine::ToolkitSprite* sprite : sprites) {
      if (spriteId >= 0) {
        // A sprite that refuses the id keeps its old look, and the loop goes on to the colour and
        // the remaining sprites.
        try {
          sprite->SetSprite(sprite->collection.Get(), spriteId);
        } catch (const std::exception&) {
        }
      }
      try {
        sprite->SetColor(engine::Color::White());
      } catch (const std::exception&) {
      }
    }
    const float H = cam->orthoHalfHeight;
    const float A = cam->Aspect();
    const engine::Vec3 size = MeasureUnion(clone).Size();
    const float measured = std::max(useWidth ? size.x : size.y, 0.001f);
    // Full view extent times the share, over the measured size. Half height 10, aspect 1.5,
    // targetFrac 0.5 and a measured width of 5 give 15 / 5, so the clone's scale is tripled.
    const engine::Vec3 scale = clone.Transform().LocalScale() * (2.0f * H * (useWidth ? A : 1.0f) * targetFrac / measured);
    clone.Transform().SetLocalScale(scale);
    const engine::Ref<engine::Transform> part(&clone.Transform());
    frameBase[part] = scale;
    frameEdge[part] = engine::Vec3(edge.x, edge.y, 5.0f);
    if (cfg.debug == 1) {
      const float alpha = sprites.empty() ? 0.0f : sprites.front()->GetColor().a;
      Dbg(engine::Format("VODS orn '{0}' rends={1} en={2} boundsX={3:F2} boundsY={4:F2} lossy={5:F3} a={6:F2}", name,
                         CountRenderers(clone, false), CountRenderers(clone, true), size.x, size.y,
                         clone.Transform().WorldScale().x, alpha));
    }
    return &clone.Transform();
  } catch (const std::exception& e) {
    Dbg(std::string("VODS orn err ") + e.what());
    DropPart(*this, made);
    return nullptr;
  }
}

// Clones the pane title three times, one clone per column. The clones are registered one by one,
// so if a later one throws, the earlier ones stay in frameTabs and are still placed.
void VODualScreen::BuildTabRow(engine::Transform& root) {
  try {
    engine::Transform* src = FindDeep(root, PaneTitleName);
    if (src == nullptr) {
      Dbg("VODS frame: no 'Pane Name'");
      return;
    }
    engine::SceneObject* frame = frameRoot.Get();
    if (frame == nullptr) throw std::runtime_error("no frame to build into");
    const std::array<std::string, 3> labels{LocalizedLabel("Inventory", {"PANE_INVENTORY"}),
                                            LocalizedLabel("Map", {"PANE_MAP"}),
                                            LocalizedLabel("Charms", {"PANE_CHARMS"})};
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& clone = engine::Instantiate(src->Object(), &frame->Transform());
      clone.name = "F_Tab" + std::to_string(i);
      MuteCopiedScripts(clone);
      SetLayerRecursive(clone.Transform(), ATTR_LAYER);
      clone.SetActive(true);
      ShowAllRenderers(clone);
      engine::TextLabel* text = TextUnder(&clone.Transform());
      if (text != nullptr) {
        try {
          text->text = labels[size_t(i)];
          text->RebuildMesh();
        } catch (const std::exception&) {
        }
      }
      const engine::Ref<engine::Transform> part(&clone.Transform());
      // The text reference may be empty when the clone has no label. Such a tab is still
      // positioned, but PositionFrame skips it for colour, tab scale and selection.
      frameTabs.push_back(FrameTab{engine::Ref<engine::TextLabel>(text), part, i});
      const engine::Vec3 size = MeasureUnion(clone).Size();
      // Scales the label to 0.11 of the half height. The 0.001 floor keeps the division finite for
      // a nearly flat box.
      const engine::Vec3 scale = clone.Transform().LocalScale() * (0.11f * frameRefOrtho / std::max(size.y, 0.001f));
      clone.Transform().SetLocalScale(scale);
      frameBase[part] = scale;
      // Column 1 sits in the centre: a spacing of 0.5 puts the three labels at -0.5, 0 and 0.5 of
      // the half width.
      frameEdge[part] = engine::Vec3(cfg.compTabSpacing * float(i - 1), cfg.compTabY, 4.0f);
      if (cfg.debug == 1) {
        Dbg(engine::Format("VODS tab{0} '{1}' rends={2} bX={3:F2} bY={4:F2} lossy={5:F3}", i, labels[size_t(i)],
                           CountRenderers(clone, false), size.x, size.y, clone.Transform().WorldScale().x));
      }
    }
    BuildSelBox();
  } catch (const std::exception& e) {
    Dbg(std::string("VODS frame tabs err ") + e.what());
  }
}

// A black unit quad that starts out disabled. It has no entry in frameBase or frameEdge, so the
// general loop leaves it alone and PositionFrame stretches it over the area to hide while the map
// is shown.
engine::Transform* VODualScreen::BuildMapMask(std::string_view name) {
  try {
    engine::SceneObject* frame = frameRoot.Get();
    if (frame == nullptr) throw std::runtime_error("no frame to build into");
    const Quad quad = MakeQuad(*this, frame->Transform(), name, name, nullptr, 1.0f, engine::Color::Black(), MapMaskOrder);
    quad.draw->SetEnabled(false);
    return quad.t;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS map mask err ") + e.what());
    return nullptr;
  }
}

// ---- Placement ----

void VODualScreen::PositionFrame() {
  engine::SceneObject* root = frameRoot.Get();
  engine::Camera* cam = attrCam.Get();
  if (root == nullptr || cam == nullptr) return;
  for (const engine::Ref<engine::Transform>* part : {&botFleurT, &botFleur2T, &sepTopT, &sepBotT}) {
    if (engine::Transform* t = part->Get(); t != nullptr && !t->Object().OwnActive()) t->Object().SetActive(true);
  }
  const float H = cam->orthoHalfHeight;
  const float A = cam->Aspect();
  // Ratio of the current view to the one at build time, times the layout's scale. A half height of
  // 12 against 10 at build, with compFrameScale 1, gives 1.2.
  const float s = cfg.compFrameScale * H / std::max(frameRefOrtho, 0.01f);

  // Anchors follow the layout, so spacing and height of a reloaded file apply at once.
  for (const FrameTab& label : frameTabs) {
    if (auto it = frameEdge.find(label.t); it != frameEdge.end()) {
      it->second = engine::Vec3(float(label.col - 1) * cfg.compTabSpacing, cfg.compTabY, 4.0f);
    }
  }
  if (auto it = frameEdge.find(areaNameT); areaNameT && it != frameEdge.end()) {
    it->second = engine::Vec3(cfg.compAreaNameX, cfg.compAreaNameY, 4.0f);
  }
  // A part without a base scale gets its position alone. References whose object has gone are
  // skipped, and their entries stay until the teardown.
  for (const auto& [part, anchor] : frameEdge) {
    engine::Transform* t = part.Get();
    if (t == nullptr) continue;
    t->SetLocalPosition(engine::Vec3(A * H * anchor.x, H * anchor.y, anchor.z));
    if (auto base = frameBase.find(part); base != frameBase.end()) t->SetLocalScale(base->second * s);
  }

  // The clamp keeps the index inside TAB_TO_COL whatever value tab.cur holds.
  const int col = TAB_TO_COL[size_t(std::clamp(tab.cur, 0, 2))];
  for (const FrameTab& label : frameTabs) {
    engine::TextLabel* text = label.tmp.Get();
    if (text == nullptr) continue;
    // Colours are set just when the selected column has changed. tabColorCol is updated after the
    // loop, so that each label is compared with the old column.
    if (col != tabColorCol) {
      SetTmpColor(text, label.col == col ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 0.6f));
    }
    if (engine::Transform* t = label.t.Get()) {
      if (auto base = frameBase.find(label.t); base != frameBase.end()) {
        // Replaces the scale the general loop has just set, adding compTabScale. It starts from
        // the base scale and not the current one, so the factor does not build up from call to
        // call.
        t->SetLocalScale(base->second * (s * std::max(cfg.compTabScale, 0.1f)));
      }
    }
  }
  tabColorCol = col;
  PositionHudStrip(H, A, s, tab.cur);

  // The fleurs sit on the selected label; their width follows the "Charms" label on every tab.
  std::optional<engine::Bounds> selected;
  std::optional<engine::Bounds> reference;
  for (const FrameTab& label : frameTabs) {
    const engine::TextLabel* text = label.tmp.Get();
    if (text == nullptr) continue;
    // Read after the labels have their scale for this call, as the fleurs are fitted to this box.
    const engine::Bounds b = text->Bounds();
    const engine::Vec3 size = b.Size();
    // The negated comparisons also drop NaN sizes, so an empty or unmeasured label can't become
    // the selection or the width reference.
    if (!(size.x >= 0.00001f) || !(size.y >= 0.00001f)) continue;
    if (label.col == col) {
      if (selected) {
        selected->Encapsulate(b);
      } else {
        selected = b;
      }
    }
    if (label.col == 2) reference = b;
  }
  PositionSelection(H);

  const engine::Transform& camT = cam->Transform();
  const engine::Vec3 camPos = camT.Position();
  // If the selected label can't be measured, the fleurs and frameInnerBotFrac keep what they had.
  if (selected) {
    // Taking the width from one fixed label keeps the fleurs the same size when the selection
    // moves. The selected label stands in when that one has no usable box.
    const float W = reference ? reference->Size().x : selected->Size().x;
    const float gap = H * cfg.compBotFleurGap;
    const float top = selected->Max().y;
    const float cx = selected->center.x;
    const float cz = selected->center.z;
    if (engine::Transform* upper = botFleurT.Get()) {
      // k is the height that gives the wanted width. A label 4 wide, width scale 1 and aspect 8
      // give 0.5; the quad's centre then lies 0.25 above the gap and its upper edge 0.5 above it.
      const float k = std::max(W * std::max(cfg.compBotFleurWScale, 0.05f) / botFleurAspWH, 0.0001f);
      // A negative y scale mirrors the image upside down about its centre, so the position below
      // is the same either way.
      upper->SetLocalScale(engine::Vec3(k, cfg.compBotFleurFlip == 1 ? -k : k, k));
      upper->SetPosition(engine::Vec3(cx, top + gap + k * 0.5f, cz - 0.1f));
      // Stores the fleur's upper edge as a fraction of the half height from the camera centre. The
      // lower map mask ends there.
      frameInnerBotFrac = (top + gap + k - camPos.y) / H;
    } else {
      frameInnerBotFrac = (top + gap - camPos.y) / H;
    }
    if (engine::Transform* lower = botFleur2T.Get()) {
      const float m = std::max(W * std::max(cfg.compBotFleur2WScale, 0.05f) / botFleur2AspWH, 0.0001f);
      lower->SetLocalScale(engine::Vec3(m, cfg.compBotFleur2Flip == 1 ? -m : m, m));
      // Hangs from the label's top edge minus the layout's text height, not from the measured
      // bottom, so letters with descenders don't push the fleur down.
      lower->SetPosition(engine::Vec3(cx, top - H * cfg.compBotFleurTextH - gap - m * 0.5f, cz - 0.1f));
    }
  }

  const engine::Vec3 up = camT.Up();
  const engine::Vec3 forward = camT.Forward();
  const float sepWidth = 2.0f * A * H * cfg.compSepW;
  if (engine::Transform* sep = sepTopT.Get()) {
    const float k = std::max(sepWidth / sepTopAspWH, 0.0001f);
    sep->SetLocalScale(engine::Vec3(k, k, k));
    sep->SetPosition(camPos + up * (H * cfg.compSepTopY) + forward * 5.0f);
    // The lower edge of the top separator, where the visible band begins. With compSepTopY 0.9, k
    // 0.5 and a half height of 10 it is 0.9 - 0.025 = 0.875.
    frameInnerTopFrac = cfg.compSepTopY - (k * 0.5f) / H;
  }
  // This separator has no part in the band limits: the lower one comes from the upper fleur.
  if (engine::Transform* sep = sepBotT.Get()) {
    const float k = std::max(sepWidth / sepBotAspWH, 0.0001f);
    sep->SetLocalScale(engine::Vec3(k, k, k));
    sep->SetPosition(camPos + up * (H * cfg.compSepBotY) + forward * 5.0f);
  }

  // Layout values stand in until a separator or a measured label has supplied the real edges.
  const float topFrac = std::isnan(frameInnerTopFrac) ? cfg.compSepTopY : frameInnerTopFrac;
  const float botFrac = std::isnan(frameInnerBotFrac) ? cfg.compTabY + 0.4f : frameInnerBotFrac;
  // The masks hide map content outside the inner band, out to 1.35 H above and below the centre.
  const bool onMap = tab.cur == COMP_MAP;
  struct Mask {
    engine::Transform* t;
    engine::Renderer* r;
    bool top;
  };
  for (const Mask& mask : {Mask{mapMaskTopT.Get(), mapMaskTopR.Get(), true},
                           Mask{mapMaskBotT.Get(), mapMaskBotR.Get(), false}}) {
    if (mask.t == nullptr || mask.r == nullptr) continue;
    // Switched on a change of state only. Off the map tab the mask's place and size are left as
    // they were.
    if (mask.r->Enabled() != onMap) mask.r->SetEnabled(onMap);
    if (!onMap) continue;
    float h = 0.0f;
    float c = 0.0f;
    if (mask.top) {
      // With a half height of 10 and topFrac 0.85 the mask is 5 high with its centre at 11,
      // covering 8.5 to 13.5. The 0.01 floor keeps a positive height when the edge lies beyond
      // 1.35.
      h = std::max(H * (1.35f - topFrac), 0.01f);
      c = H * topFrac + h * 0.5f;
    } else {
      // The mirror case: with botFrac -0.75 the mask is 6 high with its centre at -10.5, covering
      // -13.5 to -7.5.
      h = std::max(H * (botFrac + 1.35f), 0.01f);
      c = H * botFrac - h * 0.5f;
    }
    mask.t->SetPosition(camPos + up * c + forward * 4.5f);
    // The full view is 2 * H * A wide, so 2.3 leaves a margin beyond both sides.
    mask.t->SetLocalScale(engine::Vec3(2.3f * H * A, h, 1.0f));
  }

  if (engine::Renderer* textR = mapResetR.Get()) {
    const float pan2 = mapUserPan.x * mapUserPan.x + mapUserPan.y * mapUserPan.y;
    // Shown for a zoom above 1.01 or a pan longer than 0.01, which is 0.0001 squared. Smaller
    // remainders count as being at rest.
    const bool shown = onMap && (mapUserZoom > 1.01f || pan2 > 0.0001f);
    engine::SpriteDraw* pill = mapResetPillSR.Get();
    if (textR->Enabled() != shown) textR->SetEnabled(shown);
    if (pill != nullptr && pill->Enabled() != shown) pill->SetEnabled(shown);
    if (shown) {
      engine::TextLabel* text = mapResetTmp.Get();
      SetTmpColor(text, engine::Color(0.08f, 0.08f, 0.1f, 1.0f));
      if (pill != nullptr && pill->sprite) {
        engine::Vec3 lo;
        engine::Vec3 hi;
        // The glyph box fits the letters; the renderer's box is the fallback when there is no
        // label or no usable glyph box.
        if (text == nullptr || !TryTmpGlyphBoundsWorld(&text->Transform(), lo, hi)) {
          const engine::Bounds b = textR->Bounds();
          lo = b.Min();
          hi = b.Max();
        }
        const float boxW = hi.x - lo.x;
        const float boxH = hi.y - lo.y;
        // The same padding goes on both axes: text 2 by 0.5 gives 0.6 and a pill of 2.6 by 1.1.
        const float pad = 1.2f * boxH;
        engine::Transform& pt = pill->Transform();
        pt.SetPosition(engine::Vec3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f + 0.05f));
        // With no rotation in the world, the sprite's own x and y line up with the world-axis box
        // measured above.
        pt.SetRotation(engine::Quat::Identity());
        const engine::Vec3 spriteSize = pill->sprite->LocalBounds().Size();
        const engine::Vec3 local = pt.LocalScale();
        const engine::Vec3 world = pt.WorldScale();
        // Turns a wanted world size into a local scale. localScale over worldScale cancels the
        // parents' scale: a target of 2.6, a sprite 0.64 wide and parents scaled by 2 give 2.6 /
        // 0.64 / 2, about 2.03.
        const auto axis = [](float target, float sprite, float localScale, float worldScale) {
          return target / std::max(sprite, 0.001f) * localScale / std::max(worldScale, 0.00001f);
        };
        pt.SetLocalScale(engine::Vec3(axis(boxW + pad, spriteSize.x, local.x, world.x),
                                      axis(boxH + pad, spriteSize.y, local.y, world.y), 1.0f));
      }
    }
  }
}

// ---- Teardown and reload ----

void VODualScreen::TeardownFrame() {
  hudFpsHalfMax = 0.0f;
  if (engine::SceneObject* root = frameRoot.Get()) engine::DestroyNow(*root);
  frameRoot.Reset();
  // Runs after the root is destroyed, so the quads that draw with these meshes, materials and
  // textures are gone before their assets are.
  DestroyOwnedAssets();
  frameEdge.clear();
  frameBase.clear();
  frameTabs.clear();

  // What a rebuilt frame must find unset, so that it refreshes everything: the selection and
  // its box, the pane cursor, the charm pane's pips and boards; the strip's objects and the
  // equipped-charm row below.
  sel.Clear();
  selBox.Reset();
  paneCursor.Reset();
  paneCursorFor.Reset();
  selCurFor.Reset();
  costPipRoot.Reset();
  charmBoardsFor.Reset();
  sepTopT.Reset();
  sepBotT.Reset();
  botFleurT.Reset();
  botFleur2T.Reset();
  mapMaskTopT.Reset();
  mapMaskBotT.Reset();
  mapMaskTopR.Reset();
  mapMaskBotR.Reset();
  mapResetT.Reset();
  mapResetTmp.Reset();
  mapResetR.Reset();
  mapResetPillSR.Reset();
  // Matches no column, so the next PositionFrame colours the labels again.
  tabColorCol = -1;
  // Back to unset, which returns the masks to the layout's own limits until the new parts have
  // been measured.
  frameInnerBotFrac = NotANumber;
  frameInnerTopFrac = NotANumber;
  lastStats = "x";
  battIconLvl = -2;
  lastAreaName = AreaSentinel;
  lastAreaZoneRaw = AreaSentinel;
  equipRowRoot.Reset();
  equipCharmSRs.clear();
  notchSRs.clear();
  lastEquipStamp = std::numeric_limits<int32_t>::min();
  areaNameTmp.Reset();
  areaNameT.Reset();
  areaNameR.Reset();
  statsTmp.Reset();
  statsT.Reset();
  statsR.Reset();
  battLevelR.Reset();
  noMapTmp.Reset();
  noMapT.Reset();
  noMapR.Reset();
  benchPillSR.Reset();
  benchPillT.Reset();
  tabMidR.Reset();
  gearT.Reset();
  gearSR.Reset();
  gearTex.reset();
  battIconT.Reset();
  battIconTex.reset();
  // Gone with the frame root already unless they were moved out of it.
  if (engine::SpriteDraw* icon = battIconSR.Get()) engine::DestroyNow(icon->Object());
  if (engine::Transform* level = battLevelT.Get()) engine::DestroyNow(level->Object());
  battIconSR.Reset();
  battLevelT.Reset();
  battLevelTmp.Reset();
  lastBattLevel = "z";
}

// Most layout values are read afresh by PositionFrame and need nothing here. Only the switches in
// the hash decide which parts exist, and those need a new frame.
void VODualScreen::OnConfigReloaded() {
  // The fit of the shown pane reads the layout: the next update fits it anew.
  paneNeedsFit = true;
  const int32_t h = FrameBuildHashOf(cfg);
  if (h != frameBuildHash) {
    // A hash of 0 stands for no build recorded yet. The teardown leaves the new frame to a later
    // BuildFrame call.
    if (frameBuildHash != 0 && frameRoot) {
      TeardownFrame();
      Dbg("VODS cfg: build-time frame knob changed -> frame rebuilt");
    }
    frameBuildHash = h;
  }
  if (ctrlActive) {
    ctrlLayoutPending = 1;
    ctrlLayoutWait = 0;
  }
  equipGridDirty = true;
  // A clone that is still being prepared is left alone.
  if (engine::SceneObject* inv = invCloneCache.Get(); inv != nullptr && invRun.finalized) ReassertEquipment(inv);
}

// ---- Glyph box ----

bool VODualScreen::TryTmpGlyphBoundsWorld(const engine::Transform* t, engine::Vec3& min, engine::Vec3& max) {
  min = engine::Vec3::Zero();
  max = engine::Vec3::Zero();
  try {
    const engine::TextLabel* text = OwnText(t);
    if (text == nullptr) return false;
    const engine::Bounds local = text->TextBounds();
    if (!(local.Size().SqrMagnitude() >= 1e-8f)) return false;
    const engine::Vec3 a = t->PointToWorld(local.center - local.extents);
    const engine::Vec3 b = t->PointToWorld(local.center + local.extents);
    // A negative scale swaps the transformed corners, so x and y are sorted again. Two opposite
    // corners describe the box as long as the text is not tilted. Depth is taken over unsorted;
    // the pill uses just its mean.
    min = engine::Vec3(std::min(a.x, b.x), std::min(a.y, b.y), a.z);
    max = engine::Vec3(std::max(a.x, b.x), std::max(a.y, b.y), b.z);
    return true;
  } catch (const std::exception&) {
    min = engine::Vec3::Zero();
    max = engine::Vec3::Zero();
    return false;
  }
}

// ---- Frame art ----

void VODualScreen::TryBakeTabFleurs() {
  if (fleurBaked) return;
  try {
    // A file that does not decode (torn, or not a PNG) is baked again, as if it were missing.
    const auto cached = [this](std::string_view name) { return LoadCompanionTex(name) != nullptr; };
    if (cached(ArtFleur) && cached(ArtFleurBot)) {
      fleurBaked = true;
      return;
    }
    // The engine lists textures by reused slots; the first loaded one is the oldest.
    std::vector<engine::Texture*> loaded = engine::Texture::AllLoaded();
    // Null entries sort as id 0 and are skipped by the search below.
    std::stable_sort(loaded.begin(), loaded.end(), [](const engine::Texture* a, const engine::Texture* b) {
      return (a != nullptr ? a->InstanceId() : 0) < (b != nullptr ? b->InstanceId() : 0);
    });
    const engine::Texture* atlas = nullptr;
    for (const engine::Texture* t : loaded) {
      if (t != nullptr && NameHas(t->name, "-Menu-") && !NameHas(t->name, "premenu")) {
        atlas = t;
        break;
      }
    }
    // Not loaded yet: the logo tick asks again.
    if (atlas == nullptr) return;
    const float W = float(atlas->Width());
    const float H = float(atlas->Height());
    const auto bake = [&](std::string_view name, const std::array<int, 4>& region, float& aspect) {
      if (cached(name)) return;
      // Region values are in atlas pixels. The first and third are divided by its width, the
      // second and fourth by its height, to give fractions.
      std::shared_ptr<engine::Texture> t = BakeRegion(atlas, float(region[0]) / W, float(region[1]) / H,
                                                      float(region[2]) / W, float(region[3]) / H);
      if (!t) return;
      aspect = float(t->Width()) / float(t->Height() < 2 ? 1 : t->Height());
      CacheCompanionTex(name, t.get());
    };
    bake(ArtFleur, FleurTopRegion, botFleurAspWH);
    bake(ArtFleurBot, FleurBotRegion, botFleur2AspWH);
    // Both images are loaded back from the cache, so a write that failed leaves fleurBaked false
    // and the next call tries again.
    const bool top = cached(ArtFleur);
    const bool bot = cached(ArtFleurBot);
    fleurBaked = top && bot;
    Dbg(engine::Format("VODS tab-fleurs bake atlas='{0}' {1}x{2} top={3} bot={4}", atlas->name, atlas->Width(),
                       atlas->Height(), top, bot));
  } catch (const std::exception& e) {
    Dbg(std::string("VODS tab-fleur err ") + e.what());
  }
}

// The pill is plain white, so the colour of the SpriteDraw shows as it is. PositionFrame stretches
// the sprite to the text's box, so its proportions on screen are not those drawn here.
std::shared_ptr<engine::Sprite> VODualScreen::MakePillSprite() {
  constexpr int w = 64;
  constexpr int h = 32;
  std::shared_ptr<engine::Texture> texture = Own(engine::Texture::Create(w, h, engine::TextureFormat::RGBA32, false));
  std::vector<engine::Color32> px(size_t(w) * size_t(h));
  // A stadium: a straight middle between two half-discs of radius 14.5, with a one-pixel soft edge.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The nearest point on the middle line, which runs from x 15 to 48. Column 5 is 10 away from
      // it, column 20 is 0 away and only its row counts.
      const int cx = x < 15 ? 15 : (x > 48 ? 48 : x);
      const float dx = float(x - cx);
      // With 32 rows the middle lies between rows 15 and 16. Rows 0 and 31 are 15.5 away and stay
      // clear, which leaves a transparent border.
      const float dy = float(y) - 15.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      uint8_t alpha = 0;
      if (d <= 14.0f) {
        alpha = 255;
      } else if (d < 15.0f) {
        // Fades from opaque at 14 to clear at 15: a distance of 14.5 gives 127.
        alpha = static_cast<uint8_t>((15.0f - d) * 255.0f);
      }
      px[size_t(y) * size_t(w) + size_t(x)] = engine::Color32(255, 255, 255, alpha);
    }
  }
  texture->WriteBlock(0, 0, w, h, px);
  texture->Upload();
  // The pivot is the centre, which lets PositionFrame put the pill at the middle of the text box.
  // At 100 pixels per unit the sprite measures 0.64 by 0.32.
  return Own(engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, float(w), float(h)), engine::Vec2(0.5f, 0.5f),
                                    100.0f));
}
