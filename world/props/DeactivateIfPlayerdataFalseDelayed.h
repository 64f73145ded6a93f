#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class PlayerData;

// Like DeactivateIfPlayerdataFalse, but the bool is read `delay` seconds of game time after the
// enable (at once when the delay is 0 or less), so a sequence may set it in the meantime.
class DeactivateIfPlayerdataFalseDelayed : public engine::Component {
 public:
  std::string boolName;
  float delay = 0.0f;
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;

  void DoCheck();

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void TakeData();
};
