#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Puts the owner's object into its limited group; then finishes.
class BehaviourListAdd final : public engine::Action {
 public:
  engine::OwnerObject owner;

  void Reset() override;
  void OnEnter() override;
};

// Takes the owner's object out of its limited group; then finishes.
class BehaviourListRemove final : public engine::Action {
 public:
  engine::OwnerObject owner;

  void Reset() override;
  void OnEnter() override;
};
