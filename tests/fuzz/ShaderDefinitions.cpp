// Shader definitions from data: any text defines at most one shader per entry, each findable by
// its name and with at least one pass.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Shader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FuzzEngine::Get();
  const std::string_view text = fuzzsupport::Text(data, size);
  const int defined = engine::Shader::LoadDefinitions(text);
  if (defined == 0) return 0;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_array()) fuzzsupport::Violated("a text that is not an array defined shaders");
  if (defined < 0 || size_t(defined) > root.size()) fuzzsupport::Violated("more shaders than entries");
  int found = 0;
  for (const nlohmann::json& entry : root) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    const auto shader = engine::Shader::TryFind(entry["name"].get<std::string>());
    if (shader == nullptr) continue;
    ++found;
    if (shader->PassCount() < 1) fuzzsupport::Violated("a shader without a pass");
  }
  if (found == 0) fuzzsupport::Violated("a defined shader cannot be found");
  return 0;
}
