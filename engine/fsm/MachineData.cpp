/*
 * Turns machine JSON text into a MachineData graph and hands it out as a shared, read-only object.
 * Parse reads the text into a JSON tree and lets a Reader walk it from the machine down to states,
 * actions and fields, filling one MachineData and stopping at the first problem. Object references
 * met on the way move into a single list and leave a number behind in the stored JSON. When the
 * data names a template, Parse calls LoadTemplate, which calls Parse in turn, so two static tables
 * guard that recursion and keep finished templates.
 */
#include "engine/fsm/MachineData.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/fsm/VarType.h"
#include "engine/reflect/JsonText.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"

namespace engine {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Built by appends: "\"" + std::string(s) draws a false -Wrestrict from g++ 12 in Release.
std::string QuoteLabel(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// Holds the caller's error string by reference, so a Reader must not outlive it. Its reading
// methods return false once a message is set, and callers pass that straight up. The MachineData
// may then be half filled, so it has to be dropped, as Parse does.
class Reader {
 public:
  Reader(std::string_view label, std::string& error) : prefix_("Machine data " + QuoteLabel(label)), error_(error) {}

  // Always returns false so that a check can report and leave in one statement. Only the first
  // message is kept, which means the string must be empty before reading starts; Parse clears it.
  // An empty `where` drops the location part, as for errors at the top level.
  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = prefix_ + (where.empty() ? "" : ", " + where) + ": " + what;
    return false;
  }

  // Replaces every {"ref": ...} below `v` by {"$ref": index}, recording the reference.
  bool TakeRefs(OrderedJson& v, const std::string& where, MachineData& out) {
    if (v.is_array()) {
      for (OrderedJson& item : v) {
        if (!TakeRefs(item, where, out)) return false;
      }
      return true;
    }
    if (!v.is_object()) return true;
    // Any object with a "ref" key counts as a reference as a whole. Its other keys are checked
    // here and not searched for nested references.
    if (v.contains("ref")) {
      MachineData::RefData ref;
      if (!v["ref"].is_string() || v["ref"].get<std::string>().empty()) {
        return Fail(where, "\"ref\" takes a non-empty object path");
      }
      ref.path = v["ref"].get<std::string>();
      for (const auto& [key, part] : v.items()) {
        if (key == "ref") continue;
        if (key == "component" && part.is_string() && !part.get<std::string>().empty()) {
          ref.component = part.get<std::string>();
        } else if (key == "index" && part.is_number_integer() && part.get<int64_t>() >= 0 && part.get<int64_t>() < (1 << 20)) {
          ref.index = part.get<int>();
        } else {
          return Fail(where, "a reference has \"ref\", optional \"component\" (text) and \"index\" (whole number from 0)");
        }
      }
      // The number is the position the reference is about to take, so this must come before the
      // push_back. With two references already recorded, {"ref": "A/B"} becomes {"$ref": 2} and
      // its path lands in refs[2]. Path, component and index were copied out earlier because this
      // assignment destroys the node they came from.
      v = OrderedJson::object({{"$ref", int(out.refs.size())}});
      out.refs.push_back(std::move(ref));
      return true;
    }
    for (auto& [key, item] : v.items()) {
      if (!TakeRefs(item, where, out)) return false;
    }
    return true;
  }

  bool Text(const OrderedJson& v, const char* key, std::string& out, const std::string& where) {
    if (!v.is_string()) return Fail(where, QuoteLabel(key) + " must be a text");
    out = v.get<std::string>();
    return true;
  }

  bool Transitions(const OrderedJson& list, std::vector<MachineData::TransitionData>& out, const std::string& where) {
    if (!list.is_array()) return Fail(where, "transitions must be an array");
    for (const OrderedJson& t : list) {
      // The order of the tests matters: indexing a const JSON object by a key it lacks is
      // undefined, so contains comes first. Both keys present and a size of exactly 2 together
      // rule out extra keys. An empty "to" passes; an empty "event" does not.
      if (!t.is_object() || !t.contains("event") || !t.contains("to") || !t["event"].is_string() ||
          !t["to"].is_string() || t.size() != 2 || t["event"].get<std::string>().empty()) {
        return Fail(where, "a transition is {\"event\": text, \"to\": state name}");
      }
      out.push_back({t["event"].get<std::string>(), t["to"].get<std::string>()});
    }
    return true;
  }

  // Takes its own copy because TakeRefs rewrites the value in place while the parsed document
  // stays const. Errors name the variable by its position from 0, since its name may not have been
  // read yet.
  bool Variable(OrderedJson v, MachineData& out) {
    const std::string where = "variable " + std::to_string(out.variables.size());
    if (!v.is_object()) return Fail(where, "a variable is an object");
    MachineData::VariableData d;
    for (auto& [key, item] : v.items()) {
      if (key == "type") {
        if (!Text(item, "type", d.type, where)) return false;
        if (!ParseVarType(d.type)) return Fail(where, "unknown variable type " + QuoteLabel(d.type));
      } else if (key == "name") {
        if (!Text(item, "name", d.name, where)) return false;
      } else if (key == "value") {
        if (!TakeRefs(item, where, out)) return false;
        // Dumped after TakeRefs, so the stored text carries reference numbers instead of paths.
        d.json = item.dump();
      } else if (key == "enumType") {
        if (!Text(item, "enumType", d.enumType, where)) return false;
      } else if (key == "elementType") {
        if (!Text(item, "elementType", d.elementType, where)) return false;
        if (!ParseVarType(d.elementType)) return Fail(where, "unknown element type " + QuoteLabel(d.elementType));
      } else if (key == "objectType") {
        if (!Text(item, "objectType", d.objectType, where)) return false;
      } else {
        return Fail(where, "unknown key " + QuoteLabel(key));
      }
    }
    // Checked after the loop because keys may come in any order; this catches a missing key as
    // well as an empty name.
    if (d.type.empty() || d.name.empty()) return Fail(where, "a variable needs \"type\" and \"name\"");
    out.variables.push_back(std::move(d));
    return true;
  }

  // Appends to `state`, which the caller is still building, while references go to the
  // machine-wide list in `out`. Each field is kept as its name and JSON text, in document order;
  // field names are not checked here.
  bool Action(OrderedJson a, const std::string& where, MachineData& out, MachineData::StateData& state) {
    if (!a.is_object()) return Fail(where, "an action is an object");
    MachineData::ActionData d;
    for (auto& [key, item] : a.items()) {
      if (key == "type") {
        if (!Text(item, "type", d.type, where)) return false;
      } else if (key == "fields") {
        if (!item.is_object()) return Fail(where, "\"fields\" must be an object");
        for (auto& [name, value] : item.items()) {
          if (!TakeRefs(value, where + ", field " + QuoteLabel(name), out)) return false;
          d.fields.push_back({name, value.dump()});
        }
      } else {
        return Fail(where, "unknown key " + QuoteLabel(key));
      }
    }
    if (d.type.empty()) return Fail(where, "an action needs a \"type\" text");
    state.actions.push_back(std::move(d));
    return true;
  }

  bool State(const OrderedJson& s, MachineData& out) {
    const std::string where = "state " + std::to_string(out.states.size());
    if (!s.is_object()) return Fail(where, "a state is an object");
    MachineData::StateData d;
    // The name is read ahead of the other keys, wherever it stands in the object, so that later
    // errors can say state "Idle" rather than state 2.
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
      return Fail(where, "a state needs a \"name\" text");
    }
    d.name = s["name"].get<std::string>();
    const std::string named = "state " + QuoteLabel(d.name);
    for (const auto& [key, item] : s.items()) {
      if (key == "name") continue;
      if (key == "actions") {
        if (!item.is_array()) return Fail(named, "\"actions\" must be an array");
        for (const OrderedJson& a : item) {
          if (!Action(a, named + ", action " + std::to_string(d.actions.size()), out, d)) return false;
        }
      } else if (key == "transitions") {
        if (!Transitions(item, d.transitions, named)) return false;
      } else {
        return Fail(named, "unknown key " + QuoteLabel(key));
      }
    }
    // Compares with the states accepted so far, exactly and case-sensitively, so the later of two
    // equal names is the one reported.
    for (const auto& other : out.states) {
      if (other.name == d.name) return Fail(named, "a second state of that name");
    }
    out.states.push_back(std::move(d));
    return true;
  }

