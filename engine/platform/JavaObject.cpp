#include "engine/platform/JavaObject.h"

#include <exception>

#include "engine/platform/JavaBridgeState.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaPeer.h"

namespace engine {

namespace {

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

JavaObject::JavaObject(JavaPeerPtr peer) : peer_(std::move(peer)) {
  if (peer_) handle_ = java_detail::AddHandle(peer_->ClassName());
}

JavaObject::JavaObject(const JavaObject& other) : JavaObject(other.peer_) {}

JavaObject::JavaObject(JavaObject&& other) noexcept
    : peer_(std::move(other.peer_)), handle_(std::exchange(other.handle_, 0)), disposed_(other.disposed_) {
  other.peer_.reset();
}

JavaObject& JavaObject::operator=(const JavaObject& other) {
  if (this != &other) *this = JavaObject(other);
  return *this;
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
  if (this != &other) {
    Dispose();
    peer_ = std::move(other.peer_);
    other.peer_.reset();
    handle_ = std::exchange(other.handle_, 0);
    disposed_ = other.disposed_;
  }
  return *this;
}

JavaObject::~JavaObject() { java_detail::RemoveHandle(handle_); }

const std::string& JavaObject::ClassName() const { return peer_ ? peer_->ClassName() : EmptyName(); }

void JavaObject::Dispose() {
  if (handle_ == 0 && peer_ == nullptr) return;
  java_detail::RemoveHandle(handle_);
  handle_ = 0;
  peer_.reset();
  disposed_ = true;
}

JavaValue JavaObject::CallValue(std::string_view method, std::span<const JavaValue> args) const {
  if (disposed_) throw JavaError(std::string(method) + " called through a disposed handle");
  if (!peer_) throw JavaError("java.lang.NullPointerException: " + std::string(method) + " on a null object");
  // The peer stays alive through the call even if the handle is disposed inside it.
  const JavaPeerPtr peer = peer_;
  java_detail::ThrowIfScripted(peer->ClassName(), method);
  return java_detail::Guard([&] { return peer->Invoke(method, JavaArgs(peer->ClassName(), method, args)); });
}

JavaValue JavaObject::GetValue(std::string_view field) const {
  if (disposed_) throw JavaError(std::string(field) + " read through a disposed handle");
  if (!peer_) throw JavaError("java.lang.NullPointerException: " + std::string(field) + " of a null object");
  const JavaPeerPtr peer = peer_;
  java_detail::ThrowIfScripted(peer->ClassName(), field);
  return java_detail::Guard([&] { return peer->Read(field); });
}

JavaObject JavaResult<JavaObject>::From(JavaValue&& value, std::string_view className, std::string_view member) {
  if (std::holds_alternative<JavaNull>(value)) return JavaObject();
  if (auto* peer = std::get_if<JavaPeerPtr>(&value)) return JavaObject(std::move(*peer));
  java_detail::WrongResult(className, member, value, "an object");
}

}  // namespace engine
