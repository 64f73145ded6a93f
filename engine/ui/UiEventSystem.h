#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class UiInputModule;

// The UI's current selection and the driver of its input modules. The current event system is
// the earliest enabled one still enabled; the others wait.
//
// Each update (its OnFrame; the type runs early in the frame, and everything it does reads
// unscaled time, so menus work at time scale 0): the enabled UiInputModule components on its
// object are its modules, in component order. Every module gets Tick; then the first module
// whose WantsActive answers true becomes the current one (Deactivate on the old, Activate on
// the new); without a current module the first module is taken; then the current module gets
// Process, in the same update.
//
// Selection: SetSelected(object) sends the deselect notice to the old selection while
// Selected() still answers it, then makes `object` the selection and sends it the select
// notice. Null deselects. A SetSelected from inside those notices is refused with an error.
class UiEventSystem final : public Component {
 public:
  ~UiEventSystem() override;

  // Null when no event system is enabled.
  static UiEventSystem* Current();

  Ref<SceneObject> firstSelected;
  bool navigationEvents = true;
  int pixelDragThreshold = 10;

  SceneObject* Selected() const { return selected_.Get(); }
  SceneObject* FirstSelected() const { return firstSelected.Get(); }
  void SetSelected(SceneObject* object);
  bool IsSelecting() const noexcept { return selecting_; }

  // The modules found at the last update.
  const std::vector<UiInputModule*>& Modules() const noexcept { return modules_; }
  UiInputModule* CurrentModule() const;
  // Finds the modules again (the update does this each time).
  void RefreshModules();

  // One update, as OnFrame runs it.
  void Update();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override { Update(); }

 private:
  void Unlist();

  Ref<SceneObject> selected_;
  std::vector<UiInputModule*> modules_;
  Ref<Component> currentModule_;
  bool selecting_ = false;
};

}  // namespace engine
