// Scene data names the spawning, fling, animation and screen actions and their fields; the
// table is that stored interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/presentation/AnimationActions.h"
#include "actions/presentation/PoolActions.h"
#include "actions/presentation/SpawnActions.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/actions/NamesKit.h"

namespace {

using actionstest::NamedType;

// The fields the rigid-body base contributes, ahead of each launcher's own.
std::vector<std::string> Launcher(std::vector<std::string> own) {
  // The base's names are read from the registry instead of being spelled out, so a field added to
  // the base does not need an edit in each row. In turn, this table does not pin down the base's
  // own names.
  const engine::TypeInfo* base = engine::TypeRegistry::Instance().Find("SpawnerAction");
  // An unregistered base yields an empty list, so the trouble shows up as a difference in names
  // and not as a null dereference.
  std::vector<std::string> names = base != nullptr ? actionstest::AllFieldNames(*base) : std::vector<std::string>{};
  names.insert(names.end(), own.begin(), own.end());
  return names;
}

TEST(SpawnAndAnimationNamesTest, TypesAndFieldsAreTheStoredInterface) {
  const std::vector<std::string> place = {"gameObject", "spawnPoint", "position"};
  // Takes its first list by value and returns the extended copy, so the shared fragments below
  // stay unchanged. Nested calls read from the inside out: with(with(place, count), axis) starts
  // with the three names of `place`, then the two counts, then the four axis speeds.
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // These fragments hold names that several types share. Changing one changes the expectation for
  // all rows built from it, so a type that departs from the others needs its names written out in
  // its own row.
  const std::vector<std::string> count = {"spawnMin", "spawnMax"};
  const std::vector<std::string> speedAngle = {"speedMin", "speedMax", "angleMin", "angleMax"};
  const std::vector<std::string> axis = {"speedMinX", "speedMaxX", "speedMinY", "speedMaxY"};
  // Types with separate spreads per axis use this pair. Those with one value for both axes list
  // "originVariation" instead, and the two forms are not interchangeable in stored data.
  const std::vector<std::string> spreadXY = {"originVariationX", "originVariationY"};
  // Rows wrapped in Launcher expect the base's fields first; unwrapped rows are for types without
  // that base, such as the single pool spawners. An empty list is a claim too: the type is
  // expected to have no fields. A new field has to be entered at the place where the type lists
  // it.
  const std::vector<NamedType> rows = {
      {"FlingObjectsFromGlobalPool",
       Launcher(with(with(with(with(place, count), speedAngle), spreadXY), {"FSM", "FSMEvent"}))},
      {"FlingObjectsFromGlobalPoolTime", Launcher(with(with(with(with(place, {"frequency"}), count), speedAngle), spreadXY))},
      {"FlingObjectsFromGlobalPoolVel", Launcher(with(with(with(place, count), axis), spreadXY))},
      {"FlingFlashingGeo", Launcher(with(with(with(place, count), speedAngle), spreadXY))},
      {"SpawnRandomObjects", Launcher(with(with(with(place, count), speedAngle), {"originVariation"}))},
      {"SpawnRandomObjectsV2", Launcher(with(with(with(place, count), speedAngle), spreadXY))},
      {"SpawnRandomObjectsVelocity", Launcher(with(with(with(place, count), axis), spreadXY))},
      {"SpawnRandomObjectsOverTime",
       Launcher(with(with(with(with(place, {"frequency"}), count), speedAngle), {"originVariation"}))},
      {"SpawnRandomObjectsOverTimeV2",
       Launcher(with(with(with(with(with(place, {"frequency"}), count), speedAngle), spreadXY), {"scaleMin", "scaleMax"}))},
      {"SpawnObjectFromGlobalPool", with(place, {"rotation", "storeObject"})},
      {"SpawnObjectFromGlobalPoolOverTime", with(place, {"rotation", "frequency"})},
      {"SpawnObjectFromGlobalPoolOverTimeV2", with(place, {"rotation", "frequency", "scaleMin", "scaleMax"})},
      {"FlingObject", Launcher(with({"flungObject"}, speedAngle))},
      {"FlingObjects", Launcher(with({"containerObject", "adjustPosition", "randomisePosition"}, speedAngle))},
      {"SpawnFromPool", Launcher(with(with({"pool", "adjustPosition"}, count), speedAngle))},
      {"SpawnFromPoolV2", Launcher(with(with(with({"pool", "setPosition"}, count), speedAngle), {"FSM", "FSMEvent"}))},
      {"CreatePoolObjects",
       Launcher({"gameObject", "pool", "position", "amount", "originVariationX", "originVariationY", "deactivate"})},
      {"CreatePool", {}},
      {"RecycleSelf", {}},
      {"CreateObjectPreInst",
       {"gameObject", "spawnPoint", "position", "rotation", "storeObject", "networkInstantiate", "networkGroup"}},
      {"CreateUIMsgGetItem", {"gameObject", "storeObject", "sprite"}},
      {"SetAnimator", {"target", "active"}},
      {"AnimatorPlayStateWait", {"target", "stateName", "finishEvent"}},
      {"SpritePlayAnimationV2", {"gameObject", "animLibName", "clipName", "doNotResetCurrentClip"}},
      {"SpritePlayFrame", {"gameObject", "frame"}},
      {"SpriteSetIdRandom", {"gameObject", "spriteCollection"}},
      {"PreBuildSprites", {"gameObject", "useChildren"}},
      {"TweenFadeTo",
       {"startEvent", "finishEvent", "realTime", "stopOnExit", "loopDontFinish", "gameObject", "id", "alpha",
        "includeChildren", "namedValueColor", "time", "delay", "easeType", "loopType"}},
      {"CameraFadeInWithDelay", {"color", "delay", "time", "finishEvent", "realTime"}},
      {"ShakeAllGrass", {}},
      {"GetCameraPixelDimensions", {"cameraWidth", "cameraHeight", "everyFrame"}},
  };
  // Hands over the whole table at once, so a type missing from it is not covered by this test.
  actionstest::ExpectStoredNames(rows);
}

}  // namespace
