/*
 * Checks the fixed scene table returned by WorldNavigation::Scenes(), in which a scene has a name,
 * an asset path and an ordered list of gates. Two helpers look up a scene by name and reduce its
 * gates to their names. The tests use them to compare whole gate lists and to ask the reverse
 * question, which scenes contain a given gate. Counts and fixed positions catch rows that are
 * lost, repeated or moved.
 */
#include "flow/WorldNavigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Returns a pointer into the shared table, or null when no scene has exactly that name, so the
// result is checked before use.
const WorldNavigation::SceneItem* Find(const std::string& name) {
  const auto& scenes = WorldNavigation::Scenes();
  const auto found = std::find_if(scenes.begin(), scenes.end(), [&name](const auto& s) { return s.Name == name; });
  return found != scenes.end() ? &*found : nullptr;
}

std::vector<std::string> Gates(const WorldNavigation::SceneItem& scene) {
  std::vector<std::string> names;
  for (const auto& gate : scene.Transitions) names.push_back(gate.Name);
  return names;
}

TEST(WorldNavigationTest, EveryRoomOnceWithItsPathInBuildOrder) {
  const auto& scenes = WorldNavigation::Scenes();
  ASSERT_EQ(scenes.size(), 376u);
  std::set<std::string> names;
  int withFolder = 0;
  for (const auto& scene : scenes) {
    // insert reports false for a name already in the set, which exposes a duplicate scene.
    EXPECT_TRUE(names.insert(scene.Name).second) << scene.Name;
    const std::string prefix = "Assets/Scenes/";
    const std::string suffix = scene.Name + ".json";
    // Has to stop the test on failure: with a shorter path the unsigned subtractions below would
    // wrap around.
    ASSERT_GE(scene.Path.size(), prefix.size() + suffix.size()) << scene.Path;
    EXPECT_EQ(scene.Path.substr(0, prefix.size()), prefix);
    EXPECT_EQ(scene.Path.substr(scene.Path.size() - suffix.size()), suffix);
    // What lies between prefix and suffix: "Crossroads/" for
    // Assets/Scenes/Crossroads/Crossroads_01.json, and nothing for Assets/Scenes/Tutorial_01.json.
    const std::string folder = scene.Path.substr(prefix.size(), scene.Path.size() - prefix.size() - suffix.size());
    if (!folder.empty()) {
      ++withFolder;
      EXPECT_EQ(folder.back(), '/');
      // When the first slash is also the last character, no second folder is nested inside.
      EXPECT_EQ(folder.find('/'), folder.size() - 1) << "one area folder at most";
    }
  }
  // The other 376 - 341 = 35 scenes lie directly under Assets/Scenes/.
  EXPECT_EQ(withFolder, 341);

  struct Anchor {
    size_t index;
    const char* name;
    const char* path;
  };
  // The anchors run from the first index to the last, 375, so a row added or dropped between them
  // moves the later ones.
  for (const Anchor& a : {Anchor{0, "Tutorial_01", "Assets/Scenes/Tutorial_01.json"},
                          Anchor{30, "Crossroads_01", "Assets/Scenes/Crossroads/Crossroads_01.json"},
                          Anchor{73, "Ruins_House_01", "Assets/Scenes/City/Ruins_House_01.json"},
                          Anchor{211, "RestingGrounds_02", "Assets/Scenes/Resting Grounds/RestingGrounds_02.json"},
                          Anchor{276, "Room_spider_small", "Assets/Scenes/Room_spider_small.json"},
                          Anchor{295, "Room_Wyrm", "Assets/Scenes/Room_Wyrm.json"},
                          Anchor{317, "Room_Queen", "Assets/Scenes/Room_Queen.json"},
                          Anchor{332, "White_Palace_01", "Assets/Scenes/White Palace/White_Palace_01.json"},
                          Anchor{373, "Room_Final_Boss_Core", "Assets/Scenes/Room_Final_Boss_Core.json"},
                          Anchor{375, "_test_dream", "Assets/Scenes/Testing/_test_dream.json"}}) {
    EXPECT_EQ(scenes[a.index].Name, a.name);
    EXPECT_EQ(scenes[a.index].Path, a.path);
  }
  // The same address means the same object, so a pointer taken from one call still refers to the
  // table that later calls return.
  EXPECT_EQ(&WorldNavigation::Scenes(), &scenes) << "built once";
}

