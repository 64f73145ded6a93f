#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include "input/GlobalEnums.Input.h"

namespace engine {
class SpriteDraw;
class TextBox;
class TextLabel;
}  // namespace engine
class InputHandler;
class UIButtonSkins;

// A button prompt: shows the picture of the key or button that performs `Action()` now, with
// the cap's label over it. It redraws when enabled, when asked, and, with `liveUpdate`, each
// time the device used last or its style changes.
class ActionButtonIconBase : public engine::Component {
 public:
  // Raised after every redraw.
  engine::Event<> OnIconUpdate;
  bool liveUpdate = false;
  // Both optional.
  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::TextBox> textContainer;
  engine::Ref<engine::SpriteDraw> sr;
  engine::Ref<UIButtonSkins> uibs;
  engine::Ref<InputHandler> ih;
  // Label box and font size range, by the kind of cap.
  float blnkWidth = 1.685f;
  float blnkHeight = 0.6f;
  float blnkFontMax = 9.5f;
  float blnkFontMin = 4.0f;
  float sqrWidth = 0.8f;
  float sqrHeight = 0.8f;
  float sqrFontMax = 5.07f;
  float sqrFontMin = 2.75f;
  float wideWidth = 1.4f;
  float wideHeight = 0.7f;
  float wideFontMax = 5.07f;
  float wideFontMin = 3.35f;
  bool init = false;
  bool initialAutoSize = false;

  virtual GlobalEnums::HeroActionButton Action() const = 0;

  void RefreshButtonIcon() { GetButtonIcon(Action()); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void GetButtonIcon(GlobalEnums::HeroActionButton button);

 private:
  void GetReferences();
  void OnControllerRefresh();

  engine::Ref<InputHandler> subscribedTo_;
  int refreshToken_ = -1;
};
