#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UiCanvasGroup;
}

// The skip prompt of cutscenes: one text group per text, shown for a fade-in and a hold of real
// time, then faded out. All timing is unscaled, so it works while the game clock stands still.
class CinematicSkipPopup : public engine::Component {
 public:
  enum class Texts : int32_t { Skip = 0, Loading = 1 };

  engine::Ref<engine::UiCanvasGroup> canvasGroup;
  // Indexed by Texts.
  std::vector<engine::Ref<engine::SceneObject>> textGroups;
  float fadeInDuration = 0.2f;
  float holdDuration = 2.0f;
  float fadeOutDuration = 0.2f;
  bool isShowing = false;

  // Activates the popup with only the text group of `text`, and restarts the show.
  void Show(Texts text);
  // Ends the show; the popup fades out.
  void Hide();

  void OnFrame() override;

 private:
  engine::Routine ShowRoutine();
  engine::RoutineHandle showRoutine_;
};
