// Building a machine's graph from its data, and binding action parameters to variables.

#include "engine/fsm/Machine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/FieldApply.h"
#include "engine/fsm/MachineData.h"
#include "engine/fsm/MissingAction.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"

namespace engine {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A reference of data read without a file around it: by world path, then as a component.
engine::Object* ResolveByWorldPath(const MachineData::RefData& ref) {
  SceneObject* o = World::FindByPath(ref.path);
  if (o == nullptr || ref.component.empty()) return o;
  // Counts matches in component order, by exact type name or by registered base type. With two
  // matches, index 1 gives the second and index 2 gives null.
  int seen = 0;
  for (const auto& c : o->Components()) {
    if (c->TypeName() == ref.component || (TypeRegistry::Instance().OfObject(*c) != nullptr &&
                                            TypeRegistry::Instance().OfObject(*c)->IsA(ref.component))) {
      if (seen++ == ref.index) return c.get();
    }
  }
  return nullptr;
}

// Binds every parameter among the fields of `type` at `object`, records included.
void BindFields(const TypeInfo& type, void* object, const VariableTable& table, const std::string& where,
                const Object* context) {
  // Collected from the derived type up to the root and then walked backwards, so the fields of a
  // base bind before those of the types derived from it.
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    void* self = type.Upcast(object, **it);
    for (const Field& f : (*it)->Fields()) {
      // Binding works on the member in place, so fields without storage in the object are passed
      // over.
      if (f.IsStatic() || f.IsProperty()) continue;
      void* address = f.Address(self);
      if (address == nullptr || f.Type().kind != ValueKind::Record) continue;
      if (ParamBase* p = ParamKinds::View(*f.Type().cppType, address)) {
        auto bind = [&](ParamBase& one, const std::string& label) {
          std::string why;
          // A failed bind only warns, and the parameters after it are still bound.
          if (!one.Bind(&table, why)) Log::Warning(where + ": parameter " + Quote(label) + ": " + why, context);
        };
        bind(*p, std::string(f.Name()));
        // Items bind after the array itself, with labels such as "values[0]".
        for (size_t i = 0; i < p->ItemCount(); ++i) bind(*p->Item(i), std::string(f.Name()) + "[" + std::to_string(i) + "]");
      } else if (const TypeInfo* record = f.Type().Record()) {
        // A record that is not a parameter is searched in turn, so parameters nested inside it are
        // reached too.
        BindFields(*record, address, table, where, context);
      }
    }
  }
}

}  // namespace

void Machine::EnsureBuilt() {
  if (!built_ && source_.data != nullptr) BuildFromData();
}

