/*
 * Offers tools a text-drawing call with an empty body, so that calling code builds the same way
 * while nothing reaches the screen.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {
class Object;
}

// Editing-tool drawing; nothing is drawn in the running game.
class GizmoUtility final {
 public:
  // Only the static function is meant to be used.
  GizmoUtility() = delete;

  static void DrawText(const engine::Object* skin, std::string_view text, engine::Vec3 position,
                       std::optional<engine::Color> colour = std::nullopt, int fontSize = 0, float yOffset = 0.0f) {
    (void)skin;
    (void)text;
    (void)position;
    (void)colour;
    (void)fontSize;
    (void)yOffset;
  }
};
