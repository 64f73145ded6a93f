#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parsed, immutable machine data, shared by every machine built from it.
//
// Schema (JSON object; every key optional):
//   {"name": "FSM", "enabled": true, "startState": "Idle", "template": "machines/Guard.json",
//    "events": ["HIT", ...],
//    "variables": [{"type": "float", "name": "Speed", "value": 2.5}, ...],
//    "globalTransitions": [{"event": "DIE", "to": "Dead"}, ...],
//    "states": [{"name": "Idle",
//                "actions": [{"type": "Wait", "fields": {"time": 1.0, "finishEvent": "DONE"}}],
//                "transitions": [{"event": "DONE", "to": "Walk"}]}]}
// Variable types: the data names of VarType ("float", "int", "bool", "string", "vector2",
// "vector3", "color", "rect", "quaternion", "enum" (with "enumType": registered enum name),
// "array" (with "elementType": a variable type), "curve", "gameObject", "material",
// "texture", "object" (with "objectType": registered type name)). Values are literals as in
// scene files; object values {"ref": "Root/Child"} or null.
// Action fields: a literal (as in scene files), {"var": "Name"} (bound to that variable),
// {"none": true} (uses a variable, names none); a field left out is absent. Event fields take
// the event's name. "template" names a machine-data file whose events, variables, global
// transitions, states and start state this machine uses; its own variables add to (or set
// the values of) the template's, and its own "startState" wins.
class MachineData {
 public:
  struct FieldValue {
    std::string name;
    std::string json;  // the value as JSON text, references replaced by {"$ref": index}
  };
  struct ActionData {
    std::string type;
    std::vector<FieldValue> fields;
  };
  struct TransitionData {
    std::string event;
    std::string to;
  };
  struct StateData {
    std::string name;
    std::vector<ActionData> actions;
    std::vector<TransitionData> transitions;
  };
  struct VariableData {
    std::string type;  // a VarType data name
    std::string name;
    std::string json;  // the value; empty: neutral
    std::string enumType, elementType, objectType;
  };
  // One {"ref": path, "component": type, "index": n} of the data, in order of appearance.
  struct RefData {
    std::string path;
    std::string component;  // empty: the object itself
    int index = 0;
  };

  std::string name = "FSM";
  bool enabled = true;
  std::string startState;
  std::string templatePath;
  std::vector<std::string> events;
  std::vector<VariableData> variables;
  std::vector<TransitionData> globalTransitions;
  std::vector<StateData> states;
  std::vector<RefData> refs;
  std::shared_ptr<const MachineData> templateData;  // loaded with the data when named

  // Parses and checks the structure; on failure null with `error` naming `label` and the key.
  [[nodiscard]] static std::shared_ptr<const MachineData> Parse(std::string_view text, std::string_view label,
                                                                std::string& error);
  // A machine-data file through the asset store, parsed once per path; null (and an error
  // logged) when missing or broken.
  static std::shared_ptr<const MachineData> LoadTemplate(std::string_view path);
};

}  // namespace engine
