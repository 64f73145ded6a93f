/*
 * Turns JSON text from machine data into action fields and variable values. Apply finds the field
 * and SetVariable goes by the variable's type; both pass the parsed value to a converter whose
 * hooks add references, parameters and event names to the plain literals. Parameters recurse: each
 * item of an array parameter is applied as a parameter, and an AnyVar literal goes through
 * SetVariable on a temporary variable. Failure travels back as a false result, with the reason in
 * `why`.
 */
#include "engine/fsm/FieldApply.h"

#include <cmath>
#include <limits>
#include <optional>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/Variable.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/JsonConverter.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

using OrderedJson = nlohmann::ordered_json;
using RefLookup = FieldApply::RefLookup;
using Converter = JsonConverter<OrderedJson>;

// The object a reference form names, for a field whose referenced type is `target`; `ok`
// false when the form is not a reference form at all.
engine::Object* Referenced(const OrderedJson& v, const ValueType& t, const RefLookup& refs, std::string& why, bool& ok) {
  // Null alone cannot signal failure here: a JSON null is a valid empty reference and returns null
  // with `ok` still true, while a form that fails returns null with `ok` false.
  ok = true;
  if (v.is_null()) return nullptr;
  // Each form must be the object's one key, so {"$ref": 2, "x": 1} matches none of the three and
  // ends at the message at the bottom.
  if (v.is_object() && v.size() == 1 && v.contains("$ref") && v["$ref"].is_number_integer()) {
    // An empty lookup counts as unresolved, since calling an empty std::function would throw.
    engine::Object* o = refs ? refs(v["$ref"].get<int>()) : nullptr;
    if (o == nullptr) {
      why = "the reference does not resolve";
      ok = false;
      return nullptr;
    }
    // An object reference for a component field means its first component of the field's type.
    if (t.kind == ValueKind::ComponentRef) {
      // A reference that is already a component skips this search; the caller's writeRef then
      // decides whether its type fits.
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        const TypeInfo* target = t.RefTarget();
        o = target != nullptr ? so->Get(target->Name()) : nullptr;
        if (o == nullptr) {
          why = "object \"" + so->name + "\" has no component of type " + std::string(t.Name());
          ok = false;
        }
      }
    }
    return o;
  }
  if (v.is_object() && v.size() == 1 && v.contains("asset") && v["asset"].is_string()) {
    // The type is dereferenced here, so this form needs a reference type whose targetType is set.
    engine::Object* o = Assets::LoadTyped(v["asset"].get<std::string>(), std::type_index(*t.targetType));
    if (o == nullptr) {
      why = "asset \"" + v["asset"].get<std::string>() + "\" cannot be loaded";
      ok = false;
    }
    return o;
  }
  if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
    engine::Object* o = Assets::Template(v["template"].get<std::string>());
    if (o == nullptr) {
      why = "template \"" + v["template"].get<std::string>() + "\" cannot be loaded";
      ok = false;
    }
    return o;
  }
  why = "a reference is null, {\"ref\": path}, {\"asset\": path} or {\"template\": path}";
  ok = false;
  return nullptr;
}

// Declared ahead because the two depend on each other: the converter's hook calls ApplyParam, and
// ApplyParam calls the converter for its stored literal.
bool ApplyParam(ParamBase& p, const OrderedJson& v, const RefLookup& refs, std::string& why);

// The converter of every literal, with the machine data's forms: references by index into the
// data's list, parameters ({"var"}, {"none"} or a literal) and events by name.
Converter MakeConverter(const RefLookup& refs) {
  // Both hooks capture `refs` by reference, so a converter must not outlive the lookup it was made
  // with. ApplyForm makes one for each call and drops it at the end.
  Converter::Hooks hooks;
  hooks.reference = [&refs](const ValueType& t, const OrderedJson& v, void* p, const std::string&, std::string& why) {
    bool ok = true;
    engine::Object* o = Referenced(v, t, refs, why, ok);
    if (!ok) return false;
    // Called for a null object too, which is how a JSON null reaches the field.
    if (!t.writeRef(p, o)) {
      why = "the referenced object is not a " + std::string(t.Name());
      return false;
    }
    return true;
  };
  hooks.special = [&refs](const ValueType& t, const OrderedJson& v, void* p, const std::string&,
                          std::string& why) -> std::optional<bool> {
    // The hook has three answers: true or false for a type it handles itself, and nullopt to leave
    // the value to the converter's own rules.
    if (ParamBase* param = ParamKinds::View(*t.cppType, p)) return ApplyParam(*param, v, refs, why);
    if (*t.cppType != typeid(EventRef)) return std::nullopt;
    if (v.is_null()) {
      static_cast<EventRef*>(p)->name.clear();
      return true;
    }
    if (!v.is_string()) {
      why = "an event is its name (a text) or null";
      return false;
    }
    static_cast<EventRef*>(p)->name = v.get<std::string>();
    return true;
  };
  return Converter(Converter::Rules::Data, std::move(hooks));
}

