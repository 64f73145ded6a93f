/*
 * Checks that a scene file becomes the right object tree or is refused without leaving anything
 * behind. LoadFile writes a text into the test's data folder, requests an additive load and runs
 * one frame; the tests then inspect the world, the error log and the shared Steps() log. One test
 * feeds seeded random edits of two valid files through the same path. The reader tests bypass the
 * world and use SceneFile::CompareReaders, which returns an empty string when the direct read and
 * the JSON document agree.
 */
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::LoadMode;
using engine::SceneFile;
using engine::Scenes;
using scenetest::Probe;
using scenetest::Steps;

// Mixes the array and object forms of a vector, an inactive child with a disabled probe, and a
// Leaf without components. The list of steps expected in the first test follows from this text, so
// a change here must be matched there.
constexpr const char* ValidScene = R"({"objects": [
  {"name": "Root", "tag": "Player", "layer": 9, "transform": {"pos": [1, 2, 3], "rot": [0, 0, 90], "scale": {"x": 2, "y": 3}},
   "components": [{"type": "Probe"}],
   "children": [
     {"name": "Child", "active": false, "components": [{"type": "Probe", "enabled": false}]},
     {"name": "Other", "components": [{"type": "Probe"}], "children": [{"name": "Leaf"}]}
   ]},
  {"name": "Second", "components": [{"type": "Probe"}]}
]})";

// Fields of every reference form, so that mutations reach the field writer.
constexpr const char* ValidSceneWithFields = R"({"objects": [
  {"name": "Hub", "components": [{"type": "Probe"}, {"type": "Linker", "fields": {"count": 4, "target": {"ref": "Hub/Arm"},
      "probe": {"ref": "Hub/Arm", "component": "Probe", "index": 0}}}],
   "children": [{"name": "Arm", "components": [{"type": "Probe"}, {"type": "Linker", "fields": {"target": null,
      "probe": {"ref": "Hub"}}}]}]},
  {"name": "Far", "components": [{"type": "Linker", "fields": {"target": {"ref": "Hub"}, "count": -2}}]}
]})";

// Files are written while the engine is already running, because each test calls LoadFile from its
// body.
class SceneFileTest : public scenetest::SceneTest {
 protected:
  // Loads scenes/<name>.json additively and runs the frame that serves it.
  engine::Scene* LoadFile(const std::string& name, const std::string& text) {
    // The file name doubles as the scene name. Tests that reuse a name, such as "Bad" or "Fuzz",
    // count on the new text replacing the old file.
    Write("scenes/" + name + ".json", text);
    Scenes::Load(name, LoadMode::Additive);
    Frames(1);
    // Null means the load was refused. That holds only if no scene of this name was loaded before
    // the call, so a scene that did load has to be unloaded before its name is used again.
    return Scenes::ByName(name);
  }
};

TEST_F(SceneFileTest, LoadsTheTreeInFileOrderWithItsPlacement) {
  engine::Scene* scene = LoadFile("Level", ValidScene);
  ASSERT_NE(scene, nullptr);
  auto roots = scene->RootObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name, "Root");
  EXPECT_EQ(roots[1]->name, "Second");
  engine::SceneObject& root = *roots[0];
  EXPECT_EQ(root.tag, "Player");
  EXPECT_EQ(root.Layer(), 9);
  EXPECT_EQ(root.Transform().LocalPosition(), engine::Vec3(1, 2, 3));
  EXPECT_NEAR(root.Transform().LocalEuler().z, 90.0f, 1e-3f);
  EXPECT_EQ(root.Transform().LocalScale(), engine::Vec3(2, 3, 1));  // a missing scale axis is 1
  engine::SceneObject* child = engine::World::FindByPath("Root/Child");
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->OwnActive());
  // The component's own flag is read from the file apart from the object's, and neither stands in
  // for the other.
  EXPECT_FALSE(child->Get<Probe>()->Enabled());
  EXPECT_NE(engine::World::FindByPath("Root/Other/Leaf"), nullptr);
  // After-load steps come before any activation; the inactive child is never created.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"AfterLoad:Root", "AfterLoad:Child", "AfterLoad:Other",
                                               "AfterLoad:Second", "Create:Root", "Enable:Root", "Create:Other",
                                               "Enable:Other", "Create:Second", "Enable:Second"}));
}

