#pragma once

#include <array>
#include <cstring>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/reflect/ValueType.h"
#include "engine/reflect/Variant.h"

namespace engine {

// One registered method overload, callable by name with zero or one Variant argument.
//
// Argument rules (the exact type test holds here too): a method without parameters accepts a
// call with or without an argument (the argument is dropped); a method taking `Variant` accepts
// any argument (None when absent); a method with a typed parameter accepts only an argument of
// exactly that type. Routine methods hand their routine to the caller, who starts it.
class Method {
 public:
  // Runs the call; `result` (may be null) receives the returned value (None for void),
  // `routine` (may be null) a returned Routine. False when the argument is not accepted.
  using CallFn = bool (*)(const Method& method, void* self, const Variant* arg, Variant* result, Routine* routine);

  Method(std::string_view name, CallFn call) : name_(name), call_(call) {}

  std::string_view Name() const noexcept { return name_; }
  bool IsStatic() const noexcept { return isStatic_; }
  // 0 or 1.
  int ParamCount() const noexcept { return paramCount_; }
  // The typed parameter; null with no parameter or a Variant parameter.
  const ValueType* ParamType() const noexcept { return paramType_; }
  bool TakesVariant() const noexcept { return paramCount_ == 1 && paramType_ == nullptr; }
  // "" with no parameter, "Variant" for a Variant parameter, else the type name text.
  std::string_view ParamTypeName() const;
  // Null for void, Routine and Variant results.
  const ValueType* ResultType() const noexcept { return resultType_; }
  bool ReturnsRoutine() const noexcept { return returnsRoutine_; }
  bool ReturnsValue() const noexcept { return returnsValue_; }

  bool Accepts(const Variant* arg) const;
  // `self` points to an object of the registering type; ignored by static methods.
  bool Call(void* self, const Variant* arg, Variant* result = nullptr, Routine* routine = nullptr) const {
    return call_(*this, self, arg, result, routine);
  }

  // Set by registration.
  void Describe(bool isStatic, int paramCount, const ValueType* paramType, const ValueType* resultType,
                bool returnsRoutine, bool returnsValue) {
    isStatic_ = isStatic;
    paramCount_ = paramCount;
    paramType_ = paramType;
    resultType_ = resultType;
    returnsRoutine_ = returnsRoutine;
    returnsValue_ = returnsValue;
  }
  template <class P>
  void StoreData(const P& value) {
    static_assert(sizeof(P) <= sizeof(data_), "method pointer does not fit");
    std::memcpy(data_.data(), &value, sizeof(P));
  }
  template <class P>
  P LoadData() const {
    P value;
    std::memcpy(&value, data_.data(), sizeof(P));
    return value;
  }

 private:
  std::string_view name_;
  CallFn call_;
  std::array<unsigned char, 16> data_{};
  const ValueType* paramType_ = nullptr;
  const ValueType* resultType_ = nullptr;
  int paramCount_ = 0;
  bool isStatic_ = false;
  bool returnsRoutine_ = false;
  bool returnsValue_ = false;
};

}  // namespace engine
