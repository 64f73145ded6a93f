/*
 * Carries out the parts of a component that need more than its own fields: enabling, routines and
 * type names. Enabling and routines are forwarded to the Runtime after checks on the object or on
 * the count of hosted routines. Two tables keyed by C++ type last for the run: the demangled
 * names, and the step bits that NoteSteps records and StepsFor looks up.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ComponentSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeHooks.h"

namespace engine {

Component::Component() = default;
// The null test lets a component be destroyed when there is no runtime.
Component::~Component() {
  // Every way the runtime destroys a component stops its routines first; this covers any
  // other, so that no routine is ever stepped for a host that is gone.
  if (Runtime* rt = Runtime::Instance(); rt != nullptr && hostedRoutines_ > 0) rt->routines.StopHostedBy(*this);
}

engine::Transform& Component::Transform() const noexcept { return object_->Transform(); }

void Component::SetEnabled(bool enabled) {
  // Not attached yet: only the flag is stored, and the runtime is not told.
  if (object_ == nullptr) {
    enabled_ = enabled;
    return;
  }
  // A transform cannot be switched on or off this way; the request is ignored.
  if (this == &object_->Transform()) return;
  Runtime::Get().SetComponentEnabled(*this, enabled);
}

std::string_view Component::TypeName() const {
  // Component is polymorphic, so this is the most derived type, not Component.
  const std::type_info& type = typeid(*this);
  if (TypeHooks::typeNameOf != nullptr) {
    if (std::string_view name = TypeHooks::typeNameOf(type); !name.empty()) return name;
  }
  // Unregistered types answer their demangled C++ name, kept for the run.
  static std::unordered_map<std::type_index, std::string> demangled;
  // Each type is demangled once. The returned view stays valid as the map grows, since a rehash
  // does not move its elements.
  auto [it, added] = demangled.try_emplace(std::type_index(type));
  if (added) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free; if it fails, the mangled name is
    // kept.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    it->second = status == 0 && text ? text.get() : type.name();
  }
  return it->second;
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::move(routine), {}); }

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  // An unattached component is refused as well, and its message carries an empty object name.
  if (object_ == nullptr || !object_->ActiveInTree()) {
    Log::Error("Cannot start a routine on '" + (object_ ? object_->name : std::string()) +
                   "': the object is not active",
               this);
    return {};
  }
  return Runtime::Get().routines.Start(*this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Runtime* rt = Runtime::Instance()) rt->routines.Stop(handle);
}

void Component::StopAllRoutines() {
  if (Runtime* rt = Runtime::Instance(); rt != nullptr && hostedRoutines_ > 0) rt->routines.StopHostedBy(*this);
}

namespace detail {

namespace {
std::unordered_map<std::type_index, uint16_t>& StepTable() {
  // Built on first use, so steps can be noted even during static initialisation.
  static std::unordered_map<std::type_index, uint16_t> table;
  return table;
}
}  // namespace

// Noting a type again replaces its earlier bits.
void NoteSteps(const std::type_info& type, uint16_t used) { StepTable()[std::type_index(type)] = used; }

uint16_t StepsFor(const std::type_info& type) {
  const auto& table = StepTable();
  auto it = table.find(std::type_index(type));
  // A type that was never noted answers with every step, so its overrides are not taken for
  // absent.
  return it != table.end() ? it->second : uint16_t(AllStepsUsed);
}

}  // namespace detail

}  // namespace engine
