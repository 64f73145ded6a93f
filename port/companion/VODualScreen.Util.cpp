/*
 * Walks and alters scene trees, drives text labels through reflected properties, reads charm state
 * and localized text, and bakes, caches and releases textures. Text setters find a label, bind a
 * property by name through a per-type cache, and in most cases rebuild the label's mesh
 * afterwards. Layer routing works as a pair: routing records the old layers in two shared maps,
 * and restoring replays and empties them. Charm state is gathered once per frame and then served
 * from a copy. Exceptions are mostly caught on the spot and become a null, false or empty result,
 * so one failed step does not stop the caller.
 */
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/ExecutionStack.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Variant.h"
#include "engine/render/MeshSource.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "foundation/TypeNameText.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "ui/localisation/Localization/Language.h"

namespace {

using Tolvane::Localization::Language;

// An empty part is found at position 0 of whatever text is given, so it counts as contained;
// callers that want no match must test for it first.
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
  return engine::ToLowerInvariant(text).find(engine::ToLowerInvariant(part)) != std::string::npos;
}

// Lists a node before its children, with the starting node itself first.
void CollectTree(engine::Transform& t, std::vector<engine::Transform*>& out) {
  out.push_back(&t);
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (engine::Transform* child = t.Child(i)) CollectTree(*child, out);
  }
}

// Depth-first: a label on the node itself wins over those below it, and the whole subtree of an
// earlier child is searched before the next child.
engine::TextLabel* FirstTextUnder(const engine::Transform& t) {
  if (engine::TextLabel* own = VODualScreen::OwnText(&t)) return own;
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (const engine::Transform* child = t.Child(i)) {
      if (engine::TextLabel* found = FirstTextUnder(*child)) return found;
    }
  }
  return nullptr;
}

}  // namespace

// ---- Trees, names and layers ----

engine::Transform* VODualScreen::FindDeep(engine::Transform& root, std::string_view name) {
  // The root itself can be the answer. Where several nodes share a name, the first in depth-first
  // order is returned, even if another lies closer to the root.
  if (root.Object().name == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (engine::Transform* child = root.Child(i)) {
      if (engine::Transform* found = FindDeep(*child, name)) return found;
    }
  }
  return nullptr;
}

// The walk starts at the object itself, so an object bearing the name counts as being under it; a
// null start gives false.
bool VODualScreen::IsUnderNamed(const engine::Transform* t, std::string_view name) {
  for (; t != nullptr; t = t->Parent()) {
    if (t->Object().name == name) return true;
  }
  return false;
}

bool VODualScreen::NameHas(const std::string* text, std::string_view part) {
  return text != nullptr && ContainsIgnoreCase(*text, part);
}

void VODualScreen::SetLayerRecursive(engine::Transform& t, int layer) {
  t.Object().SetLayer(layer);
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (engine::Transform* child = t.Child(i)) SetLayerRecursive(*child, layer);
  }
}

void VODualScreen::RouteToLayer(engine::Transform* t, int layer) {
  if (t == nullptr) return;
  // The old layers must be noted before anything is changed. try_emplace keeps an existing entry,
  // so a tree routed from layer 0 to 5 and then to 7 still has 0 on record and goes back to 0.
  routedLayers.try_emplace(engine::Ref<engine::Transform>(t), t->Object().Layer());
  std::vector<engine::Transform*> tree;
  CollectTree(*t, tree);
  for (engine::Transform* node : tree) {
    routedObjectLayers.try_emplace(engine::Ref<engine::Transform>(node), node->Object().Layer());
  }
  SetLayerRecursive(*t, layer);
}

void VODualScreen::RestoreRoutedLayers() {
  // The root's layer first covers objects that joined a tree after it was routed; then every
  // object recorded at routing goes back to its own layer.
  for (const auto& [root, layer] : routedLayers) {
    // The stored reference is resolved again here, because the object may have gone since it was
    // routed; entries that give null are passed over.
    if (engine::Transform* t = root.Get()) SetLayerRecursive(*t, layer);
  }
  for (const auto& [node, layer] : routedObjectLayers) {
    if (engine::Transform* t = node.Get()) t->Object().SetLayer(layer);
  }
  // Both maps must end up empty: a leftover entry would block try_emplace at the next routing and
  // bring back an outdated layer.
  routedLayers.clear();
  routedObjectLayers.clear();
}

// ---- Text-mesh texts ----

