#pragma once

// Registration macros. Write them in the class's .cpp file at global scope (outside any
// namespace: the macros specialise engine::detail::Reflector with a qualified name), one
// registration per type. The tables fill before main, in any translation-unit order.
//
//   REFLECT_TYPE(HeroController, engine::Component) {
//     REFLECT_FIELD(maxHealth);
//     REFLECT_METHOD(AddGeo);
//   }
//
// Type names: REFLECT_TYPE names the type as written, with "::" turned into "." and a leading
// "engine::" dropped ("GameManager::SceneLoadInfo" -> "GameManager.SceneLoadInfo",
// "engine::SpriteRenderer" -> "SpriteRenderer"); the _NAMED forms take the name text.
// Kinds: components and other engine Objects by their C++ base; REFLECT_RECORD for plain
// structs without a registered base; REFLECT_ACTION for state-machine actions.
// Private members: put REFLECT_FRIEND in the class (engine/reflect/ReflectFriend.h).
// Field order is declaration order in the block, and it is a stored interface (JSON output,
// by-name iteration): never reorder existing lines.

#include "engine/reflect/ReflectFriend.h"
#include "engine/reflect/TypeBuilder.h"

#define REFLECT_DETAIL_CAT2(a, b) a##b
#define REFLECT_DETAIL_CAT(a, b) REFLECT_DETAIL_CAT2(a, b)

#define REFLECT_DETAIL_TYPE(T, Base, nameText, kindGiven, kind, id)                                      \
  template <>                                                                                         \
  struct engine::detail::Reflector<T> {                                                               \
    using Self = T;                                                                                   \
    static void Fill(::engine::TypeBuilder<T>& reflect);                                              \
  };                                                                                                  \
  namespace {                                                                                         \
  const ::engine::detail::TypeRegistrar<T, Base> REFLECT_DETAIL_CAT(reflectRegistrar_, id){nameText, kindGiven, \
                                                                                          kind};      \
  }                                                                                                   \
  void engine::detail::Reflector<T>::Fill([[maybe_unused]] ::engine::TypeBuilder<T>& reflect)

// A type with a base class (the base need not be registered, but IsA and inherited fields and
// methods follow registered bases only).
#define REFLECT_TYPE(T, Base) \
  REFLECT_DETAIL_TYPE(T, Base, ::engine::detail::DefaultTypeName(#T), false, ::engine::TypeKind::Record, __COUNTER__)
#define REFLECT_TYPE_NAMED(T, Base, nameText) \
  REFLECT_DETAIL_TYPE(T, Base, nameText, false, ::engine::TypeKind::Record, __COUNTER__)
// A plain struct without a base.
#define REFLECT_RECORD(T) \
  REFLECT_DETAIL_TYPE(T, void, ::engine::detail::DefaultTypeName(#T), true, ::engine::TypeKind::Record, __COUNTER__)
#define REFLECT_RECORD_NAMED(T, nameText) \
  REFLECT_DETAIL_TYPE(T, void, nameText, true, ::engine::TypeKind::Record, __COUNTER__)
// A state-machine action (Base: the action base class, or void).
#define REFLECT_ACTION(T, Base) \
  REFLECT_DETAIL_TYPE(T, Base, ::engine::detail::DefaultTypeName(#T), true, ::engine::TypeKind::Action, __COUNTER__)
#define REFLECT_ACTION_NAMED(T, Base, nameText) \
  REFLECT_DETAIL_TYPE(T, Base, nameText, true, ::engine::TypeKind::Action, __COUNTER__)
// Any kind, said outright.
#define REFLECT_TYPE_KIND(T, Base, nameText, kind) REFLECT_DETAIL_TYPE(T, Base, nameText, true, kind, __COUNTER__)

// Inside a registration block.
#define REFLECT_FIELD(f) reflect.Field(#f, &Self::f)
#define REFLECT_FIELD_NAMED(f, nameText) reflect.Field(nameText, &Self::f)
// Kept by the type but skipped by JSON and by copies.
#define REFLECT_FIELD_NOSAVE(f) reflect.Field(#f, &Self::f, ::engine::FieldFlags::NotSerialised)
#define REFLECT_STATIC_FIELD(f) reflect.StaticField(#f, &Self::f)
#define REFLECT_STATIC_FIELD_NAMED(f, nameText) reflect.StaticField(nameText, &Self::f)
// A property read by `getter` and written by `setter` (member functions of the type).
#define REFLECT_PROPERTY(name, getter, setter) reflect.Property(#name, &Self::getter, &Self::setter)
#define REFLECT_READONLY_PROPERTY(name, getter) reflect.Property(#name, &Self::getter, nullptr)
// A property that copies and JSON records carry through its getter and setter (see
// TypeBuilder::SavedProperty: the setter must be safe before the component is created).
#define REFLECT_PROPERTY_SAVED(name, getter, setter) reflect.SavedProperty(#name, &Self::getter, &Self::setter)
#define REFLECT_STATIC_PROPERTY(name, getter, setter) reflect.StaticProperty(#name, &Self::getter, &Self::setter)
#define REFLECT_METHOD(m) reflect.Method(#m, &Self::m)
// One overload of an overloaded name: REFLECT_OVERLOAD(Hit, void (Self::*)(int)).
#define REFLECT_OVERLOAD(m, Signature) reflect.Method(#m, static_cast<Signature>(&Self::m))
// A method under a name of its own, by explicit pointer.
#define REFLECT_METHOD_AS(nameText, pointer) reflect.Method(nameText, pointer)
#define REFLECT_ALIAS(nameText) reflect.Alias(nameText)
#define REFLECT_NO_FACTORY() reflect.NoFactory()

// Enums: REFLECT_ENUM(GamepadType, "GamepadType") { REFLECT_ENUM_VALUE(XBOX_360); ... }
#define REFLECT_DETAIL_ENUM(E, nameText, id)                                                     \
  template <>                                                                                    \
  struct engine::detail::Reflector<E> {                                                          \
    using Self = E;                                                                              \
    static void Fill(::engine::EnumBuilder<E>& reflect);                                         \
  };                                                                                             \
  namespace {                                                                                    \
  const ::engine::detail::EnumRegistrar<E> REFLECT_DETAIL_CAT(reflectEnumRegistrar_, id){nameText}; \
  }                                                                                              \
  void engine::detail::Reflector<E>::Fill([[maybe_unused]] ::engine::EnumBuilder<E>& reflect)
#define REFLECT_ENUM(E, nameText) REFLECT_DETAIL_ENUM(E, nameText, __COUNTER__)
#define REFLECT_ENUM_VALUE(v) reflect.Value(#v, Self::v)
#define REFLECT_ENUM_VALUE_NAMED(v, nameText) reflect.Value(nameText, Self::v)