// Vectors compare element by element, so the order of the gates matters as well as their names.
// Suffixes such as the one in "left1 (2)" are part of the name.
TEST(WorldNavigationTest, KnownGateListsInTheirOrder) {
  struct Row {
    const char* scene;
    std::vector<std::string> gates;
  };
  const Row rows[] = {
      {"Tutorial_01", {"top2", "top1", "right1"}},
      {"Town",
       {"right1", "door_dreamReturn", "top1", "left1", "door_bretta", "door_jiji", "door_sly", "door_station",
        "door_mapper", "bot1", "room_divine", "room_zavir"}},
      {"Room_Town_Stag_Station", {"door_stagExit", "left1"}},
      {"Crossroads_04", {"left1", "door_charmshop", "door_Mender_House", "top1", "door1", "right1"}},
      {"Ruins2_04",
       {"door_Ruin_House_02", "door_Ruin_House_01", "left1", "door_Ruin_Elevator", "right2", "door_Ruin_House_03",
        "right1", "left2"}},
      {"Zodivove_14", {"left1", "bot2", "left1 (2)", "right1", "left1 (1)", "bot1", "left1 (3)"}},
      {"Abyss_06_Core", {"left3", "door_dreamReturn", "left1", "bot1", "top1", "right2", "left1 extra"}},
      {"White_Palace_03_hub", {"left2", "door1", "top1", "bot1", "right1", "doorWarp", "left1"}},
  };
  for (const Row& row : rows) {
    const WorldNavigation::SceneItem* scene = Find(row.scene);
    ASSERT_NE(scene, nullptr) << row.scene;
    EXPECT_EQ(Gates(*scene), row.gates) << row.scene;
  }
}

TEST(WorldNavigationTest, StationsTramsLiftsAndDreamReturnsCarryTheirGates) {
  // Whole names are compared, so door_tram does not also pick up door_tram_arrive. The result is a
  // set, so table order plays no part here.
  auto scenesWith = [](const std::string& gate) {
    std::set<std::string> found;
    for (const auto& scene : WorldNavigation::Scenes()) {
      const auto names = Gates(scene);
      if (std::find(names.begin(), names.end(), gate) != names.end()) found.insert(scene.Name);
    }
    return found;
  };
  EXPECT_EQ(scenesWith("door_stagExit"),
            (std::set<std::string>{"Room_Town_Stag_Station", "Crossroads_47", "Ruins1_29", "Ruins2_08", "Fungus1_16_alt",
                                   "Fungus2_02", "Fungus3_40", "Cliffs_03", "RestingGrounds_09", "Zodivove_09",
                                   "Abyss_22"}));
  EXPECT_EQ(scenesWith("door_tram"),
            (std::set<std::string>{"Crossroads_46", "Crossroads_46b", "Abyss_03", "Abyss_03_b", "Abyss_03_c"}));
  // Three of the five door_tram scenes also have the arrival gate; Crossroads_46 and
  // Crossroads_46b do not.
  EXPECT_EQ(scenesWith("door_tram_arrive"), (std::set<std::string>{"Abyss_03", "Abyss_03_b", "Abyss_03_c"}));
  EXPECT_EQ(scenesWith("elev_entrance"),
            (std::set<std::string>{"Crossroads_49", "Crossroads_49b", "Ruins2_10", "Ruins2_10b"}));
  EXPECT_EQ(scenesWith("door_dreamReturn").size(), 17u);
  EXPECT_TRUE(scenesWith("door_dreamReturn").count("Dream_Nailcollection"));
}

}  // namespace