engine::TextLabel* VODualScreen::OwnText(const engine::Transform* t) {
  return t == nullptr ? nullptr : t->Object().Get<engine::TextLabel>();
}

engine::TextLabel* VODualScreen::TextUnder(const engine::Transform* t) {
  return t == nullptr ? nullptr : FirstTextUnder(*t);
}

// Null text is treated as an empty string, and an empty string also disables the label; a later
// call with real text enables it again. Property, mesh and enabled state each have their own try
// block, so a failure in one still lets the others run.
void VODualScreen::SetTmpTextByName(engine::Transform& root, std::string_view objectName, const std::string* text) {
  engine::TextLabel* label = nullptr;
  try {
    label = TextUnder(FindDeep(root, objectName));
  } catch (const std::exception&) {
    return;
  }
  if (label == nullptr) return;
  const std::string value = text != nullptr ? *text : std::string();
  try {
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*label, "text")) prop.Set(value);
  } catch (const std::exception&) {
  }
  try {
    label->RebuildMesh();
  } catch (const std::exception&) {
  }
  try {
    label->SetEnabled(!value.empty());
  } catch (const std::exception&) {
  }
}

void VODualScreen::SetTmpFont(engine::Transform* t, float size) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // sizes.
  if (!(size > 0.0f) || t == nullptr) return;
  try {
    engine::TextLabel* label = OwnText(t);
    if (label == nullptr) return;
    // Automatic sizing goes off so that the fixed size set next is the one in force when the mesh
    // is rebuilt.
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*label, "autoSize")) prop.Set(false);
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*label, "fontSize")) prop.Set(size);
    label->RebuildMesh();
  } catch (const std::exception&) {
  }
}

// Switches on word wrap and sizes the text box so that its width in world units is worldWidth.
void VODualScreen::WrapTmp(engine::Transform* t, float worldWidth) {
  engine::TextLabel* label = OwnText(t);
  if (label == nullptr) return;
  try {
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*label, "wordWrap")) prop.Set(true);
  } catch (const std::exception&) {
  }
  try {
    if (auto* box = t->Object().Get<engine::TextBox>()) {
      // The box is measured in local units, so the world width is divided by the scale: 6 units at
      // scale 0.5 need a box 12 wide. The absolute value keeps the width positive on a mirrored
      // object, and a scale near zero counts as 1 to avoid a huge quotient.
      float s = std::fabs(t->WorldScale().x);
      if (!(s >= 0.0001f)) s = 1.0f;  // also NaN
      const float width = worldWidth / s;
      // The height is only ever raised, to at least 4; a taller box keeps its own. A width that is
      // not finite leaves the box as it was.
      if (std::isfinite(width)) box->size = engine::Vec2(width, std::max(box->size.y, 4.0f));
    }
  } catch (const std::exception&) {
  }
  try {
    label->RebuildMesh();
  } catch (const std::exception&) {
  }
}

void VODualScreen::SetTmpLineSpacing(engine::Transform* t, float spacing) {
  if (t == nullptr) return;
  try {
    engine::TextLabel* label = OwnText(t);
    if (label == nullptr) return;
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*label, "lineSpacing")) prop.Set(spacing);
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*label, "paragraphSpacing")) prop.Set(spacing);
    label->RebuildMesh();
  } catch (const std::exception&) {
  }
}

// Takes a plain component because the property is looked up by the object's runtime type; a
// component without a "color" property is left alone.
void VODualScreen::SetTmpColor(engine::Component* text, engine::Color color) {
  if (text == nullptr) return;
  try {
    if (const engine::BoundField prop = VODualScreen::BindTmpProp(*text, "color")) prop.Set(color);
  } catch (const std::exception&) {
  }
}

const engine::Field* VODualScreen::TmpProp(const engine::Component& component, const std::string& name) {
  // typeid on the reference gives the runtime type, so a derived label has its own table of names.
  auto& byName = _tmpProps[std::type_index(typeid(component))];
  if (auto it = byName.find(name); it != byName.end()) return it->second;
  const engine::Field* found = nullptr;
  if (const engine::TypeInfo* type = engine::TypeRegistry::Instance().OfObject(component)) {
    found = type->FindField(name);
  }
  // A failed lookup is stored as null too, so a name that the type lacks is searched for only
  // once.
  byName.emplace(name, found);
  return found;
}

