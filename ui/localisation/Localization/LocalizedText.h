#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tolvane::Localization {

// Shows the text of `keyValue` in the default sheet on the plain 3D text of its object, once,
// at creation.
class LocalizedText : public engine::Component {
 public:
  std::string keyValue;

  void OnCreate() override;
  void LocalizeText();
};

}  // namespace Tolvane::Localization
