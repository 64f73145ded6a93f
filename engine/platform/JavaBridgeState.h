#pragma once

// Module-only: the bridge's bookkeeping shared by JavaBridge, JavaClass and JavaObject.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/platform/JavaError.h"
#include "engine/platform/JavaValue.h"

namespace engine::java_detail {

// A new live handle of `className`; its number is never 0.
uint64_t AddHandle(const std::string& className);
void RemoveHandle(uint64_t handle);
// Raises the scripted failure for the member, counting it down, when there is one.
void ThrowIfScripted(std::string_view className, std::string_view member);

// Runs a call into a stand-in: what the Java side throws reaches the caller as JavaError,
// whatever the stand-in threw.
template <class F>
JavaValue Guard(F&& fn) {
  try {
    return fn();
  } catch (const JavaError&) {
    throw;
  } catch (const std::exception& e) {
    throw JavaError(e.what());
  }
}

}  // namespace engine::java_detail
