#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
class SpriteDraw;
class TextLabel;
}  // namespace engine

class AchievementHandler;
class GameManager;

// Shows each awarded achievement in a scene's own panel (icon, title and text) while enabled,
// and tells a machine about it.
class AchievementListener : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  engine::Ref<engine::SpriteDraw> icon;
  engine::Ref<engine::TextLabel> title;
  engine::Ref<engine::TextLabel> text;
  engine::Ref<engine::Machine> fsmToSendEvent;
  std::string eventName;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CaptureAchievementEvent(const std::string& key);

  engine::Ref<AchievementHandler> subscribedTo_;
  engine::Event<std::string>::Token awardToken_ = 0;
};
