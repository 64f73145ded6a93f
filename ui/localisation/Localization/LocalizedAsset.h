#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tolvane::Localization {

// Swaps the main texture of a material, or of a mesh renderer's material, for the current
// language's asset of the same name ("Languages/Assets/<code>/<texture name>"). Runs at
// creation and after every language switch.
class LocalizedAsset : public engine::Component {
 public:
  // A material or a mesh renderer.
  engine::Ref<engine::Object> localizeTarget;

  void OnCreate() override;
  void LocalizeAsset(const engine::Ref<engine::Object>& target);
};

}  // namespace Tolvane::Localization
