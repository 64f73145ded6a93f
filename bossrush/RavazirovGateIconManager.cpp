/*
 * Evaluates the icons, then spaces out those that remain on. The order matters: evaluation
 * switches the icon objects on or off, and DoLayout counts only the ones that are on.
 */
#include "bossrush/RavazirovGateIconManager.h"

#include <algorithm>

#include "bossrush/RavazirovGateIcon.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RavazirovGateIconManager, engine::Component) {
  REFLECT_FIELD(gateIcons);
  REFLECT_FIELD(offsetX);
  REFLECT_METHOD(DoLayout);
}

void RavazirovGateIconManager::OnEnable() {
  for (const engine::Ref<RavazirovGateIcon>& entry : gateIcons) {
    if (RavazirovGateIcon* icon = entry.Get()) icon->Evaluate();
  }
  DoLayout();
}

void RavazirovGateIconManager::DoLayout() {
  std::vector<RavazirovGateIcon*> shown;
  for (const engine::Ref<RavazirovGateIcon>& entry : gateIcons) {
    RavazirovGateIcon* icon = entry.Get();
    // Uses the icon's own flag, so an inactive parent does not empty the row.
    if (icon != nullptr && icon->Object().OwnActive()) shown.push_back(icon);
  }
  const engine::Vec3 centre = Transform().Position();
  const float left = centre.x - offsetX * 0.5f;
  const float right = centre.x + offsetX * 0.5f;
  const size_t count = shown.size();
  // With the centre at x 10 and offsetX 8 the row runs from 6 to 14: three icons stand at 6, 10
  // and 14, two at 6 and 14. The separate case for one icon also avoids dividing 0 by 0.
  for (size_t i = 0; i < count; ++i) {
    // A lone icon has no span to spread over: it stands at the centre.
    const float x = count == 1 ? centre.x
                               : left + (right - left) * std::clamp(float(i) / float(count - 1), 0.0f, 1.0f);
    shown[i]->Transform().SetPosition(engine::Vec3(x, centre.y, 0.0f));
  }
}

// Spaces the icons by their present active flags, without evaluating them again.
void RavazirovGateIconManager::OnValidate() { DoLayout(); }