void Machine::BuildFromData() {
  // From here on Name() reads name_, which is filled a few lines below and has to be set before
  // Label() is used.
  built_ = true;
  const MachineData& own = *source_.data;
  const MachineData* tpl = own.templateData.get();
  // States, events and global transitions come from one graph, the template's if there is one. The
  // name is always the machine's own.
  const MachineData& graph = tpl != nullptr ? *tpl : own;
  name_ = own.name;
  variables_.SetLabel(Label());
  if (tpl != nullptr && !own.states.empty()) {
    Log::Warning(Label() + " uses template " + Quote(own.templatePath) + "; its own states are ignored", &Object());
  }

  // An index outside the list gives null, which FieldApply reports as unresolved. The machine's
  // own references were resolved beforehand; a template's are looked up by world path at each use.
  const FieldApply::RefLookup ownRefs = [this](int i) -> engine::Object* {
    return i >= 0 && size_t(i) < references_.size() ? references_[size_t(i)].Get() : nullptr;
  };
  const FieldApply::RefLookup tplRefs = [tpl](int i) -> engine::Object* {
    return tpl != nullptr && i >= 0 && size_t(i) < tpl->refs.size() ? ResolveByWorldPath(tpl->refs[size_t(i)]) : nullptr;
  };
  const FieldApply::RefLookup& graphRefs = tpl != nullptr ? tplRefs : ownRefs;

  auto addVariables = [this](const MachineData& data, const FieldApply::RefLookup& refs) {
    for (const MachineData::VariableData& vd : data.variables) {
      // The name must be one that ParseVarType knows, since the result is dereferenced directly.
      const VarType type = *ParseVarType(vd.type);
      Variable* v = variables_.Add(vd.name, type);
      if (v == nullptr) continue;
      // Enum and element types are set before the value, because SetVariable reads them to
      // interpret the JSON.
      if (type == VarType::Enum) {
        const EnumInfo* e = TypeRegistry::Instance().FindEnum(vd.enumType);
        if (e == nullptr) Log::Warning(Label() + ": variable " + Quote(vd.name) + ": unknown enum type " + Quote(vd.enumType), &Object());
        v->SetEnumType(e);
      }
      if (type == VarType::Array && !vd.elementType.empty()) v->SetElementType(*ParseVarType(vd.elementType));
      if (type == VarType::Object) v->SetObjectType(vd.objectType);
      std::string why;
      if (!vd.json.empty() && !FieldApply::SetVariable(*v, vd.json, refs, why)) {
        Log::Warning(Label() + ": variable " + Quote(vd.name) + ": " + why, &Object());
      }
    }
  };
  // Each set of variables is read with its own lookup, because a $ref index counts within the data
  // it stands in.
  if (tpl != nullptr) addVariables(*tpl, tplRefs);
  addVariables(own, ownRefs);

  // The machine's own start state wins over the template's. This must precede AddState, which puts
  // the first state's name into an empty startState_ and so supplies the default when neither
  // names one.
  startState_ = !own.startState.empty() ? own.startState : graph.startState;
  // DeclareEvent skips repeats, so an event that both the template and the machine declare is
  // listed once.
  for (const std::string& e : graph.events) DeclareEvent(e);
  if (tpl != nullptr) {
    for (const std::string& e : own.events) DeclareEvent(e);
  }

  for (const MachineData::StateData& sd : graph.states) {
    State& state = AddState(sd.name);
    for (const MachineData::ActionData& ad : sd.actions) {
      const std::string where = "Action " + Quote(ad.type) + " in state " + Quote(sd.name) + " of " + Label();
      const TypeInfo* type = TypeRegistry::Instance().Find(ad.type);
      std::unique_ptr<Action> made;
      // The kind is checked before creation, so a name that belongs to some other kind of type is
      // handled like an unknown one.
      if (type != nullptr && type->Kind() == TypeKind::Action) made = type->CreateAs<Action>();
      if (made == nullptr) {
        Log::Error("Unknown action type " + Quote(ad.type) + " in state " + Quote(sd.name) + " of " + Label() +
                       "; it does nothing",
                   &Object());
        // The slot is filled instead of skipped, so the actions after it keep the indices they
        // have in the data.
        auto missing = std::make_unique<MissingAction>();
        missing->typeName_ = ad.type;
        state.AddAction(std::move(missing));
        continue;
      }
      // Gives the address of the complete object, which matches the concrete type looked up above;
      // an Action pointer may point at a base part elsewhere in it.
      void* self = dynamic_cast<void*>(made.get());
      for (const MachineData::FieldValue& fv : ad.fields) {
        std::string why;
        if (!FieldApply::Apply(*type, self, fv.name, fv.json, graphRefs, why)) {
          Log::Warning(where + ": field " + Quote(fv.name) + ": " + why, &Object());
        }
      }
      state.AddAction(std::move(made));
    }
    for (const MachineData::TransitionData& t : sd.transitions) state.AddTransition(t.event, t.to);
  }
  for (const MachineData::TransitionData& t : graph.globalTransitions) AddGlobalTransition(t.event, t.to);
  // Without states there is nothing to start, and an empty name keeps OnStart from reporting a
  // missing start state.
  if (graph.states.empty()) startState_.clear();
}

void Machine::BindParams(Action& action) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeid(action));
  // The lookup goes by the action's dynamic type; an unregistered one has no field list, so its
  // parameters stay unbound.
  if (type == nullptr) return;
  const std::string where = std::string(action.TypeName()) + " in state " + Quote(action.State().Name()) + " of " + Label();
  BindFields(*type, dynamic_cast<void*>(&action), variables_, where, &Object());
}

bool Machine::LoadFromJson(std::string_view text) {
  std::string error;
  auto data = MachineData::Parse(text, "(text)", error);
  if (data == nullptr) {
    Log::Error(error, &Object());
    return false;
  }
  std::vector<Ref<engine::Object>> refs;
  for (const MachineData::RefData& r : data->refs) {
    engine::Object* o = ResolveByWorldPath(r);
    if (o == nullptr) Log::Warning(Label() + ": reference " + Quote(r.path) + " does not resolve; it reads as none", &Object());
    // An unresolved reference stays in the list as null, because the data counts by index and
    // dropping it would shift the ones after it.
    refs.emplace_back(o);
  }
  return SetData(std::move(data), std::move(refs));
}

}  // namespace engine
