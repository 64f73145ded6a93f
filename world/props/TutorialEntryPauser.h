#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class HeroController;
class PlayerData;

// In the first room of the game: holds the hero still as it arrives. On the very first entry
// the room's own opening sequence gives control back; coming back down through "top1" later,
// control returns after 3 seconds.
class TutorialEntryPauser : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<HeroController> hc;

  void EnableControl();

 protected:
  void OnStart() override;
};
