// Component fields set from scene and template files.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/Linker.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace fieldstest {

// Scene files give these by number, so the explicit values are part of the file format: 2 in a
// file means Angry.
enum class Mood { Calm = 0, Cheerful = 1, Angry = 2 };

// The defaults are not zero on purpose of the checks: a member that a file leaves out can be told
// apart from one that was zeroed.
struct Stats {
  int hp = 10;
  float armour = 0.5f;
  engine::Vec2 offset{1, 1};
  // A reference inside a nested record, so that resolving and copying have to descend into records
  // as well as direct fields.
  engine::Ref<engine::SceneObject> anchor;
};

// Setter calls of the order-revealing properties, by property name.
inline std::vector<std::string>& SetOrder() {
  // One list for the whole process, so it carries entries over from test to test unless it is
  // cleared; the fixture constructor does that.
  static std::vector<std::string> order;
  return order;
}

// A typed asset read by a loader of its own: the file's text.
class Palette : public engine::Object {
 public:
  std::string colours;
};

// Supplies a property on a base type, so that the order between inherited and own properties can
// be observed.
class BagBase : public engine::Component {
 public:
  int BaseLevel() const { return baseLevel_; }
  void SetBaseLevel(int value) {
    SetOrder().push_back("baseLevel");
    baseLevel_ = value;
  }

 private:
  int baseLevel_ = 0;
};

// One component with a field of each kind the scene reader is tested on. The initial values differ
// from those in the test files, so a value that was set and a value that was left alone cannot be
// confused.
class Bag : public BagBase {
 public:
  bool flag = false;
  int count = 3;
  float speed = 1.5f;
  double precise = 0.25;
  std::string label = "unset";
  engine::Vec2 size{1, 1};
  // The z of 5 shows what a two-number literal does: [1, 2] gives (1, 2, 5).
  engine::Vec3 point{0, 0, 5};
  engine::Vec3 aim{7, 8, 9};
  engine::Vec4 plane{};
  engine::Quat turn = engine::Quat::Identity();
  engine::Color tint{1, 1, 1, 1};
  engine::Rect area{};
  engine::Curve ramp;
  Mood mood = Mood::Calm;
  Mood other = Mood::Cheerful;
  // Starts with one element so that a file list is seen to replace the contents: [5, 6, 7] gives
  // three elements, not four.
  std::vector<int> numbers{9};
  std::array<float, 3> triple{1, 2, 3};
  Stats stats;
  std::vector<Stats> squad;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<scenetest::Probe> probe;
  std::vector<engine::Ref<engine::SceneObject>> targets;
  engine::Ref<engine::TextData> note;
  engine::Ref<Palette> palette;
  engine::Ref<engine::SceneObject> spawn;
  // Typed as a component, yet files may point it at a plain object or a template; the Probe found
  // there is what gets stored.
  engine::Ref<scenetest::Probe> spawnProbe;
  int untouched = 42;
  int scratch = 5;  // not serialised
  // Reflected as a static, which makes its name known to the reader but still refused in a scene
  // file.
  static inline int shared = 0;

  int First() const { return first_; }
  void SetFirst(int value) {
    SetOrder().push_back("first");
    first_ = value;
  }
  int Second() const { return second_; }
  void SetSecond(int value) {
    SetOrder().push_back("second");
    second_ = value;
  }
  // Computed from the two properties and registered without a setter, so a file that names it is
  // refused.
  int Total() const { return first_ + second_; }

  // What the after-load step saw: references are resolved by then.
  std::string seenAtAfterLoad;
  // Records the state of the references at the moment of the call. With target on "Deep" and probe
  // set, the text becomes "Deep+probe"; with neither it would be "none".
  void OnAfterLoad() override {
    seenAtAfterLoad = target ? target->name : std::string("none");
    seenAtAfterLoad += probe ? "+probe" : "";
  }

 private:
  int first_ = 0;
  int second_ = 0;
};

}  // namespace fieldstest

// The quoted name is the one error messages use, as in "expects FieldMood", so changing it breaks
// the expected texts below.
REFLECT_ENUM(fieldstest::Mood, "FieldMood") {
  REFLECT_ENUM_VALUE(Calm);
  REFLECT_ENUM_VALUE(Cheerful);
  REFLECT_ENUM_VALUE(Angry);
}

