#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiRect.h"

namespace uitest {

// An overlay canvas covering the screen, taking pointer hits.
inline engine::SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.AddComponent<engine::UiRect>();
  auto& canvas = o.AddComponent<engine::UiCanvas>();
  canvas.sortOrder = sortOrder;
  o.AddComponent<engine::UiHitTester>();
  return o;
}

// A child with a UiRect centred on `parent`'s centre plus `position`, of `size`.
inline engine::SceneObject& MakeRect(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                     engine::Vec2 size) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.Transform().SetParent(&parent.Transform(), false);
  auto& r = o.AddComponent<engine::UiRect>();
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return o;
}

}  // namespace uitest
