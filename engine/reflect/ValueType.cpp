/*
 * Resolves a value type's C++ target to its registry entry and builds its text name from the kind.
 * The pointer lookups ask TypeRegistry on each call, whereas Name() stores its result in name_ and
 * then hands out views of it.
 */
#include "engine/reflect/ValueType.h"

#include <mutex>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Checking the kind first guards the dereference: targetType is null by default and is meant to be
// set just for enums, records and references.
const EnumInfo* ValueType::Enum() const {
  return kind == ValueKind::Enum ? TypeRegistry::Instance().EnumOf(*targetType) : nullptr;
}

const TypeInfo* ValueType::Record() const {
  return kind == ValueKind::Record ? TypeRegistry::Instance().Find(*targetType) : nullptr;
}

const TypeInfo* ValueType::RefTarget() const {
  if (kind != ValueKind::ComponentRef && kind != ValueKind::AssetRef) return nullptr;
  return TypeRegistry::Instance().Find(*targetType);
}

std::string_view ValueType::Name() const {
  // Built on first use, once every type is registered; the lock keeps reader threads apart.
  static std::recursive_mutex mutex;  // list names ask their element's name
  std::lock_guard lock(mutex);
  // An empty name_ means not built yet. Once filled it is not rebuilt here, so the returned view
  // can outlive the lock.
  if (!name_.empty()) return name_;
  std::string name;
  switch (kind) {
    case ValueKind::Bool: name = "Boolean"; break;
    case ValueKind::Int: name = "Int32"; break;
    case ValueKind::Float: name = "Single"; break;
    case ValueKind::Double: name = "Double"; break;
    case ValueKind::UInt32: name = "UInt32"; break;
    case ValueKind::Int64: name = "Int64"; break;
    case ValueKind::String: name = "String"; break;
    case ValueKind::Vec2: name = "Vector2"; break;
    case ValueKind::Vec3: name = "Vector3"; break;
    case ValueKind::Vec4: name = "Vector4"; break;
    case ValueKind::Quat: name = "Quaternion"; break;
    case ValueKind::Color: name = "Color"; break;
    case ValueKind::Rect: name = "Rect"; break;
    case ValueKind::Curve: name = "Curve"; break;
    case ValueKind::ObjectRef: name = "SceneObject"; break;
    case ValueKind::Enum: {
      const EnumInfo* e = Enum();
      name = e != nullptr ? std::string(e->Name()) : std::string("Enum");
      break;
    }
    case ValueKind::Record: {
      const TypeInfo* t = Record();
      name = t != nullptr ? std::string(t->Name()) : std::string("Record");
      break;
    }
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef: {
      const TypeInfo* t = RefTarget();
      // The fallback is cached like a real name, so asking before the target registers would keep
      // "Component" or "Object" for good.
      name = t != nullptr ? std::string(t->Name()) : std::string(kind == ValueKind::ComponentRef ? "Component" : "Object");
      break;
    }
    // The element's Name() takes the same lock again: a list of lists of ints builds "Int32", then
    // "List<Int32>", then "List<List<Int32>>".
    case ValueKind::List: name = "List<" + std::string(element->Name()) + ">"; break;
    // The length is left out, so float[3] and float[4] both read "Single[]"; equal names don't
    // prove equal types.
    case ValueKind::Array: name = std::string(element->Name()) + "[]"; break;
  }
  name_ = std::move(name);
  return name_;
}

}  // namespace engine
