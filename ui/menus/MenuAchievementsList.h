#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRecyclingList.h"
#include "persistence/Achievement.h"

class MenuAchievement;

// The achievements page's list: feeds the recycling view, which keeps only the cells that fit on
// screen and asks here for the record of each as the user scrolls.
class MenuAchievementsList : public engine::Component, public engine::IUiRecyclingDataSource {
 public:
  engine::Ref<engine::UiRecyclingList> scrollRect;

  // Null until PreInit; a copy, so a reloaded list asset cannot leave the cells pointing nowhere.
  const std::optional<std::vector<Achievement>>& achievements() const noexcept { return achievements_; }

  // Takes the records of the game manager's achievement handler and sets the view up.
  void PreInit();
  int GetItemCount() const;
  void SetCell(MenuAchievement& cell, int index);

  int ItemCount() override { return GetItemCount(); }
  void FillCell(engine::SceneObject& cell, int index) override;

  void OnEnable() override;

 private:
  std::optional<std::vector<Achievement>> achievements_;
};