// Pairs the cached field with the address it has to be applied to. An empty result tests false,
// which is why callers bind inside the if condition.
engine::BoundField VODualScreen::BindTmpProp(engine::Component& component, const std::string& name) {
  const engine::Field* field = TmpProp(component, name);
  if (field == nullptr) return {};
  const engine::Instance instance = engine::Instance::OfObject(component);
  if (!instance) return {};
  // The field is registered on the object's own type, so the object's pointer fits as it is.
  if (instance.Type()->FindOwnField(name) == field) return {field, instance.Pointer()};
  // An inherited property: the object as the type that registered it.
  const engine::TypeInfo* owner = nullptr;
  if (instance.Type()->FindField(name, &owner) != field || owner == nullptr) return {};
  // A base class part may sit at another address than the whole object, so the pointer has to be
  // adjusted to the owner type before the field is read or written.
  return {field, instance.Type()->Upcast(instance.Pointer(), *owner)};
}

// Disables the behaviour of a copied tree but keeps what it needs to be placed and drawn. The
// optional spare callback can exempt further components; null means no extra exemptions.
// Components that are already disabled are not touched.
void VODualScreen::MuteCopiedScripts(engine::SceneObject& root, bool (*spare)(const engine::Component&)) {
  for (engine::Component* c : root.GetAllInChildren<engine::Component>(true)) {
    const bool keep = dynamic_cast<const engine::Transform*>(c) != nullptr ||
                      dynamic_cast<const engine::Renderer*>(c) != nullptr ||
                      dynamic_cast<const engine::MeshSource*>(c) != nullptr ||
                      dynamic_cast<const engine::TextBox*>(c) != nullptr || (spare != nullptr && spare(*c));
    if (!keep && c->Enabled()) c->SetEnabled(false);
  }
}

// A sprite answers with its own colour. Otherwise the labels on the same object are asked, first
// for "alpha" and then for the alpha part of "color"; a label that yields neither passes the
// question on to the next, and 1 is the final answer.
float VODualScreen::EffectiveAlpha(const engine::Renderer& renderer) {
  if (const auto* sprite = dynamic_cast<const engine::SpriteDraw*>(&renderer)) return sprite->color.a;
  for (const auto& owned : renderer.Object().Components()) {
    auto* label = dynamic_cast<engine::TextLabel*>(owned.get());
    if (label == nullptr) continue;
    try {
      if (const engine::BoundField alpha = VODualScreen::BindTmpProp(*label, "alpha")) {
        if (const std::optional<float> value = alpha.Get<float>()) return *value;
      }
    } catch (const std::exception&) {
    }
    try {
      if (const engine::BoundField color = VODualScreen::BindTmpProp(*label, "color")) {
        if (const std::optional<engine::Color> value = color.Get<engine::Color>()) return value->a;
      }
    } catch (const std::exception&) {
    }
  }
  return 1.0f;
}

engine::Bounds VODualScreen::ItemBounds(const engine::Transform& t) {
  // Starts empty rather than as a default box, so that the first visible renderer sets the bounds
  // and no unrelated point is drawn into them.
  std::optional<engine::Bounds> result;
  for (engine::Renderer* r : t.Object().GetAllInChildren<engine::Renderer>(true)) {
    if (!r->Enabled() || !r->Object().ActiveInTree()) continue;
    const engine::Bounds b = r->Bounds();
    if (!result) {
      result = b;
    } else {
      result->Encapsulate(b);
    }
  }
  // With nothing visible the result is a box of zero size at the object's position, so callers
  // still get a usable centre.
  return result ? *result : engine::Bounds(t.Position(), engine::Vec3());
}

// ---- Localisation and charms ----

std::string VODualScreen::CharmString(std::string_view key) {
  try {
    for (const std::string& sheet : Language::GetSheets()) {
      // The first sheet that has the key decides, even when its text is empty; later sheets are
      // not consulted.
      if (!Language::Has(key, sheet)) continue;
      std::string text = Language::Get(key, sheet);
      // The search resumes just past the inserted newline: "a<br>b" is matched at 1, becomes
      // "a\nb", and goes on from 2.
      for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1)) {
        text.replace(at, 4, "\n");
      }
      return text;
    }
  } catch (const std::exception&) {
  }
  return {};
}

// Keys are tried in the order given, and an empty text counts as a miss, so the English wording
// appears only when no key yields anything.
std::string VODualScreen::LocalizedLabel(const std::string& english, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (std::string text = CharmString(key); !text.empty()) return text;
  }
  return english;
}

