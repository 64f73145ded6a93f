// Input scripts: a text that reads either names a line of itself in its error or gives steps
// in frame order that stay inside the bounds the script format promises, in each of its
// parts, and playing them through the scripted input (the second display's touches too) never
// fails.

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
  // Every part the relaunch lines make keeps the same promises.
  for (int index = 0; index < script->PartCount(); ++index) {
    std::optional<engine::InputScriptFile> part = script->Part(index);
    if (!part) fuzzsupport::Violated("a part that is counted but missing");
    int previous = 0;
    for (const auto& step : part->Steps()) {
      if (step.frame < previous) fuzzsupport::Violated("steps out of frame order");
      previous = step.frame;
      if (part->EndFrame() && step.frame >= *part->EndFrame()) fuzzsupport::Violated("a step at or past the end");
      if (!std::isfinite(step.value) || step.value < -1.0f || step.value > 1.0f) fuzzsupport::Violated("a bad value");
      // A pinch's fingers may lie past the display's edges (they are ignored there when played).
      const bool touch = step.kind == engine::InputScriptFile::StepKind::TouchDown ||
                         step.kind == engine::InputScriptFile::StepKind::TouchUp;
      for (const float p : {step.position.x, step.position.y}) {
        if (!std::isfinite(p) || (!touch && (p < 0.0f || p > 100000.0f))) {
          fuzzsupport::Violated("a pointer off any screen");
        }
      }
      if (touch && (step.display != 1 || step.finger < 0 || step.finger > 9)) {
        fuzzsupport::Violated("a touch off the second display's fingers");
      }
      if (step.kind == engine::InputScriptFile::StepKind::Pick &&
          step.pick != engine::InputScriptFile::PickKind::Cancel && step.path.empty()) {
        fuzzsupport::Violated("a pick without a path");
      }
      if (step.kind == engine::InputScriptFile::StepKind::Write && step.path.empty()) {
        fuzzsupport::Violated("a write without a file");
      }
    }
    fuzzsupport::FuzzEngine::Get().Restart();
    // A second display, so the touch steps reach the input.
    engine::Displays::SetConnected({engine::DisplayInfo{}, engine::DisplayInfo{1240, 1080, 1240, 1080, false}});
    engine::InputScriptFile::Host host;
    host.screenHeight = 1080.0f;
    const int applied = part->ApplyUpTo(part->LastStepFrame(), host);
    if (applied != static_cast<int>(part->Steps().size())) fuzzsupport::Violated("steps left unplayed");
    fuzzsupport::FuzzEngine::Get().RunFrames(1);
    engine::Displays::SetConnected({});
  }
  return 0;
}
