#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
class SpriteDraw;
}  // namespace engine
class PlayerData;

// One charm's place on the charms board: carries the charm icon, shows a "new" orb until the
// cursor first selects the charm, and swaps its sprite by whether the charm is owned. The
// charm's owned and new flags are the player-data bools it names.
class InvCharmBackboard final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> charmObject;
  engine::Ref<engine::SceneObject> newOrb;
  int charmNum = 0;
  std::string charmNumString;
  std::string gotCharmString;
  std::string newCharmString;
  engine::Asset<engine::Sprite> blankSprite;
  engine::Asset<engine::Sprite> activeSprite;
  bool positionedCharm = false;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<engine::SceneObject> orb;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  bool blanked = false;

  // Marks the charm seen and fades its orb out.
  void SelectCharm();
  int GetCharmNum() const { return charmNum; }
  std::string GetCharmString() const { return gotCharmString; }
  std::string GetCharmNumString() const { return charmNumString; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
