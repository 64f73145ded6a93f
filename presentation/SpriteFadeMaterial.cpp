#include "presentation/SpriteFadeMaterial.h"

#include <utility>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteDraw.h"
#include "presentation/FadeMath.h"

namespace {

// The copies sit just in front of the originals.
constexpr float CopyDepthShift = -0.001f;

}  // namespace

void SpriteFadeMaterial::OnCreate() {
  sprites.clear();
  for (engine::SpriteDraw* s : Object().GetAllInChildren<engine::SpriteDraw>()) sprites.emplace_back(s);
}

void SpriteFadeMaterial::OnStart() {
  for (const auto& s : sprites) {
    if (engine::SpriteDraw* sprite = s.Get()) sprite->SetSharedMaterial(initialMaterial);
  }
}

void SpriteFadeMaterial::RunFadeEnd() {
  std::function<void()> end = std::move(onFadeEnd);
  onFadeEnd = nullptr;
  if (end) end();
}

void SpriteFadeMaterial::FadeBack() {
  if (fadeRoutine) StopRoutine(fadeRoutine);
  fadeRoutine = {};
  RunFadeEnd();
  fadeRoutine = StartRoutine(FadeBackRoutine());
}

// Only the sprite's own drawing state is copied, onto a fresh object without children: copying
// the whole subtree would duplicate nested sprites, which get copies of their own.
engine::SpriteDraw* SpriteFadeMaterial::CopyOf(engine::SpriteDraw& original) {
  engine::SceneObject& source = original.Object();
  engine::Transform& from = source.Transform();
  engine::SceneObject& made = engine::SceneObject::Create(source.name);
  made.SetLayer(source.Layer());
  made.Transform().SetParent(from.Parent(), false);
  made.Transform().SetLocalRotation(from.LocalRotation());
  made.Transform().SetLocalScale(from.LocalScale());
  engine::Vec3 position = from.Position();
  position.z += CopyDepthShift;
  made.Transform().SetPosition(position);
  auto& copy = made.AddComponent<engine::SpriteDraw>();
  copy.sprite = original.sprite;
  copy.flipX = original.flipX;
  copy.flipY = original.flipY;
  copy.sortLayer = original.sortLayer;
  copy.sortOrder = original.sortOrder;
  copy.SetSharedMaterial(initialMaterial);
  copy.color = engine::Color::Clear();
  return &copy;
}

void SpriteFadeMaterial::Swap(const std::vector<engine::Ref<engine::SpriteDraw>>& copies) {
  for (const auto& c : copies) {
    if (engine::SpriteDraw* copy = c.Get()) copy->color = engine::Color::White();
  }
  // Removed at the end of the frame, not inside the routine step that got here. An original
  // that is this object or holds children keeps its object (this component and nested copies
  // live there) and loses only its sprite.
  for (const auto& s : sprites) {
    engine::SpriteDraw* sprite = s.Get();
    if (sprite == nullptr) continue;
    engine::SceneObject& host = sprite->Object();
    if (&host == &Object() || host.Transform().ChildCount() > 0) {
      engine::Destroy(*sprite);
    } else {
      engine::Destroy(host);
    }
  }
  if (auto* animator = Object().Get<engine::StateAnimator>()) animator->Rebind();
  sprites = copies;
}

engine::Routine SpriteFadeMaterial::FadeBackRoutine() {
  std::vector<engine::Ref<engine::SpriteDraw>> copies;
  for (const auto& s : sprites) {
    if (engine::SpriteDraw* sprite = s.Get()) copies.emplace_back(CopyOf(*sprite));
  }
  onFadeEnd = [this, copies] { Swap(copies); };
  for (float elapsed = 0.0f; elapsed <= fadeBackDuration; elapsed += engine::Time::Delta()) {
    const float a = presentation::FadeFraction(elapsed, fadeBackDuration);
    for (const auto& c : copies) {
      if (engine::SpriteDraw* copy = c.Get()) copy->color = engine::Color(a, a, a, a);
    }
    co_await engine::NextFrame{};
  }
  RunFadeEnd();
  fadeRoutine = {};
}

REFLECT_TYPE(SpriteFadeMaterial, engine::Component) {
  REFLECT_FIELD(initialMaterial);
  REFLECT_FIELD(fadeBackDuration);
  REFLECT_FIELD(sprites);
  REFLECT_METHOD(FadeBack);
}
