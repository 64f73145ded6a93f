#pragma once

#include "ui/GlobalEnums.UI.h"

// The menu change a widget's cancel press runs on the UI manager. The selectables and the
// stand-alone cancel component support different sets of values.
namespace CancelActions {

enum class Control { Selectable, PreventDeselect };

inline constexpr const char* NotImplementedError = "CancelAction not implemented for this control";

// Runs `action` for a control of kind `control`. An action that control does not support
// logs NotImplementedError and answers false; DoNothing and every run action answer true.
bool Perform(GlobalEnums::CancelAction action, Control control);

}  // namespace CancelActions
