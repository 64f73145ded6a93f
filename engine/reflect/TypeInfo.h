#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/Method.h"
#include "engine/reflect/TypeKind.h"

namespace engine {

class Component;
class Object;

// Owns a new value of a registered type; the deleter knows its C++ type.
using InstancePtr = std::unique_ptr<void, void (*)(void*)>;

// One registered type: name and aliases, base type, kind, factory, fields in declaration order,
// methods by name, and for enums their names. Made before main by the REFLECT_* macros and
// read-only afterwards; reads may come from any thread.
class TypeInfo {
 public:
  // The C++ side of a type, filled in by registration.
  struct Binding {
    const std::type_info* cppType = nullptr;
    const std::type_info* baseType = nullptr;   // null: no registered base
    void* (*toBase)(void* object) = nullptr;     // this type's pointer -> the base's pointer
    void* (*create)() = nullptr;                 // null: not constructible by name
    void (*destroy)(void* object) = nullptr;
    void* (*fromObject)(engine::Object* object) = nullptr;  // Object-derived types
    engine::Object* (*toObject)(void* object) = nullptr;
    bool isComponent = false;
    bool isObject = false;
  };

  TypeInfo(std::string name, bool kindGiven, TypeKind kind, Binding binding);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  std::string_view Name() const noexcept { return name_; }
  const std::vector<std::string>& Aliases() const noexcept { return aliases_; }
  // Without an explicit kind: components and other Objects by their C++ base, else the base
  // type's kind, else Record.
  TypeKind Kind() const;
  const std::type_info& CppType() const noexcept { return *binding_.cppType; }
  // The registered base type, or null.
  const TypeInfo* Base() const;

  // This type or one it derives from has `typeName` as its name or an alias.
  bool IsA(std::string_view typeName) const;
  bool IsA(const TypeInfo& other) const;

  // Own fields in declaration order.
  const std::vector<Field>& Fields() const noexcept { return fields_; }
  const Field* FindOwnField(std::string_view name) const;
  // Own fields first, then the base's, nearest first; `owner` receives the registering type.
  const Field* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;

  const std::vector<Method>& Methods() const noexcept { return methods_; }
  // Every overload of `name`: own first, then the base's, nearest first.
  std::vector<const Method*> FindMethods(std::string_view name) const;
  // The overload a call with `arg` (null: none) reaches: with an argument, an exactly typed
  // parameter first, then a Variant parameter, then none; without, no parameter first, then
  // Variant. Own overloads win over inherited ones. Null when nothing accepts the call.
  const Method* FindCallable(std::string_view name, const Variant* arg, const TypeInfo** owner = nullptr) const;
  bool HasMethod(std::string_view name) const { return !FindMethods(name).empty(); }

  bool CanCreate() const noexcept { return binding_.create != nullptr; }
  // A new default value; empty when the type cannot be made by name.
  InstancePtr Create() const;
  // A new component of this type; null unless it is a constructible component.
  std::unique_ptr<Component> CreateComponent() const;
  // A new value seen as its registered base class B (B itself or any base in the chain).
  template <class B>
  std::unique_ptr<B> CreateAs() const {
    if (!CanCreate()) return nullptr;
    void* made = binding_.create();
    if (void* seen = UpcastTo(made, typeid(B))) return std::unique_ptr<B>(static_cast<B*>(seen));
    binding_.destroy(made);
    return nullptr;
  }

  // `object` (this type's pointer) seen as `base`; null when `base` is not this type or one of
  // its registered bases.
  void* Upcast(void* object, const TypeInfo& base) const;
  void* UpcastTo(void* object, const std::type_info& base) const;
  // This type's pointer to an engine Object, or null when the object is not of this type.
  void* FromObject(engine::Object& object) const;
  engine::Object* ToObject(void* object) const;
  bool IsObjectType() const noexcept { return binding_.isObject; }
  bool IsComponentType() const noexcept { return binding_.isComponent; }

  // Enums: the names; null for other types.
  const EnumInfo* Enum() const noexcept { return enum_.get(); }

  // Registration only (before main).
  Field& AddField(Field field);
  Method& AddMethod(Method method);
  void AddAlias(std::string alias) { aliases_.push_back(std::move(alias)); }
  void SetEnum(std::unique_ptr<EnumInfo> info) { enum_ = std::move(info); }
  void DisableFactory() { binding_.create = nullptr; }

 private:
  void BuildIndex() const;

  std::string name_;
  std::vector<std::string> aliases_;
  Binding binding_;
  TypeKind kind_;
  bool kindGiven_;
  std::vector<Field> fields_;
  std::vector<Method> methods_;
  std::unique_ptr<EnumInfo> enum_;

  // Built on first lookup: a table of 1,400 fields must register with no per-field hashing.
  mutable std::unordered_map<std::string_view, uint32_t> fieldIndex_;
  mutable std::unordered_multimap<std::string_view, uint32_t> methodIndex_;
  mutable std::atomic<bool> indexed_{false};
  mutable std::mutex indexMutex_;
  mutable std::atomic<const TypeInfo*> base_{nullptr};
  mutable std::atomic<bool> baseResolved_{false};
};

}  // namespace engine
