#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}  // namespace engine

// Turns the "<br>" marks of its label's authored text into line breaks at start, logging the
// text before and after.
class ReplaceTextLineBreaks : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> textMesh;

  void OnStart() override;
};