REFLECT_RECORD_NAMED(fieldstest::Stats, "FieldStats") {
  REFLECT_FIELD(hp);
  REFLECT_FIELD(armour);
  REFLECT_FIELD(offset);
  REFLECT_FIELD(anchor);
}

// Kept as a registration of its own so that baseLevel belongs to the base type and is set ahead of
// Bag's properties.
REFLECT_TYPE_NAMED(fieldstest::BagBase, engine::Component, "FieldBagBase") {
  REFLECT_PROPERTY(baseLevel, BaseLevel, SetBaseLevel);
}

// The order of the entries is behaviour, not layout: first is listed before second, and the
// setters run in that order whatever order the file uses.
REFLECT_TYPE_NAMED(fieldstest::Bag, fieldstest::BagBase, "FieldBag") {
  REFLECT_FIELD(flag);
  REFLECT_FIELD(count);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(precise);
  REFLECT_FIELD(label);
  REFLECT_FIELD(size);
  REFLECT_FIELD(point);
  REFLECT_FIELD(aim);
  REFLECT_FIELD(plane);
  REFLECT_FIELD(turn);
  REFLECT_FIELD(tint);
  REFLECT_FIELD(area);
  REFLECT_FIELD(ramp);
  REFLECT_FIELD(mood);
  REFLECT_FIELD(other);
  REFLECT_FIELD(numbers);
  REFLECT_FIELD(triple);
  REFLECT_FIELD(stats);
  REFLECT_FIELD(squad);
  REFLECT_FIELD(target);
  REFLECT_FIELD(probe);
  REFLECT_FIELD(targets);
  REFLECT_FIELD(note);
  REFLECT_FIELD(palette);
  REFLECT_FIELD(spawn);
  REFLECT_FIELD(spawnProbe);
  REFLECT_FIELD(untouched);
  // The field is still known by name, which is why a file naming it gets "the field is not
  // serialised" and not "unknown field".
  REFLECT_FIELD_NOSAVE(scratch);
  REFLECT_STATIC_FIELD(shared);
  REFLECT_PROPERTY(first, First, SetFirst);
  REFLECT_PROPERTY(second, Second, SetSecond);
  REFLECT_READONLY_PROPERTY(total, Total);
}

namespace {

// The variable exists for its initialiser, which registers the loader during static
// initialisation, before the tests ask for a Palette. The loader is keyed by type, so the same
// kind of file could still be read as plain text through TextData.
const bool paletteLoader = [] {
  engine::Assets::RegisterLoader(typeid(fieldstest::Palette),
                                 [](const engine::TextData& source, std::string&) -> std::unique_ptr<engine::Object> {
                                   auto p = std::make_unique<fieldstest::Palette>();
                                   p->colours = source.Text();
                                   return p;
                                 });
  return true;
}();

using engine::LoadMode;
using engine::SceneObject;
using engine::Scenes;
using engine::Vec2;
using engine::Vec3;
using fieldstest::Bag;
using fieldstest::Mood;
using scenetest::Probe;
using scenetest::Steps;

class FieldsTest : public scenetest::SceneTest {
 protected:
  // The test framework builds a new fixture for each test, so the setter list starts empty and the
  // files are in place every time.
  FieldsTest() {
    SetOrder().clear();
    Write("assets/note.txt", "remember");
    Write("assets/warm.pal", "red,orange");
    Write("templates/Crawler.json",
          R"({"name": "Crawler", "components": [{"type": "Probe"}], "children": [{"name": "Eye"}]})");
  }
  // Forwards to the namespace function so that test bodies, which live outside fieldstest, can use
  // the short name.
  static std::vector<std::string>& SetOrder() { return fieldstest::SetOrder(); }

  // Writes the file, asks for an additive load and runs one frame so that the load can finish
  // before the lookup by name. The result is null when the scene was refused, which the failure
  // tests rely on.
  engine::Scene* LoadFile(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".json", text);
    Scenes::Load(name, LoadMode::Additive);
    Frames(1);
    return Scenes::ByName(name);
  }

