/*
 * Finds the object's mesh renderer at creation and writes the sorting values to it, then checks
 * them again each frame.
 */
#include "ui/widgets/MeshSortingOrder.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"

REFLECT_TYPE(MeshSortingOrder, engine::Component) {
  REFLECT_FIELD(layerName);
  REFLECT_FIELD(order);
}

void MeshSortingOrder::OnCreate() {
  rend = engine::Ref<engine::MeshDraw>(Object().Get<engine::MeshDraw>());
  Apply();
}

void MeshSortingOrder::Apply() {
  engine::MeshDraw* renderer = rend.Get();
  if (renderer == nullptr) return;
  renderer->sortLayer = layerName;
  renderer->sortOrder = order;
}

void MeshSortingOrder::OnFrame() {
  const engine::MeshDraw* renderer = rend.Get();
  // Comparing against the fields also picks up a new layerName or order set at run time.
  if (renderer != nullptr && (renderer->sortLayer != layerName || renderer->sortOrder != order)) Apply();
}
