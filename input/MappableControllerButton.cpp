/*
 * Runs the rebinding of one action's controller button, from the press that starts it to the
 * result. ListenForNewButton puts the widget into its listening state and starts the action's own
 * listening, whose results come back through the three OnBinding callbacks. Success is wrapped up
 * in OnBindingAdded, a refusal or keyboard cancel in FinishListening. Both stamp the current
 * frame, which the submit, click and cancel handlers test. Neither redraws the widget:
 * ShowCurrentBinding does that, and also hides the throbber.
 */
#include "input/MappableControllerButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "input/RebindCallbacks.h"
#include "input/UIButtonSkins.h"
#include "ui/menus/UIManager.h"
#include "ui/localisation/Localization/Language.h"

using engine::InputControlType;

void MappableControllerButton::Setup() {
  // Set even when a manager is missing, so the lookups run once; the methods that use these
  // references test them for null each time.
  active = true;
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) ih = manager->inputHandler;
  ui = engine::Ref<UIManager>(UIManager::instance());
  if (UIManager* menus = ui.Get()) uibs = menus->uiButtonSkins;
  HookUpAudioPlayer();
  SetupUnmappableButtons();
}

void MappableControllerButton::SetupUnmappableButtons() {
  unmappableButtons = {
      InputControlType::DPadUp,         InputControlType::DPadDown,        InputControlType::DPadLeft,
      InputControlType::DPadRight,      InputControlType::LeftStickUp,     InputControlType::LeftStickDown,
      InputControlType::LeftStickLeft,  InputControlType::LeftStickRight,  InputControlType::RightStickUp,
      InputControlType::RightStickDown, InputControlType::RightStickLeft,  InputControlType::RightStickRight,
      InputControlType::LeftStickButton, InputControlType::RightStickButton, InputControlType::Start,
      InputControlType::Select,         InputControlType::Command,         InputControlType::Back,
      InputControlType::Menu,           InputControlType::Options,         InputControlType::TouchPadButton,
      InputControlType::Share,
  };
}

void MappableControllerButton::OnStart() {
  if (!active) Setup();
}

void MappableControllerButton::OnEnable() {
  MenuButton::OnEnable();
  // Enable, start, redraw and listen each make this check, so whichever comes first does the setup
  // and the rest skip it.
  if (!active) Setup();
  GetBinding();
}

engine::InputAction* MappableControllerButton::playerAction() const {
  const InputHandler* input = ih.Get();
  return input != nullptr ? input->ActionButtonToPlayerAction(actionButtonType) : nullptr;
}

// A missing handler or action gives None too, so the widget then draws as unmapped.
void MappableControllerButton::GetBinding() {
  const InputHandler* input = ih.Get();
  const engine::InputAction* action = playerAction();
  currentBinding = input != nullptr && action != nullptr ? input->GetButtonBindingForAction(*action)
                                                         : InputControlType::None;
}

void MappableControllerButton::ShowThrobber(bool shown) {
  if (engine::SceneObject* throbber = listeningThrobber.Get()) throbber->SetActive(shown);
}

void MappableControllerButton::ShowCurrentBinding() {
  if (!active) Setup();
  // Read again here, so a redraw after a rebind shows the new button without a separate GetBinding
  // call.
  GetBinding();
  UIButtonSkins* skins = uibs.Get();
  engine::UiImage* image = buttonmapSprite.Get();
  engine::UiText* text = buttonmapText.Get();
  if (skins == nullptr) return;
  const engine::InputAction* action = playerAction();
  if (currentBinding != InputControlType::None && action != nullptr) {
    const std::optional<ButtonSkin> skin = skins->GetControllerButtonSkinFor(*action);
    if (image != nullptr) {
      image->sprite = skin ? skin->sprite : nullptr;
      // Covers both a missing skin and a skin without a sprite. The action is still bound, so the
      // blank key appears without the unmapped text.
      if (!image->sprite) {
        engine::Log::Error("Could not find a suitable skin for the new button map: " +
                           engine::ControlTypeName(currentBinding));
        image->sprite = skins->blankKey;
      }
    }
    if (text != nullptr) text->text.clear();
  } else {
    if (image != nullptr) image->sprite = skins->blankKey;
    if (text != nullptr) text->text = Tolvane::Localization::Language::Get("CTRL_UNMAPPED", "MainMenu");
  }
  ShowThrobber(false);
  interactable = true;
}