  // Answers null both for a missing object and for an object without a Bag, so callers assert on
  // it before reading fields.
  static Bag* BagOn(const std::string& path) {
    SceneObject* o = engine::World::FindByPath(path);
    return o != nullptr ? o->Get<Bag>() : nullptr;
  }
};

// Sets the fields in one file and then checks both halves of the rule: listed values arrive, and
// whatever is not listed keeps its constructor value, down to members of vectors, colours and
// nested records.
TEST_F(FieldsTest, EveryLiteralKindIsSetAndUnlistedFieldsKeepConstructorValues) {
  ASSERT_NE(LoadFile("Literals", R"({"objects": [{"name": "A", "components": [{"type": "FieldBag", "fields": {
      "flag": true, "count": -12, "speed": 2.5, "precise": 0.125, "label": "hello",
      "size": [3, 4], "point": [1, 2], "aim": {"y": -1}, "plane": [1, 2, 3, 4],
      "turn": {"x": 0, "y": 0, "z": 1, "w": 0}, "tint": {"r": 0.5, "a": 0.25},
      "area": {"x": 1, "y": 2, "width": 30, "height": 40},
      "ramp": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "outTangent": 0.5}]},
      "mood": 2, "other": 7,
      "numbers": [5, 6, 7], "triple": [0.5, 1.5, 2.5],
      "stats": {"hp": 99, "offset": [4, 5]},
      "squad": [{"hp": 1}, {"armour": 2, "offset": {"x": 8}}]
  }}]}]})"),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  Bag* b = BagOn("A");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->flag);
  EXPECT_EQ(b->count, -12);
  EXPECT_EQ(b->speed, 2.5f);
  EXPECT_EQ(b->precise, 0.125);
  EXPECT_EQ(b->label, "hello");
  EXPECT_EQ(b->size, Vec2(3, 4));
  EXPECT_EQ(b->point, Vec3(1, 2, 5));  // [x, y] leaves z as it was
  EXPECT_EQ(b->aim, Vec3(7, -1, 9));   // only the listed member changes
  EXPECT_EQ(b->plane, engine::Vec4(1, 2, 3, 4));
  EXPECT_EQ(b->turn.x, 0.0f);
  EXPECT_EQ(b->turn.z, 1.0f);
  EXPECT_EQ(b->turn.w, 0.0f);
  // Only r and a are listed, so g and b stay at the 1 given by the constructor.
  EXPECT_EQ(b->tint, engine::Color(0.5f, 1, 1, 0.25f));
  EXPECT_EQ(b->area, engine::Rect(1, 2, 30, 40));
  ASSERT_EQ(b->ramp.KeyCount(), 2);
  EXPECT_EQ(b->ramp.Key(1).time, 2.0f);
  EXPECT_EQ(b->ramp.Key(1).value, 3.0f);
  EXPECT_EQ(b->ramp.Key(1).outTangent, 0.5f);
  EXPECT_EQ(b->mood, Mood::Angry);
  EXPECT_EQ(static_cast<int>(b->other), 7);  // a number naming no member is kept as is
  EXPECT_EQ(b->numbers, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(b->triple, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));
  EXPECT_EQ(b->stats.hp, 99);
  EXPECT_EQ(b->stats.armour, 0.5f);  // unlisted member of a nested record
  EXPECT_EQ(b->stats.offset, Vec2(4, 5));
  ASSERT_EQ(b->squad.size(), 2u);
  // Each list element starts from the record's constructor values.
  EXPECT_EQ(b->squad[0].hp, 1);
  EXPECT_EQ(b->squad[0].armour, 0.5f);
  EXPECT_EQ(b->squad[1].hp, 10);
  EXPECT_EQ(b->squad[1].armour, 2.0f);
  // The second element lists just x for its offset, so y stays at the record's default: (1, 1)
  // becomes (8, 1).
  EXPECT_EQ(b->squad[1].offset, Vec2(8, 1));
  EXPECT_EQ(b->untouched, 42);
  EXPECT_EQ(b->scratch, 5);
  EXPECT_FALSE(b->target);
}

