/*
 * Turns a shake cue into a named event and sends it to state machines. Each component finds its
 * machine once, on creation, and sits in a shared static list while it is enabled. The static call
 * walks that list and lets each entry send the event to its own machine.
 */
#include "presentation/CameraShake.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Startup.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

namespace {

// The constant exists for its side effect: the lambda runs during static initialisation and hands
// Init over twice. Init only clears the list, so a repeated run before components enable changes
// nothing.
const bool cameraShakeRegistered = [] {
  engine::Startup::Before(0, &CameraShake::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"CameraShake", 1, nullptr, &CameraShake::Init});
  return true;
}();

// A value outside the enum leaves the switch and yields an empty name, which ShakeSingle takes as
// nothing to send.
std::string_view CueName(CameraShakeCues cue) {
  switch (cue) {
    case CameraShakeCues::SmallShake: return "SmallShake";
    case CameraShakeCues::SmallRumble: return "SmallRumble";
    case CameraShakeCues::MedRumble: return "MedRumble";
    case CameraShakeCues::FocusRumble: return "FocusRumble";
    case CameraShakeCues::FallRumble: return "FallRumble";
    case CameraShakeCues::FocusRumble2: return "FocusRumble2";
    case CameraShakeCues::BigRumble: return "BigRumble";
    case CameraShakeCues::HugeRumble: return "HugeRumble";
  }
  return {};
}

}  // namespace

void CameraShake::Shake(CameraShakeCues cue) {
  // A machine reacting to the cue may disable its shake: walk a copy.
  const std::vector<engine::Ref<CameraShake>> shakes = cameraShakes;
  for (const engine::Ref<CameraShake>& entry : shakes) {
    if (CameraShake* shake = entry.Get()) shake->ShakeSingle(cue);
  }
}

void CameraShake::ShakeSingle(CameraShakeCues cue) {
  const std::string_view name = CueName(cue);
  engine::Machine* machine = cameraShakeFSM.Get();
  if (machine == nullptr || name.empty()) return;
  machine->SendEvent(name);
}

void CameraShake::OnCreate() {
  cameraShakeFSM = engine::Ref<engine::Machine>(FSMUtility::LocateFSM(&Object(), "CameraShake"));
}

void CameraShake::OnEnable() { cameraShakes.emplace_back(this); }

// Drops this component's entry and, in the same pass, entries whose component is gone, so dead
// references do not pile up.
void CameraShake::OnDisable() {
  const engine::Ref<CameraShake> self(this);
  std::erase_if(cameraShakes, [&self](const engine::Ref<CameraShake>& entry) { return entry == self || !entry; });
}

REFLECT_ENUM(CameraShakeCues, "CameraShakeCues") {
  REFLECT_ENUM_VALUE(SmallShake);
  REFLECT_ENUM_VALUE(SmallRumble);
  REFLECT_ENUM_VALUE(MedRumble);
  REFLECT_ENUM_VALUE(FocusRumble);
  REFLECT_ENUM_VALUE(FallRumble);
  REFLECT_ENUM_VALUE(FocusRumble2);
  REFLECT_ENUM_VALUE(BigRumble);
  REFLECT_ENUM_VALUE(HugeRumble);
}

REFLECT_TYPE(CameraShake, engine::Component) {
  REFLECT_FIELD_NOSAVE(cameraShakeFSM);
  REFLECT_METHOD(ShakeSingle);
}
