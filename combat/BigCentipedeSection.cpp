/*
 * Shows and hides one body section by comparing its progress with the head's entry and exit
 * points. OnCreate finds the head and the mesh; OnFrame switches the mesh only when hasLeft
 * changes.
 */
#include "combat/BigCentipedeSection.h"

#include "combat/BigCentipede.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"

REFLECT_TYPE(BigCentipedeSection, engine::Component) {
  REFLECT_FIELD(bodyCollider);
  REFLECT_FIELD_NOSAVE(hasLeft);
}

void BigCentipedeSection::OnCreate() {
  parent = Object().GetInParents<BigCentipede>(true);
  meshRenderer = Object().Get<engine::MeshDraw>();
}

void BigCentipedeSection::OnFrame() {
  const BigCentipede* head = parent.Get();
  if (!required_.Check(head != nullptr, *this, "BigCentipede above it")) return;
  const float q = head->Progress(engine::Vec2(Transform().Position()));
  const float exitProgress = head->Progress(head->ExitPoint());
  if (hasLeft) {
    // With the entry at 8 and the exit at 26, a hidden section returns between 6.25 and 26, both
    // excluded. The lower bound keeps it hidden while it is still further back.
    if (q > head->Progress(head->EntryPoint()) - ShowMargin && q < exitProgress) {
      SetShown(true);
      hasLeft = false;
    }
  } else if (q > exitProgress) {
    SetShown(false);
    hasLeft = true;
  }
}

void BigCentipedeSection::SetShown(bool shown) {
  if (required_.Check(meshRenderer.IsAlive(), *this, "meshRenderer")) meshRenderer->SetEnabled(shown);
}
