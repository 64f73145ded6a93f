#pragma once

#include <optional>
#include <string_view>

#include "engine/reflect/Field.h"

namespace engine {

// A field together with the object it belongs to (already adjusted to the registering type).
// Empty when a lookup found nothing. Valid while the object lives.
class BoundField {
 public:
  BoundField() = default;
  BoundField(const Field* field, void* object) : field_(field), object_(object) {}

  explicit operator bool() const noexcept { return field_ != nullptr; }
  const Field& Info() const noexcept { return *field_; }
  std::string_view Name() const { return field_->Name(); }
  std::string_view TypeName() const { return field_->TypeName(); }
  void* Object() const noexcept { return object_; }
  void* Address() const { return field_->Address(object_); }

  template <class V>
  std::optional<V> Get() const {
    return field_->Get<V>(object_);
  }
  template <class V>
  bool Set(const V& value) const {
    return field_->Set<V>(object_, value);
  }
  Variant Read() const { return field_->Read(object_); }
  bool Write(const Variant& value) const { return field_->Write(object_, value); }

 private:
  const Field* field_ = nullptr;
  void* object_ = nullptr;
};

}  // namespace engine
