/*
 * Takes the corners of a label's visible glyphs at start and measures half the label's width on
 * request, from the bounds at that moment.
 */
#include "ui/localisation/GetTextLeftVertex.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(GetTextLeftVertex, engine::Component) {
  REFLECT_FIELD_NOSAVE(textMesh);
  REFLECT_METHOD(GetLeftmostVertex);
}

void GetTextLeftVertex::OnStart() {
  textMesh = engine::Ref<engine::TextLabel>(Object().Get<engine::TextLabel>());
  vertices.clear();
  const engine::TextLabel* label = textMesh.Get();
  if (label == nullptr) return;
  for (const engine::TextCharacter& c : label->TextInfo().characters) {
    if (!c.visible) continue;
    // Four corners per glyph, clockwise from the bottom left.
    vertices.push_back({c.bottomLeft.x, c.bottomLeft.y, 0.0f});
    vertices.push_back({c.bottomLeft.x, c.topRight.y, 0.0f});
    vertices.push_back({c.topRight.x, c.topRight.y, 0.0f});
    vertices.push_back({c.topRight.x, c.bottomLeft.y, 0.0f});
  }
}

float GetTextLeftVertex::GetLeftmostVertex() {
  const engine::TextLabel* label = textMesh.Get();
  // Covers a call made before OnStart has set `textMesh`.
  if (label == nullptr) label = Object().Get<engine::TextLabel>();
  if (label == nullptr) return 0.0f;
  const engine::Bounds bounds = label->TextBounds();
  // Bounds from x = -3 to x = 5 have their centre at 1, so the result is 1 - (-3) = 4.
  return bounds.center.x - bounds.Min().x;
}
