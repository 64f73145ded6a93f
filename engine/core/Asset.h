#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

// A handle to an asset (sprite, mesh, material, font, texture, render target) that works for
// both kinds of owner:
// - an asset made in code (Sprite::Create, Mesh::Create, ...) is held by std::shared_ptr, and
//   a handle made from that pointer shares the ownership, as the pointer itself would;
// - an asset of the asset store (a scene file's {"asset": "path"}, Assets::Load) is owned by
//   the store, and the handle only refers to it: it reads absent once the store releases it.
// A handle made from a plain pointer finds the shared owner when the asset has one. Handles
// compare by the asset they point to; copying one (Instantiate, CopyFields) shares the asset.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}  // NOLINT: converting on purpose, as a pointer would
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Asset(std::shared_ptr<U> owner) : ref_(owner.get()), owner_(std::move(owner)) {}  // NOLINT
  Asset(T* object) : ref_(object), owner_(SharedOwner(object)) {}                   // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Asset(const Asset<U>& other) : ref_(other.AsRef()), owner_(other.Owner()) {}  // NOLINT

  // The asset, or null when none is set or a store asset has been released.
  T* Get() const noexcept { return ref_.Get(); }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }

  Ref<T> AsRef() const noexcept { return ref_; }
  // The shared owner of an asset made in code; null for store assets.
  const std::shared_ptr<T>& Owner() const noexcept { return owner_; }
  void Reset() noexcept {
    ref_.Reset();
    owner_.reset();
  }

  friend bool operator==(const Asset& a, const Asset& b) noexcept { return a.Get() == b.Get(); }
  friend bool operator==(const Asset& a, const T* b) noexcept { return a.Get() == b; }
  friend bool operator==(const Asset& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

 private:
  static std::shared_ptr<T> SharedOwner(T* object) {
    if constexpr (requires(T* t) { t->weak_from_this(); }) {
      if (object != nullptr) return std::static_pointer_cast<T>(object->weak_from_this().lock());
    }
    return nullptr;
  }

  Ref<T> ref_;
  std::shared_ptr<T> owner_;
};

}  // namespace engine
