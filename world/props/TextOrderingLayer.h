#pragma once

#include "engine/core/Component.h"

// Draws a text in the sorting slot of the sprite it labels (its parent's).
class TextOrderingLayer : public engine::Component {
 public:
  void OnStart() override;
};
