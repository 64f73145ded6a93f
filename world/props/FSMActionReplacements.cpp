/*
 * Holds two stateless helpers: one colours a renderer's material, the other sorts an angle in
 * degrees into a direction.
 */
#include "world/props/FSMActionReplacements.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void FSMActionReplacements::SetMaterialColor(engine::Component* component, engine::Color color) {
  if (component == nullptr) return;
  engine::Renderer* renderer = component->Object().Get<engine::Renderer>();
  if (renderer == nullptr) return;
  if (engine::Asset<engine::Material> material = renderer->OwnMaterial()) material->SetColor(color);
}

FSMActionReplacements::Directions FSMActionReplacements::CheckDirectionWithBrokenBehaviour(float angle) {
  // The tests run in ascending order, so each needs only its upper bound, which itself belongs to
  // the next quarter: 45 gives Up.
  if (angle < 45.0f) return Directions::Right;
  if (angle < 135.0f) return Directions::Up;
  if (angle < 225.0f) return Directions::Left;
  if (angle < 360.0f) return Directions::Down;
  return Directions::Unknown;
}
