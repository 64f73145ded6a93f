/*
 * Turns the first cutting contact into a cut tuft. ShouldCut decides what counts as a cutting
 * blow, and the other grass components use it too. OnTriggerBegin swaps the authored renderers and
 * colliders, colours and shows the particles, tells the GrassBehaviour found through the parents
 * to sway, spawns the effect and then destroys this component.
 */
#include "world/props/GrassCut.h"

#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "world/props/GrassBehaviour.h"

REFLECT_TYPE(GrassCut, engine::Component) {
  REFLECT_FIELD(disable);
  REFLECT_FIELD(enable);
  REFLECT_FIELD(disableColliders);
  REFLECT_FIELD(enableColliders);
  REFLECT_FIELD(particles);
  REFLECT_FIELD(cutEffectPrefab);
}

bool GrassCut::ShouldCut(const engine::Shape2D& collider) {
  const std::string& tag = collider.Object().tag;
  if (tag == "Nail Attack" || tag == "Sharp Shadow") return true;
  if (tag != "HeroBox") return false;
  // There may be no hero, in which case the contact does not cut.
  const HeroController* hero = HeroController::SilentInstance();
  return hero != nullptr && hero->cState->superDashing;
}

void GrassCut::OnCreate() { col = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>()); }

void GrassCut::OnTriggerBegin(engine::Shape2D& other) {
  // The component goes at the end of the frame; later entries of this frame find it cut.
  if (cut || !ShouldCut(other)) return;
  cut = true;

  GrassBehaviour* behaviour = Object().GetInParents<GrassBehaviour>();
  for (const auto& r : disable) {
    if (r) r->SetEnabled(false);
  }
  for (const auto& r : enable) {
    if (r) r->SetEnabled(true);
  }
  for (const auto& c : disableColliders) {
    if (c) c->SetEnabled(false);
  }
  for (const auto& c : enableColliders) {
    if (c) c->SetEnabled(true);
  }

  if (particles) {
    engine::Renderer* renderer = particles->Get<engine::Renderer>();
    // The debris takes the tuft's current tint. Only the renderer's own material is coloured, and
    // this happens before the particles are shown.
    if (renderer != nullptr && behaviour != nullptr && behaviour->SharedMaterial()) {
      if (engine::Asset<engine::Material> own = renderer->OwnMaterial()) {
        own->SetColor(behaviour->SharedMaterial()->GetColor());
      }
    }
    particles->SetActive(true);
  }

  if (behaviour != nullptr) behaviour->CutReact(other);

  if (cutEffectPrefab) {
    const engine::Vec3 own = col ? col->Bounds().center : Transform().Position();
    const engine::Vec3 attacker = other.Bounds().center;
    // The effect appears halfway between the two centres: a tuft at x 2 and a blow at x 4 put it
    // at 3.
    if (engine::SceneObject* effect = ObjectPool::Spawn(cutEffectPrefab.Get(), (own + attacker) * 0.5f)) {
      engine::Vec3 scale = effect->Transform().LocalScale();
      // The sign turns the effect by side: a tuft at or to the right of the blow gets -0.6, one to
      // the left 0.6.
      scale.x = Transform().Position().x >= other.Transform().Position().x ? -0.6f : 0.6f;
      scale.y = 1.0f;
      effect->Transform().SetLocalScale(scale);
    }
  }

  engine::Destroy(*this);
}
