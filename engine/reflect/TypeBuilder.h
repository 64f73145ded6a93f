/*
 * Turns C++ members into the type-erased Field and Method tables that by-name access uses. A
 * static TypeRegistrar builds a TypeInfo from the functions of BindingOf, adds it to the registry
 * and runs the macro-written Fill, which adds entries through TypeBuilder. Each entry pairs the
 * raw bytes of a member or function pointer with a function template instantiated for that exact
 * pointer type, so the types used to store and to load must be the same. Enums take a like path
 * through EnumRegistrar and EnumBuilder, but their names are filled in before the type is added.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ComponentSteps.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/reflect/Method.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTypeOf.h"

// What the REFLECT_* macros expand to. Use the macros in Reflect.h, not these directly.

namespace engine {
namespace detail {

// "engine::Foo" -> "Foo", "A::B" -> "A.B".
std::string DefaultTypeName(std::string_view written);

// ---- accessors ------------------------------------------------------------------------------

template <class T, class M>
void* MemberAddress(const Field& field, void* object) {
  // The object must be the address of a T, not of one of its bases, since the cast from void*
  // adjusts nothing.
  return &(static_cast<T*>(object)->*field.LoadData<M T::*>());
}
template <class M>
void* StaticAddress(const Field& field, void*) {
  return field.LoadData<M*>();
}

// std::invoke lets the getter be a member function or a free function taking T*. The const is cast
// away because either form is called on a plain T*.
template <class T, class G, class S, class V>
void PropertyGet(const Field& field, const void* object, void* out) {
  const G getter = field.LoadData<G>();
  *static_cast<V*>(out) = std::invoke(getter, static_cast<T*>(const_cast<void*>(object)));
}
template <class T, class G, class S, class V>
void PropertySet(const Field& field, void* object, const void* in) {
  const S setter = field.LoadSecond<G, S>();
  std::invoke(setter, static_cast<T*>(object), *static_cast<const V*>(in));
}
template <class G, class S, class V>
void StaticPropertyGet(const Field& field, const void*, void* out) {
  *static_cast<V*>(out) = field.LoadData<G>()();
}
template <class G, class S, class V>
void StaticPropertySet(const Field& field, void*, const void* in) {
  field.LoadSecond<G, S>()(*static_cast<const V*>(in));
}

// ---- methods --------------------------------------------------------------------------------

template <class F>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  static constexpr bool isStatic = false;
  using Class = C;
  using Result = R;
  using Args = std::tuple<A...>;
};
// Const and noexcept belong to the function type, so each form needs its own match; these reduce
// to the plain one. Without them a const or noexcept method would not compile here.
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class... A>
struct MethodTraits<R (*)(A...)> {
  static constexpr bool isStatic = true;
  using Class = void;
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct MethodTraits<R (*)(A...) noexcept> : MethodTraits<R (*)(A...)> {};

// The field type that describes a parameter or result type.
template <class A>
struct ParamOf {
  using Plain = std::remove_cvref_t<A>;
  static constexpr bool isVariant = std::is_same_v<Plain, Variant>;
  static constexpr bool isView = std::is_same_v<Plain, std::string_view>;
  static constexpr bool isPointer = std::is_pointer_v<Plain>;
  using Described = std::conditional_t<
      isView, std::string,
      std::conditional_t<isPointer, Ref<std::remove_cv_t<std::remove_pointer_t<Plain>>>, Plain>>;
  // Null stands for a Variant parameter. Otherwise a string_view is described as std::string and a
  // const Foo* as Ref<Foo>, the forms in which a Variant argument is read.
  static const ValueType* Type() {
    if constexpr (isVariant) return nullptr;
    else return &ValueTypeOf<Described>();
  }
};

template <class R>
Variant ResultToVariant(R&& value) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<Plain, Variant>) {
    return Variant(std::forward<R>(value));
  } else if constexpr (std::is_pointer_v<Plain>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<Plain>>;
    return ToVariant(Ref<Target>(const_cast<Target*>(value)));
  } else if constexpr (std::is_same_v<Plain, std::string_view>) {
    // The text is copied, so the Variant does not depend on the storage the view pointed into.
    return Variant(std::string(value));
  } else {
    static_assert(HasVariantForm<Plain>(), "a by-name method returns void, Routine, or a value with a Variant form");
    return ToVariant(static_cast<const Plain&>(value));
  }
}

// The function behind Method::Call, instantiated per T and pointer type F. It checks and converts
// the argument before the method runs, so false means the method was not called; an exception from
// the method passes through. For an instance method self must point to a T, which callers reach
// with Upcast.
template <class T, class F>
bool CallMethod(const Method& method, void* self, const Variant* arg, Variant* result, Routine* routine) {
  using Traits = MethodTraits<F>;
  using R = typename Traits::Result;
  const F fn = method.LoadData<F>();
  // The explicit return type R keeps a reference result a reference; a deduced one would copy it.
  auto run = [&](auto&&... args) -> R {
    if constexpr (Traits::isStatic) {
      return fn(std::forward<decltype(args)>(args)...);
    } else {
      return (static_cast<T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
    }
  };
  auto finish = [&](auto&& call) {
    if constexpr (std::is_void_v<R>) {
      call();
      if (result != nullptr) *result = Variant();
    } else if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) {
      Routine made = call();
      if (routine != nullptr) *routine = std::move(made);
      if (result != nullptr) *result = Variant();
    } else {
      Variant value = ResultToVariant(call());
      if (result != nullptr) *result = std::move(value);
    }
  };
  if constexpr (std::tuple_size_v<typename Traits::Args> == 0) {
    finish([&]() -> R { return run(); });
    return true;
  } else {
    static_assert(std::tuple_size_v<typename Traits::Args> == 1, "by-name methods take at most one argument");
    using A = std::tuple_element_t<0, typename Traits::Args>;
    using P = ParamOf<A>;
    if constexpr (P::isVariant) {
      const Variant none;
      const Variant& value = arg != nullptr ? *arg : none;
      finish([&]() -> R { return run(value); });
      return true;
    } else if constexpr (P::isView) {
      const std::string* text = arg != nullptr ? arg->StringPtr() : nullptr;
      if (text == nullptr) return false;
      // The view points into the argument's own string, so it holds only as long as that Variant
      // does; a method that keeps the text must copy it.
      finish([&]() -> R { return run(std::string_view(*text)); });
      return true;
    } else if constexpr (P::isPointer) {
      if (arg == nullptr) return false;
      auto ref = arg->As<typename P::Described>();
      if (!ref) return false;
      // Get can answer null for a handle whose target is gone, and the call still runs, so the
      // method has to expect a null pointer.
      finish([&]() -> R { return run(ref->Get()); });
      return true;
    } else {
      if (arg == nullptr) return false;
      typename P::Described value{};
      if (!FromVariant(value, *arg)) return false;
      // The method gets this local copy, so changes made through a reference parameter do not
      // reach the caller's argument.
      finish([&]() -> R { return run(value); });
      return true;
    }
  }
}

template <class T, class F>
Method MakeMethod(std::string_view name, F fn) {
  using Traits = MethodTraits<F>;
  using R = typename Traits::Result;
  if constexpr (!Traits::isStatic) {
    static_assert(std::is_base_of_v<typename Traits::Class, T>, "a method of this type or of a base");
  }
  // CallMethod loads the pointer as F, the type stored here. Only a view of the name is kept, so
  // its text must outlive the Method; REFLECT_METHOD passes a literal.
  Method method(name, &CallMethod<T, F>);
  method.StoreData(fn);
  constexpr int arity = static_cast<int>(std::tuple_size_v<typename Traits::Args>);
  const ValueType* param = nullptr;
  if constexpr (arity == 1) param = ParamOf<std::tuple_element_t<0, typename Traits::Args>>::Type();
  const ValueType* resultType = nullptr;
  constexpr bool isRoutine = std::is_same_v<std::remove_cvref_t<R>, Routine>;
  constexpr bool hasValue = !std::is_void_v<R> && !isRoutine;
  // A Variant result also gives a null type here; hasValue is what tells it from void.
  if constexpr (hasValue) resultType = ParamOf<R>::Type();
  method.Describe(Traits::isStatic, arity, param, resultType, isRoutine, hasValue);
  return method;
}

}  // namespace detail

// Fills one type's tables; the REFLECT_* macros call it as `reflect`.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(std::string_view name, M T::*member, FieldFlags flags = FieldFlags::None) {
    // engine::Field is written out because the member function Field hides the class name in this
    // scope.
    engine::Field field(name, ValueTypeOf<M>(), flags, &detail::MemberAddress<T, M>, nullptr, nullptr);
    field.StoreData(member);
    info_.AddField(std::move(field));
    return *this;
  }
  template <class M>
  TypeBuilder& StaticField(std::string_view name, M* address, FieldFlags flags = FieldFlags::None) {
    // Static fields are marked NotSerialised whatever flags are given, as the value belongs to no
    // single object. Const is dropped from M throughout, so the pointer type stored is the one
    // StaticAddress loads.
    engine::Field field(name, ValueTypeOf<std::remove_cv_t<M>>(), flags | FieldFlags::Static | FieldFlags::NotSerialised,
                        &detail::StaticAddress<std::remove_cv_t<M>>, nullptr, nullptr);
    field.StoreData(const_cast<std::remove_cv_t<M>*>(address));
    info_.AddField(std::move(field));
    return *this;
  }
  // A get/set pair (the setter may be null: read-only). The getter is a member function or a
  // function taking T*; the setter likewise, with the value after it. Not serialised.
  template <class G, class S>
  TypeBuilder& Property(std::string_view name, G getter, S setter) {
    return AddProperty(name, getter, setter, false);
  }
  // A property that copies and JSON records carry through its getter and setter, in declaration
  // order with the fields. Copies are made inactive and set it before their creation step, so
  // the setter must be safe on a component that is not created yet.
  template <class G, class S>
  TypeBuilder& SavedProperty(std::string_view name, G getter, S setter) {
    static_assert(!std::is_null_pointer_v<S>, "a saved property needs a setter");
    return AddProperty(name, getter, setter, true);
  }
  // A get/set pair of static functions.
  template <class G, class S>
  TypeBuilder& StaticProperty(std::string_view name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G>>;
    FieldFlags flags = FieldFlags::Property | FieldFlags::Static | FieldFlags::NotSerialised;
    Field::SetFn set = nullptr;
    if constexpr (std::is_null_pointer_v<S>) {
      flags = flags | FieldFlags::ReadOnly;
    } else {
      set = &detail::StaticPropertySet<G, S, V>;
    }
    engine::Field field(name, ValueTypeOf<V>(), flags, nullptr, &detail::StaticPropertyGet<G, S, V>, set);
    field.StorePair(getter, setter);
    info_.AddField(std::move(field));
    return *this;
  }
  // A member or static function; overloads go in one by one with an explicit pointer type.
  template <class F>
  TypeBuilder& Method(std::string_view name, F fn) {
    info_.AddMethod(detail::MakeMethod<T>(name, fn));
    return *this;
  }
  TypeBuilder& Alias(std::string alias) {
    TypeRegistry::Instance().AddAlias(info_, std::move(alias));
    return *this;
  }
  // The type cannot be made by name (AddComponent("Name") refuses it).
  TypeBuilder& NoFactory() {
    info_.DisableFactory();
    return *this;
  }

 private:
  // V drops reference and const, so a getter returning const std::string& and one returning
  // std::string both give a std::string property, and the setter is handed a const V&.
  template <class G, class S>
  TypeBuilder& AddProperty(std::string_view name, G getter, S setter, bool saved) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T*>>;
    FieldFlags flags = saved ? FieldFlags::Property : FieldFlags::Property | FieldFlags::NotSerialised;
    Field::SetFn set = nullptr;
    // For a null setter S is nullptr_t: PropertySet could not be instantiated with it, so the set
    // function stays null and the ReadOnly flag says why.
    if constexpr (std::is_null_pointer_v<S>) {
      flags = flags | FieldFlags::ReadOnly;
    } else {
      set = &detail::PropertySet<T, G, S, V>;
    }
    engine::Field field(name, ValueTypeOf<V>(), flags, nullptr, &detail::PropertyGet<T, G, S, V>, set);
    field.StorePair(getter, setter);
    info_.AddField(std::move(field));
    return *this;
  }

  TypeInfo& info_;
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(EnumInfo& info) : info_(info) {}
  EnumBuilder& Value(std::string_view name, E value) {
    // An unsigned 64-bit enumerator above the int64_t range wraps: 2^64 - 1 is stored as -1.
    info_.Add(name, static_cast<int64_t>(value));
    return *this;
  }

 private:
  EnumInfo& info_;
};

namespace detail {

template <class T, class Base>
TypeInfo::Binding BindingOf() {
  TypeInfo::Binding b;
  b.cppType = &typeid(T);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base type must be a base class");
    b.baseType = &typeid(Base);
    // Both casts are needed: with several bases, Base may sit at an offset inside T, and only a
    // cast from T* applies it. For a Base 16 bytes into T, address 1000 becomes 1016.
    b.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  // A type that is abstract or lacks a public default constructor gets no create function, even if
  // Reflector is its friend.
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    b.create = []() -> void* { return new T(); };
  }
  b.destroy = [](void* p) { delete static_cast<T*>(p); };
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    b.isObject = true;
    b.isComponent = std::is_base_of_v<Component, T>;
    // The checked cast answers null when the object is not a T. It also adjusts the address where
    // T and its Object part differ, which a raw void* would not.
    b.fromObject = [](engine::Object* o) -> void* { return dynamic_cast<T*>(o); };
    b.toObject = [](void* p) -> engine::Object* { return static_cast<T*>(p); };
  }
  return b;
}

template <class T, class Base>
struct TypeRegistrar {
  TypeRegistrar(std::string name, bool kindGiven, TypeKind kind) {
    if constexpr (std::is_base_of_v<Component, T>) RememberSteps<T>();
    auto info = std::make_unique<TypeInfo>(std::move(name), kindGiven, kind, BindingOf<T, Base>());
    // Add takes ownership, so filling goes on through the reference it returns. Fill comes after,
    // because Alias hands this TypeInfo to the registry.
    TypeInfo& added = TypeRegistry::Instance().Add(std::move(info));
    TypeBuilder<T> builder(added);
    Reflector<T>::Fill(builder);
  }
};

template <class E>
struct EnumRegistrar {
  explicit EnumRegistrar(std::string name) {
    static_assert(std::is_enum_v<E>, "REFLECT_ENUM takes an enum type");
    TypeInfo::Binding b;
    b.cppType = &typeid(E);
    // The name is copied here and moved on the next line; swapping the two would leave the
    // TypeInfo with a moved-from name.
    auto info = std::make_unique<TypeInfo>(name, true, TypeKind::Enum, b);
    auto names = std::make_unique<EnumInfo>(std::move(name), typeid(E));
    EnumBuilder<E> builder(*names);
    Reflector<E>::Fill(builder);
    info->SetEnum(std::move(names));
    TypeRegistry::Instance().Add(std::move(info));
  }
};

}  // namespace detail
}  // namespace engine
