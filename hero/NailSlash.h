#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Machine;
class Renderer;
class SoundSource;
class PolygonShape;
class Shape2D;
}  // namespace engine
class HeroController;
class SpriteAnimator;

// One of the hero's reusable slash objects. Shapes and starts a swing after the charm flags,
// opens its hit area for physics steps 1 to 4 of the swing and closes the swing once its clip
// has ended; contacts of the hit area push or bounce the hero. The damage itself is dealt by
// the object's "damages_enemy" state machine, never here.
class NailSlash final : public engine::Component {
 public:
  // Editor data: the base clip name and the normal local scale.
  std::string animName;
  engine::Vec3 scale{1.0f, 1.0f, 1.0f};

  engine::Ref<HeroController> heroCtrl;
  engine::Ref<engine::Machine> slashFsm;
  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::Renderer> mesh;
  engine::Ref<engine::SoundSource> audio;
  engine::Ref<engine::PolygonShape> poly;
  engine::Ref<engine::PolygonShape> clashTinkPoly;

  float slashAngle = 0.0f;
  bool longnail = false, mantis = false, fury = false;
  bool slashing = false;
  int stepCounter = 0;
  int polyCounter = 0;
  bool animCompleted = false;

  void StartSlash();
  void CancelAttack();
  void SetLongnail(bool set) { longnail = set; }
  void SetMantis(bool set) { mantis = set; }
  void SetFury(bool set) { fury = set; }

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;
  void HandleContact(engine::Shape2D& other);
  void SetTriggers(bool enabled);
};