void VODualScreen::BuildCharmKeys() {
  if (_charmKeysBuilt) return;
  // Entries are indexed by the charm number itself, starting at 1: K_GOT[7] holds "gotCharm_7".
  for (int n = 1; n <= CharmCount; ++n) {
    const std::string number = std::to_string(n);
    K_GOT[n] = "gotCharm_" + number;
    K_BROKEN[n] = "brokenCharm_" + number;
    K_EQ[n] = "equippedCharm_" + number;
  }
  // Set last, so that an exception halfway leaves the flag false and the next call fills the
  // arrays again.
  _charmKeysBuilt = true;
}

bool VODualScreen::CharmGot(PlayerData* pd, int n) {
  try {
    BuildCharmKeys();
    // The order of the tests matters: the range check has to come before K_GOT is indexed. A null
    // record or a number out of range reads as not owned.
    return pd != nullptr && n >= 1 && n <= CharmCount && pd->GetBool(K_GOT[n]);
  } catch (const std::exception&) {
    return false;
  }
}

bool VODualScreen::CharmBroken(PlayerData* pd, int n) {
  try {
    BuildCharmKeys();
    // Same order as in CharmGot: null and range are settled before the key array is touched.
    return pd != nullptr && n >= 1 && n <= CharmCount && pd->GetBool(K_BROKEN[n]);
  } catch (const std::exception&) {
    return false;
  }
}

VODualScreen::CharmState VODualScreen::Charms() {
  const int frame = engine::Time::FrameCount();
  // Later calls in the same frame get the stored copy, so a charm equipped after the first call
  // shows up in the next frame.
  if (_charmsFrame == frame) return _charms;
  _charmsFrame = frame;
  CharmState state;
  try {
    // The shared record always exists and its equipped list is always present (possibly empty).
    const PlayerData& pd = PlayerData::instance();
    for (const int32_t a : pd.equippedCharms) {
      // Charm n occupies bit n, so charm 3 sets the value 8. The limits keep the shift within 64
      // bits, and a number listed twice sets the same bit and is counted once.
      if (a > 0 && a < 64) state.equipped |= uint64_t{1} << a;
    }
    uint32_t hash = static_cast<uint32_t>(state.hash);
    for (int n = 1; n <= CharmCount; ++n) {
      if (!state.Has(n)) continue;
      // Charms are mixed in by ascending number, not by order of equipping, so the same set gives
      // the same hash: from a starting value s, charms 2 and 5 give (s * 31 + 2) * 31 + 5. The
      // arithmetic is unsigned because it may wrap, which would be undefined for signed integers.
      hash = hash * 31u + static_cast<uint32_t>(n);
      ++state.count;
    }
    state.hash = static_cast<int32_t>(hash);
  } catch (const std::exception&) {
  }
  _charms = state;
  return state;
}

// ---- Art, assets and textures ----

