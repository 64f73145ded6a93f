/*
 * Adds BeatStep to a running total on each press of B and passes the total to two global shader
 * properties only on frames where it changed.
 */
#include "presentation/BeatControl.h"

#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Shader.h"

namespace {

const int beatSpeedIncreaseId = engine::Shader::PropertyId("_BeatSpeedIncrease");
const int beatMagnitudeIncreaseId = engine::Shader::PropertyId("_BeatMagnitudeIncrease");

}  // namespace

void BeatControl::OnFrame() {
  if (engine::RawInput::Pressed(engine::Key::B)) beatIncrease += BeatStep;
  // oldBeatValue is the last total sent, so idle frames make no shader calls. Two presses send
  // 0.25, then 0.5.
  if (beatIncrease != oldBeatValue) {
    oldBeatValue = beatIncrease;
    engine::Shader::SetGlobalFloat(beatSpeedIncreaseId, beatIncrease);
    engine::Shader::SetGlobalFloat(beatMagnitudeIncreaseId, beatIncrease);
  }
}

void BeatControl::OnDestroy() {
  engine::Shader::SetGlobalFloat(beatSpeedIncreaseId, 0.0f);
  engine::Shader::SetGlobalFloat(beatMagnitudeIncreaseId, 0.0f);
}

REFLECT_TYPE(BeatControl, engine::Component) {
  REFLECT_FIELD(beatIncrease);
  REFLECT_FIELD(oldBeatValue);
}
