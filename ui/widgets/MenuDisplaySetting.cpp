/*
 * Lists the connected displays as options and moves the window to the one chosen. Enabling the row
 * rebuilds the list and finds the display in use; a move or click first changes the option and
 * then applies it through a routine that switches the target display and resizes the window over
 * two frames.
 */
#include "ui/widgets/MenuDisplaySetting.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(MenuDisplaySetting, MenuOptionHorizontal) {
  REFLECT_FIELD(verboseMode);
  REFLECT_METHOD(RefreshControls);
  REFLECT_METHOD(UpdateMonitorSetting);
  REFLECT_METHOD(TargetDisplayHack);
  REFLECT_METHOD(DisableMonitorSelectSetting);
}

namespace {

bool SameDisplay(const engine::DisplayInfo& a, const engine::DisplayInfo& b) {
  return a.systemWidth == b.systemWidth && a.systemHeight == b.systemHeight && a.renderingWidth == b.renderingWidth &&
         a.renderingHeight == b.renderingHeight && a.active == b.active;
}

}  // namespace

void MenuDisplaySetting::OnEnable() {
  // Calls the UiSelectable version directly, so the enable steps of the classes in between do not
  // run; the cancel event is cached here instead.
  UiSelectable::OnEnable();
  CacheCancelEvent();
  RefreshControls();
}

void MenuDisplaySetting::RefreshControls() {
  // The order matters: the labels are built from the displays gathered here, and the text is
  // refreshed once index and labels are both current.
  RefreshCurrentIndex();
  PushUpdateOptionList();
  UpdateText();
}

void MenuDisplaySetting::RefreshCurrentIndex() {
  availableDisplays.clear();
  const int count = engine::Displays::Count();
  for (int i = 0; i < count; ++i) availableDisplays.push_back(engine::Displays::Get(i));
  if (verboseMode) {
    engine::Log::Info(engine::Format("Monitor Select: There are {0} displays available.", count), this);
  }
  const engine::DisplayInfo main = engine::Displays::Main();
  for (size_t i = 0; i < availableDisplays.size(); ++i) {
    if (SameDisplay(availableDisplays[i], main)) {
      // Without a match the index keeps its earlier value and the error below is logged.
      selectedOptionIndex = static_cast<int>(i);
      return;
    }
  }
  engine::Log::Error("Could not find currently active display", this);
}

void MenuDisplaySetting::PushUpdateOptionList() {
  std::vector<std::string> labels;
  // Labels count from 1 and indices from 0: with three displays the row offers "1", "2" and "3",
  // and index 1 shows "2".
  for (size_t i = 0; i < availableDisplays.size(); ++i) labels.push_back(std::to_string(i + 1));
  SetOptionList(std::move(labels));
}

void MenuDisplaySetting::OnMove(engine::UiAxisEventData& eventData) {
  // Leaving the row up or down applies the shown monitor too.
  if (!MoveOption(eventData.moveDir)) UiSelectable::OnMove(eventData);
  UpdateMonitorSetting();
}

void MenuDisplaySetting::OnPointerClick(engine::UiPointerEventData& eventData) {
  PointerClickCheckArrows(eventData);
  // Applied after every click on the row, whether or not it changed the option.
  UpdateMonitorSetting();
}

void MenuDisplaySetting::UpdateMonitorSetting() {
  engine::Log::Info("UpdateMonitorSetting...", this);
  if (Object().ActiveInTree()) StartRoutine(TargetDisplayHack(selectedOptionIndex));
}

engine::Routine MenuDisplaySetting::TargetDisplayHack(int displayIndex) {
  dontMove = true;
  // The size is read before anything changes, because it is what the window returns to. A 1920 x
  // 1080 window goes to 800 x 600 on the new display and back to 1920 x 1080 a frame later, in the
  // current screen mode.
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  engine::Screen::SetTargetDisplay(displayIndex);
  engine::Screen::SetResolution(800, 600, engine::Screen::Mode());
  // The two sizes have to fall in different frames; set in the same one, the second request could
  // replace the first and no resize would take place.
  co_await engine::NextFrame{};
  engine::Screen::SetResolution(width, height, engine::Screen::Mode());
  dontMove = false;
}

void MenuDisplaySetting::DisableMonitorSelectSetting() {
  // Index 0 is the display labelled "1". The option is set first because UpdateMonitorSetting
  // applies whatever is selected.
  SetOptionTo(0);
  UpdateMonitorSetting();
}
