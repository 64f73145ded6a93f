/*
 * Holds the named-axis table and fills it from code or JSON. LoadJson first checks the whole
 * document and gives up before touching the table if its shape is wrong. It then builds each entry
 * in a fresh AxisDef through the Read functions, which share one contract: true to go on, false
 * with a reason. A bad entry costs only itself; the others are still added.
 */
#include "engine/input/InputAxes.h"

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"

namespace engine {

namespace {

// The ranges AxisDef documents: joystick axes 0..9, slots 1..8 (0 for any).
constexpr int MaxAxis = 9;
constexpr int MaxJoystick = 8;

// One growing vector behind all of InputAxes. Add may reallocate it, so a reference to an entry
// taken from All must not be kept across an Add.
std::vector<AxisDef>& Table() {
  static std::vector<AxisDef> table;
  return table;
}

// Each reader leaves `out` as it is when the field is absent, and answers false with `why` set
// when the field is there but of the wrong type or out of range: the entry is then refused.
bool ReadKey(const nlohmann::json& entry, const char* field, Key& out, std::string& why) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  if (!it->is_string()) {
    why = Format("\"{0}\" is not a key name", field);
    return false;
  }
  auto key = ParseKey(it->get<std::string>());
  if (!key) {
    why = Format("unknown key name \"{0}\"", it->get<std::string>());
    return false;
  }
  out = *key;
  return true;
}

bool ReadFloat(const nlohmann::json& entry, const char* field, float& out, std::string& why) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  // A value that is not a number becomes NaN, so the one check below refuses it too. The size is
  // tested while still a double: 1e300 is finite there but does not fit a float.
  const double v = it->is_number() ? it->get<double>() : NAN;
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    why = Format("\"{0}\" is not a finite number", field);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadWhole(const nlohmann::json& entry, const char* field, int least, int most, int& out, std::string& why) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  const double v = it->is_number() ? it->get<double>() : NAN;
  // The range test is written negated so that NaN, which fails every comparison, is refused. 2.5
  // fails the floor test, while 3.0 passes and is stored as 3. Checking before the cast keeps the
  // conversion to int in range.
  if (!(v >= least && v <= most) || v != std::floor(v)) {
    why = Format("\"{0}\" is not a whole number from {1} to {2}", field, least, most);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool ReadBool(const nlohmann::json& entry, const char* field, bool& out, std::string& why) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  if (!it->is_boolean()) {
    why = Format("\"{0}\" is not true or false", field);
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadKind(const nlohmann::json& entry, AxisKind& out, std::string& why) {
  auto it = entry.find("kind");
  if (it == entry.end()) return true;  // "keys"
  // A value that is not text becomes an empty string, which matches no kind and ends in the last
  // branch, where the two reasons are told apart.
  const std::string kind = it->is_string() ? it->get<std::string>() : std::string();
  if (kind == "keys") {
    out = AxisKind::Keys;
  } else if (kind == "mouse") {
    out = AxisKind::MouseMovement;
  } else if (kind == "joystick") {
    out = AxisKind::JoystickAxis;
  } else {
    why = it->is_string() ? Format("unknown kind \"{0}\"", kind) : std::string("\"kind\" is not a text");
    return false;
  }
  return true;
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

// Appends without clearing, so loading the same text twice leaves two copies of its entries. A
// result of 0 means a well-formed list from which nothing was added, unlike nullopt.
std::optional<int> InputAxes::LoadJson(std::string_view text) {
  nlohmann::json doc;
  if (std::string why; ParseJson(text, doc, why) != JsonTextError::None) {
    Log::Error("Input axes: the text is not JSON: " + why);
    return std::nullopt;
  }
  const nlohmann::json* list = nullptr;
  // The order of the tests matters: operator[] throws on a value such as an array or number, and
  // would insert a null "axes" if the key were absent.
  if (doc.is_object() && doc.contains("axes") && doc["axes"].is_array()) list = &doc["axes"];
  if (list == nullptr) {
    Log::Error("Input axes: the text is not an object with an \"axes\" list");
    return std::nullopt;
  }
  int added = 0;
  for (const nlohmann::json& entry : *list) {
    AxisDef def;
    // contains must come before operator[], which on a const object requires the key to exist.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      Log::Warning("Input axes: skipped an entry without a name");
      continue;
    }
    def.name = entry["name"].get<std::string>();
    std::string why;
    // The chain stops at the first field that fails, so why names that field alone: an entry with
    // an unknown "positive" key and an "axis" of 12 is reported for the key. Fields read before it
    // are dropped along with def.
    const bool read = ReadKind(entry, def.kind, why) && ReadKey(entry, "positive", def.positive, why) &&
                      ReadKey(entry, "negative", def.negative, why) &&
                      ReadKey(entry, "altPositive", def.altPositive, why) &&
                      ReadKey(entry, "altNegative", def.altNegative, why) &&
                      ReadFloat(entry, "gravity", def.gravity, why) &&
                      ReadFloat(entry, "sensitivity", def.sensitivity, why) && ReadFloat(entry, "dead", def.dead, why) &&
                      ReadBool(entry, "snap", def.snap, why) && ReadBool(entry, "invert", def.invert, why) &&
                      ReadWhole(entry, "axis", 0, MaxAxis, def.axis, why) &&
                      ReadWhole(entry, "joystick", 0, MaxJoystick, def.joystick, why);
    if (!read) {
      Log::Warning(Format("Input axes: skipped {0}: {1}", def.name, why));
      continue;
    }
    Add(std::move(def));
    ++added;
  }
  return added;
}

}  // namespace engine