// Each row breaks one rule, and the error must name the file and, once the JSON has parsed and the
// fault lies in an object, the path to it.
TEST_F(SceneFileTest, BadFilesAreRefusedWholeWithOneClearError) {
  struct Row {
    const char* name;
    std::string text;
    const char* error;  // exact, or the start of it when `prefixOnly`
    bool prefixOnly = false;
  };
  // Paths run from the root down, so a fault in child B of A is reported at "A/B", and a template
  // copy without a name appears as its template path in brackets. "missing template" puts a good
  // object first to show that it is not kept when a later one fails. Rows with `prefixOnly` leave
  // the reason after the colon open. 1e400 is beyond the range of a double, which ends near
  // 1.8e308, so it fails as JSON before the field is looked at.
  const std::vector<Row> rows = {
      {"malformed", R"({"objects": [)", "Scene file \"scenes/Bad.json\" is not valid JSON: ", true},
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "Scene file \"scenes/Bad.json\", object \"A\": unknown component type \"Nope\""},
      {"unknown field",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"speed": 1}}]}]}]})",
       "Scene file \"scenes/Bad.json\", object \"A/B\": field \"Probe.speed\": unknown field"},
      {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
       "Scene file \"scenes/Bad.json\", object \"A\": \"layer\" must be a whole number from 0 to 31"},
      {"wrong kind", R"({"objects": [{"name": "A", "active": "yes"}]})",
       "Scene file \"scenes/Bad.json\", object \"A\": \"active\" must be true or false"},
      {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})",
       "Scene file \"scenes/Bad.json\", object \"A\": unknown key \"colour\""},
      {"unknown top key", R"({"things": []})", "Scene file \"scenes/Bad.json\": unknown key \"things\""},
      {"short vector", R"({"objects": [{"name": "A", "transform": {"pos": [1]}}]})",
       "Scene file \"scenes/Bad.json\", object \"A\": transform \"pos\" must be [x, y], [x, y, z] or {\"x\", \"y\", \"z\"} of finite numbers"},
      {"bad reference form",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"ref": 3}}}]}]})",
       "Scene file \"scenes/Bad.json\", object \"A\": field \"Probe.target\": \"ref\" takes a non-empty object path"},
      {"missing template", R"({"objects": [{"name": "Ok"}, {"template": "Missing"}]})",
       "Scene file \"scenes/Bad.json\", object \"(Missing)\": Template \"templates/Missing.json\" cannot be read: ", true},
      {"number beyond a double", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e400}}]}]})",
       "Scene file \"scenes/Bad.json\" is not valid JSON: ", true},
      {"field nested 20000 deep",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": )" + std::string(20000, '[') +
           std::string(20000, ']') + "}}]}]}",
       "Scene file \"scenes/Bad.json\" is not valid JSON: nested deeper than 512 levels"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The fixture lives through all rows, so both logs are emptied to make the counts below belong
    // to this row.
    log.Clear();
    Steps().clear();
    // Taken before the load with inactive objects included, so that a leftover inactive object
    // would show up in the comparison as well.
    const size_t before = engine::World::AllObjects(true).size();
    EXPECT_EQ(LoadFile("Bad", row.text), nullptr);
    // A single fault must not set off follow-up errors. The assertion also guards the [0] on the
    // next line.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string text = log.Texts(engine::LogLevel::Error)[0];
    if (row.prefixOnly) {
      EXPECT_EQ(text.rfind(row.error, 0), 0u) << text;
    } else {
      EXPECT_EQ(text, row.error);
    }
    EXPECT_EQ(engine::World::AllObjects(true).size(), before);
    // Not even an AfterLoad step may run for a refused file.
    EXPECT_TRUE(Steps().empty());
  }
}

