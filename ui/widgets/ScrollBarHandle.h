#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiRect;
class UiScrollbar;
}  // namespace engine

// Keeps a marker at the height of a scrollbar's value.
class ScrollBarHandle : public engine::Component {
 public:
  engine::Ref<engine::UiScrollbar> scrollBar;
  engine::Ref<engine::UiRect> trans;

  void UpdatePosition(float value);

  void OnCreate() override;
  void OnStart() override;
};
