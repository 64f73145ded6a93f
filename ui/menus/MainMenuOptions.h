#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/PreselectOption.h"

class MenuButton;

// The main menu's buttons, top to bottom; the start button is the one highlighted first.
class MainMenuOptions : public PreselectOption {
 public:
  engine::Ref<MenuButton> startButton;
  engine::Ref<MenuButton> optionsButton;
  engine::Ref<MenuButton> achievementsButton;
  engine::Ref<MenuButton> extrasButton;
  engine::Ref<MenuButton> quitButton;

  // Hides the buttons this platform and configuration leave out and links across the gaps.
  void ConfigureNavigation();
};
