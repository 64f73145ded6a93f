#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

class HeroController;

namespace engine {
struct Contact2D;
}  // namespace engine

// Ground too steep to stand on or cling to: it pushes every touching body down and tells the
// hero which way to slide. The hero's own contacts also look for it (no landing, no wall).
class SteepSlope final : public engine::Component {
 public:
  bool slideLeft = false;
  bool slideRight = false;

  void OnStart() override;
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnContactStay(const engine::Contact2D& collision) override;
  void OnContactEnd(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  void SetSliding(bool sliding);

  engine::Ref<HeroController> hc;
};
