/*
 * Runs the rebinding of one action's key or mouse button. Unlike the controller widget, it takes
 * all bindings off the action before listening, so oldBindings holds the only way back.
 * StopListeningForKey handles cancels and refusals and restores everything through AbortRebind;
 * OnBindingAdded handles success and restores only the controller bindings. Both then tell the
 * skins object and stamp the frame, so that the same press does not act on the menu again.
 */
#include "input/MappableKey.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include "flow/GameManager.h"
#include "input/RebindCallbacks.h"
#include "input/UIButtonSkins.h"
#include "ui/menus/UIManager.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/Localization/Language.h"

namespace {

// The text box keeps its vertical place and takes the layout's position and width.
void PlaceText(engine::UiText& text, float x, float width) {
  if (engine::UiRect* rect = text.Object().Get<engine::UiRect>()) {
    rect->anchoredPosition.x = x;
    rect->sizeDelta.x = width;
  }
}

}  // namespace

void MappableKey::Setup() {
  // Goes up even if a manager is missing, so the lookups are not repeated; later code tests each
  // reference before using it.
  active = true;
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) ih = manager->inputHandler;
  ui = engine::Ref<UIManager>(UIManager::instance());
  if (UIManager* menus = ui.Get()) uibs = menus->uiButtonSkins;
  HookUpAudioPlayer();
  SetupUnmappableKeys();
}

void MappableKey::SetupUnmappableKeys() {
  using engine::InputKey;
  // Pressing one of these while listening counts as a cancel: OnBindingFound ends the rebind and
  // the old bindings return.
  unmappableKeys = {InputKey::Escape, InputKey::Return, InputKey::Numlock, InputKey::LeftCommand,
                    InputKey::RightCommand};
}

void MappableKey::OnStart() {
  if (!active) Setup();
}

void MappableKey::OnEnable() {
  MenuButton::OnEnable();
  if (!active) Setup();
  GetBinding();
}

// Looked up on each call, because the handler replaces its action set and a kept pointer would go
// stale.
engine::InputAction* MappableKey::playerAction() const {
  const InputHandler* input = ih.Get();
  return input != nullptr ? input->ActionButtonToPlayerAction(actionButtonType) : nullptr;
}

void MappableKey::GetBinding() {
  const InputHandler* input = ih.Get();
  const engine::InputAction* action = playerAction();
  currentBinding = input != nullptr && action != nullptr ? input->GetKeyBindingForAction(*action)
                                                         : InputHandler::KeyOrMouseBinding{};
}

// Draws from currentBinding as it was last read and does not refresh it. After a rebind GetBinding
// has to run first, or the choice between the mapped and unmapped look rests on the old value.
void MappableKey::ShowCurrentBinding() {
  if (!active) Setup();
  UIButtonSkins* skins = uibs.Get();
  engine::UiImage* image = keymapSprite.Get();
  engine::UiText* text = keymapText.Get();
  if (skins == nullptr) return;
  FixVerticalAlign* align = text != nullptr ? text->Object().Get<FixVerticalAlign>() : nullptr;
  const engine::InputAction* action = playerAction();
  if (currentBinding.IsNone() || action == nullptr) {
    if (image != nullptr) image->sprite = skins->blankKey;
    if (text != nullptr) {
      text->text = Tolvane::Localization::Language::Get("KEYBOARD_UNMAPPED", "MainMenu");
      text->fontSize = static_cast<float>(blankFontSize);
      text->alignment = blankAlignment;
      text->bestFit = blankBestFit;
      text->horizontalOverflow = blankOverflow;
    }
    if (align != nullptr) align->AlignText();
    interactable = true;
    return;
  }
  const std::optional<ButtonSkin> skin = skins->GetKeyboardSkinFor(*action);
  if (image != nullptr) image->sprite = skin ? skin->sprite : nullptr;
  if (text != nullptr && skin) {
    text->text = skin->symbol;
    // Wide and square skins both set position and width, because one widget can pass from one
    // shape to the other between redraws. Only the square case sets the best-fit bounds. The
    // default case changes the alignment alone, so size and place stay as they were last set.
    switch (skin->skinType) {
      case GlobalEnums::ButtonSkinType::WIDE:
        text->fontSize = static_cast<float>(wideFontSize);
        text->alignment = wideAlignment;
        PlaceText(*text, wideX, wideWidth);
        text->bestFit = wideBestFit;
        text->horizontalOverflow = wideHOverflow;
        break;
      case GlobalEnums::ButtonSkinType::SQUARE:
        text->fontSize = static_cast<float>(sqrFontSize);
        text->alignment = sqrAlignment;
        PlaceText(*text, sqrX, sqrWidth);
        text->bestFit = sqrBestFit;
        text->bestFitMin = static_cast<float>(sqrMinFont);
        text->bestFitMax = static_cast<float>(sqrMaxFont);
        text->horizontalOverflow = sqrHOverflow;
        break;
      default:
        text->alignment = skins->labelAlignment;
        break;
    }
  }
  // A missing skin and a skin without a sprite both arrive here as a null sprite, and both fall
  // back to the blank key.
  if (image != nullptr && !image->sprite) {
    engine::Log::Error("Could not find a suitable skin for the new button map: " + currentBinding.ToString());
    image->sprite = skins->blankKey;
  }
  if (align != nullptr) align->AlignTextKeymap();
  interactable = true;
}

