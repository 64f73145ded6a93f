#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Runs the on-demand set-up of every IInitialisable on this object and its descendants,
// inactive ones included: OnAwake at creation, OnStartInit (then the personal pool) at start.
class InitialiseChildren final : public engine::Component {
 public:
  bool forcePoolSpawn = true;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // Held from creation to start only.
  std::vector<engine::Ref<engine::Component>> children;
};
