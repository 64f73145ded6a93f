/*
 * Stores named variables and gives checked access to them by name. Each read or write first goes
 * through Expect, which finds the variable, compares its kind and logs a mismatch; reads then
 * unwrap the Variant, and most writes pass a new one to Variable::Set through SetChecked. Enums,
 * curves and typed objects have their own write paths, since they need the variable's enum type,
 * the separate curve storage or a message about the object type. order_ owns the variables, and
 * byName_ only points into them.
 */
#include "engine/fsm/VariableTable.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

std::string QuotedName(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A component is wrapped as a component handle and anything else as an asset handle, the two kinds
// Variable::AcceptsItem allows for Material, Texture and Object. A null object fails the cast and
// becomes an empty asset handle, the same as the neutral value.
Variant HandleOf(engine::Object* object) {
  if (auto* component = dynamic_cast<Component*>(object)) return Variant(Ref<Component>(component));
  return Variant::Asset(Ref<engine::Object>(object));
}

}  // namespace

// The table is built on the first call and shared by all callers after that.
VariableTable& VariableTable::Globals() {
  static VariableTable globals("the global variables");
  return globals;
}

Variable* VariableTable::Add(std::string_view name, VarType type) {
  if (Variable* existing = Find(name)) {
    // Adding the same name and kind again keeps the current value, so callers may repeat the call
    // without resetting anything.
    if (existing->Type() == type) return existing;
    Log::Error("Variable " + QuotedName(name) + " in " + label_ + " already exists as " +
               std::string(existing->TypeName()) + "; not added as " + std::string(VarTypeName(type)));
    return nullptr;
  }
  auto made = std::make_unique<Variable>(std::string(name), type);
  Variable* v = made.get();
  order_.push_back(std::move(made));
  // The key is a view of the name stored inside the Variable, not of the caller's argument, which
  // may be gone after the call. It stays valid because the Variable sits on the heap, is not
  // removed and has no way to change its name.
  byName_.emplace(std::string_view(v->Name()), v);
  return v;
}

Variable* VariableTable::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

// The silent counterpart of Expect, for callers to whom a missing variable or another kind is a
// normal answer.
Variable* VariableTable::Find(std::string_view name, VarType type) const {
  Variable* v = Find(name);
  return v != nullptr && v->Type() == type ? v : nullptr;
}

Variable* VariableTable::Expect(std::string_view name, VarType type) const {
  Variable* v = Find(name);
  if (v == nullptr) {
    Log::Warning("Variable " + QuotedName(name) + " not found in " + label_);
    return nullptr;
  }
  if (v->Type() != type) {
    Log::Warning("Variable " + QuotedName(name) + " in " + label_ + " is " + std::string(v->TypeName()) + ", not " +
                 std::string(VarTypeName(type)));
    return nullptr;
  }
  return v;
}

float VariableTable::GetFloat(std::string_view name) const {
  Variable* v = Expect(name, VarType::Float);
  // The outer fallback covers a variable that Expect did not return, the value_or a Variant that
  // yields no float. The getters below follow the same pattern.
  return v != nullptr ? v->Get().AsFloat().value_or(0.0f) : 0.0f;
}
int VariableTable::GetInt(std::string_view name) const {
  Variable* v = Expect(name, VarType::Int);
  return v != nullptr ? v->Get().AsInt().value_or(0) : 0;
}
bool VariableTable::GetBool(std::string_view name) const {
  Variable* v = Expect(name, VarType::Bool);
  return v != nullptr && v->Get().AsBool().value_or(false);
}
std::string VariableTable::GetString(std::string_view name) const {
  Variable* v = Expect(name, VarType::String);
  return v != nullptr ? v->Get().AsString().value_or(std::string()) : std::string();
}
Vec2 VariableTable::GetVec2(std::string_view name) const {
  Variable* v = Expect(name, VarType::Vec2);
  return v != nullptr ? v->Get().AsVec2().value_or(Vec2()) : Vec2();
}
Vec3 VariableTable::GetVec3(std::string_view name) const {
  Variable* v = Expect(name, VarType::Vec3);
  return v != nullptr ? v->Get().AsVec3().value_or(Vec3()) : Vec3();
}
Color VariableTable::GetColor(std::string_view name) const {
  Variable* v = Expect(name, VarType::Color);
  return v != nullptr ? v->Get().AsColor().value_or(Color()) : Color();
}
Rect VariableTable::GetRect(std::string_view name) const {
  Variable* v = Expect(name, VarType::Rect);
  return v != nullptr ? v->Get().AsRect().value_or(Rect()) : Rect();
}
Quat VariableTable::GetQuat(std::string_view name) const {
  Variable* v = Expect(name, VarType::Quat);
  return v != nullptr ? v->Get().AsQuat().value_or(Quat()) : Quat();
}
// Returns the bare number without its enum type. A result of 0 can be a stored value or the
// fallback; Exists tells the two apart.
int64_t VariableTable::GetEnum(std::string_view name) const {
  Variable* v = Expect(name, VarType::Enum);
  if (v == nullptr) return 0;
  auto e = v->Get().AsEnum();
  return e ? e->value : 0;
}
std::vector<Variant> VariableTable::GetArray(std::string_view name) const {
  Variable* v = Expect(name, VarType::Array);
  if (v == nullptr || v->Get().ListPtr() == nullptr) return {};
  // The items are copied out, so changing the returned vector leaves the variable as it was; write
  // it back with SetArray.
  return *v->Get().ListPtr();
}
Curve VariableTable::GetCurve(std::string_view name) const {
  Variable* v = Expect(name, VarType::Curve);
  // Reads the separate curve, because Get on a Curve variable holds None.
  return v != nullptr ? v->GetCurve() : Curve();
}
// Null can mean a missing variable, another kind or an empty handle; only the first two are
// logged.
SceneObject* VariableTable::GetGameObject(std::string_view name) const {
  Variable* v = Expect(name, VarType::GameObject);
  return v != nullptr ? v->GetObject<SceneObject>() : nullptr;
}
engine::Object* VariableTable::GetObjectOf(std::string_view name, VarType type) const {
  Variable* v = Expect(name, type);
  // Asking for the base type lets every held object through. The object type was checked when the
  // value was written and is not checked again here.
  return v != nullptr ? v->GetObject<engine::Object>() : nullptr;
}
engine::Object* VariableTable::GetMaterial(std::string_view name) const { return GetObjectOf(name, VarType::Material); }
engine::Object* VariableTable::GetTexture(std::string_view name) const { return GetObjectOf(name, VarType::Texture); }
engine::Object* VariableTable::GetObject(std::string_view name) const { return GetObjectOf(name, VarType::Object); }

