#pragma once

#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Whether an active object with the name, the tag, or both exists. The tag "Untagged" means
// that no tag was given.
class GameObjectExists final : public engine::Action {
 public:
  engine::StringParam objectName{std::string()};
  engine::StringParam withTag{std::string("Untagged")};
  engine::BoolParam result;

  void Reset() override;
  void OnEnter() override;
  std::string ErrorCheck() override;
};
