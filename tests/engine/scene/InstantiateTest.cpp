/*
 * Checks what engine::Instantiate carries over from a source tree and when the components of the
 * copy run. The first fixture writes two template files, which its tests fetch through
 * engine::Assets and copy into the active scene; the second copies live objects built in code.
 * Lifecycle order is read from the Steps() log shared by every Probe. Reading a template already
 * logs AfterLoad entries, so tests that compare the log clear it between fetching the template and
 * acting on it.
 */
#include "engine/scene/Instantiate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "tests/engine/scene/Linker.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using scenetest::Probe;
using scenetest::Steps;

class InstantiateTest : public scenetest::SceneTest {
 protected:
  InstantiateTest() {
    // Three probes in all. Smoke is inactive and its probe is disabled too, so the object's flag
    // and the component's flag can be checked separately on the copy.
    Write("templates/Particles.json", R"({
      "name": "HP Up Particles", "tag": "Fx", "layer": 5,
      "transform": {"pos": [1, 2, 0], "scale": [2, 2, 1]},
      "components": [{"type": "Probe"}],
      "children": [
        {"name": "Spark", "transform": {"pos": [0, 1]}, "components": [{"type": "Probe"}]},
        {"name": "Smoke", "active": false, "components": [{"type": "Probe", "enabled": false}]}
      ]})");
    Write("templates/Hidden.json", R"({"name": "Hidden", "active": false, "components": [{"type": "Probe"}]})");
  }
};

TEST_F(InstantiateTest, TemplatesGetNoLifecycleCalls) {
  SceneObject* t = engine::Assets::Template("Particles");
  ASSERT_NE(t, nullptr);
  // Reading the file is not a lifecycle step: after-load notices come, nothing else.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"AfterLoad:HP Up Particles", "AfterLoad:Spark", "AfterLoad:Smoke"}));
  Steps().clear();
  EXPECT_EQ(t->Scene(), &engine::World::AssetScene());
  // On an object in a running scene this pair would log Disable and Enable. In the asset scene it
  // has to stay silent, also over the frames that follow.
  t->SetActive(false);
  t->SetActive(true);
  Frames(3);
  EXPECT_TRUE(Steps().empty());
  EXPECT_EQ(engine::World::FindByName("HP Up Particles"), nullptr);
  // Ordinary searches pass over the asset scene. The search that includes assets finds the root's
  // probe, Spark's and Smoke's, which makes 3.
  EXPECT_EQ(engine::World::FindAll<Probe>(true).size(), 0u);
  EXPECT_EQ(engine::World::FindAllIncludingAssets<Probe>().size(), 3u);
}

TEST_F(InstantiateTest, CopyIsNamedWithCloneAndCopiesTheTree) {
  // The file path is accepted here just as the bare name "Particles" is in the other tests.
  SceneObject* t = engine::Assets::Template("templates/Particles.json");
  ASSERT_NE(t, nullptr);
  SceneObject& copy = engine::Instantiate(*t);
  EXPECT_EQ(copy.name, "HP Up Particles(Clone)");
  EXPECT_EQ(copy.Scene(), &engine::World::ActiveScene());
  EXPECT_EQ(copy.tag, "Fx");
  EXPECT_EQ(copy.Layer(), 5);
  EXPECT_EQ(copy.Transform().LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(copy.Transform().LocalScale(), Vec3(2, 2, 1));
  ASSERT_EQ(copy.Transform().ChildCount(), 2);
  SceneObject& spark = copy.Transform().Child(0)->Object();
  SceneObject& smoke = copy.Transform().Child(1)->Object();
  EXPECT_EQ(spark.name, "Spark");  // only the copied root carries the suffix
  EXPECT_EQ(smoke.name, "Smoke");
  EXPECT_FALSE(smoke.OwnActive());
  ASSERT_NE(smoke.Get<Probe>(), nullptr);
  EXPECT_FALSE(smoke.Get<Probe>()->Enabled());
  // The copy must own its probe; sharing the template's would tie the two trees together.
  EXPECT_NE(copy.Get<Probe>(), t->Get<Probe>());
  EXPECT_EQ(engine::World::FindByPath("HP Up Particles(Clone)/Spark"), &spark);
}

TEST_F(InstantiateTest, ActiveCopyIsCreatedInsideTheCallAndStartsNextFrame) {
  SceneObject* t = engine::Assets::Template("Particles");
  ASSERT_NE(t, nullptr);
  Frames(1);
  // Drops the AfterLoad entries left by reading the template, so the exact lists below hold the
  // steps of the copy alone.
  Steps().clear();
  engine::Instantiate(*t);
  // The whole tree is created and enabled before anything starts; Smoke is inactive.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Create:HP Up Particles(Clone)", "Enable:HP Up Particles(Clone)",
                                               "Create:Spark", "Enable:Spark"}));
  // The log is not cleared here, so the second list is the first four entries followed by the two
  // Start steps.
  Frames(1);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Create:HP Up Particles(Clone)", "Enable:HP Up Particles(Clone)",
                                               "Create:Spark", "Enable:Spark", "Start:HP Up Particles(Clone)",
                                               "Start:Spark"}));
}

