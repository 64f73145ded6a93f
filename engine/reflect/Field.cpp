#include "engine/reflect/Field.h"

namespace engine {

void Field::ReadInto(const void* object, void* out) const {
  if (const void* p = Address(object)) {
    type_->copy(out, p);
  } else {
    get_(*this, object, out);
  }
}

bool Field::WriteFrom(void* object, const void* in) const {
  if (void* p = Address(object)) {
    type_->copy(p, in);
    return true;
  }
  if (set_ == nullptr) return false;
  set_(*this, object, in);
  return true;
}

Variant Field::Read(const void* object) const {
  if (type_->toVariant == nullptr) return Variant();
  if (const void* p = Address(object)) return type_->toVariant(p);
  void* temp = type_->create();
  get_(*this, object, temp);
  Variant out = type_->toVariant(temp);
  type_->dispose(temp);
  return out;
}

bool Field::Write(void* object, const Variant& value) const {
  if (type_->fromVariant == nullptr || !IsWritable()) return false;
  // fromVariant assigns only once the whole value converted, so a refusal changes nothing.
  if (void* p = Address(object)) return type_->fromVariant(p, value);
  void* temp = type_->create();
  const bool ok = type_->fromVariant(temp, value);
  if (ok) set_(*this, object, temp);
  type_->dispose(temp);
  return ok;
}

}  // namespace engine