std::shared_ptr<engine::Texture> VODualScreen::BakeRegion(const engine::Texture* source, float x, float y, float w,
                                                          float h) {
  if (source == nullptr) return nullptr;
  try {
    const auto side = [](double pixels) {
      // Zero serves as the mark for a size that is not finite. It cannot be confused with a real
      // size, since the clamp below lifts even 0.2 pixels to 1.
      if (!std::isfinite(pixels)) return 0;
      return static_cast<int>(std::clamp(std::nearbyint(pixels), 1.0, double(MaxBakeSide)));
    };
    const int width = side(double(source->Width()) * w);
    const int height = side(double(source->Height()) * h);
    if (width == 0 || height == 0 || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
    std::shared_ptr<engine::RenderTarget> target = engine::RenderTarget::Borrow(width, height, 0,
                                                                                engine::TextureFormat::ARGB32);
    if (!target) return nullptr;
    target->KeepCpuPixels();
    // The active target is shared state, so it is remembered here. The inner try block makes sure
    // that it is put back and the borrowed target returned even when the bake throws.
    engine::RenderTarget* previous = engine::RenderTarget::Active();
    std::shared_ptr<engine::Texture> baked;
    try {
      engine::RenderTarget::Blit(source, target.get(), engine::Vec2(w, h), engine::Vec2(x, y));
      // CopyFromTarget is given no source, so the target has to be active before the pixels are
      // copied.
      engine::RenderTarget::SetActive(target.get());
      baked = engine::Texture::Create(width, height, engine::TextureFormat::ARGB32, false);
      baked->wrapMode = engine::WrapMode::Clamp;
      baked->filterMode = engine::FilterMode::Bilinear;
      if (!baked->CopyFromTarget(engine::Rect(0.0f, 0.0f, float(width), float(height)), 0, 0)) baked = nullptr;
      if (baked) baked->Upload();
    } catch (const std::exception&) {
      baked = nullptr;
    }
    engine::RenderTarget::SetActive(previous);
    engine::RenderTarget::GiveBack(target);
    return baked;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Stores the texture under the path that LoadCompanionTex reads. A failure is only logged, so the
// caller carries on without a cached file.
void VODualScreen::CacheCompanionTex(std::string_view name, const engine::Texture* texture) {
  if (texture == nullptr) return;
  try {
    const std::optional<std::vector<uint8_t>> png = texture->EncodePng();
    // Thrown so that an encoding failure ends in the same log line as a failed write.
    if (!png) throw std::runtime_error("the texture cannot be encoded");
    const std::string path = engine::Files::Combine(engine::App::PersistentFolder(), std::string(name) + ".png");
    // Atomically: a torn file would be read back as art on every later run.
    if (const engine::FileStatus written = engine::Files::WriteAtomic(path, *png); !written) {
      throw std::runtime_error(written.message);
    }
  } catch (const std::exception& e) {
    Dbg("VODS cache '" + std::string(name) + "' err " + e.what());
  }
}

// Null stands alike for a file that is missing, unreadable or not decodable, so a caller can
// simply make the art anew.
std::shared_ptr<engine::Texture> VODualScreen::LoadCompanionTex(std::string_view name) {
  try {
    const std::string path = engine::Files::Combine(engine::App::PersistentFolder(), std::string(name) + ".png");
    if (!engine::Files::FileExists(path)) return nullptr;
    const engine::FileResult<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) return nullptr;
    std::shared_ptr<engine::Texture> texture = engine::Texture::Create(2, 2, engine::TextureFormat::RGBA32, false);
    texture->wrapMode = engine::WrapMode::Clamp;
    texture->filterMode = engine::FilterMode::Bilinear;
    std::string error;
    if (!texture->DecodePng(*bytes, &error)) return nullptr;
    return texture;
  } catch (const std::exception&) {
    return nullptr;
  }
}

engine::Texture* VODualScreen::FindLoadedTexture(std::string_view exactName, std::string_view namePart) {
  try {
    const std::vector<engine::Texture*> all = engine::Texture::AllLoaded();
    // The exact name is looked for in the whole list first; in a single pass, "Atlas2" listed
    // ahead of "Atlas" could win a search for "Atlas" by its partial match.
    for (engine::Texture* t : all) {
      if (t != nullptr && t->name == exactName) return t;
    }
    // An empty part would match the first texture of any name, so it switches the partial search
    // off instead.
    if (namePart.empty()) return nullptr;
    for (engine::Texture* t : all) {
      if (t != nullptr && ContainsIgnoreCase(t->name, namePart)) return t;
    }
  } catch (const std::exception&) {
  }
  return nullptr;
}

void VODualScreen::DestroyOwnedAssets() {
  for (engine::Asset<engine::Object>& asset : frameAssets) {
    engine::Object* object = asset.Get();
    if (object == nullptr) continue;
    // Each asset has its own try block, so that one failing release does not keep the others from
    // being released.
    try {
      // A texture's pixels and GPU side go now, whoever still holds it; the rest go with the
      // last holder.
      if (auto* texture = dynamic_cast<engine::Texture*>(object); texture != nullptr && texture->NativeHandle() != 0) {
        texture->Release();
      }
    } catch (const std::exception&) {
    }
  }
  frameAssets.clear();
}

// ---- Logging and state machines ----

void VODualScreen::Dbg(std::string_view text) const {
  if (cfg.debug == 1) engine::Log::Info(text);
}

void VODualScreen::WarnOnce(std::string_view site, const std::exception& error) {
  // Keyed by site alone: emplace reports false once the site is known, so a different error from
  // the same place is silent as well. Unlike Dbg, this does not depend on the debug setting.
  if (!_warned.emplace(site).second) return;
  engine::Log::Info("VODS " + std::string(site) + " err (first occurrence, further ones suppressed): " +
                    TypeNameText(typeid(error)) + ": " + error.what());
}

void VODualScreen::DrainFsmStack() {
  try {
    // The cap guarantees an end even if popping does not bring the count down to zero.
    for (int pops = 0; pops < MaxFsmPops && engine::ExecutionStack::Count() > 0; ++pops) {
      engine::ExecutionStack::PopTop();
    }
  } catch (const std::exception&) {
  }
}
