// Reads a Machine component of a scene file: its "fields" hold the machine data.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineData.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ComponentReaders.h"

namespace engine {

namespace {

// Index counts only the components that pass the type check, because the increment sits behind it:
// with components A, B, A, the reference type A, index 1 gives the third. An empty component name
// gives the object itself, and an index past the last match gives null.
engine::Object* Resolve(const MachineData::RefData& ref, const FieldWriter::FindPath& findPath) {
  SceneObject* o = findPath(ref.path);
  if (o == nullptr || ref.component.empty()) return o;
  int seen = 0;
  for (const auto& c : o->Components()) {
    const TypeInfo* type = TypeRegistry::Instance().OfObject(*c);
    if (type != nullptr && type->IsA(ref.component) && seen++ == ref.index) return c.get();
  }
  return nullptr;
}

bool ReadMachine(Component& component, const FieldWriter::FieldList& fields, const FieldWriter::FindPath& findPath,
                 std::string& why) {
  auto* machine = dynamic_cast<Machine*>(&component);
  if (machine == nullptr) {
    why = "not a machine";
    return false;
  }
  // The fields are put back into one JSON object because Parse takes text. A field name that
  // occurs twice keeps its last value.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [name, value] : fields) doc[name] = value;
  const std::string label = component.Object().name;
  auto data = MachineData::Parse(doc.dump(), label, why);
  if (data == nullptr) return false;
  std::vector<Ref<engine::Object>> references;
  // Each reference gets one slot, null when unresolved, so positions here stay equal to the
  // indices in the data's {"$ref": index} values. Skipping a failed one would shift all later
  // references.
  for (const MachineData::RefData& r : data->refs) {
    engine::Object* o = Resolve(r, findPath);
    // Like an unresolvable reference of any field: logged, and read as none.
    if (o == nullptr) {
      Log::Warning("Machine data \"" + label + "\": reference \"" + r.path + "\" does not resolve; it reads as none",
                   &component.Object());
    }
    references.emplace_back(o);
  }
  return machine->SetData(std::move(data), std::move(references));
}

const bool machineReaderRegistered = ComponentReaders::Register("Machine", &ReadMachine);

}  // namespace

}  // namespace engine
