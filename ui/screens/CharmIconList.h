#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class PlayerData;

// The charm icons by charm number, with the variants that follow the charm's state: the three
// fragile charms once made unbreakable, and the companion charm by its level. One lives in the
// inventory; the most recently created is `Instance`.
class CharmIconList final : public engine::Component {
 public:
  static inline engine::Ref<CharmIconList> Instance;

  std::vector<engine::Asset<engine::Sprite>> spriteList;
  engine::Asset<engine::Sprite> unbreakableHeart;
  engine::Asset<engine::Sprite> unbreakableGreed;
  engine::Asset<engine::Sprite> unbreakableStrength;
  engine::Asset<engine::Sprite> dedidoviduLevel1;
  engine::Asset<engine::Sprite> dedidoviduLevel2;
  engine::Asset<engine::Sprite> dedidoviduLevel3;
  engine::Asset<engine::Sprite> dedidoviduLevel4;
  engine::Asset<engine::Sprite> dizaCharm;
  std::shared_ptr<PlayerData> playerData;

  // Reads the player data afresh on every call. An id outside the list is logged and gives no
  // sprite.
  engine::Asset<engine::Sprite> GetSprite(int id);

 protected:
  void OnCreate() override;

 private:
  engine::Asset<engine::Sprite> Entry(int id) const;
};
