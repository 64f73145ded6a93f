/*
 * Measures the mesh bounds of an object and its direct children once, on entry, and finishes
 * whether or not there was a mesh to measure. The width output doubles as the running maximum
 * while the children are visited.
 */
#include "actions/data/GetMeshRendererBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(GetMeshRendererBounds, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(width);
  REFLECT_FIELD(height);
  REFLECT_FIELD(widthMax);
  REFLECT_FIELD(heightMax);
}

void GetMeshRendererBounds::Reset() {
  gameObject = engine::OwnerObject();
  width = engine::FloatParam();
  height = engine::FloatParam();
  widthMax = engine::FloatParam();
  heightMax = engine::FloatParam();
}

void GetMeshRendererBounds::OnEnter() {
  engine::SceneObject* object = FSMUtility::GetSafe(gameObject, *this);
  const engine::MeshDraw* own = object != nullptr ? object->Get<engine::MeshDraw>() : nullptr;
  if (own == nullptr) {
    Finish();  // nothing to measure: the outputs keep their values
    return;
  }
  const engine::Vec3 size = own->Bounds().Size();
  // The object's own width must be stored before the loop, since the children are compared with
  // the stored value.
  width.SetValue(size.x);
  engine::Transform& t = object->Transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    const engine::MeshDraw* child = t.Child(i)->Object().Get<engine::MeshDraw>();
    if (child == nullptr) continue;
    const engine::Vec3 childSize = child->Bounds().Size();
    if (childSize.x > width.Value()) width.SetValue(childSize.x);
    if (childSize.y > height.Value()) height.SetValue(childSize.y);
  }
  // The limit is applied after the children: an own width of 2, a child of 5 and a widthMax of 4
  // give 0, not 2 or 4. A width equal to the limit is kept, and a limit of none turns the check
  // off.
  if (!widthMax.IsNone() && width.Value() > widthMax.Value()) width.SetValue(0.0f);
  // The children's heights are overwritten here; placed data measures with this.
  height.SetValue(size.y);
  if (!heightMax.IsNone() && height.Value() > heightMax.Value()) height.SetValue(0.0f);
  Finish();
}
