#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

// Keeps one renderer switched on and off with another, after all per-frame work of the frame.
class LinkRendererState final : public engine::Component {
 public:
  engine::Ref<engine::Renderer> parent;
  engine::Ref<engine::Renderer> child;

 protected:
  void OnStart() override;
  void OnLateFrame() override;

 private:
  void Copy();
};
