#pragma once

#include "engine/ui/UiEventOf.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// An on/off widget flipped by a left click or a submit while interactable. SetIsOn raises
// `changed` on a change; SetIsOnQuiet does not.
class UiToggle final : public UiSelectable {
 public:
  UiEventOf<bool> changed;

  bool IsOn() const noexcept { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnQuiet(bool on) { Set(on, false); }

  void OnPointerClick(UiPointerEventData& eventData) override;
  void OnSubmit(UiEventData& eventData) override;

 private:
  void Set(bool on, bool notify);
  void Flip();

  bool isOn_ = false;
};

}  // namespace engine