// The file lists second, count, first, baseLevel, deliberately unlike the declaration order, so a
// reader that followed the file would fail here.
TEST_F(FieldsTest, PropertiesAreSetInDeclarationOrderBaseTypeFirst) {
  ASSERT_NE(LoadFile("Order", R"({"objects": [{"name": "A", "components": [{"type": "FieldBag",
      "fields": {"second": 20, "count": 1, "first": 10, "baseLevel": 3}}]}]})"),
            nullptr);
  Bag* b = BagOn("A");
  ASSERT_NE(b, nullptr);
  // The plain field count leaves no entry, because the list is filled by property setters.
  EXPECT_EQ(SetOrder(), (std::vector<std::string>{"baseLevel", "first", "second"}));
  EXPECT_EQ(b->BaseLevel(), 3);
  EXPECT_EQ(b->Total(), 30);
  EXPECT_EQ(b->count, 1);
}

TEST_F(FieldsTest, ReferencesReachObjectsAndComponentsAnywhereInTheFile) {
  // "A" refers forward to objects and components made after it in the file.
  ASSERT_NE(LoadFile("Refs", R"({"objects": [
    {"name": "A", "components": [{"type": "FieldBag", "fields": {
        "target": {"ref": "B/Deep"},
        "probe": {"ref": "B", "component": "Probe", "index": 1},
        "targets": [{"ref": "A"}, null, {"ref": "C/Eye"}],
        "stats": {"anchor": {"ref": "B"}},
        "spawnProbe": {"ref": "B"}
    }}]},
    {"name": "B", "components": [{"type": "Probe"}, {"type": "Linker"}, {"type": "Probe"}],
     "children": [{"name": "Deep"}]},
    {"name": "C", "template": "Crawler"}
  ]})"),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  Bag* b = BagOn("A");
  SceneObject* bObject = engine::World::FindByPath("B");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(bObject, nullptr);
  EXPECT_EQ(b->target.Get(), engine::World::FindByPath("B/Deep"));
  // Taken in component order, so position 1 in this list is what "index": 1 in the file must
  // reach.
  auto probes = bObject->GetAll<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(b->probe.Get(), probes[1]);       // the second Probe; the Linker between is not counted
  EXPECT_EQ(b->spawnProbe.Get(), probes[0]);  // a plain object reference takes the first fitting component
  // The null in the file keeps its place as an empty reference, so the entries after it do not
  // shift down.
  ASSERT_EQ(b->targets.size(), 3u);
  // An object may refer to itself, here from a component on A back to A.
  EXPECT_EQ(b->targets[0].Get(), &b->Object());
  EXPECT_FALSE(b->targets[1]);
  EXPECT_EQ(b->targets[2].Get(), engine::World::FindByPath("C/Eye"));  // inside a template copy
  EXPECT_EQ(b->stats.anchor.Get(), bObject);
  // The after-load step already saw the resolved references.
  EXPECT_EQ(b->seenAtAfterLoad, "Deep+probe");
}

// Compares the references with what the store hands out directly, proving that fields share the
// stored objects and receive no private copies.
TEST_F(FieldsTest, AssetsAndTemplatesComeFromTheSharedStore) {
  ASSERT_NE(LoadFile("Store", R"({"objects": [{"name": "A", "components": [{"type": "FieldBag", "fields": {
      "note": {"asset": "assets/note.txt"}, "palette": {"asset": "assets/warm.pal"},
      "spawn": {"template": "Crawler"}, "spawnProbe": {"template": "templates/Crawler.json"}
  }}]}]})"),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  Bag* b = BagOn("A");
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->note);
  EXPECT_EQ(b->note.Get(), engine::Assets::Text("assets/note.txt"));
  EXPECT_EQ(b->note->Text(), "remember");
  ASSERT_TRUE(b->palette);
  EXPECT_EQ(b->palette->colours, "red,orange");
  EXPECT_EQ(b->palette.Get(), engine::Assets::Load<fieldstest::Palette>("assets/warm.pal"));
  SceneObject* crawler = engine::Assets::Template("Crawler");
  ASSERT_NE(crawler, nullptr);
  // The field holds the template object itself; no instance is made just because a scene refers to
  // it.
  EXPECT_EQ(b->spawn.Get(), crawler);
  EXPECT_EQ(b->spawnProbe.Get(), crawler->Get<Probe>());
}

