/*
 * Actions that switch, tint, sort and query the renderers of a scene object. The simple ones act
 * in OnEnter and finish; those with an every-frame flag or a delay stay open and carry on in
 * OnFrame. The two colour setters keep the renderer found on entry in renderer_, while the order
 * and trail actions look theirs up whenever they apply. A renderer that cannot be found is
 * skipped, and the action still ends on entry unless a delay is running.
 */
#include "actions/presentation/RendererActions.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TrailDraw.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetSpriteRenderer, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}
REFLECT_ACTION(SetMeshRenderer, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}
REFLECT_ACTION(SetMeshRendererChildren, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}
REFLECT_ACTION(ActivateTrailRenderer, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(activate);
}
REFLECT_ACTION(SetSpriteRendererSprite, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(sprite);
}
REFLECT_ACTION(GetSpriteRendererSprite, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(sprite);
}
REFLECT_ACTION(SetSpriteRendererColor, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(Color);
  REFLECT_FIELD(EveryFrame);
}
REFLECT_ACTION(SetSpriteRendererByColor, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(Color);
  REFLECT_FIELD(EveryFrame);
}
REFLECT_ACTION(SetSpriteRendererOrder, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(order);
  REFLECT_FIELD(delay);
}
// For a field inherited from a base class, &Self::f has the type of a pointer to a member of that
// base. The cast makes it a pointer to a member of Self, so inherited fields can be registered
// under the derived type.
#define EMBERWAKE_ORDER_FIELD(f) reflect.Field(#f, static_cast<decltype(Self::f) Self::*>(&Self::f))
REFLECT_ACTION(SetSpriteRendererOrderRealtime, engine::Action) {
  EMBERWAKE_ORDER_FIELD(gameObject);
  EMBERWAKE_ORDER_FIELD(order);
  EMBERWAKE_ORDER_FIELD(delay);
}
REFLECT_ACTION(SetTrailRenderer, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(startWidth);
  REFLECT_FIELD(endWidth);
  REFLECT_FIELD(time);
  REFLECT_FIELD(everyFrame);
}
REFLECT_ACTION(GetMaterialColor, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(materialIndex);
  REFLECT_FIELD(material);
  REFLECT_FIELD(namedColor);
  REFLECT_FIELD(color);
  REFLECT_FIELD(fail);
}

namespace {

// Set: a literal value or a named variable (neither absent nor none).
bool IsSet(const engine::ParamBase& param) { return !param.IsAbsent() && !param.IsNone(); }

}  // namespace

// ---- Switching renderers ----

