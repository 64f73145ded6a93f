/*
 * Registers the fields of a by-name call for reflection and picks its argument by matching
 * parameterType against the data names. Only the slot chosen is read; values in the others are
 * ignored.
 */
#include "engine/fsm/CallRecord.h"

#include "engine/core/Component.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD(engine::CallRecord) {
  REFLECT_FIELD(method);
  REFLECT_FIELD(parameterType);
  REFLECT_FIELD(floatValue);
  REFLECT_FIELD(intValue);
  REFLECT_FIELD(boolValue);
  REFLECT_FIELD(stringValue);
  REFLECT_FIELD(vector2Value);
  REFLECT_FIELD(vector3Value);
  REFLECT_FIELD(colorValue);
  REFLECT_FIELD(rectValue);
  REFLECT_FIELD(quaternionValue);
  REFLECT_FIELD(gameObjectValue);
  REFLECT_FIELD(objectValue);
}

namespace engine {

Variant CallRecord::Argument() const {
  const std::string& t = parameterType;
  if (t == "float") return floatValue.Value();
  if (t == "int") return intValue.Value();
  if (t == "bool") return boolValue.Value();
  if (t == "string") return stringValue.Value();
  if (t == "vector2") return vector2Value.Value();
  if (t == "vector3") return vector3Value.Value();
  if (t == "color") return colorValue.Value();
  if (t == "rect") return rectValue.Value();
  if (t == "quaternion") return quaternionValue.Value();
  if (t == "gameObject") return Variant(gameObjectValue.Value());
  if (t == "object") {
    engine::Object* o = objectValue.Get();
    // A component is passed as a component reference, anything else as an asset. A null object
    // fails the cast and becomes an asset holding a null reference.
    if (auto* c = dynamic_cast<Component*>(o)) return Variant(Ref<Component>(c));
    return Variant::Asset(Ref<engine::Object>(o));
  }
  // Reached by "", "none" and names that match nothing. The match is exact, so "Float" ends here
  // although HasArgument returns true for it.
  return Variant();
}

}  // namespace engine
