#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace Tolvane {

class NestedFadeGroupBase;

// Starts a fade of the target's fade group (its NestedFadeGroup, else any fade component) and
// finishes at once, without waiting for the fade. No curve, scaled time.
class FadeNestedFadeGroup : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::FloatParam ToAlpha;
  engine::FloatParam FadeTime;

  void Reset() override;
  void OnEnter() override;

  // The fade component the fade actions act on; null without an object or a component.
  static NestedFadeGroupBase* FindGroup(engine::SceneObject* object);
};

}  // namespace Tolvane
