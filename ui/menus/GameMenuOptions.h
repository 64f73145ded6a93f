#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuScreen;
class MenuSelectable;
namespace engine {
class SceneObject;
}

// The navigation of the game options page: the language can be changed only from the title,
// so in a game its row is greyed out and skipped.
class GameMenuOptions : public engine::Component {
 public:
  engine::Ref<MenuScreen> gameOptionsMenuScreen;
  engine::Ref<MenuSelectable> languageOption;
  engine::Ref<MenuSelectable> backerOption;
  engine::Ref<MenuSelectable> nativeAchievementsOption;
  engine::Ref<MenuSelectable> resetButton;
  engine::Ref<MenuSelectable> applyButton;
  // The note shown while the language cannot be changed.
  engine::Ref<engine::SceneObject> languageOptionDescription;
  bool reconfigureOnEnable = false;

  void OnEnable() override;
  void ConfigureNavigation();
};
