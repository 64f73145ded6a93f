#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AchievementHandler;
class AchievementPopup;

// Shows a popup for each achievement awarded, on platforms without an achievements dialogue
// of their own. Popups come from a pool that starts with the placed template and grows by
// copies of it; all of them are switched off together once the last one shown has finished.
class AchievementPopupHandler final : public engine::Component {
 public:
  static inline engine::Ref<AchievementPopupHandler> Instance;

  engine::Ref<AchievementPopup> template_;  // "template" in scene data
  std::vector<engine::Ref<AchievementPopup>> popups;
  bool reverseOrder = false;
  engine::Ref<AchievementHandler> achievements;
  engine::Ref<AchievementPopup> lastPopup;

  void Setup(AchievementHandler* handler);
  void HandleAchievementEvent(const std::string& key);
  // Null when there is no template to copy.
  AchievementPopup* GetPooledPopup();
  void DisableAll(AchievementPopup* sender);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  engine::Ref<AchievementHandler> subscribedTo_;
  int awardToken_ = -1;
  // Per popup, the token of this handler's OnFinish subscription.
  std::vector<std::pair<engine::Ref<AchievementPopup>, int>> finishTokens_;
};