  bool Machine(const OrderedJson& doc, MachineData& out) {
    if (!doc.is_object()) return Fail("", "machine data must be a JSON object");
    // Keys are handled in document order, which the ordered JSON type preserves, and this sets the
    // reference numbers: if "states" stands before "variables", references in the states get the
    // lower ones.
    for (const auto& [key, v] : doc.items()) {
      if (key == "name") {
        if (!Text(v, "name", out.name, "")) return false;
      } else if (key == "enabled") {
        if (!v.is_boolean()) return Fail("", "\"enabled\" must be true or false");
        out.enabled = v.get<bool>();
      } else if (key == "startState") {
        if (!Text(v, "startState", out.startState, "")) return false;
      } else if (key == "template") {
        if (!Text(v, "template", out.templatePath, "")) return false;
      } else if (key == "events") {
        if (!v.is_array()) return Fail("", "\"events\" must be an array of texts");
        for (const OrderedJson& e : v) {
          if (!e.is_string() || e.get<std::string>().empty()) return Fail("", "\"events\" must be an array of texts");
          out.events.push_back(e.get<std::string>());
        }
      } else if (key == "variables") {
        if (!v.is_array()) return Fail("", "\"variables\" must be an array");
        for (const OrderedJson& item : v) {
          if (!Variable(item, out)) return false;
        }
      } else if (key == "globalTransitions") {
        if (!Transitions(v, out.globalTransitions, "global transitions")) return false;
      } else if (key == "states") {
        if (!v.is_array()) return Fail("", "\"states\" must be an array");
        for (const OrderedJson& s : v) {
          if (!State(s, out)) return false;
        }
      } else {
        return Fail("", "unknown key " + QuoteLabel(key));
      }
    }
    return true;
  }

