#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Wakes inactive targets once: at creation each inactive target is activated (running its
// components' creation steps); at start their IInitialisable components run OnStartInit and
// the targets are deactivated again.
class AwakenChildren final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> awakenTarget;

  // Editing helper: appends the objects of every state machine below this object (inactive
  // ones included) that the list does not hold yet, after dropping destroyed entries.
  void GatherFSMs();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool didAwaken = false;
  std::vector<bool> activeState;
};