// With finishedFrame_ at 500, presses in frame 500 are ignored and those in 501 count.
bool MappableKey::EndedListeningThisFrame() const { return finishedFrame_ == engine::Time::FrameCount(); }

void MappableKey::OnSubmit(engine::UiEventData&) {
  if (!isListening && !EndedListeningThisFrame()) ListenForNewKey();
}

void MappableKey::OnPointerClick(engine::UiPointerEventData&) {
  if (!isListening && !EndedListeningThisFrame()) ListenForNewKey();
}

void MappableKey::OnCancel(engine::UiEventData& eventData) {
  // A cancel from any device ends the listening here, while the controller widget ends it only for
  // a keyboard cancel.
  if (isListening) {
    StopListeningForKey();
  } else if (!EndedListeningThisFrame()) {
    MenuButton::OnCancel(eventData);
  }
}

engine::BindingListenOptions MappableKey::ListenOptions() {
  engine::BindingListenOptions options;
  options.includeKeys = true;
  // Lets a modifier key such as Shift be chosen by itself.
  options.includeModifiersAsFirstClassKeys = true;
  // Controllers are listened to only so that a pad press can end the listening.
  options.includeControllers = true;
  options.includeUnknownControllers = false;
  options.includeNonStandardControls = false;
  options.includeMouseButtons = true;
  // With the bindings already cleared, this limit concerns what is added from now on: one per
  // type, so the new key and the restored controller button can stand together.
  options.maxAllowedBindingsPerType = 1;
  options.unsetDuplicateBindingsOnSet = true;
  RouteRebindCallbacks(options, *this, &MappableKey::OnBindingFound, &MappableKey::OnBindingAdded,
                       &MappableKey::OnBindingRejected);
  return options;
}

void MappableKey::ListenForNewKey() {
  if (!active) Setup();
  engine::InputAction* action = playerAction();
  if (action == nullptr) return;
  // Taking everything off lets the old key be chosen again.
  oldBindings = action->Bindings();
  // From here until the rebind ends the action has no bindings, so any way out must put back what
  // is needed from oldBindings. The list has to be saved before this line.
  action->ClearBindings();
  engine::UiText* text = keymapText.Get();
  engine::UiImage* image = keymapSprite.Get();
  // The present look is saved before the prompt overwrites it, since AbortRebind writes it back
  // without asking the skins.
  if (text != nullptr) {
    oldFontSize = static_cast<int>(text->fontSize);
    oldAlignment = text->alignment;
    oldText = text->text;
  }
  if (image != nullptr) oldSprite = image->sprite;
  if (UIButtonSkins* skins = uibs.Get(); skins != nullptr && image != nullptr) image->sprite = skins->blankKey;
  if (text != nullptr) {
    text->text = Tolvane::Localization::Language::Get("KEYBOARD_PRESSKEY", "MainMenu");
    text->fontSize = static_cast<float>(blankFontSize);
    text->alignment = blankAlignment;
    text->horizontalOverflow = blankOverflow;
  }
  interactable = false;
  isListening = true;
  if (UIButtonSkins* skins = uibs.Get()) skins->ListeningForKeyRebind(*this);
  action->ListenForBinding(ListenOptions());
}

// The old bindings go back before the key widgets are redrawn, so the redraw reads them.
void MappableKey::StopListeningForKey() {
  // The action stops listening before AbortRebind adds the old bindings to it.
  StopActionListening();
  AbortRebind();
  // AbortRebind clears isListening but stamps no frame, so it is done here; otherwise the
  // cancelling press could also back out of the menu.
  finishedFrame_ = engine::Time::FrameCount();
  if (UIButtonSkins* skins = uibs.Get()) skins->FinishedListeningForKey();
}

