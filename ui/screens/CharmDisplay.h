#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {
class Machine;
class SceneObject;
class SpriteDraw;
}  // namespace engine

// A charm icon (on the board and in the equipped row): draws the charm in its current state,
// flashes once when it is the charm just equipped (the charms machine's "Newly Equipped Name"),
// and jitters for as long as it lives once it started while the hero is overcharmed.
class CharmDisplay final : public engine::Component {
 public:
  static constexpr float jitterX = 0.075f;
  static constexpr float jitterY = 0.075f;
  static constexpr float jitterTime = 0.02f;

  int id = 0;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::Ref<engine::SpriteDraw> flashSpriteRenderer;
  engine::Asset<engine::Sprite> brokenGlassHP;
  engine::Asset<engine::Sprite> brokenGlassGeo;
  engine::Asset<engine::Sprite> brokenGlassAttack;
  engine::Asset<engine::Sprite> whiteCharm;
  engine::Asset<engine::Sprite> blackCharm;
  engine::Ref<engine::SceneObject> charmPlaceEffect;
  // The "UI Charms" machine, found once for all icons.
  static inline engine::Ref<engine::Machine> charmsMenuFsm;
  bool doJitter = false;
  engine::Vec3 startPos;
  float jitterTimeLeft = 0.0f;

  void Check();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