void SetSpriteRenderer::Reset() {
  gameObject = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetSpriteRenderer::OnEnter() {
  if (auto* renderer = FSMUtility::GetSafe<engine::SpriteDraw>(gameObject, *this)) renderer->SetEnabled(active.Value());
  Finish();
}

void SetMeshRenderer::Reset() {
  gameObject = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetMeshRenderer::OnEnter() {
  if (auto* renderer = FSMUtility::GetSafe<engine::MeshDraw>(gameObject, *this)) renderer->SetEnabled(active.Value());
  Finish();
}

void SetMeshRendererChildren::Reset() {
  gameObject = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetMeshRendererChildren::OnEnter() {
  if (const engine::SceneObject* object = FSMUtility::GetSafe(gameObject, *this)) {
    const engine::Transform& parent = object->Transform();
    // Direct children only: the object's own mesh and those of grandchildren are not touched.
    for (int i = 0; i < parent.ChildCount(); ++i) {
      if (auto* renderer = parent.Child(i)->Object().Get<engine::MeshDraw>()) renderer->SetEnabled(active.Value());
    }
  }
  Finish();
}

void ActivateTrailRenderer::OnEnter() {
  if (auto* trail = FSMUtility::GetSafe<engine::TrailDraw>(gameObject, *this)) trail->SetEnabled(activate.Value());
  Finish();
}

// ---- Sprites and tints ----

void SetSpriteRendererSprite::OnEnter() {
  if (auto* renderer = FSMUtility::GetSafe<engine::SpriteDraw>(gameObject, *this)) {
    // An empty param or an asset that is not a sprite clears the renderer's sprite; it does not
    // keep the old one.
    renderer->sprite = engine::Asset<engine::Sprite>(dynamic_cast<engine::Sprite*>(sprite.Get()));
  }
  Finish();
}

void GetSpriteRendererSprite::OnEnter() {
  if (const auto* renderer = FSMUtility::GetSafe<engine::SpriteDraw>(gameObject, *this)) {
    // A renderer without a sprite stores an empty reference, while a missing renderer leaves the
    // variable as it was.
    sprite.SetValue(engine::Ref<engine::Object>(renderer->sprite.Get()));
  }
  Finish();
}

// Looks the renderer up once and keeps it for OnFrame. Without a renderer the action finishes even
// if EveryFrame is set, as there is nothing to tint.
void SetSpriteRendererColor::OnEnter() {
  renderer_ = engine::Ref<engine::SpriteDraw>(FSMUtility::GetSafe<engine::SpriteDraw>(Target, *this));
  engine::SpriteDraw* renderer = renderer_.Get();
  if (renderer != nullptr) renderer->color = Color.Value();
  if (renderer == nullptr || !EveryFrame.Value()) Finish();
}

void SetSpriteRendererColor::OnFrame() {
  engine::SpriteDraw* renderer = renderer_.Get();
  // The reference is tested in each frame, since it may no longer lead to a renderer; then the
  // action ends.
  if (renderer == nullptr) {
    Finish();
    return;
  }
  renderer->color = Color.Value();
}

// Drops the reference between visits to the state; the next OnEnter finds the renderer afresh.
void SetSpriteRendererColor::OnExit() { renderer_ = engine::Ref<engine::SpriteDraw>(); }

void SetSpriteRendererByColor::Reset() {
  gameObject = engine::OwnerObject();
  Color = engine::ColorParam::None();
  EveryFrame = engine::BoolParam(true);
}

void SetSpriteRendererByColor::OnEnter() {
  renderer_ = engine::Ref<engine::SpriteDraw>(FSMUtility::GetSafe<engine::SpriteDraw>(gameObject, *this));
  Apply();
  // Without EveryFrame the visibility is decided once, from the colour at entry.
  if (!renderer_ || !EveryFrame.Value()) Finish();
}

void SetSpriteRendererByColor::OnFrame() { Apply(); }

// The colour itself is never written to the renderer. Its alpha alone decides whether the renderer
// is enabled: 0 hides the sprite and 0.01 shows it at whatever tint it has.
void SetSpriteRendererByColor::Apply() {
  engine::SpriteDraw* renderer = renderer_.Get();
  if (renderer == nullptr) return;
  // The smallest positive float: any alpha at all shows the sprite.
  const bool shown = Color.Value().a > std::numeric_limits<float>::denorm_min();
  // SetEnabled is called only on a change, so repeating this per frame costs a comparison and no
  // more.
  if (renderer->Enabled() != shown) renderer->SetEnabled(shown);
}

// ---- Draw order ----

void SetSpriteRendererOrder::Reset() {
  gameObject = engine::OwnerObject();
  order = engine::IntParam();
  delay = engine::FloatParam();
}

void SetSpriteRendererOrder::OnEnter() {
  // Restarted on each entry, or time counted on an earlier visit would shorten the delay.
  timer_ = 0.0f;
  // A delay left out or exactly 0 sets the order right away; any other value leaves the work to
  // OnFrame.
  if (IsSet(delay) && delay.Value() != 0.0f) return;
  SetOrder();
  Finish();
}

void SetSpriteRendererOrder::OnFrame() {
  // With a delay of 0.5 and frames of 0.2 the timer reads 0.2, 0.4, 0.6, so the order is set in
  // the third frame. The delay is read afresh, so a variable behind it can still shorten or extend
  // the wait. A negative one is met in the first frame.
  if (timer_ < delay.Value()) timer_ += FrameTime();
  if (timer_ < delay.Value()) return;
  SetOrder();
  Finish();
}

float SetSpriteRendererOrder::FrameTime() const { return engine::Time::Delta(); }

// Counts time without the game's time scale, so the delay keeps its length while the game is
// slowed or paused.
float SetSpriteRendererOrderRealtime::FrameTime() const { return engine::Time::UnscaledDelta(); }

void SetSpriteRendererOrder::SetOrder() {
  // Resolved only when the order is applied, so after a delay it is the object meant at that
  // moment that counts.
  if (auto* renderer = FSMUtility::GetSafe<engine::SpriteDraw>(gameObject, *this)) renderer->sortOrder = order.Value();
}

// ---- Trails ----

void SetTrailRenderer::Reset() {
  gameObject = engine::OwnerObject();
  startWidth = engine::FloatParam::None();
  endWidth = engine::FloatParam::None();
  time = engine::FloatParam::None();
  everyFrame = false;
}

void SetTrailRenderer::OnEnter() {
  // Apply reports whether a trail was found; without one the action finishes even with everyFrame
  // set.
  if (!Apply() || !everyFrame) Finish();
}

// The result is dropped: a trail that goes missing later makes the frame do nothing but does not
// finish the action.
void SetTrailRenderer::OnFrame() { (void)Apply(); }

bool SetTrailRenderer::Apply() {
  auto* trail = FSMUtility::GetSafe<engine::TrailDraw>(gameObject, *this);
  if (trail == nullptr) return false;
  // Each property is written only if its param is set, so the trail keeps its own value for those
  // left at None.
  if (IsSet(startWidth)) trail->startWidth = startWidth.Value();
  if (IsSet(endWidth)) trail->endWidth = endWidth.Value();
  if (IsSet(time)) trail->time = time.Value();
  return true;
}

// ---- Material colours ----

void GetMaterialColor::Reset() {
  gameObject = engine::OwnerObject();
  materialIndex = engine::IntParam(0);
  material = engine::AssetParam<engine::Material>();
  namedColor = engine::StringParam(std::string("_Color"));
  color = engine::ColorParam();
  fail = engine::EventRef();
}

void GetMaterialColor::OnEnter() {
  // "fail" goes first: it is taken before the finished state would leave.
  Read();
  Finish();
}

// Looks for the colour in a fixed order: a given material first, then the object's renderer at
// materialIndex. `fail` is sent only when the material found lacks the property; a missing object,
// renderer or material just ends the read.
void GetMaterialColor::Read() {
  // With no variable to store into, nothing is read and `fail` is not sent either.
  if (color.IsNone()) return;
  // An empty name falls back to the same property that Reset sets.
  const std::string property = namedColor.Value().empty() ? std::string("_Color") : namedColor.Value();
  const auto read = [&](const engine::Material& source) {
    if (!source.HasProperty(property)) SendEvent(fail);
    else color.SetValue(source.GetColor(property));
  };
  if (const engine::Material* given = material.Get()) {
    read(*given);
    return;
  }
  const engine::SceneObject* object = FSMUtility::GetSafe(gameObject, *this);
  if (object == nullptr) return;
  const auto* renderer = object->Get<engine::Renderer>();
  if (renderer == nullptr) {
    Log(engine::LogLevel::Error, "Missing Renderer!");
    return;
  }
  // Checked before the index is looked at, so an empty first material ends the read even when a
  // later one is asked for.
  const engine::Material* first = renderer->SharedMaterial().Get();
  if (first == nullptr) {
    Log(engine::LogLevel::Error, "Missing Material!");
    return;
  }
  const int index = materialIndex.Value();
  if (index == 0) {
    read(*first);
    return;
  }
  const auto& materials = renderer->SharedMaterials();
  // With 3 materials, indices 1 and 2 can be read, while 3 or -1 leaves the colour unchanged
  // without a message. Negatives are ruled out before the cast to an unsigned type, and an empty
  // slot is skipped too.
  if (index > 0 && static_cast<std::size_t>(index) < materials.size() && materials[index]) read(*materials[index]);
}
