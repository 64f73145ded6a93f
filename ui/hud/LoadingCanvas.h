#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class LoadingSpinner;

// Picks the loading visuals of each scene load: the container of the load's visualisation is
// shown, the others hidden, and continuing from a save gives the spinner a longer delay.
class LoadingCanvas final : public engine::Component {
 public:
  // Indexed by the game manager's scene-load visualisation.
  std::vector<engine::Ref<engine::SceneObject>> visualizationContainers;
  bool isLoading = false;
  engine::Ref<LoadingSpinner> defaultLoadingSpinner;
  float continueFromSaveDelayAdjustment = 0.0f;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
