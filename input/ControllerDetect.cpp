/*
 * Keeps the controller menu's picture, labels, prompt and remap button in step with the input
 * handler's gamepad state. Enabling looks once and then subscribes to three device events, which
 * all lead back to LookForActiveController. That shows either the state without a controller or
 * hands the active type to ShowController, which picks a record from the list. Disabling drops the
 * subscriptions.
 */
#include "input/ControllerDetect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSelectable.h"

#include "flow/GameManager.h"
#include "foundation/SharedUtils/Extensions.h"
#include "input/ControllerButtonPositions.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/MenuScreen.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/PreselectOption.h"

using GlobalEnums::GamepadState;
using GlobalEnums::GamepadType;

void ControllerDetect::OnCreate() {
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) ih = manager->inputHandler;
  ui = engine::Ref<UIManager>(UIManager::instance());
  controllerImage = engine::Ref<engine::UiImage>(Object().Get<engine::UiImage>());
  // Kept as the fixed base for ShowController's offsets. Adding offsetY to the current position
  // instead would let the offsets pile up with each change of pad.
  if (const engine::UiRect* rect = Object().Get<engine::UiRect>()) profileYPos = rect->anchoredPosition.y;
  menuButtonList = engine::Ref<MenuButtonList>(Object().GetInParents<MenuButtonList>(true));
}

void ControllerDetect::OnEnable() {
  // Catches up with device changes that happened while this was disabled and not subscribed.
  LookForActiveController();
  using engine::DeviceManager;
  activeToken_ =
      DeviceManager::ActiveDeviceChanged().Add(*this, [this](engine::InputDevice&) { LookForActiveController(); });
  attachedToken_ =
      DeviceManager::DeviceAttached().Add(*this, [this](engine::InputDevice&) { LookForActiveController(); });
  detachedToken_ = DeviceManager::DeviceDetached().Add(*this, [this](engine::InputDevice&) {
    LookForActiveController();
    // The look above may just have switched off the remap button, so the selection is moved to the
    // apply button.
    if (engine::UiSelectable* apply = applyButton.Get()) apply->Select();
  });
}

void ControllerDetect::OnDisable() {
  using engine::DeviceManager;
  if (activeToken_ >= 0) DeviceManager::ActiveDeviceChanged().Remove(activeToken_);
  if (attachedToken_ >= 0) DeviceManager::DeviceAttached().Remove(attachedToken_);
  if (detachedToken_ >= 0) DeviceManager::DeviceDetached().Remove(detachedToken_);
  // Back to -1, so a second disable removes nothing and the next enable starts afresh.
  activeToken_ = attachedToken_ = detachedToken_ = -1;
}

// Covers the labels of every record, so that ShowController can then switch on one set and have no
// other left showing.
void ControllerDetect::HideButtonLabels() {
  for (const ControllerImage& image : controllerImages) {
    if (ControllerButtonPositions* labels = image.buttonPositions.Get()) labels->Object().SetActive(false);
  }
}

void ControllerDetect::LookForActiveController() {
  const InputHandler* input = ih.Get();
  if (input == nullptr) return;
  UIManager* menus = ui.Get();
  if (input->gamepadState == GamepadState::DETACHED) {
    HideButtonLabels();
    if (engine::UiImage* picture = controllerImage.Get(); picture != nullptr && !controllerImages.empty()) {
      // The first record doubles as the picture for "no controller", so moving it in the list
      // changes more than the search order.
      picture->sprite = controllerImages.front().sprite;
    }
    if (engine::UiCanvasGroup* prompt = controllerPrompt.Get(); prompt != nullptr && menus != nullptr) {
      menus->ShowCanvasGroup(*prompt);
    }
    if (engine::UiSelectable* remap = remapButton.Get()) remap->Object().SetActive(false);
    return;
  }
  // A pad is there but its type is not known: the display stays as it is until a later notice.
  if (input->activeGamepadType == GamepadType::NONE) return;
  if (engine::UiCanvasGroup* prompt = controllerPrompt.Get(); prompt != nullptr && menus != nullptr) {
    menus->HideCanvasGroup(*prompt);
  }
  if (engine::UiSelectable* remap = remapButton.Get()) remap->Object().SetActive(true);
  ShowController(input->activeGamepadType);
}

// Shows the first record that fits the type and the runtime platform. If none fits, the labels are
// hidden and the previous picture stays.
void ControllerDetect::ShowController(GamepadType gamepadType) {
  GamepadType shown = gamepadType;
  if (Platform* platform = Platform::Current()) shown = platform->OverrideGamepadDisplay(shown);
  // Done after the platform's override, so an overridden type is folded as well. A record marked
  // PS3_WIN can therefore never match.
  if (shown == GamepadType::PS3_WIN) shown = GamepadType::PS4;
  HideButtonLabels();
  const int platformBit = static_cast<int>(engine::App::Platform());
  for (const ControllerImage& image : controllerImages) {
    if (image.gamepadType != shown) continue;
    // With platformSpecific 4, bit 2 alone is set, so the record fits platform number 2 and is
    // passed over on others; 0 skips the test.
    if (image.platformSpecific != 0 &&
        !Tolvane::SharedUtils::Extensions::IsBitSet(image.platformSpecific, platformBit)) {
      continue;
    }
    if (engine::UiImage* picture = controllerImage.Get()) {
      picture->sprite = image.sprite;
      picture->Transform().SetLocalScale({image.displayScale, image.displayScale, 1.0f});
      if (engine::UiRect* rect = picture->Object().Get<engine::UiRect>()) {
        // Set from the base each time: with a base of 20 and an offset of -5 the result is 15,
        // however often this runs.
        rect->anchoredPosition.y = profileYPos + image.offsetY;
      }
    }
    if (ControllerButtonPositions* labels = image.buttonPositions.Get()) labels->Object().SetActive(true);
    return;
  }
}

REFLECT_TYPE(ControllerDetect, engine::Component) {
  REFLECT_FIELD(controllerPrompt);
  REFLECT_FIELD(remapButton);
  REFLECT_FIELD(applyButton);
  REFLECT_FIELD(controllerImages);
  // The fields marked NOSAVE are the ones OnCreate fills in.
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(ui);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(controllerImage);
  REFLECT_FIELD_NOSAVE(profileYPos);
  REFLECT_FIELD(remapDialog);
  REFLECT_FIELD(menuControls);
  REFLECT_FIELD(remapControls);
  REFLECT_FIELD(controllerMenuPreselect);
  REFLECT_FIELD(remapMenuPreselect);
  REFLECT_FIELD(remapApplyButton);
  REFLECT_FIELD(defaultsButton);
  REFLECT_FIELD_NOSAVE(menuButtonList);
  REFLECT_METHOD(ShowController);
}
