#pragma once

#include <typeinfo>

namespace engine {
class Object;
}

// An asset reference seen without its asset type.
class IAssetLinker {
 public:
  virtual ~IAssetLinker() = default;
  // The asset, or null.
  virtual engine::Object* GetAsset() const = 0;
  // Stores `asset` when it has the linker's type, none otherwise.
  virtual void SetAsset(engine::Object* asset) = 0;
  virtual const std::type_info& GetAssetType() const = 0;
};