// Lets mouse buttons through at once and keys after a check against unmappableKeys. Whatever is
// left, such as a controller press, falls through to the cancel at the end.
bool MappableKey::OnBindingFound(engine::InputAction&, const engine::BindingSource& binding) {
  if (binding.Type() == engine::BindingSourceType::MouseBindingSource) return true;
  if (const auto* key = dynamic_cast<const engine::KeyBindingSource*>(&binding)) {
    // A binding can hold several keys, and one refused key is enough: LeftCommand with another key
    // is turned down as a whole.
    const bool refused = std::any_of(key->Keys().begin(), key->Keys().end(), [this](engine::InputKey k) {
      return std::find(unmappableKeys.begin(), unmappableKeys.end(), k) != unmappableKeys.end();
    });
    if (!refused) return true;
  }
  // The old bindings are back on the action before false is returned, so the refused press leaves
  // the action as it was.
  StopListeningForKey();
  return false;
}

void MappableKey::OnBindingAdded(engine::InputAction& action, const engine::BindingSource&) {
  // Only the key or mouse button changes: the controller bindings taken off at the start come
  // back, or the action would be stored without its button when the remap menu next closes.
  for (const std::shared_ptr<engine::BindingSource>& old : oldBindings) {
    // If Space and Action1 were saved and the player chose K, Action1 is added again beside K and
    // Space stays off.
    if (old->Type() == engine::BindingSourceType::DeviceBindingSource) action.AddBinding(old);
  }
  oldBindings.clear();
  isListening = false;
  interactable = true;
  finishedFrame_ = engine::Time::FrameCount();
  if (UIButtonSkins* skins = uibs.Get()) skins->FinishedListeningForKey();
}

void MappableKey::OnBindingRejected(engine::InputAction&, const engine::BindingSource&,
                                    engine::BindingSourceRejectionType reason) {
  // Here the listening state goes on and oldBindings stays filled for a later end. Any other
  // reason ends the rebind and restores the old bindings.
  if (reason == engine::BindingSourceRejectionType::DuplicateBindingOnActionSet) return;
  StopListeningForKey();
}

void MappableKey::AbortRebind() {
  // The saved look dates from the last ListenForNewKey, so writing it back outside a rebind would
  // replace the current key's picture and text with old ones.
  if (!isListening) return;
  if (engine::InputAction* action = playerAction()) {
    // Nothing was chosen, so the whole list returns, keys and mouse buttons as well as controller
    // bindings.
    for (const std::shared_ptr<engine::BindingSource>& old : oldBindings) action->AddBinding(old);
  }
  // Emptied once used, so these bindings cannot be added a second time.
  oldBindings.clear();
  if (engine::UiText* text = keymapText.Get()) {
    text->text = oldText;
    text->fontSize = static_cast<float>(oldFontSize);
    text->alignment = oldAlignment;
  }
  if (engine::UiImage* image = keymapSprite.Get()) image->sprite = oldSprite;
  interactable = true;
  isListening = false;
}

// Stops the action alone. The saved bindings stay off it until AbortRebind runs, so a caller who
// ends a rebind from outside needs both.
void MappableKey::StopActionListening() {
  if (engine::InputAction* action = playerAction()) action->StopListening();
}

REFLECT_TYPE(MappableKey, MenuButton) {
  // The square, wide and blank layout values are saved with the object, so each widget can have
  // its own.
  REFLECT_FIELD(sqrX);
  REFLECT_FIELD(sqrWidth);
  REFLECT_FIELD(sqrBestFit);
  REFLECT_FIELD(sqrFontSize);
  REFLECT_FIELD(sqrMinFont);
  REFLECT_FIELD(sqrMaxFont);
  REFLECT_FIELD(sqrHOverflow);
  REFLECT_FIELD(sqrAlignment);
  REFLECT_FIELD(wideX);
  REFLECT_FIELD(wideWidth);
  REFLECT_FIELD(wideBestFit);
  REFLECT_FIELD(wideFontSize);
  REFLECT_FIELD(wideHOverflow);
  REFLECT_FIELD(wideAlignment);
  REFLECT_FIELD(blankX);
  REFLECT_FIELD(blankWidth);
  REFLECT_FIELD(blankBestFit);
  REFLECT_FIELD(blankFontSize);
  REFLECT_FIELD(blankOverflow);
  REFLECT_FIELD(blankAlignment);
  REFLECT_FIELD(actionButtonType);
  REFLECT_FIELD(keymapText);
  REFLECT_FIELD(keymapSprite);
  // Run-time state that Setup and the listening code fill again. The saved bindings and look are
  // not registered, so a rebind in progress is not part of saved data.
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(ui);
  REFLECT_FIELD_NOSAVE(uibs);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD_NOSAVE(isListening);
  REFLECT_METHOD(ShowCurrentBinding);
  REFLECT_METHOD(ListenForNewKey);
  REFLECT_METHOD(AbortRebind);
  REFLECT_METHOD(StopActionListening);
}
