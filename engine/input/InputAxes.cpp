#include "engine/input/InputAxes.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<AxisDef>& Table() {
  static std::vector<AxisDef> table;
  return table;
}

bool ReadKey(const nlohmann::json& entry, const char* field, Key& out) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  if (!it->is_string()) return false;
  auto key = ParseKey(it->get<std::string>());
  if (!key) return false;
  out = *key;
  return true;
}

template <typename T>
void ReadNumber(const nlohmann::json& entry, const char* field, T& out) {
  auto it = entry.find(field);
  if (it != entry.end() && it->is_number()) {
    const double v = it->get<double>();
    if (std::isfinite(v)) out = static_cast<T>(v);
  }
}

void ReadBool(const nlohmann::json& entry, const char* field, bool& out) {
  auto it = entry.find(field);
  if (it != entry.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

void InputAxes::Add(AxisDef def) { Table().push_back(std::move(def)); }
void InputAxes::Clear() { Table().clear(); }
const std::vector<AxisDef>& InputAxes::All() { return Table(); }

bool InputAxes::IsDefined(std::string_view name) {
  for (const AxisDef& d : Table()) {
    if (d.name == name) return true;
  }
  return false;
}

std::optional<int> InputAxes::LoadJson(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* list = nullptr;
  if (doc.is_object() && doc.contains("axes") && doc["axes"].is_array()) list = &doc["axes"];
  if (list == nullptr) {
    Log::Error("Input axes: the text is not an object with an \"axes\" list");
    return std::nullopt;
  }
  int added = 0;
  for (const nlohmann::json& entry : *list) {
    AxisDef def;
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      Log::Warning("Input axes: skipped an entry without a name");
      continue;
    }
    def.name = entry["name"].get<std::string>();
    const std::string kind = entry.value("kind", std::string("keys"));
    if (kind == "keys") {
      def.kind = AxisKind::Keys;
    } else if (kind == "mouse") {
      def.kind = AxisKind::MouseMovement;
    } else if (kind == "joystick") {
      def.kind = AxisKind::JoystickAxis;
    } else {
      Log::Warning(Format("Input axes: skipped {0}: unknown kind \"{1}\"", def.name, kind));
      continue;
    }
    if (!ReadKey(entry, "positive", def.positive) || !ReadKey(entry, "negative", def.negative) ||
        !ReadKey(entry, "altPositive", def.altPositive) || !ReadKey(entry, "altNegative", def.altNegative)) {
      Log::Warning(Format("Input axes: skipped {0}: unknown key name", def.name));
      continue;
    }
    ReadNumber(entry, "gravity", def.gravity);
    ReadNumber(entry, "sensitivity", def.sensitivity);
    ReadNumber(entry, "dead", def.dead);
    ReadBool(entry, "snap", def.snap);
    ReadBool(entry, "invert", def.invert);
    ReadNumber(entry, "axis", def.axis);
    ReadNumber(entry, "joystick", def.joystick);
    Add(std::move(def));
    ++added;
  }
  return added;
}

}  // namespace engine
