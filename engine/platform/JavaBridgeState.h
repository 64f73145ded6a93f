#pragma once

// Module-only: the bridge's bookkeeping shared by JavaBridge, JavaClass and JavaObject.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::java_detail {

// A new live handle of `className`; its number is never 0.
uint64_t AddHandle(const std::string& className);
void RemoveHandle(uint64_t handle);
// Raises the scripted failure for the member, counting it down, when there is one.
void ThrowIfScripted(std::string_view className, std::string_view member);

}  // namespace engine::java_detail
