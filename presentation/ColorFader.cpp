/*
 * Tints one visual on the object by a coroutine that ramps between two colours. Fade runs Setup
 * first, which picks the visual and records its base colour, then stops any running ramp and
 * starts FadeTo. Shown and Show read and write the visual in the same order of precedence, so both
 * act on the same one. The handle and the start counter tie the calls together, because a listener
 * of the end event may start the next fade before the current call has returned.
 */
#include "presentation/ColorFader.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineData.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/WorldText.h"

namespace {

// Compares the squared distance, so the limit is a distance of 1e-5 over all four channels and
// rounding does no harm. One channel off by 0.001 gives 1e-6 and counts as different.
bool SameColour(engine::Color a, engine::Color b) {
  const engine::Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace

void ColorFader::OnStart() { Setup(); }

void ColorFader::Setup() {
  // A second run would read a colour that is already tinted and take it for the base; with a down
  // alpha of 0 the visual could then never be faded back in.
  if (setup) return;
  setup = true;
  // The first visual found wins; a field already set is kept without a lookup.
  if (!spriteRenderer) spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
  if (!spriteRenderer) {
    if (!textRenderer) textRenderer = engine::Ref<engine::WorldText>(Object().Get<engine::WorldText>());
    if (!textRenderer && !toolkitSprite) {
      toolkitSprite = engine::Ref<engine::ToolkitSprite>(Object().Get<engine::ToolkitSprite>());
    }
  }
  initialColour = useInitialColour ? Shown() : engine::Color::White();
  // Puts the visual in its down state before any fade; the default down colour has alpha 0, so it
  // starts invisible.
  Show(downColour * initialColour);
}

engine::Color ColorFader::Shown() const {
  if (const engine::SpriteDraw* s = spriteRenderer.Get()) return s->color;
  if (const engine::WorldText* text = textRenderer.Get()) return text->color;
  if (const engine::ToolkitSprite* sprite = toolkitSprite.Get()) return sprite->GetColor();
  return engine::Color::White();
}

void ColorFader::Show(engine::Color colour) {
  if (engine::SpriteDraw* s = spriteRenderer.Get()) {
    s->color = colour;
  } else if (engine::WorldText* text = textRenderer.Get()) {
    text->color = colour;
  } else if (engine::ToolkitSprite* sprite = toolkitSprite.Get()) {
    sprite->SetColor(colour);
  }
}

void ColorFader::Fade(bool up) {
  Setup();
  if (fadeRoutine) StopRoutine(fadeRoutine);
  fadeRoutine = {};
  // If this call takes number 5 and a listener starts number 6 from inside it, the check below
  // fails and the newer handle stays.
  const uint32_t started = ++fadesStarted_;
  const engine::RoutineHandle handle =
      StartRoutine(up ? FadeTo(upColour, upTime, upDelay) : FadeTo(downColour, downTime, 0.0f));
  // A fade that ended within the call may have started the next one from its end event.
  if (fadesStarted_ == started) fadeRoutine = handle;
}

void ColorFader::Reset() {
  for (const engine::Machine* machine : engine::Machine::AllOn(Object())) {
    const engine::MachineData* shared = machine->Template();
    // The first match ends the search; without one the fields keep their values.
    if ((shared != nullptr ? shared->name : machine->Name()) != "color_fader") continue;
    const engine::VariableTable& vars = machine->Variables();
    downColour = vars.GetColor("Down Colour");
    upColour = vars.GetColor("Up Colour");
    downTime = vars.GetFloat("Down Time");
    upDelay = vars.GetFloat("Up Delay");
    upTime = vars.GetFloat("Up Time");
    return;
  }
}

engine::Routine ColorFader::FadeTo(engine::Color to, float time, float delay) {
  // Read now, so a fade started during another's delay starts from what is shown.
  const engine::Color from = Shown();
  if (delay > 0.0f) co_await engine::WaitSeconds(delay);
  // `from` already holds the base colour, so a non-white base counts twice during the ramp;
  // faders placed in scene data are tuned to that.
  for (float elapsed = 0.0f; elapsed < time; elapsed += engine::Time::Delta()) {
    Show(initialColour * engine::Color::Lerp(from, to, engine::Math::Clamp01(elapsed / time)));
    co_await engine::NextFrame{};
  }
  Show(to * initialColour);
  // Cleared before the event: a listener that calls Fade must not stop the routine it is running
  // in, and the handle it stores must not be wiped afterwards.
  fadeRoutine = {};
  if (!OnFadeEnd.Empty()) OnFadeEnd.Raise(SameColour(to, upColour));
}

REFLECT_TYPE(ColorFader, engine::Component) {
  REFLECT_FIELD(downColour);
  REFLECT_FIELD(downTime);
  REFLECT_FIELD(upColour);
  REFLECT_FIELD(upDelay);
  REFLECT_FIELD(upTime);
  REFLECT_FIELD(initialColour);
  REFLECT_FIELD(useInitialColour);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(textRenderer);
  REFLECT_FIELD(toolkitSprite);
  REFLECT_FIELD(setup);
  REFLECT_METHOD(Fade);
  REFLECT_METHOD(Reset);
}