// A value of type `t` in any of its forms into `address`.
bool ApplyForm(const ValueType& t, void* address, const OrderedJson& v, const RefLookup& refs, std::string& why) {
  return MakeConverter(refs).Value(t, v, address, "", why);
}

bool ApplyParam(ParamBase& p, const OrderedJson& v, const RefLookup& refs, std::string& why) {
  // The variable and none forms are tested before the parameter's kind, so array parameters and
  // AnyVar accept them as well.
  if (v.is_object() && v.contains("var")) {
    if (v.size() != 1 || !v["var"].is_string() || v["var"].get<std::string>().empty()) {
      why = "{\"var\": name} takes one variable name";
      return false;
    }
    p.useVariable = true;
    p.name = v["var"].get<std::string>();
    p.MarkPresent();
    return true;
  }
  if (v.is_object() && v.contains("none")) {
    if (v.size() != 1 || v["none"] != true) {
      why = "{\"none\": true} takes nothing else";
      return false;
    }
    // None is stored as a variable reference without a name, which keeps it apart from a literal,
    // where useVariable is false.
    p.useVariable = true;
    p.name.clear();
    p.MarkPresent();
    return true;
  }
  if (p.IsArray()) {
    if (!v.is_array()) {
      why = "expects an array of values";
      return false;
    }
    p.ResizeItems(v.size());
    // Items are parameters themselves: for numbers, [1, {"var": "Speed"}] gives a literal first
    // item and a variable-bound second one. If the second fails, its reason starts with "item 1:
    // ".
    for (size_t i = 0; i < v.size(); ++i) {
      if (!ApplyParam(*p.Item(i), v[i], refs, why)) {
        why = "item " + std::to_string(i) + ": " + why;
        return false;
      }
    }
    p.useVariable = false;
    p.MarkPresent();
    return true;
  }
  // The data has to name the type here, because a bare literal such as 1 could be an int or a
  // float.
  if (auto* any = dynamic_cast<AnyVar*>(&p)) {
    // {"type": "float", "value": 1.5}
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
      why = "expects {\"var\": name}, {\"none\": true} or {\"type\": variable type, \"value\": literal}";
      return false;
    }
    auto type = ParseVarType(v["type"].get<std::string>());
    // Array and enum values also depend on an element type or an enum type, for which this form
    // has no key.
    if (!type || *type == VarType::Array || *type == VarType::Enum || *type == VarType::Curve) {
      why = "literal values of type \"" + v["type"].get<std::string>() + "\" are not supported";
      return false;
    }
    // The temporary variable lets SetVariable do the parsing and fitting. Without a "value" key it
    // keeps the value it was constructed with, and that becomes the literal.
    Variable temp("literal", *type);
    if (v.contains("value") && !FieldApply::SetVariable(temp, v["value"].dump(), refs, why)) return false;
    any->type = *type;
    any->value = temp.Get();
    any->useVariable = false;
    any->MarkPresent();
    return true;
  }
  const ValueType* stored = p.StoredType();
  if (stored == nullptr || !ApplyForm(*stored, p.StoredAddress(), v, refs, why)) {
    // The general text stands in just when the converter gave no reason of its own, or the
    // parameter has no stored type to convert to.
    if (why.empty()) why = "has no literal form";
    return false;
  }
  p.useVariable = false;
  p.name.clear();
  p.MarkPresent();
  return true;
}

}  // namespace

bool FieldApply::Apply(const TypeInfo& type, void* object, std::string_view field, std::string_view json,
                       const RefLookup& refs, std::string& why) {
  const TypeInfo* owner = nullptr;
  const Field* f = type.FindField(field, &owner);
  // Static fields are reported as unknown, because machine data sets the fields of one object.
  if (f == nullptr || f->IsStatic()) {
    why = "unknown field of " + std::string(type.Name());
    return false;
  }
  OrderedJson v;
  if (ParseJson(json, v, why) != JsonTextError::None) return false;
  // FindField also reports the type that declares the field. The pointer has to move to that base
  // first, since a base part may lie at a different address than the whole object.
  void* self = type.Upcast(object, *owner);
  if (void* address = f->Address(self)) return ApplyForm(f->Type(), address, v, refs, why);
  if (!f->IsWritable()) {
    why = "field \"" + std::string(field) + "\" is read-only";
    return false;
  }
  // A property: build the value apart, then hand it to the setter.
  const ValueType& t = f->Type();
  void* temp = t.create();
  // Reading the present value first lets members the JSON leaves out keep it: a vector property at
  // (1, 2, 3) given {"y": 5} hands (1, 5, 3) to the setter. The setter runs only if the conversion
  // succeeded.
  f->ReadInto(self, temp);
  const bool ok = ApplyForm(t, temp, v, refs, why) && f->WriteFrom(self, temp);
  // Disposed on success and on failure alike, which is why the result waits in `ok`.
  t.dispose(temp);
  return ok;
}