 private:
  std::string prefix_;
  std::string& error_;
};

}  // namespace

std::shared_ptr<const MachineData> MachineData::Parse(std::string_view text, std::string_view label, std::string& error) {
  error.clear();
  OrderedJson doc;
  if (std::string why; ParseJson(text, doc, why) != JsonTextError::None) {
    error = "Machine data " + QuoteLabel(label) + " is not valid JSON: " + why;
    return nullptr;
  }
  auto data = std::make_shared<MachineData>();
  Reader reader(label, error);
  if (!reader.Machine(doc, *data)) return nullptr;
  // Reached only once the whole document has been accepted, so rejected data never triggers a
  // template load. A template that fails to load fails this data too.
  if (!data->templatePath.empty()) {
    data->templateData = LoadTemplate(data->templatePath);
    if (data->templateData == nullptr) {
      error = "Machine data " + QuoteLabel(label) + ": template " + QuoteLabel(data->templatePath) + " cannot be loaded";
      return nullptr;
    }
  }
  return data;
}

// Returns the same shared object for every later request of a path. Failures are not cached, so
// asking again repeats the attempt and its log message.
std::shared_ptr<const MachineData> MachineData::LoadTemplate(std::string_view path) {
  // Parsed once per path for the run; the text asset may be released, the graph stays.
  static std::map<std::string, std::shared_ptr<const MachineData>, std::less<>> cache;
  // Paths whose Parse is still running further up the call stack. If A names A as its template, or
  // A names B and B names A, the inner request for A finds it here and returns null instead of
  // recursing without end.
  static std::set<std::string, std::less<>> loading;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (loading.count(path) != 0) {
    Log::Error("Machine data " + QuoteLabel(path) + ": a template cannot itself use a template");
    return nullptr;
  }
  TextData* text = Assets::Text(path);
  if (text == nullptr) return nullptr;  // the store logged why
  std::string error;
  loading.emplace(path);
  auto data = Parse(text->Text(), path, error);
  // Removed before the result is examined, so that the failure returns below leave no stale entry
  // that would block a later attempt.
  loading.erase(loading.find(path));
  if (data == nullptr) {
    Log::Error(error);
    return nullptr;
  }
  // The set above stops only cycles. A template naming a different, valid template parses fine and
  // is refused here, before it is cached; the inner one has already been cached and stays usable
  // by itself.
  if (data->templateData != nullptr) {
    Log::Error("Machine data " + QuoteLabel(path) + ": a template cannot itself use a template");
    return nullptr;
  }
  cache.emplace(std::string(path), data);
  return data;
}

}  // namespace engine
