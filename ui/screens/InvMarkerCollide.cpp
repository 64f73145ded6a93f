/*
 * Reports to the marker menu, once per frame, which enabled markers overlap this object's circle.
 * OnFrame first lets ResetMarkerSelection drop markers that have left InvMarker's class-wide list,
 * then tests the enabled ones and keeps them in previousMarkers for the next comparison.
 */
#include "ui/screens/InvMarkerCollide.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "ui/screens/InvMarker.h"
#include "ui/screens/MapMarkerMenu.h"

REFLECT_TYPE(InvMarkerCollide, engine::Component) {
  REFLECT_FIELD(markerMenu);
  REFLECT_FIELD_NOSAVE(circle);
  REFLECT_FIELD_NOSAVE(previousMarkers);
}

void InvMarkerCollide::OnCreate() { circle = engine::Ref<engine::CircleShape>(Object().Get<engine::CircleShape>()); }

void InvMarkerCollide::OnDisable() { ResetMarkerSelection(); }

void InvMarkerCollide::ResetMarkerSelection() {
  MapMarkerMenu* menu = markerMenu.Get();
  const std::vector<engine::Ref<InvMarker>>& enabled = InvMarker::GetMarkerList();
  for (const engine::Ref<InvMarker>& marker : previousMarkers) {
    // A marker that is still enabled is skipped here because OnFrame tests it again and adds or
    // removes it by the result.
    if (std::find(enabled.begin(), enabled.end(), marker) != enabled.end()) continue;
    if (menu != nullptr && marker) menu->RemoveFromCollidingList(&marker.Get()->Object());
  }
  previousMarkers.clear();
}

void InvMarkerCollide::OnFrame() {
  const engine::CircleShape* shape = circle.Get();
  MapMarkerMenu* menu = markerMenu.Get();
  if (shape == nullptr || menu == nullptr) return;
  const engine::Vec2 offset = shape->Offset();
  // The shape's offset is local to this object, while IsColliding wants a world position.
  const engine::Vec3 point = Transform().PointToWorld({offset.x, offset.y, 0.0f});
  const float radius = shape->Radius();
  // Has to run before the loop below, which refills the list that this call compares and clears.
  ResetMarkerSelection();
  // A copy: the menu's answers never change the list, but a marker switched off meanwhile would.
  const std::vector<engine::Ref<InvMarker>> markers = InvMarker::GetMarkerList();
  for (const engine::Ref<InvMarker>& ref : markers) {
    InvMarker* marker = ref.Get();
    if (marker == nullptr) continue;
    // Recorded whether or not it collides, so a marker disabled later is always noticed.
    previousMarkers.push_back(ref);
    if (marker->IsColliding({point.x, point.y}, radius)) {
      menu->AddToCollidingList(&marker->Object());
    } else {
      menu->RemoveFromCollidingList(&marker->Object());
    }
  }
}