TEST_F(InstantiateTest, CopyTakesTheTemplatesActiveState) {
  SceneObject* t = engine::Assets::Template("Hidden");
  ASSERT_NE(t, nullptr);
  Steps().clear();
  SceneObject& copy = engine::Instantiate(*t);
  EXPECT_FALSE(copy.OwnActive());
  Frames(1);
  EXPECT_TRUE(Steps().empty());
  // Create was put off while the copy was inactive. Activating it runs Create and Enable inside
  // this call, without a frame in between.
  copy.SetActive(true);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Create:Hidden(Clone)", "Enable:Hidden(Clone)"}));
}

TEST_F(InstantiateTest, PlacementUnderAParent) {
  SceneObject* t = engine::Assets::Template("Particles");
  ASSERT_NE(t, nullptr);
  SceneObject& parent = SceneObject::Create("Parent");
  parent.Transform().SetPosition({10, 0, 0});
  // The optional position is a world position, even when keepWorld is false: read as local to the
  // parent, (-3, 4, 0) would end at (7, 4, 0). Without it, keepWorld decides whether (1, 2, 0) is
  // taken as world or as local, and local gives 10 + 1 = 11 on x.
  struct Row {
    const char* name;
    bool keepWorld;
    std::optional<Vec3> position;
    Vec3 expectedWorld;
  };
  // The template's own placement is (1, 2, 0); the parent sits at (10, 0, 0).
  const std::vector<Row> rows = {
      {"keep local", false, std::nullopt, {11, 2, 0}},
      {"keep world", true, std::nullopt, {1, 2, 0}},
      {"given position", false, Vec3(-3, 4, 0), {-3, 4, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& copy = engine::Instantiate(*t, &parent.Transform(), row.position, std::nullopt, row.keepWorld);
    EXPECT_EQ(copy.Transform().Parent(), &parent.Transform());
    EXPECT_EQ(copy.Transform().Position(), row.expectedWorld);
    EXPECT_TRUE(copy.ActiveInTree());
  }
}

}  // namespace

namespace {

class InstantiateRemapTest : public scenetest::SceneTest {};

TEST_F(InstantiateRemapTest, ReferencesInsideTheCopyGoToTheCopiesOutsideOnesStay) {
  using scenetest::Linker;
  // Not below Root, so references to it must survive the copy unchanged.
  SceneObject& outside = SceneObject::Create("Outside");
  Probe& outsideProbe = outside.AddComponent<Probe>();
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& child = SceneObject::Create("Child");
  child.Transform().SetParent(&root.Transform(), false);
  Probe& childProbe = child.AddComponent<Probe>();

  struct Row {
    const char* name;
    SceneObject* target;
    Probe* probe;
    bool remapped;
  };
  // "self" points at the copied root itself, and its null probe must stay null rather than be
  // bound to something in the copy.
  const std::vector<Row> rows = {
      {"inside", &child, &childProbe, true},
      {"outside", &outside, &outsideProbe, false},
      {"self", &root, nullptr, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Linker& link = root.AddComponent<Linker>();
    link.target = row.target;
    link.probe = row.probe;
    // Both values differ from the constructor's 1 and 7, so the copy shows which field was carried
    // over and which was left alone.
    link.count = 42;
    link.scratch = 99;
    SceneObject& copy = engine::Instantiate(root);
    Linker* copied = copy.GetAll<Linker>().back();
    ASSERT_NE(copied, &link);
    EXPECT_EQ(copied->count, 42);
    EXPECT_EQ(copied->scratch, 7);  // unsaved fields keep constructor values
    SceneObject& copiedChild = copy.Transform().Child(0)->Object();
    if (row.remapped) {
      // For "self" the counterpart of Root is the copy itself; for "inside" it is the copied child
      // at index 0.
      EXPECT_EQ(copied->target.Get(), row.target == &root ? &copy : &copiedChild);
      EXPECT_EQ(copied->probe.Get(), row.probe == nullptr ? nullptr : copiedChild.Get<Probe>());
    } else {
      EXPECT_EQ(copied->target.Get(), &outside);
      EXPECT_EQ(copied->probe.Get(), &outsideProbe);
    }
    engine::DestroyNow(copy);
    // Root is reused by the next row. Removing this Linker leaves each copy with a single one,
    // which is what back() picks.
    engine::DestroyNow(link);
  }
}

}  // namespace
