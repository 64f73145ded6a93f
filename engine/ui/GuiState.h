#pragma once

// Shared state of Gui, GuiLayout and GuiRecorder; included only inside engine/ui.

#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/GuiEvent.h"
#include "engine/ui/GuiRecorder.h"

namespace engine::gui_detail {

struct LayoutGroup {
  bool horizontal = false;
  Rect rect;            // origin and available width (height: what is left for expanding views)
  float cursor = 0.0f;  // along the direction
  float extent = 0.0f;  // across it
  int id = 0;
  float fixedWidth = 0.0f;   // horizontal: widths of non-expanding elements this pass
  int expandCount = 0;       // horizontal: expanding elements this pass
  bool scrollView = false;
  bool area = false;
};

struct HorizontalMemory {
  float fixedWidth = 0.0f;
  int expandCount = 0;
};

struct State {
  GuiEvent event;
  bool inPass = false;
  int nextControlId = 0;
  int hotControl = 0;
  int mouseTarget = 0;  // the control a mouse event of this pass goes to (0: none)
  std::vector<LayoutGroup> groups;
  int nextGroupId = 0;
  std::unordered_map<int, HorizontalMemory> lastHorizontal;
  std::unordered_map<int, HorizontalMemory> thisHorizontal;
  std::vector<GuiPass> passes;
  std::vector<GuiEvent> queued;
};

State& Get();

}  // namespace engine::gui_detail
