#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/InputControlType.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"

#include "input/ButtonSkin.h"
#include "input/GlobalEnums.Input.h"
#include "persistence/GlobalEnums.Persistence.h"

namespace engine {
class InputAction;
class SceneObject;
}  // namespace engine
class GameManager;
class InputHandler;
class MappableControllerButton;
class MappableKey;

// Which picture and label show a key, a mouse button, a controller control or the current
// binding of an action, for the device used last and the family of the controller in use. It
// lives on the menu manager and also coordinates the rebinding widgets: one key widget and one
// controller widget listen at a time, and it redraws them.
//
// Every picture is an asset of the placed component and may be unset; `blankKey` is the
// fallback for anything no table lists.
class UIButtonSkins : public engine::Component {
 public:
  using SpriteAsset = engine::Asset<engine::Sprite>;

  // The second PlayStation pad's pictures; an unset one falls back to the first pad's.
  struct SonySkin {
    SpriteAsset options;
    SpriteAsset share;
    SpriteAsset touchpadButton;
    SpriteAsset cross;
    SpriteAsset square;
    SpriteAsset triangle;
    SpriteAsset circle;
    SpriteAsset lb;
    SpriteAsset lt;
    SpriteAsset rb;
    SpriteAsset rt;
  };

  SpriteAsset blankKey;
  SpriteAsset squareKey;
  SpriteAsset rectangleKey;
  SpriteAsset upArrowKey;
  SpriteAsset downArrowKey;
  SpriteAsset leftArrowKey;
  SpriteAsset rightArrowKey;
  SpriteAsset leftMouseButton;
  SpriteAsset rightMouseButton;
  SpriteAsset middleMouseButton;
  SpriteAsset a;
  SpriteAsset b;
  SpriteAsset x;
  SpriteAsset y;
  SpriteAsset lb;
  SpriteAsset lt;
  SpriteAsset rb;
  SpriteAsset rt;
  SpriteAsset start;
  SpriteAsset select;
  SpriteAsset dpadLeft;
  SpriteAsset dpadRight;
  SpriteAsset dpadUp;
  SpriteAsset dpadDown;
  SpriteAsset view;
  SpriteAsset menu;
  SpriteAsset options;
  SpriteAsset share;
  SpriteAsset touchpadButton;
  SpriteAsset ps4x;
  SpriteAsset ps4square;
  SpriteAsset ps4triangle;
  SpriteAsset ps4circle;
  SpriteAsset ps4lb;
  SpriteAsset ps4lt;
  SpriteAsset ps4rb;
  SpriteAsset ps4rt;
  SonySkin ps5;
  SpriteAsset switchHidB;
  SpriteAsset switchHidA;
  SpriteAsset switchHidY;
  SpriteAsset switchHidX;
  SpriteAsset switchHidLeftBumper;
  SpriteAsset switchHidLeftTrigger;
  SpriteAsset switchHidRightBumper;
  SpriteAsset switchHidRightTrigger;
  SpriteAsset switchHidMinus;
  SpriteAsset switchHidPlus;
  SpriteAsset switchHidDPadUp;
  SpriteAsset switchHidDPadDown;
  SpriteAsset switchHidDPadLeft;
  SpriteAsset switchHidDPadRight;

  // Only labelAlignment is read (by the key widgets); the others are kept for scene data.
  int labelFontSize = 0;
  engine::TextAlignment labelAlignment = engine::TextAlignment::Middle;
  int buttonFontSize = 0;
  engine::TextAlignment buttonAlignment = engine::TextAlignment::Middle;
  int wideButtonFontSize = 0;
  engine::TextAlignment wideButtonAlignment = engine::TextAlignment::Middle;

  bool active = false;
  engine::Ref<GameManager> gm;
  engine::Ref<InputHandler> ih;
  // The containers of the keyboard and controller rebinding widgets.
  engine::Ref<engine::SceneObject> mappableKeyboardButtons;
  engine::Ref<engine::SceneObject> mappableControllerButtons;
  engine::Ref<MappableKey> listeningKey;
  engine::Ref<MappableControllerButton> listeningButton;

  // The skin of the action's current binding. Without an input handler it warns and gives the
  // key skin of "None"; an action the handler cannot match gives no skin.
  std::optional<ButtonSkin> GetButtonSkinFor(GlobalEnums::HeroActionButton button);
  // By the device used last: key or mouse (or nothing yet) gives the key skin, a controller
  // the controller skin, anything else no skin. No skin without an input handler either.
  std::optional<ButtonSkin> GetButtonSkinFor(const engine::InputAction& action) const;
  // A key or mouse button by its text form ("Z", "Return", "LeftButton", "None").
  ButtonSkin GetButtonSkinFor(std::string_view name) const;
  // A controller control for the family of the controller in use.
  ButtonSkin GetButtonSkinFor(engine::InputControlType control) const;
  // The key skin whatever device was used last; no skin without an input handler.
  std::optional<ButtonSkin> GetKeyboardSkinFor(const engine::InputAction& action) const;
  std::optional<ButtonSkin> GetControllerButtonSkinFor(const engine::InputAction& action) const;

  // Redraw the active widgets one per frame; each ends one frame after its last widget.
  engine::Routine ShowCurrentKeyboardMappings();
  engine::Routine ShowCurrentButtonMappings();
  // The same for every active widget at once.
  void RefreshKeyMappings();
  void RefreshButtonMappings();

  // Starting to listen aborts the rebind of the widget of the same kind that listens already.
  void ListeningForKeyRebind(MappableKey& widget);
  void ListeningForButtonRebind(MappableControllerButton& widget);
  void FinishedListeningForKey();
  void FinishedListeningForButton();

  // Redraws every controller widget, inactive ones too, one per frame, on the input handler's
  // object (so it goes on when the menu closes).
  void OnControllerConnected();

  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Setup();
  ButtonSkin GetControllerSkin(engine::InputControlType control, GlobalEnums::GamepadType type) const;

  int refreshToken_ = -1;
};
