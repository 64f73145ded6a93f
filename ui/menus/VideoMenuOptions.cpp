/*
 * Links the frame-cap row into the vertical navigation between the v-sync and screen-scale rows
 * when the game configuration's enableTFRSetting is set.
 */
#include "ui/menus/VideoMenuOptions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/GameConfig.h"
#include "ui/menus/MenuScreen.h"
#include "ui/widgets/MenuSelectable.h"

REFLECT_TYPE(VideoMenuOptions, engine::Component) {
  REFLECT_FIELD(videoMenuScreen);
  REFLECT_FIELD(vsyncOption);
  REFLECT_FIELD(frameCapOption);
  REFLECT_FIELD(screenScaleOption);
  REFLECT_FIELD(resetButton);
  REFLECT_FIELD(applyButton);
  REFLECT_METHOD(ConfigureNavigation);
}

void VideoMenuOptions::ConfigureNavigation() {
  const GameManager* manager = GameManager::UnsafeInstance();
  const GameConfig* config = manager != nullptr ? manager->gameConfig.Get() : nullptr;
  // With no manager, no configuration or the flag off, the neighbouring rows keep the links they
  // already have.
  if (config == nullptr || !config->enableTFRSetting) return;
  MenuSelectable* frameCap = frameCapOption.Get();
  if (frameCap != nullptr) {
    // Activates the row's parent object; the row's own active flag is not touched.
    if (engine::Transform* parent = frameCap->Transform().Parent()) parent->Object().SetActive(true);
  }
  const engine::Ref<engine::UiSelectable> target(frameCap);
  // Only the neighbours' links towards the row are written here; the row's own up and down links
  // stay as they were.
  if (MenuSelectable* vsync = vsyncOption.Get()) vsync->navigation.selectOnDown = target;
  if (MenuSelectable* scale = screenScaleOption.Get()) scale->navigation.selectOnUp = target;
}