bool FieldApply::SetVariable(Variable& variable, std::string_view json, const RefLookup& refs, std::string& why) {
  OrderedJson v;
  if (ParseJson(json, v, why) != JsonTextError::None) return false;
  // The pointer argument only carries the type T and is not read, so callers pass null.
  auto take = [&]<class T>(T*, const OrderedJson& item, Variant& out) -> bool {
    T value{};
    if (!ApplyForm(ValueTypeOf<T>(), &value, item, refs, why)) return false;
    out = Variant(value);
    return true;
  };
  // Reads one value of the given kind: an array variable calls this for each element with its
  // element type, other kinds once with their own.
  auto literal = [&](VarType kind, const OrderedJson& item, Variant& out) -> bool {
    switch (kind) {
      case VarType::Float: {
        float f = 0;
        if (!ApplyForm(ValueTypeOf<float>(), &f, item, refs, why)) return false;
        out = f;
        return true;
      }
      case VarType::Int: {
        int n = 0;
        if (!ApplyForm(ValueTypeOf<int>(), &n, item, refs, why)) return false;
        out = n;
        return true;
      }
      case VarType::Bool: return take(static_cast<bool*>(nullptr), item, out);
      case VarType::String: return take(static_cast<std::string*>(nullptr), item, out);
      case VarType::Vec2: return take(static_cast<Vec2*>(nullptr), item, out);
      case VarType::Vec3: return take(static_cast<Vec3*>(nullptr), item, out);
      case VarType::Color: return take(static_cast<Color*>(nullptr), item, out);
      case VarType::Rect: return take(static_cast<Rect*>(nullptr), item, out);
      case VarType::Quat: return take(static_cast<Quat*>(nullptr), item, out);
      case VarType::Enum:
        if (!item.is_number_integer()) {
          why = "an enum value is a whole number";
          return false;
        }
        // The enum type comes from the variable, so it must be set before the value is.
        out = Variant::Enum(variable.EnumType(), item.get<int64_t>());
        return true;
      case VarType::GameObject: {
        Ref<SceneObject> ref;
        if (!ApplyForm(ValueTypeOf<Ref<SceneObject>>(), &ref, item, refs, why)) return false;
        out = Variant(ref);
        return true;
      }
      case VarType::Material:
      case VarType::Texture:
      case VarType::Object: {
        Ref<engine::Object> ref;
        if (!ApplyForm(ValueTypeOf<Ref<engine::Object>>(), &ref, item, refs, why)) return false;
        // The three kinds share this path: an object that is a component is stored as a component
        // reference, anything else, null included, as an asset.
        if (auto* c = dynamic_cast<Component*>(ref.Get())) out = Variant(Ref<Component>(c));
        else out = Variant::Asset(ref);
        return true;
      }
      // Reached for array elements of these kinds; a variable that is itself an array or a curve
      // is handled outside this lambda.
      case VarType::Array:
      case VarType::Curve: break;
    }
    why = "no literal of this kind";
    return false;
  };
  if (variable.Type() == VarType::Curve) {
    Curve c;
    if (!ApplyForm(ValueTypeOf<Curve>(), &c, v, refs, why)) return false;
    return variable.SetCurve(c);
  }
  Variant value;
  if (variable.Type() == VarType::Array) {
    if (!v.is_array()) {
      why = "an array variable takes an array";
      return false;
    }
    // The list is completed before the variable is touched, so one bad element leaves the variable
    // as it was.
    std::vector<Variant> items;
    for (const OrderedJson& item : v) {
      Variant one;
      if (!literal(variable.ElementType(), item, one)) return false;
      items.push_back(std::move(one));
    }
    value = Variant::List(std::move(items));
  } else if (!literal(variable.Type(), v, value)) {
    return false;
  }
  if (!variable.Set(value)) {
    why = "the value does not fit a " + std::string(variable.TypeName()) + " variable";
    return false;
  }
  return true;
}

}  // namespace engine
