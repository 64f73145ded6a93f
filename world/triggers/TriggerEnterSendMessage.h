#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Shape2D;
}

// Sends a named message to whatever enters its trigger (acid pools tell the hero "Acid").
class TriggerEnterSendMessage final : public engine::Component {
 public:
  // The engine's message option, by its stored numbers.
  enum class SendMessageOptions : int { RequireReceiver = 0, DontRequireReceiver = 1 };

  std::string message = "Acid";
  SendMessageOptions options = SendMessageOptions::DontRequireReceiver;

  void OnTriggerBegin(engine::Shape2D& other) override;
};
