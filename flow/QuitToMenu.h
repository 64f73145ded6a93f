#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The component of the "Quit_To_Menu" scene, which every return from play to the title passes
// through: it tears down what lives for the whole run (menus, hero, cameras, game manager),
// resets the records to a new game, loads the title, releases memory and lifts the title's
// blanker. It survives the title's load and destroys itself at the end.
class QuitToMenu : public engine::Component {
 public:
  // True from the first step of the teardown to its last: the title starts blanked.
  static bool IsQuitting() { return isQuitting_; }

  void OnStart() override;

 private:
  engine::Routine Teardown();

  static inline bool isQuitting_ = false;
  // Clears the flag when an engine run ends.
  static const bool engineResetRegistered_;
};
