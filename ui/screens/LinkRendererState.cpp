/*
 * Copies the parent's enabled flag to the child through one step shared by start and late frame.
 */
#include "ui/screens/LinkRendererState.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"

REFLECT_TYPE(LinkRendererState, engine::Component) {
  REFLECT_FIELD(parent);
  REFLECT_FIELD(child);
}

void LinkRendererState::OnStart() { Copy(); }

void LinkRendererState::OnLateFrame() { Copy(); }

void LinkRendererState::Copy() {
  const engine::Renderer* from = parent.Get();
  engine::Renderer* to = child.Get();
  if (from == nullptr || to == nullptr) return;
  // Writes only on a difference; a missing renderer leaves both untouched.
  if (to->Enabled() != from->Enabled()) to->SetEnabled(from->Enabled());
}
