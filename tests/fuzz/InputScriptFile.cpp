// Input scripts: a text that reads either names a line of itself in its error or gives steps
// in frame order that stay inside the bounds the script format promises, and playing them
// through the scripted input (the second display's touches too) never fails.

#include <cmath>
#include <cstdint>

#include "engine/input/InputScriptFile.h"
#include "engine/platform/Displays.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzsupport::Text(data, size);
  engine::InputScriptFile::ParseError error;
  std::optional<engine::InputScriptFile> script = engine::InputScriptFile::Parse(text, &error);
  if (!script) {
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    if (error.line < 1 || error.line > lines) fuzzsupport::Violated("the error names no line of the text");
    if (error.message.empty()) fuzzsupport::Violated("an error without a message");
    return 0;
  }
  int previous = 0;
  for (const auto& step : script->Steps()) {
    if (step.frame < previous) fuzzsupport::Violated("steps out of frame order");
    previous = step.frame;
    if (script->EndFrame() && step.frame >= *script->EndFrame()) fuzzsupport::Violated("a step at or past the end");
    if (!std::isfinite(step.value) || step.value < -1.0f || step.value > 1.0f) fuzzsupport::Violated("a bad value");
    const bool touch = step.kind == engine::InputScriptFile::StepKind::TouchDown ||
                       step.kind == engine::InputScriptFile::StepKind::TouchUp;
    if (touch && (step.display != 1 || step.finger < 0 || step.finger > 9 || !std::isfinite(step.position.x) ||
                  !std::isfinite(step.position.y) || step.position.x < 0.0f || step.position.y < 0.0f)) {
      fuzzsupport::Violated("a touch off the second display's fingers or pixels");
    }
  }
  fuzzsupport::FuzzEngine::Get().Restart();
  // A second display, so the touch steps reach the input.
  engine::Displays::SetConnected({engine::DisplayInfo{}, engine::DisplayInfo{1240, 1080, 1240, 1080, false}});
  const int applied = script->ApplyUpTo(script->LastStepFrame());
  if (applied != static_cast<int>(script->Steps().size())) fuzzsupport::Violated("steps left unplayed");
  fuzzsupport::FuzzEngine::Get().RunFrames(1);
  engine::Displays::SetConnected({});
  return 0;
}
