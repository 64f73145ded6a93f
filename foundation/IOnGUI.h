#pragma once

// An immediate-mode drawer run by the GUIDrawer. Drawers with a higher depth draw later, on
// top of those with lower depths.
class IOnGUI {
 public:
  virtual ~IOnGUI() = default;

  virtual int GUIDepth() const = 0;
  virtual void DrawGUI() = 0;
};
