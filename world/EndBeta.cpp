/*
 * Arms the trigger on creation and disarms it when an object tagged "Player" enters; Reactivate
 * arms it again. Other tags leave it armed.
 */
#include "world/EndBeta.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

REFLECT_TYPE(EndBeta, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(isActive);
  REFLECT_METHOD(Reactivate);
}

void EndBeta::OnCreate() {
  if (GameManager* manager = GameManager::UnsafeInstance()) gm = engine::Ref<GameManager>(manager);
  isActive = true;
}

void EndBeta::OnTriggerBegin(engine::Shape2D& other) {
  if (isActive && other.Object().tag == "Player") isActive = false;
}