// Mutations of a valid file either load whole (every probe on an active object created, no
// error) or are refused whole (one error, nothing made, nothing run).
TEST_F(SceneFileTest, MutatedFilesLoadWholeOrNotAtAll) {
  // The fixed seed repeats the same edits on each run, so a failure can be reproduced.
  std::mt19937 random(20240611u);
  const std::vector<std::string> corpus = {ValidScene, ValidSceneWithFields};
  // The unedited texts must load first; if one were refused to begin with, refusals of its
  // mutations would prove nothing. Unloading frees the name "Fuzz" for the loop below.
  for (const std::string& base : corpus) {
    ASSERT_NE(LoadFile("Fuzz", base), nullptr) << base;
    ASSERT_TRUE(Scenes::UnloadNow("Fuzz"));
  }
  // JSON punctuation, digits and the letters of true, false and null, so that many edits stay
  // close to valid JSON. The doubled backslash is one backslash character, which can begin an
  // escape.
  const std::string alphabet = "{}[]\":,01-9aZ \\ntruefalsnl";
  int loaded = 0, refused = 0;
  for (int i = 0; i < 600; ++i) {
    // Even rounds edit the first text and odd rounds the second, 300 each.
    std::string text = corpus[size_t(i) % corpus.size()];
    const int edits = 1 + int(random() % 3);
    // One to three edits. The check for an empty text keeps the modulo below from dividing by zero
    // once an erase has removed everything.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 4) {
        case 0: text.erase(at, 1 + random() % 4); break;
        case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 2: text[at] = alphabet[random() % alphabet.size()]; break;
        // Repeats a piece of 1 to 12 characters from elsewhere in the text, which can double keys,
        // brackets or whole values in a way single characters seldom do.
        default: text.insert(at, text.substr(random() % text.size(), 1 + random() % 12)); break;
      }
    }
    // Prints the mutated text with any failure in this round.
    SCOPED_TRACE(text);
    // Compares the two readers before the world is touched, so a disagreement between them is
    // reported apart from a fault in loading.
    EXPECT_EQ(SceneFile::CompareReaders(text, SceneFile::Kind::Scene), "");
    log.Clear();
    Steps().clear();
    const size_t before = engine::World::AllObjects(true).size();
    engine::Scene* scene = LoadFile("Fuzz", text);
    if (scene != nullptr) {
      ++loaded;
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
      for (engine::SceneObject* o : engine::World::AllObjects()) {
        // The search covers other loaded scenes too, and a probe on an inactive object is rightly
        // not created yet, so both are passed over.
        if (o->Scene() != scene || !o->ActiveInTree()) continue;
        if (Probe* p = o->Get<Probe>()) {
          EXPECT_TRUE(p->HasCreated());
        }
      }
      // Must succeed, or the next round would find this scene under the name "Fuzz" and take a
      // refused file for a loaded one.
      ASSERT_TRUE(Scenes::UnloadNow("Fuzz"));
    } else {
      ++refused;
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
      EXPECT_TRUE(Steps().empty());
    }
    // Holds on both paths: unloading removes what the load made, and a refusal makes nothing.
    EXPECT_EQ(engine::World::AllObjects(true).size(), before);
  }
  // Both outcomes occur, so the test exercises both paths.
  EXPECT_GT(loaded, 0);
  // Without these two checks the test could pass with every mutation taking the same branch.
  EXPECT_GT(refused, 0);
}

// An object with `levels` levels of children below it.
std::string NestedChildren(int levels) {
  // NestedChildren(2) gives {"children": [{"children": [{}]}]}: each level adds one object and one
  // array around the innermost {}.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// The loader reads most files straight into its nodes and the rest through a JSON document; the
// two must give the same nodes wherever the straight read takes a file.
TEST(SceneFileReadersTest, BothReadersGiveTheSameNodes) {
  // `direct` tells which reader takes the text, not whether the text is valid: a repeated "name"
  // is declined here and still loads through the document.
  struct Row {
    const char* name;
    std::string text;
    SceneFile::Kind kind;
    bool direct;  // whether the straight read takes it
  };
  const auto Scene = SceneFile::Kind::Scene;
  const auto Template = SceneFile::Kind::Template;
  // The rows mark the border of the direct read. A repeated "x" inside a vector is taken, while a
  // repeated key of an object, a field list or the file is declined. 1e-50 is taken although it is
  // too small for a float, but 1e39 is declined as it exceeds the largest float, about 3.4e38. The
  // row with a zero byte is joined from std::string parts because a plain literal would end at
  // that byte. NestedChildren(200) puts 201 objects inside each other and passes; 202 levels make
  // 203 and are declined.
  const std::vector<Row> rows = {
      {"tree", ValidScene, Scene, true},
      {"every reference form", ValidSceneWithFields, Scene, true},
      {"no objects", "{}", Scene, true},
      {"empty list", R"({"objects": []})", Scene, true},
      {"name after the children",
       R"({"objects": [{"transform": {"pos": [1, 2]}, "children": [{"name": "C", "children": [{}]}], "name": "P"}]})",
       Scene, true},
      {"template copies",
       R"({"objects": [{"template": "T", "transform": {"pos": {"y": 2}}}, {"name": "", "template": "U"},
        {"name": "Named", "template": "V", "active": false, "layer": 31}]})",
       Scene, true},
      {"unnamed roots keep the path short", R"({"objects": [{"name": "", "children": [{"name": "A"}]}]})", Scene, true},
      {"vector forms", R"({"objects": [{"transform": {"scale": {"x": 2, "x": 3}, "rot": [0, 1e-50, -0], "pos": {}}},
        {"transform": {"scale": [4, 5], "pos": [18446744073709551615, -9223372036854775808, 0.5]}}]})",
       Scene, true},
      {"field values", R"({"objects": [{"name": "A", "components": [{"type": "T", "enabled": false, "fields": {
        "n": 18446744073709551615, "m": -3, "f": 2.5, "e": 1.0, "s": "x\u00e9\n", "z": null, "b": true,
        "list": [[1, [2]], {"k": [3, {}]}, []], "rec": {"k": 1, "j": 2, "k": 3},
        "r": {"ref": "B", "ref": "A", "index": 2, "component": "T"}, "a": {"asset": "p"}, "t": {"template": "q"}}},
        {"type": "U", "fields": {}}, {"enabled": true, "type": "V"}]}]})",
       Scene, true},
      {"template file",
       R"({"name": "Enemy_1", "tag": "Enemy", "children": [{"name": "Eye"}], "components": [{"type": "T"}]})", Template,
       true},
      {"template file without a name", R"({"children": [{"name": "Eye"}]})", Template, true},
      // Declined: bad files, and the forms the document gives its own meaning.
      {"repeated object key", R"({"objects": [{"name": "A", "name": "B"}]})", Scene, false},
      {"repeated field", R"({"objects": [{"components": [{"type": "T", "fields": {"a": 1, "a": 2}}]}]})", Scene, false},
      {"repeated top key", R"({"objects": [], "objects": [{}]})", Scene, false},
      {"whole-number layer as a fraction", R"({"objects": [{"layer": 3.0}]})", Scene, false},
      {"layer out of range", R"({"objects": [{"layer": 32}]})", Scene, false},
      {"short vector", R"({"objects": [{"transform": {"pos": [1]}}]})", Scene, false},
      {"long vector", R"({"objects": [{"transform": {"pos": [1, 2, 3, 4]}}]})", Scene, false},
      {"vector beyond a float", R"({"objects": [{"transform": {"pos": [1e39, 0]}}]})", Scene, false},
      {"vector member unknown", R"({"objects": [{"transform": {"pos": {"w": 1}}}]})", Scene, false},
      {"template copy with children", R"({"objects": [{"template": "T", "children": [{}]}]})", Scene, false},
      {"empty template path", R"({"objects": [{"template": ""}]})", Scene, false},
      {"component without a type", R"({"objects": [{"components": [{"enabled": true}]}]})", Scene, false},
      {"bad reference", R"({"objects": [{"components": [{"type": "T", "fields": {"r": {"ref": "A", "index": 1}}}]}]})",
       Scene, false},
      {"two value forms",
       R"({"objects": [{"components": [{"type": "T", "fields": {"r": {"ref": "A", "asset": "b"}}}]}]})", Scene, false},
      {"malformed", R"({"objects": [{"name": "A"})", Scene, false},
      {"trailing text", R"({"objects": []} x)", Scene, false},
      {"text after a zero byte", std::string(R"({"objects": []})") + '\0' + std::string(600, '['), Scene, false},
      {"not an object", R"([{"name": "A"}])", Scene, false},
      {"scene as a template", R"({"objects": []})", Template, false},
      {"objects nested to the limit", R"({"objects": [)" + NestedChildren(200) + "]}", Scene, true},
      {"objects nested too deep", R"({"objects": [)" + NestedChildren(202) + "]}", Scene, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as the opposite of the expected value, so the check below fails if CompareReaders
    // leaves it unset.
    bool direct = !row.direct;
    // The result must be empty for declined rows as well: declining is a valid outcome, differing
    // is not.
    EXPECT_EQ(SceneFile::CompareReaders(row.text, row.kind, &direct), "");
    EXPECT_EQ(direct, row.direct);
  }
}

