/*
 * Writes an object's size into `scale` on entry and, with `everyFrame`, on each frame. Compute
 * takes it from the renderer or from the mesh and leaves the old value in place when the object or
 * component is missing.
 */
#include "actions/data/Bounds.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSource.h"
#include "engine/render/Renderer.h"

// Qualified: inside the registry's namespace the bare name is the engine's box type.
REFLECT_ACTION_NAMED(::Bounds, engine::Action, "Bounds") {
  REFLECT_FIELD(gameObject1);
  REFLECT_FIELD(scale);
  REFLECT_FIELD(global);
  REFLECT_FIELD(everyFrame);
}

void Bounds::Reset() {
  gameObject1 = engine::OwnerObject();
  scale = engine::Vec3Param();
  global = false;
  everyFrame = false;
}

void Bounds::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void Bounds::OnFrame() { Compute(); }

void Bounds::Compute() {
  engine::SceneObject* object = gameObject1.Resolve(*this);
  if (object == nullptr || scale.IsAbsent()) return;
  if (global) {
    if (const engine::Renderer* renderer = object->Get<engine::Renderer>()) scale.SetValue(renderer->Bounds().Size());
    // There is no fallback to the mesh: with `global` set and no renderer, `scale` stays
    // unchanged.
    return;
  }
  const engine::MeshSource* source = object->Get<engine::MeshSource>();
  // This box is in the mesh's own space, so the object's scaling does not show in it.
  if (source != nullptr && source->mesh) scale.SetValue(source->mesh->Bounds().Size());
}
