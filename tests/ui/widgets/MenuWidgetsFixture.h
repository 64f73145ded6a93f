#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "input/InputHandler.h"
#include "presentation/audio/MenuAudioController.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/menus/UIManager.h"

namespace uitest {

// A title object with the game manager and its input handler, an event system, the UI manager
// and its menu sound player, and animators that know the menus' triggers.
class MenuWidgetsTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    events = &engine::SceneObject::Create("EventSystem").AddComponent<engine::UiEventSystem>();
    engine::SceneObject& canvasObject = engine::SceneObject::Create("UICanvas");
    auto& canvas = canvasObject.AddComponent<engine::UiCanvas>();
    ui = &canvasObject.AddComponent<UIManager>();
    ui->UICanvas = engine::Ref<engine::UiCanvas>(&canvas);

    engine::SceneObject& audioObject = engine::SceneObject::Create("MenuAudio");
    source = &audioObject.AddComponent<engine::SoundSource>();
    source->playOnEnable = false;
    audio = &audioObject.AddComponent<MenuAudioController>();
    audio->select = Clip("Select");
    audio->submit = Clip("Submit");
    audio->cancel = Clip("Cancel");

    graph = std::make_unique<engine::AnimatorGraph>();
    graph->AddLayer("Base Layer");
    graph->AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
    for (const char* trigger : {"show", "hide", "Flash"}) {
      graph->AddParameter(engine::AnimParameter{trigger, engine::AnimParamType::Trigger});
    }
    Frames(1, Step);
    ui->uiAudioPlayer = engine::Ref<MenuAudioController>(audio);
    input = manager->inputHandler.Get();
    input->acceptingInput = true;
    log.Clear();
  }

  engine::Ref<engine::SoundClip> Clip(const char* name) {
    // Long enough to stay in the source's list for the whole test.
    clips.push_back(engine::SoundClip::OfLength(name, 100.0));
    return engine::Ref<engine::SoundClip>(clips.back().get());
  }

  // How often the menu sound player has played that clip.
  int Played(const std::string& clip) const {
    int count = 0;
    for (const engine::OneShotVoice& voice : source->OneShots()) {
      if (const engine::SoundClip* c = voice.clip.Get(); c != nullptr && c->name == clip) ++count;
    }
    return count;
  }

  // An animator on a new child of `parent`.
  engine::StateAnimator& Animator(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&parent.Transform(), false);
    auto& animator = object.AddComponent<engine::StateAnimator>();
    animator.SetGraph(engine::Ref<engine::AnimatorGraph>(graph.get()));
    return animator;
  }

  // A widget with its two cursors; its start step runs in the next frame.
  template <class W>
  W& Widget(const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& widget = object.AddComponent<W>();
    widget.leftCursor = engine::Ref<engine::StateAnimator>(&Animator(object, "LeftCursor"));
    widget.rightCursor = engine::Ref<engine::StateAnimator>(&Animator(object, "RightCursor"));
    return widget;
  }

  static bool Shown(const engine::Ref<engine::StateAnimator>& animator) { return animator.Get()->GetBool("show"); }
  static bool Hidden(const engine::Ref<engine::StateAnimator>& animator) { return animator.Get()->GetBool("hide"); }

  engine::SceneObject* Selected() const { return events->Selected(); }

  static constexpr double Step = 0.02;
  GameManager* manager = nullptr;
  InputHandler* input = nullptr;
  engine::UiEventSystem* events = nullptr;
  UIManager* ui = nullptr;
  engine::SoundSource* source = nullptr;
  MenuAudioController* audio = nullptr;
  std::unique_ptr<engine::AnimatorGraph> graph;
  std::vector<std::unique_ptr<engine::SoundClip>> clips;
};

}  // namespace uitest
