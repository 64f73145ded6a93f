#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// The rectangle a TextLabel on the same object lays out in, centred on the object's origin.
class TextBox final : public Component {
 public:
  Vec2 size{20.0f, 5.0f};
};

}  // namespace engine
