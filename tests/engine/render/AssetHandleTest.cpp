#include "engine/core/Asset.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/reflect/ValueTypeOf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Asset;
using engine::Mesh;
using engine::Texture;

class AssetHandleTest : public testsupport::EngineTest {};

// Scene files, copies and Variants set a handle through a plain pointer; for an asset made in
// code that must keep the shared owner, or the asset dies with the code that made it.
TEST_F(AssetHandleTest, APlainPointerToAnAssetMadeInCodeSharesItsOwner) {
  Asset<Texture> held;
  engine::Ref<Texture> watch;
  {
    std::shared_ptr<Texture> made = Texture::Create(4, 4);
    watch = made.get();
    const engine::ValueType& type = engine::ValueTypeOf<Asset<Texture>>();
    ASSERT_EQ(type.kind, engine::ValueKind::AssetRef);
    ASSERT_TRUE(type.writeRef(&held, made.get()));
  }
  EXPECT_TRUE(watch.IsAlive()) << "the handle shares the owner";
  EXPECT_EQ(held.Get(), watch.Get());
  held.Reset();
  EXPECT_FALSE(watch.IsAlive()) << "the last owner gone, the asset goes";
}

TEST_F(AssetHandleTest, AStoreAssetIsOnlyReferredToAndTypesAreChecked) {
  auto owner = std::make_unique<Mesh>();
  Asset<Mesh> handle(owner.get());
  EXPECT_EQ(handle.Owner(), nullptr) << "no shared owner to take";
  EXPECT_EQ(handle.Get(), owner.get());
  const engine::ValueType& type = engine::ValueTypeOf<Asset<Texture>>();
  Asset<Texture> texture;
  EXPECT_FALSE(type.writeRef(&texture, owner.get())) << "a mesh is no texture";
  owner.reset();
  EXPECT_EQ(handle.Get(), nullptr) << "reads absent once its owner deletes it";
}

}  // namespace
