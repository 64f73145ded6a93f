/*
 * Compares the game manager's loading flag with its own copy each frame and, when a load begins,
 * sets the spinner's delay and switches the containers to match the kind of load.
 */
#include "ui/hud/LoadingCanvas.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "ui/hud/LoadingSpinner.h"

REFLECT_TYPE(LoadingCanvas, engine::Component) {
  REFLECT_FIELD(visualizationContainers);
  REFLECT_FIELD_NOSAVE(isLoading);
  REFLECT_FIELD(defaultLoadingSpinner);
  REFLECT_FIELD(continueFromSaveDelayAdjustment);
}

void LoadingCanvas::OnStart() {
  for (const engine::Ref<engine::SceneObject>& container : visualizationContainers) {
    if (engine::SceneObject* object = container.Get()) object->SetActive(false);
  }
}

void LoadingCanvas::OnFrame() {
  const GameManager* gm = GameManager::UnsafeInstance();
  // Only a change of the flag gets past here, so the visualisation is read once, as the load is
  // noticed; a later change during the same load has no effect.
  if (gm == nullptr || gm->isLoading == isLoading) return;
  isLoading = gm->isLoading;
  // The end of a load only updates the copy; the containers keep their state until the next load
  // chooses again.
  if (!isLoading) return;
  using Visualization = GameManager::SceneLoadVisualizations;
  const Visualization visualization = gm->loadVisualization;
  if (LoadingSpinner* spinner = defaultLoadingSpinner.Get()) {
    spinner->SetDisplayDelayAdjustment(visualization == Visualization::ContinueFromSave ? continueFromSaveDelayAdjustment
                                                                                        : 0.0f);
  }
  // Custom loads (-1) and visualisations past the list show no container.
  const int shown = static_cast<int>(visualization);
  for (std::size_t i = 0; i < visualizationContainers.size(); ++i) {
    engine::SceneObject* container = visualizationContainers[i].Get();
    if (container == nullptr) continue;
    container->SetActive(static_cast<int>(i) == shown);
  }
}
