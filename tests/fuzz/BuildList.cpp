// The data folder's build list "build.json", read twice: by the app before anything starts and by
// the scene loader when the engine starts. Any text is refused by both, with a line naming the
// file and the reason, or taken by both as the same scenes in the same order.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptedRun.h"
#include "engine/scene/Scenes.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  const std::string path = fuzz.DataFolder() + "/build.json";
  std::string error;
  const bool accepted = app::CheckBuildListText(fuzzsupport::Text(data, size), path, error);
  if (!accepted && error.rfind(path, 0) != 0) fuzzsupport::Violated("the refusal does not name the file");

  fuzz.WriteData("build.json", fuzzsupport::Bytes(data, size));
  fuzzsupport::ErrorCount errors;
  fuzz.Restart();
  if (!accepted) {
    if (errors.Errors() == 0) fuzzsupport::Violated("the scene loader took a list the app refused");
    return 0;
  }
  // The app took it, so it is an object with a list of non-empty names.
  const nlohmann::json doc = nlohmann::json::parse(fuzzsupport::Text(data, size));
  const auto& names = doc["scenes"];
  if (errors.Errors() != 0) fuzzsupport::Violated("the scene loader refused a list the app took");
  if (engine::Scenes::BuildCount() < int(names.size())) fuzzsupport::Violated("the scene loader lost a scene");
  for (size_t i = 0; i < names.size(); ++i) {
    if (engine::Scenes::NameAt(int(i)) != names[i].get<std::string>()) fuzzsupport::Violated("a scene moved in the list");
  }
  return 0;
}
