#include "engine/platform/JavaClass.h"

#include <exception>

#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeState.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaPeer.h"

namespace engine {

JavaClass::JavaClass(std::string_view name) : name_(name) {
  if (!App::IsSimulatedAndroid()) throw JavaError("class not found");
  java_detail::ThrowIfScripted(name_, "");
  peer_ = JavaBridge::FindClass(name_);
  if (!peer_) throw JavaError("class not found: " + name_);
  handle_ = java_detail::AddHandle(name_);
}

JavaClass::JavaClass(const JavaClass& other) : name_(other.name_), peer_(other.peer_) {
  if (peer_) handle_ = java_detail::AddHandle(name_);
}

JavaClass::JavaClass(JavaClass&& other) noexcept
    : name_(std::move(other.name_)), peer_(std::move(other.peer_)), handle_(std::exchange(other.handle_, 0)) {
  other.peer_.reset();
}

JavaClass& JavaClass::operator=(const JavaClass& other) {
  if (this != &other) *this = JavaClass(other);
  return *this;
}

JavaClass& JavaClass::operator=(JavaClass&& other) noexcept {
  if (this != &other) {
    Dispose();
    name_ = std::move(other.name_);
    peer_ = std::move(other.peer_);
    other.peer_.reset();
    handle_ = std::exchange(other.handle_, 0);
  }
  return *this;
}

JavaClass::~JavaClass() { java_detail::RemoveHandle(handle_); }

void JavaClass::Dispose() {
  java_detail::RemoveHandle(handle_);
  handle_ = 0;
  peer_.reset();
}

JavaValue JavaClass::CallValue(std::string_view method, std::span<const JavaValue> args) const {
  if (!peer_) throw JavaError(std::string(method) + " called through a disposed handle of " + name_);
  const JavaPeerPtr peer = peer_;
  java_detail::ThrowIfScripted(name_, method);
  return java_detail::Guard([&] { return peer->Invoke(method, JavaArgs(name_, method, args)); });
}

JavaValue JavaClass::GetValue(std::string_view field) const {
  if (!peer_) throw JavaError(std::string(field) + " read through a disposed handle of " + name_);
  const JavaPeerPtr peer = peer_;
  java_detail::ThrowIfScripted(name_, field);
  return java_detail::Guard([&] { return peer->Read(field); });
}

}  // namespace engine