// Covers both sources of a copy, a live scene object and a template. References to something
// inside the copied tree must move to the matching part of the copy, while references that leave
// the tree keep their target.
TEST_F(FieldsTest, CopiesReferToTheirOwnTreeAndKeepOutsideReferences) {
  Write("templates/Turret.json", R"({"name": "Turret", "components": [{"type": "FieldBag", "fields": {
      "target": {"ref": "Turret/Barrel"}, "probe": {"ref": "Turret/Barrel", "component": "Probe"},
      "targets": [{"ref": "Turret"}], "stats": {"anchor": {"ref": "Turret/Barrel"}}}}],
    "children": [{"name": "Barrel", "components": [{"type": "Probe"}]}]})");
  ASSERT_NE(LoadFile("Copies", R"({"objects": [
    {"name": "Spawner", "components": [{"type": "FieldBag", "fields": {
        "target": {"ref": "Spawner/Muzzle"}, "probe": {"ref": "Goal", "component": "Probe"},
        "targets": [{"ref": "Spawner"}, {"ref": "Goal"}]}}],
     "children": [{"name": "Muzzle"}]},
    {"name": "Goal", "components": [{"type": "Probe"}]}
  ]})"),
            nullptr);
  SceneObject* spawner = engine::World::FindByPath("Spawner");
  SceneObject* goal = engine::World::FindByPath("Goal");
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(goal, nullptr);

  // Spawner's fields point at its own child Muzzle, at itself and at the separate root Goal, so
  // one copy shows remapped and kept references side by side, even within a single list.
  SceneObject& copy = engine::Instantiate(*spawner);
  Bag* c = copy.Get<Bag>();
  ASSERT_NE(c, nullptr);
  engine::Transform* copyMuzzle = copy.Transform().FindChild("Muzzle");
  ASSERT_NE(copyMuzzle, nullptr);
  EXPECT_EQ(c->target.Get(), &copyMuzzle->Object());
  EXPECT_EQ(c->probe.Get(), goal->Get<Probe>());  // outside the copied tree: kept
  ASSERT_EQ(c->targets.size(), 2u);
  EXPECT_EQ(c->targets[0].Get(), &copy);
  EXPECT_EQ(c->targets[1].Get(), goal);

  SceneObject* turret = engine::Assets::Template("Turret");
  ASSERT_NE(turret, nullptr);
  Bag* source = turret->Get<Bag>();
  ASSERT_NE(source, nullptr);
  SceneObject* barrel = &turret->Transform().FindChild("Barrel")->Object();
  EXPECT_EQ(source->target.Get(), barrel);  // the template's own reference, inside its file
  // Unlike the spawner case, each reference here stays inside the tree, so none of them may still
  // point into the template afterwards.
  SceneObject& shot = engine::Instantiate(*turret);
  Bag* t = shot.Get<Bag>();
  ASSERT_NE(t, nullptr);
  engine::Transform* shotBarrel = shot.Transform().FindChild("Barrel");
  ASSERT_NE(shotBarrel, nullptr);
  EXPECT_EQ(t->target.Get(), &shotBarrel->Object());
  EXPECT_EQ(t->probe.Get(), shotBarrel->Object().Get<Probe>());
  ASSERT_EQ(t->targets.size(), 1u);
  EXPECT_EQ(t->targets[0].Get(), &shot);
  EXPECT_EQ(t->stats.anchor.Get(), &shotBarrel->Object());
  // Guards against the copy sharing the template's barrel, where changing one shot would change
  // the template and its later copies.
  EXPECT_NE(t->target.Get(), barrel);
}

