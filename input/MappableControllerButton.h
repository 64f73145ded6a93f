#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/BindingListenOptions.h"
#include "engine/input/InputControlType.h"

#include "input/GlobalEnums.Input.h"
#include "ui/widgets/MenuButton.h"

namespace engine {
class BindingSource;
class InputAction;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine
class GameManager;
class InputHandler;
class UIButtonSkins;
class UIManager;

// A controller rebinding widget of the remap menu: shows the button of its action and, when
// submitted or clicked, listens for a new one. Sticks, the d-pad and the system buttons are
// refused; a button taken from another action leaves that action, and the menu's own actions
// get their defaults back afterwards. A keyboard cancel ends the listening; a pad's cancel
// button is a candidate like any other.
class MappableControllerButton : public MenuButton {
 public:
  bool verboseMode = false;
  engine::Ref<GameManager> gm;
  engine::Ref<InputHandler> ih;
  engine::Ref<UIManager> ui;
  engine::Ref<UIButtonSkins> uibs;
  bool active = false;
  bool isListening = false;
  // The action's controller button as last read; None when it has none.
  engine::InputControlType currentBinding = engine::InputControlType::None;
  std::vector<engine::InputControlType> unmappableButtons;
  GlobalEnums::HeroActionButton actionButtonType = GlobalEnums::HeroActionButton::JUMP;
  engine::Ref<engine::UiText> buttonmapText;
  engine::Ref<engine::UiImage> buttonmapSprite;
  // The listening indicator's object: shown while listening.
  engine::Ref<engine::SceneObject> listeningThrobber;

  // The action of actionButtonType in the handler's current set. Looked up each time: the
  // handler makes a new set whenever it maps a controller, so a kept pointer would go stale.
  engine::InputAction* playerAction() const;

  void GetBinding();
  // Reads the binding and shows its picture, or the unmapped text without one.
  void ShowCurrentBinding();
  void ListenForNewButton();
  void AbortRebind();
  void StopActionListening();

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnCancel(engine::UiEventData& eventData) override;

  void OnEnable() override;
  void OnStart() override;

 private:
  void Setup();
  void SetupUnmappableButtons();
  void ShowThrobber(bool shown);
  engine::BindingListenOptions ListenOptions();
  bool OnBindingFound(engine::InputAction& action, const engine::BindingSource& binding);
  void OnBindingAdded(engine::InputAction& action, const engine::BindingSource& binding);
  void OnBindingRejected(engine::InputAction& action, const engine::BindingSource& binding,
                         engine::BindingSourceRejectionType reason);
  void FinishListening();
  // The press that ends listening must not also start it again or back out of the menu.
  bool EndedListeningThisFrame() const;

  int finishedFrame_ = -1;
};
