#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/IAssetLinker.h"

// An asset reference stored together with the asset's text identifier. The identifier is
// kept with the record and not read by the running game. The reference reads as none once the
// asset is gone.
template <class T>
class AssetLinker final : public IAssetLinker {
  static_assert(std::is_base_of_v<engine::Object, T>, "linked assets are engine objects");

 public:
  AssetLinker() = default;
  // A new linker holding `asset`, with no identifier.
  AssetLinker(T* asset) : asset(asset) {}  // NOLINT: converting on purpose

  std::string guid;
  engine::Ref<T> asset;

  T* Asset() const { return asset.Get(); }

  engine::Object* GetAsset() const override { return asset.Get(); }
  void SetAsset(engine::Object* object) override { asset = dynamic_cast<T*>(object); }
  const std::type_info& GetAssetType() const override { return typeid(T); }

  operator T*() const { return asset.Get(); }  // NOLINT: converting on purpose

  // The asset of a linker that may itself be missing.
  static T* AssetOf(const AssetLinker* linker) { return linker != nullptr ? linker->asset.Get() : nullptr; }
};
