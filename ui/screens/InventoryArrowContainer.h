#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec4.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine
class InputHandler;

// A pane-change hint at the screen's edge: an arrow while the player uses the keyboard and
// mouse, a button prompt (with its label moved in by the insets) while a gamepad is in use.
// Follows every change of the active controller.
class InventoryArrowContainer final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> arrowVariant;
  engine::Ref<engine::SceneObject> promptVariant;
  engine::Ref<engine::TextLabel> label;
  float labelLeftInset = 0.0f;
  float labelRightInset = 0.0f;
  // left, top, right, bottom
  engine::Vec4 initialMargin;

  void Setup();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Ref<InputHandler> subscribedTo_;
  engine::Event<>::Token token_ = 0;
};
