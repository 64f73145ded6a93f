/*
 * Drives small menu widgets by hand, frame by frame, and checks what they leave in the list,
 * scrollbar, event system, animator or renderer they act on. Cases build their own scene objects
 * on top of the shared menu fixture, often run one frame for start-up, and then call a widget
 * directly or change something it watches. The scrolling cases share a helper that builds a list
 * with a scroller and another that feeds it held directions. The first must run before a list
 * position is read, because it sets the list pointer. Expected times are worked out from a step of
 * 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/App.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiRecyclingList.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"
#include "input/VantryOstrelInputModule.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/widgets/CursorHighlight.h"
#include "ui/widgets/MenuScroller.h"
#include "ui/widgets/MenuScrollerBasic.h"
#include "ui/widgets/MenuSelectable.h"
#include "ui/widgets/MeshSortingOrder.h"
#include "ui/widgets/PlatformSpecificSprite.h"
#include "ui/widgets/PlayParticleEffects.h"
#include "ui/widgets/PreselectOption.h"
#include "ui/widgets/ScrollBarHandle.h"
#include "ui/widgets/UnboldIfCJK.h"
#include "ui/widgets/VisibilityControl.h"
#include "ui/widgets/ZeroAlphaOnStart.h"

using engine::LogLevel;

namespace {

// A list of `count` items; the cells show nothing.
struct Items : engine::IUiRecyclingDataSource {
  // Set by Scroller before the list is wired up; left at zero it stands for an empty list.
  int count = 0;
  int ItemCount() override { return count; }
  void FillCell(engine::SceneObject&, int) override {}
};

// The data source is a member because the list is handed its address, so it has to stay in place
// for as long as the list may ask for cells.
class SmallMenuComponentsTest : public uitest::MenuWidgetsTest {
 protected:
  // A list of `count` cells of 100 over a viewport of 200, scrolled by a MenuScroller that
  // glides for 0.1 s, waits 0.3 s before a hold scrolls on, and then moves 5 cells a second.
  MenuScroller& Scroller(int count) {
    // The count comes first, so the data source already gives its final answer whenever the list
    // first asks for it.
    items.count = count;
    engine::SceneObject& object = engine::SceneObject::Create("List");
    object.AddComponent<engine::UiRect>().sizeDelta = engine::Vec2(400.0f, 200.0f);
    engine::SceneObject& content = engine::SceneObject::Create("Content");
    content.Transform().SetParent(&object.Transform(), false);
    list = &object.AddComponent<engine::UiRecyclingList>();
    list->content = engine::Ref<engine::UiRect>(&content.AddComponent<engine::UiRect>());
    // With cells of equal size, one cell is 1/count of the normalised position: 0.125 for 8 cells
    // and 0.025 for 40. The expectations in the scrolling cases are built on that.
    list->cellSize = 100.0f;
    list->SetDataSource(&items);
    list->Init();
    // The scroller's fields are filled in after it has joined an active object, so callers run a
    // frame between this helper and the first input.
    auto& scroller = object.AddComponent<MenuScroller>();
    scroller.scrollRect = engine::Ref<engine::UiRecyclingList>(list);
    scroller.scrollLerpTime = 0.1f;
    scroller.scrollFirstDelay = 0.3f;
    scroller.scrollRepeatAmount = 5.0f;
    scroller.scrollRepeatAmountFast = 10.0f;
    return scroller;
  }

  // Feeds one frame of held input as the scroller's own frame step does.
  void Hold(MenuScroller& scroller, int dir, int frames) {
    // The previous direction is stored only after DoInput, so during the call it still holds the
    // last frame's value. A new press then shows as a change away from 0 and a release as a change
    // back to 0; storing it earlier would make a press look like a hold.
    for (int i = 0; i < frames; ++i) {
      scroller.DoInput(dir, false);
      scroller.previousScrollDir = dir;
      Frames(1, Step);
    }
  }

  // Valid only after Scroller has run, since the list pointer is null until then.
  float Position() const { return list->NormalizedPosition(); }

  Items items;
  engine::UiRecyclingList* list = nullptr;
};

TEST_F(SmallMenuComponentsTest, APressGlidesOneCellOntoTheGridWithHalvesToEven) {
  // 8 cells: one cell is 0.125 of the list.
  struct Row {
    float from;
    float to;
  };
  // A press moves by one cell and rounds to a whole cell. From 0.0625 (half a cell) it reaches 1.5
  // cells, which rounds to 2, or 0.25. From 0.1875 it reaches 2.5, which also rounds to 2;
  // rounding halves up would give 0.375. From 0.9375 it reaches 8.5, which rounds to 8, the end of
  // the list.
  const Row rows[] = {{0.0f, 0.125f}, {0.0625f, 0.25f}, {0.1875f, 0.25f}, {0.3125f, 0.5f}, {0.9375f, 1.0f}};
  auto& scroller = Scroller(8);
  Frames(1, Step);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from);
    list->SetNormalizedPosition(row.from);
    // One frame of press is followed by ten frames without input. These last 0.2 s, twice the
    // glide time, so the position has settled when it is read. The release after so short a press
    // must not add a second cell.
    Hold(scroller, 1, 1);
    Hold(scroller, 0, 10);
    EXPECT_FLOAT_EQ(Position(), row.to);
  }
  list->SetNormalizedPosition(0.5f);
  Hold(scroller, -1, 1);
  Hold(scroller, 0, 10);
  EXPECT_FLOAT_EQ(Position(), 0.375f) << "up glides the other way";
}

// A hold has three phases: a glide by one cell, a pause until the first delay has passed since the
// press, and then steady scrolling. The release ends it on the grid.
TEST_F(SmallMenuComponentsTest, AHoldScrollsOnAfterTheFirstDelayAndTheReleaseAddsAFinalStep) {
  auto& scroller = Scroller(40);  // one cell is 0.025
  Frames(1, Step);
  Hold(scroller, 1, 10);  // 0.2 s: the glide and part of the wait
  EXPECT_FLOAT_EQ(Position(), 0.025f) << "nothing more before the first delay";
  int waited = 0;
  // The loop ends at the first change of position. The cap of 20 frames makes a scroller that
  // never moves on fail the bounds below instead of hanging. The comparison is exact, so a glide
  // that ended one rounding step away would leave at once and fail the lower bound.
  while (Position() == 0.025f && waited < 20) {
    Hold(scroller, 1, 1);
    ++waited;
  }
  // The 0.3 s wait began with the press, 0.2 s ago.
  EXPECT_GE(waited, 5);
  // The remaining 0.1 s is 5 frames; two more are allowed for the frame in which the scroller
  // notices the time and the one in which it moves.
  EXPECT_LE(waited, 7);
  // Taken once steady scrolling has begun, so that the pause does not count towards the measured
  // rate.
  const float before = Position();
  Hold(scroller, 1, 10);
  // 5 cells a second of 0.025 each, at 0.02 s a frame.
  EXPECT_NEAR(Position() - before, 10 * 0.025f * 5.0f * 0.02f, 1e-4f);

  // The release goes one cell further and then rounds. Held at 0.055, or 2.2 cells, it would reach
  // 3.2, round to 3 and stop at 0.075. With the default rounding mode nearbyint takes halves to
  // even, the same rule as for a single press.
  const float held = Position();
  Hold(scroller, 0, 10);
  const float snapped = std::nearbyint((held + 0.025f) / 0.025f) * 0.025f;
  EXPECT_FLOAT_EQ(Position(), snapped);
  // The scheduled time returns to zero, so nothing from this hold carries over to a later press.
  EXPECT_EQ(scroller.nextScrollTime, 0.0);
}

// A cell's share of the list is one divided by the item count, which has no value for zero items.
// Both input modes have to leave the position at 0.
TEST_F(SmallMenuComponentsTest, AnEmptyListTakesNoScrollStep) {
  auto& scroller = Scroller(0);
  Frames(1, Step);
  // Thirty frames are 0.6 s, twice the first delay, so the hold gets past the press and into the
  // phase of steady scrolling.
  Hold(scroller, 1, 30);
  scroller.DoInput(1, true);
  Hold(scroller, 0, 10);
  EXPECT_EQ(Position(), 0.0f);
  // A NaN would fail the comparison above as well; asking separately makes that cause plain in the
  // output.
  EXPECT_FALSE(std::isnan(Position()));
}

TEST_F(SmallMenuComponentsTest, TheScrollerFollowsItsSelection) {
  auto& scroller = Scroller(8);
  Frames(1, Step);
  engine::UiEventData data;
  scroller.OnSelect(data);
  EXPECT_TRUE(scroller.isSelected);
  scroller.Deselect();
  EXPECT_FALSE(scroller.isSelected);
  scroller.OnSelect(data);
  // Both values are moved off their defaults first, so their return can only come from switching
  // the object off and on.
  scroller.previousScrollDir = 1;
  scroller.Object().SetActive(false);
  scroller.Object().SetActive(true);
  EXPECT_FALSE(scroller.isSelected) << "enabling starts unselected";
  EXPECT_EQ(scroller.previousScrollDir, 0);
  // Compared by address: the scroller has to use the fixture's own set of actions, not a copy.
  EXPECT_EQ(scroller.inputActions(), input->inputActions.get());
}

// While selected, the basic scroller replaces the input module's repeat timings with shorter ones.
// The module is shared with other menu items, so each way of leaving has to restore the values
// found on selection.
TEST_F(SmallMenuComponentsTest, TheBasicScrollerPutsTheModuleTimingsBackOnEveryExit) {
  engine::SceneObject& object = engine::SceneObject::Create("Scroll");
  auto& scroller = object.AddComponent<MenuScrollerBasic>();
  auto& module = events->Object().AddComponent<VantryOstrelInputModule>();
  auto& bar = engine::SceneObject::Create("Bar").AddComponent<engine::UiScrollbar>();
  scroller.inputModule = engine::Ref<VantryOstrelInputModule>(&module);
  scroller.scrollbar = engine::Ref<engine::UiScrollbar>(&bar);
  Frames(1, Step);

  engine::UiEventData data;
  engine::UiPointerEventData click;
  const std::function<void()> exits[] = {[&] { scroller.OnDeselect(data); }, [&] { scroller.OnSubmit(data); },
                                         [&] { scroller.OnPointerClick(click); }, [&] { scroller.OnCancel(data); }};
  for (const auto& exit : exits) {
    // Set again in every round, so that an exit that fails to restore the timings does not spoil
    // the round after it.
    module.moveRepeatFirstDuration = 0.8f;
    module.moveRepeatDelayDuration = 0.1f;
    scroller.OnSelect(data);
    EXPECT_FLOAT_EQ(module.moveRepeatFirstDuration, 0.4f);
    EXPECT_FLOAT_EQ(module.moveRepeatDelayDuration, 0.02f);
    exit();
    EXPECT_FLOAT_EQ(module.moveRepeatFirstDuration, 0.8f);
    EXPECT_FLOAT_EQ(module.moveRepeatDelayDuration, 0.1f);
  }

  // The last exit above was a cancel, so these moves reach a scroller that is no longer selected;
  // OnMove changes the bar all the same. A step is 0.1: up takes 0.5 to 0.6, two steps down give
  // 0.4, and a sideways move changes nothing.
  bar.SetValue(0.5f);
  engine::UiAxisEventData move;
  move.moveDir = engine::UiMoveDirection::Up;
  scroller.OnMove(move);
  EXPECT_FLOAT_EQ(bar.Value(), 0.6f);
  move.moveDir = engine::UiMoveDirection::Down;
  scroller.OnMove(move);
  scroller.OnMove(move);
  EXPECT_FLOAT_EQ(bar.Value(), 0.4f);
  move.moveDir = engine::UiMoveDirection::Left;
  scroller.OnMove(move);
  EXPECT_FLOAT_EQ(bar.Value(), 0.4f);
}

TEST_F(SmallMenuComponentsTest, TheHandleFollowsItsScrollbar) {
  auto& bar = engine::SceneObject::Create("Bar").AddComponent<engine::UiScrollbar>();
  engine::SceneObject& handleObject = engine::SceneObject::Create("Handle");
  // The parent has to be set before the handle component is added, because its scrollbar reference
  // is checked straight after that, with no frame in between.
  handleObject.Transform().SetParent(&bar.Transform(), false);
  auto& rect = handleObject.AddComponent<engine::UiRect>();
  auto& handle = handleObject.AddComponent<ScrollBarHandle>();
  EXPECT_EQ(handle.scrollBar.Get(), &bar) << "found among the ancestors";
  Frames(1, Step);
  // No frame runs after this, so the handle has to answer the change of value itself rather than
  // look for it on its next update.
  bar.SetValue(0.25f);
  // The value becomes the height of the pivot and of both anchors, while x stays at the middle.
  // With no offset this keeps the handle inside the bar: at 0 its lower edge meets the lower end,
  // at 1 its upper edge meets the upper end.
  EXPECT_EQ(rect.pivot, engine::Vec2(0.5f, 0.25f));
  EXPECT_EQ(rect.anchorMin, engine::Vec2(0.5f, 0.25f));
  EXPECT_EQ(rect.anchorMax, engine::Vec2(0.5f, 0.25f));
}

TEST_F(SmallMenuComponentsTest, HighlightDefaultLeavesAnExistingSelectionAlone) {
  engine::SceneObject& object = engine::SceneObject::Create("Item");
  auto& item = object.AddComponent<MenuSelectable>();
  // This child comes first but has no animator, so the search for one has to pass over it and stop
  // at "Glow".
  engine::SceneObject::Create("Label").Transform().SetParent(&object.Transform(), false);
  engine::StateAnimator& first = Animator(object, "Glow");
  engine::StateAnimator& second = Animator(object, "Arrow");
  auto& other = engine::SceneObject::Create("Other").AddComponent<MenuSelectable>();
  auto& preselect = engine::SceneObject::Create("Page").AddComponent<PreselectOption>();
  preselect.itemToHighlight = engine::Ref<engine::UiSelectable>(&item);
  Frames(1, Step);

  events->SetSelected(&other.Object());
  // Counted after the other item was selected, so a sound from that selection is already included
  // and cannot hide one made by the default.
  const int selects = Played("Select");
  preselect.HighlightDefault(false);
  EXPECT_EQ(Selected(), &other.Object());
  EXPECT_FALSE(first.GetBool("show"));

  events->SetSelected(nullptr);
  preselect.HighlightDefault(false);
  EXPECT_EQ(Selected(), &object);
  EXPECT_EQ(Played("Select"), selects) << "selected silently";
  // A flag left set would also silence later selections made by the player.
  EXPECT_FALSE(item.dontPlaySelectSound);
  EXPECT_TRUE(first.GetBool("show")) << "the first child with an animator";
  EXPECT_FALSE(second.GetBool("show")) << "and no other";

  preselect.SetDefaultHighlight(&other);
  preselect.HighlightDefault(true);
  EXPECT_EQ(Selected(), &other.Object()) << "with deselect the selection is taken over";
}

TEST_F(SmallMenuComponentsTest, DeselectAllWaitsOnTheGameClock) {
  auto& other = engine::SceneObject::Create("Other").AddComponent<MenuSelectable>();
  auto& preselect = engine::SceneObject::Create("Page").AddComponent<PreselectOption>();
  ui->eventSystem = engine::Ref<engine::UiEventSystem>(events);
  Frames(1, Step);
  events->SetSelected(&other.Object());
  preselect.DeselectAll();
  // The selection outlasts 8 frames, or 0.16 s, and is gone after the ninth, at 0.18 s. A change
  // to the delay, or to the frame it is counted from, shows up here.
  Frames(8, Step);
  EXPECT_EQ(Selected(), &other.Object());
  Frames(1, Step);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(SmallMenuComponentsTest, AHideOnlyControlIgnoresReveal) {
  // Created inactive so that the animator has its graph and the control its type before either is
  // enabled.
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Panel", false);
  auto& animator = object.AddComponent<engine::StateAnimator>();
  animator.SetGraph(engine::Ref<engine::AnimatorGraph>(graph.get()));
  auto& control = object.AddComponent<VisibilityControl>();
  control.controlType = VisibilityControl::ControlType::HIDE_ONLY;
  object.SetActive(true);
  control.Reveal();
  EXPECT_FALSE(animator.GetBool("show"));
  control.Hide();
  EXPECT_TRUE(animator.GetBool("hide"));
  // The type is read at each call rather than fixed on enabling, so the same control obeys Reveal
  // from here on. Revealing also has to clear the hide flag set above, or the animator would hold
  // both.
  control.controlType = VisibilityControl::ControlType::SHOW_AND_HIDE;
  control.Reveal();
  EXPECT_TRUE(animator.GetBool("show"));
  EXPECT_FALSE(animator.GetBool("hide"));

  engine::SceneObject::Create("Bare").AddComponent<VisibilityControl>().Reveal();
  // The whole message is matched, so rewording it in the control breaks this check.
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "VisibilityControl: This UI object does not have an animator component attached. Attach an "
                           "animator or remove the VisibilityControl component."));
}

TEST_F(SmallMenuComponentsTest, ACursorMoveDuringTheCooldownIsIgnored) {
  auto& cursorRect = engine::SceneObject::Create("Cursor").AddComponent<engine::UiRect>();
  auto& cursor = cursorRect.Object().AddComponent<CursorHighlight>();
  cursor.lerpTime = 0.1f;
  cursor.cursorCooldown = 0.1f;
  auto& a = engine::SceneObject::Create("A").AddComponent<engine::UiRect>();
  a.anchoredPosition = engine::Vec2(0.0f, -100.0f);
  auto& b = engine::SceneObject::Create("B").AddComponent<engine::UiRect>();
  b.anchoredPosition = engine::Vec2(0.0f, -200.0f);
  Frames(1, Step);

  cursor.MoveCursor(&a);
  // Two frames are 0.04 s of a glide of 0.1 s, so the cursor has to be somewhere between its start
  // and the target.
  Frames(2, Step);
  EXPECT_GT(cursorRect.anchoredPosition.y, -100.0f) << "still gliding";
  EXPECT_LT(cursorRect.anchoredPosition.y, 0.0f);
  // Waiting for the state instead of counting frames keeps the test independent of the exact frame
  // in which the glide ends; the cap of 10 frames is twice the glide time.
  for (int i = 0; i < 10 && !cursor.coolingDown; ++i) Frames(1, Step);
  ASSERT_TRUE(cursor.coolingDown);
  EXPECT_FLOAT_EQ(cursorRect.anchoredPosition.y, -100.0f);

  cursor.MoveCursor(&b);
  // Three frames are 0.06 s, still within the cooldown of 0.1 s.
  Frames(3, Step);
  EXPECT_FLOAT_EQ(cursorRect.anchoredPosition.y, -100.0f) << "ignored while cooling down";
  for (int i = 0; i < 10 && cursor.coolingDown; ++i) Frames(1, Step);
  cursor.MoveCursor(&b);
  Frames(10, Step);
  EXPECT_FLOAT_EQ(cursorRect.anchoredPosition.y, -200.0f);
}

// The first row naming the running platform wins; with none the sprite set in the scene stays.
TEST_F(SmallMenuComponentsTest, APlatformSpecificSpriteShowsTheRunningPlatformsSprite) {
  auto texture = engine::Texture::Create(4, 4);
  auto sprite = [&] { return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4)); };
  // Separate sprites over one texture, so that comparing pointers tells them apart.
  const std::shared_ptr<engine::Sprite> own = sprite(), desktop = sprite(), handheld = sprite(), later = sprite();
  struct Row {
    engine::PlatformId platform;
    engine::Sprite* shown;
  };
  const Row rows[] = {{engine::PlatformId::LinuxPlayer, desktop.get()},
                      {engine::PlatformId::Android, handheld.get()},
                      {engine::PlatformId::SwitchConsole, own.get()}};
  // The platform setting is shared by the whole process. It is kept here and put back at the end,
  // or later tests would run as the last row's platform.
  const engine::PlatformId running = engine::App::Platform();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(engine::PlatformName(row.platform)));
    engine::App::SetPlatform(row.platform);
    engine::SceneObject& o = engine::SceneObject::Create("Prompt");
    // Everything is set up while the object is off, because the sprite is swapped as soon as it is
    // switched on: the check follows with no frame in between.
    o.SetActive(false);
    auto& renderer = o.AddComponent<engine::SpriteDraw>();
    renderer.sprite = engine::Asset<engine::Sprite>(own);
    auto& swap = o.AddComponent<PlatformSpecificSprite>();
    swap.spriteRenderer = engine::Ref<engine::SpriteDraw>(&renderer);
    swap.sprites = {{engine::PlatformId::LinuxPlayer, engine::Asset<engine::Sprite>(desktop)},
                    {engine::PlatformId::Android, engine::Asset<engine::Sprite>(handheld)},
                    {engine::PlatformId::Android, engine::Asset<engine::Sprite>(later)}};
    o.SetActive(true);
    EXPECT_EQ(renderer.sprite.Get(), row.shown);
    engine::DestroyNow(o);
  }
  engine::App::SetPlatform(running);
}

TEST_F(SmallMenuComponentsTest, PlayParticleEffectsPlaysEveryListedSystem) {
  engine::SceneObject& o = engine::SceneObject::Create("Burst");
  std::vector<engine::ParticleEmitter*> emitters;
  auto& effects = o.AddComponent<PlayParticleEffects>();
  for (const char* name : {"Sparks", "Smoke"}) {
    engine::SceneObject& child = engine::SceneObject::Create(name);
    // Off while the emitter is added, so that playOnEnable is already false when it is first
    // enabled. An emitter that was playing beforehand would make the check after the call
    // worthless.
    child.SetActive(false);
    child.Transform().SetParent(&o.Transform(), false);
    auto& e = child.AddComponent<engine::ParticleEmitter>();
    e.main.playOnEnable = false;
    child.SetActive(true);
    emitters.push_back(&e);
    effects.particleEffects.emplace_back(&e);
  }
  effects.particleEffects.emplace_back();  // an empty row is passed over
  Frames(1, Step);
  for (const engine::ParticleEmitter* e : emitters) EXPECT_FALSE(e->IsPlaying());
  // Animation and button events call it by name.
  ASSERT_TRUE(engine::CallMethod(effects, "PlayParticleSystems").has_value());
  for (const engine::ParticleEmitter* e : emitters) EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// Transparent from the first frame on, then left to whatever fades it in.
TEST_F(SmallMenuComponentsTest, ZeroAlphaOnStartClearsTheGroupOnceBeforeTheFirstFrame) {
  engine::SceneObject& o = engine::SceneObject::Create("Panel");
  auto& group = o.AddComponent<engine::UiCanvasGroup>();
  o.AddComponent<ZeroAlphaOnStart>();
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "not at creation";
  Frames(1, Step);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  // Half is neither the value at creation nor the cleared one, so a second clearing could not go
  // unnoticed. Switching off and on enables the component again, which must not count as a new
  // start.
  group.alpha = 0.5f;
  o.SetActive(false);
  o.SetActive(true);
  Frames(2, Step);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "only the first start";

  engine::SceneObject& bare = engine::SceneObject::Create("Bare Panel");
  bare.AddComponent<ZeroAlphaOnStart>();
  Frames(1, Step);
  EXPECT_EQ(log.Count(LogLevel::Exception), 0) << "no group: nothing to clear";
}

// The sorting values hold against other writers; the CJK marker leaves its text as it is.
TEST_F(SmallMenuComponentsTest, MeshSortingOrderPutsItsValuesBackAndTheCjkMarkerChangesNothing) {
  engine::SceneObject& o = engine::SceneObject::Create("Menu Text");
  o.SetActive(false);
  auto& renderer = o.AddComponent<engine::MeshDraw>();
  auto& sorting = o.AddComponent<MeshSortingOrder>();
  sorting.layerName = "HUD";
  sorting.order = 12;
  o.SetActive(true);
  engine::SceneObject& text = engine::SceneObject::Create("Menu Label");
  text.SetActive(false);
  auto& label = text.AddComponent<engine::TextLabel>();
  // Bold is the state in which the marker would have something to change.
  label.fontStyle = int(engine::FontStyle::Bold);
  label.text = "Text_A";
  text.AddComponent<UnboldIfCJK>().gm = engine::Ref<GameManager>(manager);
  text.SetActive(true);
  Frames(1, Step);
  EXPECT_EQ(renderer.sortLayer, "HUD");
  EXPECT_EQ(renderer.sortOrder, 12);
  // Order and layer are overwritten one at a time, so each is shown to be restored even when the
  // other is still right.
  renderer.sortOrder = 3;
  Frames(1, Step);
  EXPECT_EQ(renderer.sortOrder, 12);
  renderer.sortLayer = "Default";
  Frames(1, Step);
  EXPECT_EQ(renderer.sortLayer, "HUD");
  EXPECT_EQ(label.fontStyle, int(engine::FontStyle::Bold));
  EXPECT_EQ(label.text, "Text_A");
}

}  // namespace
