#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/core/World.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/State.h"
#include "tests/support/TestWorld.h"
#include "tests/support/DataFolder.h"

namespace fsmtest {

// Every call a Probe action received, as "<label>.<Call>".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A scripted action that records each call. Registered as "FsmProbe" (alias "Tests.FsmProbe").
class Probe : public engine::Action {
 public:
  std::string label = "probe";
  bool finishOnEnter = false;
  int finishAfterFrames = -1;     // finish on the n-th OnFrame (from 1)
  engine::EventRef sendOnEnter;   // sent at the end of OnEnter
  engine::EventRef sendOnFrame;   // sent on each OnFrame
  engine::EventRef sendOnExit;
  bool wantPhysics = false;       // sets the physics-step flag in OnWake
  bool wantLate = false;          // sets the after-frame flag in OnPreprocess
  bool wantGui = false;           // sets the GUI flag in OnWake
  std::string problem;            // ErrorCheck's text

  int frames = 0;

  void OnPreprocess() override {
    Note("Preprocess");
    if (wantLate) SetLateFrameFlag();
  }
  void OnWake() override {
    Note("Wake");
    if (wantPhysics) SetPhysicsStepFlag();
    if (wantGui) SetGuiFlag();
  }
  void OnEnter() override {
    frames = 0;
    Note("Enter");
    if (finishOnEnter) Finish();
    SendEvent(sendOnEnter);
  }
  void OnFrame() override {
    ++frames;
    Note("Frame");
    if (frames == finishAfterFrames) Finish();
    SendEvent(sendOnFrame);
  }
  void OnLateFrame() override { Note("Late"); }
  void OnPhysicsStep() override { Note("Physics"); }
  void OnGui() override { Note("Gui"); }
  void OnExit() override {
    Note("Exit");
    SendEvent(sendOnExit);
  }
  std::string ErrorCheck() override { return problem; }

 private:
  void Note(const char* call) { Journal().push_back(label + "." + call); }
};

// Binds parameters of every kind, for the binding tests. Registered as "FsmParamBag".
class ParamBag : public engine::Action {
 public:
  engine::FloatParam speed;
  engine::IntParam count;
  engine::BoolParam flag;
  engine::StringParam text;
  engine::Vec2Param dir;
  engine::ObjectParam target;
  engine::ArrayParam<engine::IntParam> layers;
  engine::EventRef done;
  engine::EventTarget where;
  int plain = 0;
  uint32_t mask = 0;
  int64_t ticks = 0;
  engine::Vec3 offset{7, 8, 9};
  engine::Color tint{0.5f, 0.5f, 0.5f, 0.25f};
};

// Labelled before it joins the state: on a created machine it wakes inside AddAction.
inline Probe& AddProbe(engine::State& state, const std::string& label) {
  auto p = std::make_unique<Probe>();
  p->label = label;
  return static_cast<Probe&>(state.AddAction(std::move(p)));
}

// A fresh engine on the manual clock, the journal cleared, and an optional data folder.
class FsmTest : public testsupport::EngineTest {
 protected:
  FsmTest() { Journal().clear(); }
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data_.Path();
    return config;
  }
  void Write(const std::string& relative, const std::string& text) { data_.Write(relative, text); }

  // An inactive object, so that machine building happens before creation.
  static engine::SceneObject& Inactive(const std::string& name) {
    return engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  }

  static std::vector<std::string> Take() {
    std::vector<std::string> out = Journal();
    Journal().clear();
    return out;
  }

 private:
  testsupport::DataFolder data_{"fsm"};
};

}  // namespace fsmtest
