/*
 * Supplies the recycling view of the achievements page with records. PreInit copies them from the
 * achievement handler and connects the view; after that the view asks for a count and has cells
 * filled by index. PreInit has to run before the page is enabled, or OnEnable logs an error and
 * loads nothing.
 */
#include "ui/menus/MenuAchievementsList.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/AchievementsList.h"
#include "services/AchievementHandler.h"
#include "ui/menus/MenuAchievement.h"

REFLECT_TYPE(MenuAchievementsList, engine::Component) {
  REFLECT_FIELD(scrollRect);
  REFLECT_METHOD(PreInit);
}

void MenuAchievementsList::PreInit() {
  GameManager* manager = GameManager::instance();
  const AchievementHandler* handler = manager != nullptr ? manager->achievementHandler.Get() : nullptr;
  if (const AchievementsList* list = handler != nullptr ? handler->GetAchievementsList() : nullptr) {
    achievements_ = list->Achievements();
  } else {
    // An empty list, not null: it counts as fetched, so OnEnable reloads a page with no cells
    // instead of logging an error.
    achievements_ = std::vector<Achievement>{};
  }
  // The records are in place before the view is connected, so it can ask for the count straight
  // away.
  if (engine::UiRecyclingList* view = scrollRect.Get()) {
    view->SetDataSource(this);
    view->Init();
  }
}

int MenuAchievementsList::GetItemCount() const {
  return achievements_.has_value() ? static_cast<int>(achievements_->size()) : 0;
}

void MenuAchievementsList::SetCell(MenuAchievement& cell, int index) {
  // An index outside the records leaves the cell as it was.
  if (!achievements_.has_value() || index < 0 || index >= GetItemCount()) return;
  cell.ConfigureCell((*achievements_)[static_cast<size_t>(index)], index);
}

void MenuAchievementsList::FillCell(engine::SceneObject& cell, int index) {
  if (MenuAchievement* entry = cell.Get<MenuAchievement>()) SetCell(*entry, index);
}

void MenuAchievementsList::OnEnable() {
  if (!achievements_.has_value()) {
    engine::Log::Error("ERROR: Can't load achievements if they haven't been fetched yet!");
    return;
  }
  if (engine::UiRecyclingList* view = scrollRect.Get()) view->ReloadData();
}