// Two steps can fail, each with its own warning: Expect for the name and kind, then Set for the
// value itself. For the simple kinds the callers build a Variant that already matches, so the
// second matters mainly for arrays, where a single wrong item refuses the list.
bool VariableTable::SetChecked(std::string_view name, VarType type, const Variant& value) {
  Variable* v = Expect(name, type);
  if (v == nullptr) return false;
  if (!v->Set(value)) {
    Log::Warning("Variable " + QuotedName(name) + " in " + label_ + " refuses a value of type " +
                 std::string(value.TypeName()));
    return false;
  }
  return true;
}

bool VariableTable::SetFloat(std::string_view name, float value) { return SetChecked(name, VarType::Float, value); }
bool VariableTable::SetInt(std::string_view name, int value) { return SetChecked(name, VarType::Int, value); }
bool VariableTable::SetBool(std::string_view name, bool value) { return SetChecked(name, VarType::Bool, value); }
bool VariableTable::SetString(std::string_view name, std::string value) {
  return SetChecked(name, VarType::String, Variant(std::move(value)));
}
bool VariableTable::SetVec2(std::string_view name, Vec2 value) { return SetChecked(name, VarType::Vec2, value); }
bool VariableTable::SetVec3(std::string_view name, Vec3 value) { return SetChecked(name, VarType::Vec3, value); }
bool VariableTable::SetColor(std::string_view name, Color value) { return SetChecked(name, VarType::Color, value); }
bool VariableTable::SetRect(std::string_view name, Rect value) { return SetChecked(name, VarType::Rect, value); }
bool VariableTable::SetQuat(std::string_view name, Quat value) { return SetChecked(name, VarType::Quat, value); }
bool VariableTable::SetEnum(std::string_view name, int64_t value) {
  Variable* v = Expect(name, VarType::Enum);
  if (v == nullptr) return false;
  // The value can be built only after the lookup, because it takes its enum type from the
  // variable. Without an enum type Set answers false.
  return v->Set(Variant::Enum(v->EnumType(), value));
}
bool VariableTable::SetArray(std::string_view name, std::vector<Variant> items) {
  return SetChecked(name, VarType::Array, Variant::List(std::move(items)));
}
bool VariableTable::SetCurve(std::string_view name, const Curve& curve) {
  Variable* v = Expect(name, VarType::Curve);
  // Bypasses the Variant route, which does not take curves.
  return v != nullptr && v->SetCurve(curve);
}
bool VariableTable::SetGameObject(std::string_view name, SceneObject* object) {
  // A null object stores an empty handle and so clears the variable.
  return SetChecked(name, VarType::GameObject, Variant(Ref<SceneObject>(object)));
}
// Shared by the Material, Texture and Object setters. A null object clears the variable, whatever
// its object type.
bool VariableTable::SetObjectOf(std::string_view name, VarType type, engine::Object* object) {
  Variable* v = Expect(name, type);
  if (v == nullptr) return false;
  if (!v->Set(HandleOf(object))) {
    // Looked up only after a refusal, to name the actual type in the warning; OfObject may find
    // none, hence the fallback text below.
    const TypeInfo* t = object != nullptr ? TypeRegistry::Instance().OfObject(*object) : nullptr;
    Log::Warning("Variable " + QuotedName(name) + " in " + label_ + " holds " + v->ObjectType() + ", not " +
                 (t != nullptr ? std::string(t->Name()) : std::string("an unregistered type")));
    return false;
  }
  return true;
}
bool VariableTable::SetMaterial(std::string_view name, engine::Object* object) {
  return SetObjectOf(name, VarType::Material, object);
}
bool VariableTable::SetTexture(std::string_view name, engine::Object* object) {
  return SetObjectOf(name, VarType::Texture, object);
}
bool VariableTable::SetObject(std::string_view name, engine::Object* object) {
  return SetObjectOf(name, VarType::Object, object);
}

}  // namespace engine