bool MappableControllerButton::EndedListeningThisFrame() const {
  // If listening ended in frame 500, a submit in frame 500 is ignored and one in frame 501 counts.
  // The starting value of -1 matches no real frame.
  return finishedFrame_ == engine::Time::FrameCount();
}

void MappableControllerButton::OnSubmit(engine::UiEventData&) {
  // The first test keeps a press made during listening from starting a second round; the second
  // covers the press that has just ended it.
  if (!isListening && !EndedListeningThisFrame()) ListenForNewButton();
}

void MappableControllerButton::OnPointerClick(engine::UiPointerEventData&) {
  if (!isListening && !EndedListeningThisFrame()) ListenForNewButton();
}

void MappableControllerButton::OnCancel(engine::UiEventData& eventData) {
  if (!isListening) {
    // Without this test the key that ended the listening could also leave the menu in the same
    // frame.
    if (!EndedListeningThisFrame()) MenuButton::OnCancel(eventData);
    return;
  }
  InputHandler* input = ih.Get();
  if (input == nullptr) return;
  // The handler reads the last input later in the frame; the cancel must see this frame's.
  input->UpdateActiveController();
  if (input->lastActiveController == engine::BindingSourceType::KeyBindingSource) FinishListening();
}

engine::BindingListenOptions MappableControllerButton::ListenOptions() {
  engine::BindingListenOptions options;
  // Only standard controller controls are listened for, so the action's keys are not up for change
  // here.
  options.includeKeys = false;
  options.includeModifiersAsFirstClassKeys = false;
  options.includeControllers = true;
  options.includeUnknownControllers = false;
  options.includeNonStandardControls = false;
  options.includeMouseButtons = false;
  // The limit counts per binding type, so a new button takes the old one's place while a key can
  // stay beside it.
  options.maxAllowedBindingsPerType = 1;
  options.unsetDuplicateBindingsOnSet = true;
  RouteRebindCallbacks(options, *this, &MappableControllerButton::OnBindingFound,
                       &MappableControllerButton::OnBindingAdded, &MappableControllerButton::OnBindingRejected);
  return options;
}

void MappableControllerButton::ListenForNewButton() {
  if (!active) Setup();
  engine::InputAction* action = playerAction();
  // Leaves before anything on the widget has changed, so a missing action cannot strand it in the
  // listening look.
  if (action == nullptr) return;
  if (UIButtonSkins* skins = uibs.Get()) {
    if (engine::UiImage* image = buttonmapSprite.Get()) image->sprite = skins->blankKey;
  }
  if (engine::UiText* text = buttonmapText.Get()) text->text.clear();
  ShowThrobber(true);
  interactable = false;
  isListening = true;
  if (UIButtonSkins* skins = uibs.Get()) skins->ListeningForButtonRebind(*this);
  // The action keeps its old button while it listens, so ending without a choice has no binding to
  // restore.
  action->ListenForBinding(ListenOptions());
}

// Returning true lets the candidate through, false turns it down. A refused control also ends the
// listening, so the player has to submit again for another try.
bool MappableControllerButton::OnBindingFound(engine::InputAction& action, const engine::BindingSource& binding) {
  const auto* device = dynamic_cast<const engine::DeviceBindingSource*>(&binding);
  // The refusal list holds only controller controls, so a source of another kind has nothing to be
  // checked against.
  if (device == nullptr) return true;
  const InputControlType control = device->Control();
  // DPadUp is in the list, so it goes on to the refusal below; Action1 is not, so it returns true
  // here.
  if (std::find(unmappableButtons.begin(), unmappableButtons.end(), control) == unmappableButtons.end()) return true;
  if (verboseMode) {
    engine::Log::Info(engine::Format("Cancelled new {0} button binding (Not allowed to bind {1})", action.Name(),
                                     engine::ControlTypeName(control)),
                      this);
  }
  FinishListening();
  return false;
}