// Every scene and template of the sample game goes the straight way, the same as the document's.
TEST(SceneFileReadersTest, TheSampleFilesAreReadStraight) {
  int files = 0;
  for (const char* folder : {"scenes", "templates"}) {
    const auto kind = std::string(folder) == "scenes" ? SceneFile::Kind::Scene : SceneFile::Kind::Template;
    // A missing folder makes the iterator throw, which fails the test. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(EMBERWAKE_SAMPLE_DATA) + "/" + folder)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      // Binary mode hands over the bytes as stored, without translating line ends.
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      bool direct = false;
      EXPECT_EQ(SceneFile::CompareReaders(text.str(), kind, &direct), "");
      // Equal nodes alone would not be enough: a sample file that falls back to the document is a
      // failure here.
      EXPECT_TRUE(direct);
      ++files;
    }
  }
  // Folders without a .json file would otherwise pass with nothing compared.
  EXPECT_GT(files, 0);
}

// A file the straight read declines loads as it always has: a repeated key takes its later value.
TEST_F(SceneFileTest, RepeatedKeysTakeTheLaterValue) {
  // The second "components" list replaces the first instead of being added to it, so one disabled
  // probe remains. The layer between the two names keeps its value.
  engine::Scene* scene = LoadFile("Twice", R"({"objects": [{"name": "A", "layer": 2, "name": "B",
    "components": [{"type": "Probe"}], "components": [{"type": "Probe", "enabled": false}]}]})");
  ASSERT_NE(scene, nullptr);
  const auto roots = scene->RootObjects();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name, "B");
  EXPECT_EQ(roots[0]->Layer(), 2);
  ASSERT_NE(roots[0]->Get<Probe>(), nullptr);
  EXPECT_FALSE(roots[0]->Get<Probe>()->Enabled());
  EXPECT_EQ(roots[0]->Components().size(), 2u);  // the transform and the one probe
}

}  // namespace
