#pragma once

#include <typeinfo>

namespace engine {

class ParamBase;

// Which field types of an action are bindable parameters: each Param type registers itself on
// first use, so a loader can see a reflected field's storage as a ParamBase.
class ParamKinds {
 public:
  using Viewer = ParamBase* (*)(void* storage);
  static bool Register(const std::type_info& type, Viewer view);
  // The field's storage as a parameter, or null when `type` is not a parameter type.
  static ParamBase* View(const std::type_info& type, void* storage);
};

}  // namespace engine
