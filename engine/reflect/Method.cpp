/*
 * Tells what argument a registered overload takes, as a type name or as a yes or no for a given
 * Variant, without running the method.
 */
#include "engine/reflect/Method.h"

namespace engine {

std::string_view Method::ParamTypeName() const {
  if (paramCount_ == 0) return "";
  if (paramType_ == nullptr) return "Variant";
  return paramType_->Name();
}

bool Method::Accepts(const Variant* arg) const {
  // A null paramType_ with one parameter means Variant, which takes even an absent argument.
  if (paramCount_ == 0 || paramType_ == nullptr) return true;
  if (arg == nullptr || paramType_->fromVariant == nullptr) return false;
  // These kinds are settled by comparing tags, with no temporary: an Int argument is refused by a
  // Float parameter.
  switch (paramType_->kind) {
    case ValueKind::Bool: return arg->Kind() == VariantKind::Bool;
    case ValueKind::Int: return arg->Kind() == VariantKind::Int;
    case ValueKind::Float: return arg->Kind() == VariantKind::Float;
    case ValueKind::Double: return arg->Kind() == VariantKind::Double;
    case ValueKind::String: return arg->Kind() == VariantKind::String;
    case ValueKind::Vec2: return arg->Kind() == VariantKind::Vec2;
    case ValueKind::Vec3: return arg->Kind() == VariantKind::Vec3;
    case ValueKind::Vec4: return arg->Kind() == VariantKind::Vec4;
    case ValueKind::Quat: return arg->Kind() == VariantKind::Quat;
    case ValueKind::Color: return arg->Kind() == VariantKind::Color;
    case ValueKind::Rect: return arg->Kind() == VariantKind::Rect;
    default: break;
  }
  // A trial conversion: the exact type test of the call itself.
  void* temp = paramType_->create();
  const bool ok = paramType_->fromVariant(temp, *arg);
  // The temporary came from this type's create, so it goes back to the same type's dispose whether
  // or not the conversion worked.
  paramType_->dispose(temp);
  return ok;
}

}  // namespace engine
