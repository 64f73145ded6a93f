// Machine data read into a machine on an object, started, and sent the events it names.

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  const std::string_view text = fuzzsupport::Text(data, size);
  std::string error;
  // Parsed separately from the machine's own load, just to learn the event names to send below.
  const auto parsed = engine::MachineData::Parse(text, "fuzz", error);
  fuzz.Restart();
  engine::SceneObject& owner = engine::SceneObject::Create("Enemy_1");
  auto& machine = owner.AddComponent<engine::Machine>();
  // Refused text ends the run here; the object goes with the engine at the next Restart.
  if (!machine.LoadFromJson(text)) return 0;
  fuzz.RunFrames(2);
  if (parsed != nullptr) {
    for (const std::string& event : parsed->events) {
      // Each event gets a frame of its own, so its effects play out before the next is sent.
      machine.SendEvent(event);
      fuzz.RunFrames(1);
    }
  }
  return 0;
}