// The successful end. It resets the widget itself instead of going through FinishListening, which
// would also call StopListening on the action.
void MappableControllerButton::OnBindingAdded(engine::InputAction& action, const engine::BindingSource& binding) {
  if (verboseMode) engine::Log::Info("New binding added for " + action.Name() + ": " + binding.Name(), this);
  if (UIButtonSkins* skins = uibs.Get()) skins->FinishedListeningForButton();
  isListening = false;
  interactable = true;
  // The button just bound may also be the menu's submit; the stamp keeps that press from opening a
  // new round.
  finishedFrame_ = engine::Time::FrameCount();
  // Taking the button from every other action may have stripped the menu's own actions.
  if (InputHandler* input = ih.Get()) input->RemapUIButtons();
}

void MappableControllerButton::OnBindingRejected(engine::InputAction& action, const engine::BindingSource& binding,
                                                 engine::BindingSourceRejectionType reason) {
  const std::string deviceName = engine::DeviceManager::ActiveDevice().Name();
  switch (reason) {
    // The one reason that does not end the rebind: the method returns with isListening still true
    // and the widget still not interactable.
    case engine::BindingSourceRejectionType::DuplicateBindingOnActionSet: {
      if (verboseMode) {
        std::string names;
        // The separator goes in front of each name but the first, so bindings named A and B give
        // "A|B".
        for (const auto& b : action.Bindings()) names += (names.empty() ? "" : "|") + b->Name();
        engine::Log::Error(
            engine::Format("{0}->{1} is already bound to another button: {2}", deviceName, binding.Name(), names), this);
      }
      return;
    }
    // The player pressed the button this action already has, so the rebind ends with nothing
    // changed.
    case engine::BindingSourceRejectionType::DuplicateBindingOnAction:
      if (verboseMode) {
        engine::Log::Info(engine::Format("{0}->{1} is already bound to {2}, cancelling rebind", deviceName,
                                         binding.Name(), action.Name()),
                          this);
      }
      break;
    case engine::BindingSourceRejectionType::None:
      if (verboseMode) {
        engine::Log::Info("Binding rejected for " + action.Name() + ": " + engine::BindingSourceRejectionTypeName(reason),
                          this);
      }
      break;
  }
  // Reached for any reason other than DuplicateBindingOnActionSet, whether or not verboseMode is
  // on.
  FinishListening();
}

void MappableControllerButton::FinishListening() {
  if (UIButtonSkins* skins = uibs.Get()) skins->FinishedListeningForButton();
  StopActionListening();
  // A call made when no rebind is running leaves finishedFrame_ alone, so it does not block a
  // press in this frame.
  if (isListening) {
    interactable = true;
    isListening = false;
    finishedFrame_ = engine::Time::FrameCount();
  }
}

// Drops only the widget's own listening state. It does not stop the action's listening, tell the
// skins or stamp the frame; a caller who wants the action stopped also needs StopActionListening.
void MappableControllerButton::AbortRebind() {
  if (!isListening) return;
  interactable = true;
  isListening = false;
}

void MappableControllerButton::StopActionListening() {
  if (engine::InputAction* action = playerAction()) action->StopListening();
}

REFLECT_TYPE(MappableControllerButton, MenuButton) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(actionButtonType);
  REFLECT_FIELD(buttonmapText);
  REFLECT_FIELD(buttonmapSprite);
  REFLECT_FIELD(listeningThrobber);
  // Setup and GetBinding fill these again at run time, so they are kept out of saved data. The
  // refusal list and finishedFrame_ are not registered at all.
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(ui);
  REFLECT_FIELD_NOSAVE(uibs);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD_NOSAVE(isListening);
  REFLECT_FIELD_NOSAVE(currentBinding);
  REFLECT_METHOD(ShowCurrentBinding);
  REFLECT_METHOD(ListenForNewButton);
  REFLECT_METHOD(AbortRebind);
  REFLECT_METHOD(StopActionListening);
}
