#pragma once

#include <memory>

#include "engine/ui/UiInputModule.h"

namespace engine {

class InputAction;
class TwoAxisAction;

// The stock module driven by actions of the input package: `Submit` and `Cancel` submit and
// cancel when they were pressed this frame, `Move` navigates (through MoveFromAxes with
// `moveDeadZone`, repeating like the base module), and the pointer works as in the base.
// The module holds the actions weakly: once their set is destroyed they read as absent.
class UiActionModule final : public UiInputModule {
 public:
  float moveDeadZone = 0.5f;

  void SetActions(const std::shared_ptr<InputAction>& submit, const std::shared_ptr<InputAction>& cancel,
                  const std::shared_ptr<TwoAxisAction>& move);
  std::shared_ptr<InputAction> SubmitAction() const { return submit_.lock(); }
  std::shared_ptr<InputAction> CancelAction() const { return cancel_.lock(); }
  std::shared_ptr<TwoAxisAction> MoveAction() const { return move_.lock(); }

  bool WantsActive() override;
  void Process() override;

 private:
  Vec2 MoveVector() const;

  std::weak_ptr<InputAction> submit_;
  std::weak_ptr<InputAction> cancel_;
  std::weak_ptr<TwoAxisAction> move_;
};

}  // namespace engine
