#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/GlobalEnums.h"
#include "ui/CinematicSkipPopup.h"
#include "ui/GlobalEnums.UI.h"

class CheckpointSprite;
class SaveSlotButton;
class UIButtonSkins;
namespace engine {
class UiCanvas;
class SceneObject;
class Snapshot;
class UiCanvasGroup;
class UiCanvasScaler;
}  // namespace engine

// The menu manager: the menu layer's state, the screen shown and the menu-wide pieces the game
// flow drives. One per run, kept across scene loads.
class UIManager : public engine::Component {
 public:
  // The registered menu manager; null when there is none.
  static UIManager* instance();

  GlobalEnums::UIState uiState = GlobalEnums::UIState::INACTIVE;
  GlobalEnums::MainMenuState menuState = GlobalEnums::MainMenuState::LOGO;
  // True once the user has passed the engage menu.
  bool didLeaveEngageMenu = false;
  // Menu changes under way; the game flow leaves the menus alone while any runs.
  int menuAnimationCounter = 0;
  engine::Ref<SaveSlotButton> slotOne;
  engine::Ref<SaveSlotButton> slotTwo;
  engine::Ref<SaveSlotButton> slotThree;
  engine::Ref<SaveSlotButton> slotFour;
  engine::Ref<CinematicSkipPopup> cinematicSkipPopup;
  // The menu canvas and its scaler; the camera hub draws it with the HUD camera and sizes it
  // by the overscan.
  engine::Ref<engine::UiCanvas> UICanvas;
  engine::Ref<engine::UiCanvasScaler> canvasScaler;

  // ---- Glyphs and canvas groups (the prompts and the controller menu use these) ----
  engine::Ref<UIButtonSkins> uiButtonSkins;
  // Object active, interactable, alpha 1.
  void ShowCanvasGroup(engine::UiCanvasGroup& group);
  // Not interactable, alpha 0, object inactive.
  void HideCanvasGroup(engine::UiCanvasGroup& group);

  bool IsAnimatingMenus() const { return menuAnimationCounter > 0; }

  // The menu layer's state for a game state: MAIN_MENU gives MAIN_MENU_HOME, LOADING LOADING,
  // ENTERING_LEVEL and PLAYING give PLAYING, CUTSCENE CUTSCENE; the others change nothing.
  void SetUIStartState(GlobalEnums::GameState gameState);
  void SetState(GlobalEnums::UIState newState);
  void SetMenuState(GlobalEnums::MainMenuState newState) { menuState = newState; }

  // The menu changes the game flow asks for while watching the platform's engagement.
  void UIGoToEngageMenu();
  void UIGoToMainMenu();
  void UIGoToNoSaveMenu();
  // Reloads the stored settings groups of the game manager's settings.
  void LoadStoredSettings();

  // ---- Leaving the menus for play, and the save icon ----
  engine::Ref<CheckpointSprite> checkpointSprite;
  // The mixer's state during play.
  engine::Ref<engine::Snapshot> gameplaySnapshot;
  // Screens play never needs: dropped when a run starts.
  engine::Ref<engine::SceneObject> saveProfileScreen;
  engine::Ref<engine::SceneObject> achievementsMenuScreen;
  // Dropped too unless the platform shows graphics settings.
  engine::Ref<engine::SceneObject> videoMenuScreen;
  engine::Ref<engine::SceneObject> brightnessMenuScreen;
  engine::Ref<engine::SceneObject> overscanMenuScreen;
  // A saved game is being continued: menu input stops and the slot menu goes away.
  void ContinueGame();
  void MakeMenuLean();
  void AudioGoToGameplay(float duration);

  void ShowCutscenePrompt(CinematicSkipPopup::Texts text);
  void HideCutscenePrompt();

  void OnCreate() override;
  void OnDestroy() override;
};
