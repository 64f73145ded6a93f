#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/reflect/ValueTypeOf.h"
#include "engine/reflect/Variant.h"

namespace engine {

enum class FieldFlags : uint8_t {
  None = 0,
  NotSerialised = 1 << 0,  // skipped by JSON records and by CopyFields (instantiate)
  Static = 1 << 1,         // one value per type; the object pointer is ignored
  Property = 1 << 2,       // a get/set pair: no address (serialised only when registered saved)
  ReadOnly = 1 << 3,       // a property without a setter
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) { return FieldFlags(uint8_t(a) | uint8_t(b)); }
constexpr bool HasFlag(FieldFlags set, FieldFlags flag) { return (uint8_t(set) & uint8_t(flag)) != 0; }

// One registered field (or static field, or property) of a type.
//
// `object` arguments point to an object of the type that registered the field (not of a type
// derived from it: Instance and BoundField do that adjustment). For static fields the pointer
// is ignored and may be null. The type test is exact: Get<float> on an int field is nullopt.
class Field {
 public:
  using AddressFn = void* (*)(const Field& field, void* object);
  using GetFn = void (*)(const Field& field, const void* object, void* out);
  using SetFn = void (*)(const Field& field, void* object, const void* in);

  // `name` must outlive the registry (registration passes string literals).
  Field(std::string_view name, const ValueType& type, FieldFlags flags, AddressFn address, GetFn get, SetFn set)
      : name_(name), type_(&type), address_(address), get_(get), set_(set), flags_(flags) {}

  std::string_view Name() const noexcept { return name_; }
  const ValueType& Type() const noexcept { return *type_; }
  std::string_view TypeName() const { return type_->Name(); }
  // Position among the fields its type registered, from 0.
  int Index() const noexcept { return index_; }
  FieldFlags Flags() const noexcept { return flags_; }
  bool IsSerialised() const noexcept { return !HasFlag(flags_, FieldFlags::NotSerialised); }
  bool IsStatic() const noexcept { return HasFlag(flags_, FieldFlags::Static); }
  bool IsProperty() const noexcept { return HasFlag(flags_, FieldFlags::Property); }
  bool IsWritable() const noexcept { return !HasFlag(flags_, FieldFlags::ReadOnly); }
  // What JSON records and CopyFields carry: serialised instance fields and saved properties.
  bool IsStored() const noexcept { return IsSerialised() && !IsStatic(); }

  // The field's storage; null for properties.
  void* Address(void* object) const { return address_ != nullptr ? address_(*this, object) : nullptr; }
  const void* Address(const void* object) const { return Address(const_cast<void*>(object)); }

  // Copies the value into `out`, a value of Type().
  void ReadInto(const void* object, void* out) const;
  // Assigns from `in`, a value of Type(); false for a read-only property.
  bool WriteFrom(void* object, const void* in) const;

  // The value as a Variant; None for types without a Variant form (Curve, records).
  Variant Read(const void* object) const;
  // Exact type test; false (nothing written) on a mismatch or a read-only property.
  bool Write(void* object, const Variant& value) const;

  template <class V>
  std::optional<V> Get(const void* object) const {
    if (type_ != &ValueTypeOf<V>()) return std::nullopt;
    if (const void* p = Address(object)) return *static_cast<const V*>(p);
    V out{};
    ReadInto(object, &out);
    return out;
  }
  template <class V>
  bool Set(void* object, const V& value) const {
    if (type_ != &ValueTypeOf<V>()) return false;
    return WriteFrom(object, &value);
  }

  // Accessor state (a member pointer, a static address or a get/set pair), read back by the
  // accessors that registration instantiates.
  template <class P>
  void StoreData(const P& value) {
    static_assert(sizeof(P) <= sizeof(Data), "accessor does not fit the field's storage");
    std::memcpy(data_.data(), &value, sizeof(P));
  }
  template <class P>
  P LoadData() const {
    P value;
    std::memcpy(&value, data_.data(), sizeof(P));
    return value;
  }
  template <class P, class Q>
  void StorePair(const P& first, const Q& second) {
    static_assert(sizeof(P) + sizeof(Q) <= sizeof(Data), "accessor does not fit the field's storage");
    std::memcpy(data_.data(), &first, sizeof(P));
    std::memcpy(data_.data() + sizeof(P), &second, sizeof(Q));
  }
  template <class P, class Q>
  Q LoadSecond() const {
    Q value;
    std::memcpy(&value, data_.data() + sizeof(P), sizeof(Q));
    return value;
  }

  void SetIndex(int index) noexcept { index_ = index; }

 private:
  using Data = std::array<unsigned char, 32>;

  std::string_view name_;
  const ValueType* type_;
  AddressFn address_;
  GetFn get_;
  SetFn set_;
  Data data_{};
  int index_ = 0;
  FieldFlags flags_;
};

}  // namespace engine
