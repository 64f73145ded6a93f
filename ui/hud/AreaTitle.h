#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The HUD's area-title object. It waits inactive until a room's title controller activates it;
// its state machine draws and animates the title.
class AreaTitle final : public engine::Component {
 public:
  static inline engine::Ref<AreaTitle> instance;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
