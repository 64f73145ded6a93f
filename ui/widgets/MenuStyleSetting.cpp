/*
 * Fills the row with the names of the available styles and applies the chosen one through
 * MenuStyles. OnEnable rebuilds the names and indexList together, and UpdateStyle relies on their
 * matching positions to turn an option back into a style index.
 */
#include "ui/widgets/MenuStyleSetting.h"

#include <algorithm>
#include <string>

#include "engine/reflect/Reflect.h"
#include "ui/widgets/MenuStyles.h"

REFLECT_TYPE(MenuStyleSetting, MenuOptionHorizontal) { REFLECT_METHOD(UpdateStyle); }

void MenuStyleSetting::OnEnable() {
  // Calling the toolkit's OnEnable directly passes over MenuSelectable's, so its caching of the
  // cancel entry is repeated here.
  UiSelectable::OnEnable();
  CacheCancelEvent();
  styles = engine::Ref<MenuStyles>(MenuStyles::Instance());
  const MenuStyles* manager = styles.Get();
  if (manager == nullptr || manager->styles.empty()) return;
  std::vector<std::string> names;
  indexList.clear();
  for (size_t i = 0; i < manager->styles.size(); ++i) {
    // With styles 0 to 3 and style 1 unavailable, indexList is 0, 2, 3, and option 1 means style
    // 2.
    if (!manager->styles[i].IsAvailable()) continue;
    names.push_back(manager->styles[i].displayName);
    indexList.push_back(static_cast<int>(i));
  }
  SetOptionList(std::move(names));
  const auto current = std::find(indexList.begin(), indexList.end(), manager->CurrentStyle());
  // A current style that is not offered gives -1, which UpdateStyle ignores.
  selectedOptionIndex = current != indexList.end() ? static_cast<int>(current - indexList.begin()) : -1;
  UpdateText();
}

void MenuStyleSetting::OnMove(engine::UiAxisEventData& eventData) {
  if (!interactable) return;
  if (MoveOption(eventData.moveDir)) {
    UpdateStyle();
  } else {
    UiSelectable::OnMove(eventData);
  }
}

void MenuStyleSetting::OnPointerClick(engine::UiPointerEventData& eventData) {
  if (!interactable) return;
  PointerClickCheckArrows(eventData);
  UpdateStyle();
}

void MenuStyleSetting::OnSubmit(engine::UiEventData&) {
  if (!interactable) return;
  MoveOption(engine::UiMoveDirection::Right);
  UpdateStyle();
}

void MenuStyleSetting::UpdateStyle() {
  MenuStyles* manager = styles.Get();
  if (manager == nullptr) return;
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(indexList.size())) return;
  manager->SetStyle(indexList[static_cast<size_t>(selectedOptionIndex)], true, true);
}
