// The focus, pause and before-save steps of components were declared and never raised: the
// platform's focus and pause changes and the preferences save now raise them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::App;
using engine::LogLevel;
using engine::Prefs;
using engine::SceneObject;

std::vector<std::string> g_heard;

class Listener : public engine::Component {
 public:
  bool throws = false;
  void OnAppFocus(bool focused) override { Hear(focused ? "focus" : "blur"); }
  void OnAppPause(bool paused) override { Hear(paused ? "pause" : "resume"); }
  void OnBeforeSave() override {
    Hear("save");
    Prefs::SetInt("saved by " + Object().name, 1);
  }

 private:
  void Hear(const std::string& what) {
    g_heard.push_back(Object().name + "." + what);
    if (throws) throw std::runtime_error("listener failed");
  }
};

class LifecycleNoticesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_heard.clear();
  }
  std::vector<std::string> Take() { return std::exchange(g_heard, {}); }
};

TEST_F(LifecycleNoticesTest, PlatformChangesAndSavesReachEveryCreatedComponentInWorldOrder) {
  using V = std::vector<std::string>;
  SceneObject& a = SceneObject::Create("A");
  a.AddComponent<Listener>().throws = true;  // a throwing step costs the others nothing
  SceneObject& b = SceneObject::Create("B");
  b.AddComponent<Listener>();
  b.KeepAcrossLoads();
  SceneObject& c = SceneObject::Create("C");
  c.SetActive(false);
  c.AddComponent<Listener>();  // never created: hears nothing
  struct Row {
    const char* name;
    void (*act)();
    V heard;
  };
  const Row rows[] = {
      {"focus lost", [] { App::SetFocused(false); }, V{"A.blur", "B.blur"}},
      {"focus lost again", [] { App::SetFocused(false); }, V{}},
      {"focus back", [] { App::SetFocused(true); }, V{"A.focus", "B.focus"}},
      {"paused", [] { App::SetPaused(true); }, V{"A.pause", "B.pause"}},
      {"resumed", [] { App::SetPaused(false); }, V{"A.resume", "B.resume"}},
      {"saved", [] { Prefs::Save(); }, V{"A.save", "B.save"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.act();
    EXPECT_EQ(Take(), r.heard);
  }
  EXPECT_TRUE(App::IsFocused());
  EXPECT_FALSE(App::IsPaused());
  EXPECT_EQ(log.Count(LogLevel::Exception), 5);
  // What the before-save steps stored went into the file of that save.
  EXPECT_EQ(Prefs::GetInt("saved by B"), 1);
  Prefs::Open();
  EXPECT_EQ(Prefs::GetInt("saved by B"), 1);
  // Destroyed components hear nothing more.
  engine::DestroyNow(a);
  App::SetPaused(true);
  EXPECT_EQ(Take(), V{"B.pause"});
}

}  // namespace
