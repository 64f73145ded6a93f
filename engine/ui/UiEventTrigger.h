#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiHandlers.h"

namespace engine {

enum class UiTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Select = 5,
  Deselect = 6,
  Move = 7,
  Submit = 8,
  Cancel = 9,
  UpdateSelected = 10,
};

struct UiTriggerEntry {
  UiTriggerType eventId = UiTriggerType::PointerClick;
  UiEvent callback;
};

// Runs the callbacks of its entries when the object gets the matching UI event, entries in
// list order. The entry list may be missing (data that never made one): Entries() is then
// null, nothing runs, and EnsureEntries() creates an empty list.
class UiEventTrigger final : public Component,
                             public IUiSelectHandler,
                             public IUiDeselectHandler,
                             public IUiMoveHandler,
                             public IUiSubmitHandler,
                             public IUiCancelHandler,
                             public IUiUpdateSelectedHandler,
                             public IUiPointerEnterHandler,
                             public IUiPointerExitHandler,
                             public IUiPointerDownHandler,
                             public IUiPointerUpHandler,
                             public IUiPointerClickHandler {
 public:
  std::vector<UiTriggerEntry>* Entries() noexcept { return entries_.get(); }
  const std::vector<UiTriggerEntry>* Entries() const noexcept { return entries_.get(); }
  std::vector<UiTriggerEntry>& EnsureEntries();
  UiTriggerEntry& AddEntry(UiTriggerType type);

  bool HasEntry(UiTriggerType type) const;
  bool HasCancelEntry() const { return HasEntry(UiTriggerType::Cancel); }
  // Runs every entry of `type`; returns how many ran.
  int Run(UiTriggerType type);
  int RunCancel() { return Run(UiTriggerType::Cancel); }

  void OnSelect(UiEventData&) override { Run(UiTriggerType::Select); }
  void OnDeselect(UiEventData&) override { Run(UiTriggerType::Deselect); }
  void OnMove(UiAxisEventData&) override { Run(UiTriggerType::Move); }
  void OnSubmit(UiEventData&) override { Run(UiTriggerType::Submit); }
  void OnCancel(UiEventData&) override { Run(UiTriggerType::Cancel); }
  void OnUpdateSelected(UiEventData&) override { Run(UiTriggerType::UpdateSelected); }
  void OnPointerEnter(UiPointerEventData&) override { Run(UiTriggerType::PointerEnter); }
  void OnPointerExit(UiPointerEventData&) override { Run(UiTriggerType::PointerExit); }
  void OnPointerDown(UiPointerEventData&) override { Run(UiTriggerType::PointerDown); }
  void OnPointerUp(UiPointerEventData&) override { Run(UiTriggerType::PointerUp); }
  void OnPointerClick(UiPointerEventData&) override { Run(UiTriggerType::PointerClick); }

 private:
  std::unique_ptr<std::vector<UiTriggerEntry>> entries_;
};

}  // namespace engine
