#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteDraw;
class ToolkitSprite;
class WorldText;
}  // namespace engine

// Fades one visual of its object (sprite renderer, else text, else toolkit sprite) between a
// down and an up colour. The colours multiply the visual's own colour taken at set-up, so one
// setting suits differently tinted visuals. Fades run on the scaled clock; starting one stops
// the last where it stands, and a stopped fade raises no end event.
class ColorFader : public engine::Component {
 public:
  // Argument: the fade ended at the up colour.
  using FadeEndEvent = engine::Event<bool>;

  FadeEndEvent OnFadeEnd;
  engine::Color downColour{1.0f, 1.0f, 1.0f, 0.0f};
  float downTime = 0.5f;
  engine::Color upColour = engine::Color::White();
  float upDelay = 0.0f;
  float upTime = 0.4f;
  engine::Color initialColour = engine::Color::White();
  bool useInitialColour = true;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::Ref<engine::WorldText> textRenderer;
  engine::Ref<engine::ToolkitSprite> toolkitSprite;
  bool setup = false;
  engine::RoutineHandle fadeRoutine;

  void Fade(bool up);
  // Authoring: copies the colours and times of the object's "color_fader" state machine (by its
  // template's name, or its own without a template), if there is one.
  void Reset();

 protected:
  void OnStart() override;

 private:
  void Setup();
  engine::Routine FadeTo(engine::Color to, float time, float delay);
  void Show(engine::Color colour);
  engine::Color Shown() const;

  uint32_t fadesStarted_ = 0;
};