// Runs each bad value through the same scene and expects three things: no scene, exactly one error
// with the field's full location, and a world that looks as it did before the load.
TEST_F(FieldsTest, ValuesThatDoNotFitRefuseTheWholeSceneWithOneClearError) {
  struct Row {
    const char* name;
    const char* fields;  // the "fields" object of a FieldBag on "A/B"
    const char* error;   // after the common prefix; exact, or its start when `prefixOnly`
    bool prefixOnly = false;
  };
  // Some rows sit right at an edge. 4294967296 is 2 to the power 32, which would wrap to 0 if it
  // were cut to 32 bits. B exists but is a child of A, so a path must start at a root and "B"
  // finds nothing. Object Ok has one Probe, so index 1 is the first position past the end. Errors
  // in nested values carry the inner path, such as "squad[1].offset".
  const std::vector<Row> rows = {
      {"unknown field", R"({"count": 1, "nope": 2})", R"(field "FieldBag.nope": unknown field)"},
      {"text for a number", R"({"count": "three"})", R"(field "FieldBag.count": expects Int32, got "three")"},
      {"fraction for a whole number", R"({"count": 1.5})", R"(field "FieldBag.count": expects Int32, got 1.5)"},
      {"out of range", R"({"count": 4294967296})", R"(field "FieldBag.count": expects Int32, got 4294967296)"},
      {"number for a flag", R"({"flag": 1})", R"(field "FieldBag.flag": expects Boolean, got 1)"},
      {"enum by name", R"({"mood": "Angry"})", R"(field "FieldBag.mood": expects FieldMood, got "Angry")"},
      {"long vector", R"({"size": [1, 2, 3]})", R"(field "FieldBag.size": expects Vector2, got [1,2,3])"},
      {"unknown vector member", R"({"point": {"x": 1, "w": 2}})",
       R"(field "FieldBag.point": expects Vector3, got {"x":1,"w":2})"},
      {"colour of two numbers", R"({"tint": [1, 0]})", R"(field "FieldBag.tint": expects Color, got [1,0])"},
      {"unknown colour member", R"({"tint": {"r": 1, "x": 0}})", R"(field "FieldBag.tint": expects Color, got {"r":1,"x":0})"},
      {"nested wrong kind", R"({"stats": {"hp": true}})",
       R"(field "FieldBag.stats": "stats.hp" expects Int32, got true)"},
      {"nested unknown member", R"({"stats": {"armor": 1}})",
       R"(field "FieldBag.stats": "stats.armor" is not a field of FieldStats)"},
      {"bad list element", R"({"numbers": [1, "x"]})", R"(field "FieldBag.numbers": "numbers[1]" expects Int32, got "x")"},
      {"bad record in a list", R"({"squad": [{}, {"offset": [1]}]})",
       R"(field "FieldBag.squad": "squad[1].offset" expects Vector2, got [1])"},
      {"short fixed array", R"({"triple": [1, 2]})", R"(field "FieldBag.triple": expects Single[] of 3 elements, got 2)"},
      {"broken reference", R"({"target": {"ref": "A/Missing"}})",
       R"(field "FieldBag.target": reference "A/Missing" finds no object in this file)"},
      {"reference from another root", R"({"target": {"ref": "B"}})",
       R"(field "FieldBag.target": reference "B" finds no object in this file)"},
      {"broken reference in a list", R"({"targets": [null, {"ref": "Nowhere"}]})",
       R"(field "FieldBag.targets": "targets[1]" reference "Nowhere" finds no object in this file)"},
      {"bad reference form in a list", R"({"targets": [{"ref": "A", "extra": 1}]})",
       R"(field "FieldBag.targets": "targets[0]" a reference has "ref" (object path), optional "component" (text) and "index" (whole number from 0))"},
      {"component index past the end", R"({"probe": {"ref": "Ok", "component": "Probe", "index": 1}})",
       R"(field "FieldBag.probe": object "Ok" has no "Probe" component at index 1)"},
      {"component of another type", R"({"probe": {"ref": "A/B", "component": "FieldBag"}})",
       R"(field "FieldBag.probe": expects Probe, got a FieldBag component of "A/B")"},
      {"unknown component type", R"({"probe": {"ref": "Ok", "component": "Nope"}})",
       R"(field "FieldBag.probe": unknown component type "Nope")"},
      {"object without the component", R"({"probe": {"ref": "A"}})",
       R"(field "FieldBag.probe": object "A" has no Probe component)"},
      {"reference for a text", R"({"label": {"ref": "A"}})", R"(field "FieldBag.label": expects String, got {"ref":"A"})"},
      {"text for a reference", R"({"target": "A"})",
       R"(field "FieldBag.target": expects SceneObject (null, {"ref"}, {"asset"} or {"template"}), got "A")"},
      {"asset for an object", R"({"target": {"asset": "assets/note.txt"}})",
       R"(field "FieldBag.target": expects SceneObject, got asset "assets/note.txt")"},
      {"unknown asset", R"({"note": {"asset": "assets/none.txt"}})",
       R"(field "FieldBag.note": Asset "assets/none.txt" cannot be read: )", true},
      {"unknown template", R"({"spawn": {"template": "Nope"}})",
       R"(field "FieldBag.spawn": Template "templates/Nope.json" cannot be read: )", true},
      {"template without the component", R"({"probe": {"template": "Bare"}})",
       R"(field "FieldBag.probe": template "Bare" has no Probe component on its root)"},
      {"static field", R"({"shared": 1})", R"(field "FieldBag.shared": a static field is not set from scene files)"},
      {"unsaved field", R"({"scratch": 1})", R"(field "FieldBag.scratch": the field is not serialised)"},
      {"read-only property", R"({"total": 1})", R"(field "FieldBag.total": the property is read-only)"},
  };
  Write("templates/Bare.json", R"({"name": "Bare"})");
  // Loaded first: templates stay in the shared store whatever the scene that asked for them.
  ASSERT_NE(engine::Assets::Template("Bare"), nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    Steps().clear();
    // Counted anew for each row and after Bare is loaded, so a template that stays in the store
    // does not upset the comparison at the end.
    const size_t before = engine::World::AllObjects(true).size();
    // The row's fields are spliced in as the last value of the FieldBag entry, and the closing
    // text ends the component, B, A and the file in turn. Ok is a valid root listed ahead of the
    // bad one, so its absence later shows that the refusal covers the whole file.
    const std::string text = std::string(R"({"objects": [{"name": "Ok", "components": [{"type": "Probe"}]},
        {"name": "A", "children": [{"name": "B", "components": [{"type": "Probe"}, {"type": "FieldBag", "fields": )") +
                             row.fields + "}]}]}]}";
    // The same scene name is reused for each row; that works because a refused scene is not left
    // registered under it.
    EXPECT_EQ(LoadFile("Bad", text), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string error = log.Texts(engine::LogLevel::Error)[0];
    const std::string expected = std::string(R"(Scene file "scenes/Bad.json", object "A/B": )") + row.error;
    // Rows for unreadable files end in a reason that depends on the system, so for those the
    // message is compared up to that point.
    if (row.prefixOnly) {
      EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    } else {
      EXPECT_EQ(error, expected);
    }
    // Nothing of the file stays, and nothing of it ran.
    EXPECT_EQ(engine::World::AllObjects(true).size(), before);
    EXPECT_EQ(engine::World::FindByName("Ok"), nullptr);
    // An empty step list shows that the Probe components in the refused file did not get as far as
    // running, not merely that they were removed afterwards.
    EXPECT_TRUE(Steps().empty());
  }
}

// The fault lies in the template, one level below the scene, and must surface as a single error
// that names both files.
TEST_F(FieldsTest, ABrokenFieldInATemplateRefusesTheTemplateAndTheSceneUsingIt) {
  Write("templates/Broken.json",
        R"({"name": "T", "components": [{"type": "FieldBag", "fields": {"target": {"ref": "T/Gone"}}}]})");
  const size_t before = engine::World::AllObjects(true).size();
  EXPECT_EQ(LoadFile("UsesBroken", R"({"objects": [{"name": "Ok"}, {"template": "Broken"}]})"), nullptr);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  // The custom raw string delimiter x is required: the text contains a closing bracket followed by
  // a quote in "(Broken)", which would end an ordinary raw string early. The bracketed name stands
  // for the scene entry, which has a template but no name of its own, and the location inside the
  // template follows it.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0],
            R"x(Scene file "scenes/UsesBroken.json", object "(Broken)": Template file "templates/Broken.json", )x"
            R"x(object "T": field "FieldBag.target": reference "T/Gone" finds no object in this file)x");
  // Equal counts mean that neither the valid root Ok nor the half-built template stays behind.
  EXPECT_EQ(engine::World::AllObjects(true).size(), before);
  EXPECT_EQ(engine::World::FindByName("Ok"), nullptr);
}

}  // namespace
