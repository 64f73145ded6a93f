/*
 * Rewrites the label once in OnStart through BreakLines, so text assigned later keeps its marks;
 * without a TextLabel on the object nothing is changed or logged.
 */
#include "ui/localisation/ReplaceTextLineBreaks.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "ui/localisation/TextReplace.h"

REFLECT_TYPE(ReplaceTextLineBreaks, engine::Component) {}

void ReplaceTextLineBreaks::OnStart() {
  textMesh = engine::Ref<engine::TextLabel>(Object().Get<engine::TextLabel>());
  engine::TextLabel* label = textMesh.Get();
  if (label == nullptr) return;
  engine::Log::Info(label->text);
  label->text = localisation_detail::BreakLines(label->text);
  engine::Log::Info(label->text);
}
