#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/Variable.h"
#include "engine/reflect/ValueTypeOf.h"

namespace engine {

// A bindable action parameter holding a T (see ParamBase for absent, none and bound).
// Constructing one from a value makes it present with that stored value; a default one is
// absent. `Value()` reads the bound variable or the stored value; `SetValue` writes the bound
// variable, or the stored value when unbound.
template <class T, VarType K>
class Param : public ParamBase {
 public:
  T value{};

  Param() { (void)registered_; }
  Param(T stored) : value(std::move(stored)) {  // NOLINT: a literal converts, as in data
    (void)registered_;
    present_ = true;
  }
  // Present, using a variable, naming none.
  static Param None() {
    Param p;
    p.present_ = true;
    p.useVariable = true;
    return p;
  }
  // Present, to be bound to `variable` when the machine is created.
  static Param FromVariable(std::string variable) {
    Param p;
    p.present_ = true;
    p.useVariable = true;
    p.name = std::move(variable);
    return p;
  }

  T Value() const {
    if (bound_ != nullptr) {
      if constexpr (K == VarType::Curve) {
        return bound_->GetCurve();
      } else {
        if (auto got = bound_->Get().template As<T>()) return *got;
      }
    }
    return value;
  }
  void SetValue(const T& v) {
    if (bound_ != nullptr) {
      if constexpr (K == VarType::Curve) {
        (void)bound_->SetCurve(v);
      } else {
        (void)bound_->Set(ToVariant(v));
      }
      return;
    }
    value = v;
  }

  // Reference parameters: the referenced object, null when empty or destroyed.
  auto Get() const
    requires detail::IsRef<T>::value
  {
    return Value().Get();
  }

  VarType Kind() const override { return K; }
  const EnumInfo* EnumType() const override {
    if constexpr (std::is_enum_v<T>) return Variant::EnumTypeOf(typeid(T));
    else return nullptr;
  }
  const ValueType* StoredType() const override { return &ValueTypeOf<T>(); }
  void* StoredAddress() override { return &value; }
  engine::Variant ReadVariant() const override {
    if constexpr (K == VarType::Curve) return engine::Variant();
    else return ToVariant(Value());
  }

 private:
  static engine::Variant ToVariant(const T& v) {
    if constexpr (K == VarType::Curve) return engine::Variant();
    else return detail::ToVariant(v);
  }
  static ParamBase* ViewOf(void* storage) { return static_cast<Param*>(storage); }
  static inline const bool registered_ = ParamKinds::Register(typeid(Param), &Param::ViewOf);
};

using FloatParam = Param<float, VarType::Float>;
using IntParam = Param<int, VarType::Int>;
using BoolParam = Param<bool, VarType::Bool>;
using StringParam = Param<std::string, VarType::String>;
using Vec2Param = Param<Vec2, VarType::Vec2>;
using Vec3Param = Param<Vec3, VarType::Vec3>;
using ColorParam = Param<Color, VarType::Color>;
using RectParam = Param<Rect, VarType::Rect>;
using QuatParam = Param<Quat, VarType::Quat>;
using CurveParam = Param<Curve, VarType::Curve>;
// A scene object, possibly empty.
using ObjectParam = Param<Ref<SceneObject>, VarType::GameObject>;
// A typed asset or component (T derives from engine::Object); a variable holding another
// type reads as empty.
template <class T>
using AssetParam = Param<Ref<T>, VarType::Object>;
// A registered enum E.
template <class E>
using EnumParam = Param<E, VarType::Enum>;

}  // namespace engine
