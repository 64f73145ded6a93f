/*
 * Drives the achievement popups and a few small HUD components frame by frame and checks alpha,
 * state, sibling order and log output. The popup tests build a HUD with MakeHud, raise an award
 * event on the manager's achievement handler, and then step time in 0.05 s frames, reading the
 * results from the popup handler's pool. MakeHud has to run before Award or Pool, because it fills
 * the pointers they use. The later tests share only the game manager fixture: they build their
 * objects by hand and rely on component order and on how many frames have passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "persistence/Achievement.h"
#include "persistence/AchievementsList.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/hud/AchievementPopup.h"
#include "ui/hud/AchievementPopupHandler.h"
#include "ui/hud/CopyParentSprite.h"
#include "ui/hud/LoadingPulse.h"
#include "ui/hud/Throbber.h"
#include "ui/hud/UIAnimationEvents.h"
#include "ui/menus/UIManager.h"

namespace {

using engine::SceneObject;

// Changes one answer, whether the platform shows achievements itself, and leaves the rest of
// DesktopPlatform as it is.
class NativeDialogPlatform : public DesktopPlatform {
 public:
  bool HasNativeAchievementsDialog() const override { return true; }
};

// A popup handler placed before the game manager (which sets it up), its template under a
// "Popups" parent, and an achievement list of three keys. Popups fade in 0.25 s, hold 3 s and
// fade out 0.5 s; frames are 0.05 s.
class AchievementPopupTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    std::vector<Achievement> entries;
    for (const char* key : {"CHARMED", "ENCHANTED", "BLESSED"}) {
      Achievement entry;
      entry.key = key;
      entry.localizedTitle = std::string(key) + "_TITLE";
      entries.push_back(entry);
    }
    // The list is filled through reflection, by type and field name. Renaming "achievements" would
    // therefore still compile and show up here as a failed set-up at run time.
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("AchievementsList");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->FindField("achievements")->WriteFrom(&list, &entries));
  }

  void MakeHud() {
    SceneObject& hud = SceneObject::Create("Achievement Popups");
    // The HUD stays switched off while it is put together, so the handler first becomes active at
    // SetActive(true) below, when its template reference is already set.
    hud.SetActive(false);
    parent = &SceneObject::Create("Popups");
    parent->Transform().SetParent(&hud.Transform(), false);
    SceneObject& first = SceneObject::Create("Popup");
    first.Transform().SetParent(&parent->Transform(), false);
    // Nothing here assigns the popup's group, yet Alpha reads it, so the popup has to find this
    // canvas group on its own object. It is added before the popup for that reason.
    first.AddComponent<engine::UiCanvasGroup>();
    SceneObject& name = SceneObject::Create("Name");
    name.Transform().SetParent(&first.Transform(), false);
    auto& popup = first.AddComponent<AchievementPopup>();
    popup.nameText = engine::Ref<engine::UiText>(&name.AddComponent<engine::UiText>());
    handler = &hud.AddComponent<AchievementPopupHandler>();
    handler->template_ = engine::Ref<AchievementPopup>(&popup);
    hud.SetActive(true);
    manager = &MakeManager();
    // The keys raised by Award are looked up in this list, so it must be in place before the first
    // award. It belongs to the fixture and lives as long as the test.
    manager->achievementHandler->achievementsList = engine::Ref<AchievementsList>(&list);
    Frames(1, 0.05);
  }
  // Raises the event directly, without going through any game progress. The manager is null until
  // MakeHud has run.
  void Award(const char* key) { manager->achievementHandler->AwardAchievementEvent.Raise(key); }
  std::vector<AchievementPopup*> Pool() const {
    std::vector<AchievementPopup*> pool;
    for (const auto& popup : handler->popups) pool.push_back(popup.Get());
    return pool;
  }
  // Reads the canvas group's alpha, which is what the player would see, and not a value worked out
  // from the popup's timer.
  static float Alpha(const AchievementPopup* popup) { return popup->group.Get()->alpha; }

  AchievementsList list;
  SceneObject* parent = nullptr;
  AchievementPopupHandler* handler = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(AchievementPopupTest, APopupFadesInHoldsAndFadesOutInItsTimes) {
  MakeHud();
  EXPECT_FALSE(handler->template_.Get()->Object().OwnActive()) << "the template waits switched off";
  Award("CHARMED");
  AchievementPopup* popup = handler->lastPopup.Get();
  ASSERT_NE(popup, nullptr);
  // The third frame draws with the time of the two before it: 2 x 0.05 s = 0.1 s, and 0.1 / 0.25
  // gives the 0.4 expected below.
  Frames(3, 0.05);
  EXPECT_NEAR(Alpha(popup), 0.4f, 1e-4f) << "the alpha of 0.1 s in, set before the frame's time is added";
  // Frames spent in each state, counted from the frame that enters it.
  std::vector<int> frames(5, 0);
  // The three frames already run belong to the fade-in, so its count starts at 3. The index is the
  // numeric value of the popup's state.
  frames[1] = 3;
  // A full life is about 75 frames (3.75 s), so the limit of 200 only ends the loop if the popup
  // never switches off. The state is read before the frame runs, so a frame that changes state is
  // counted for the state it began in.
  for (int i = 0; i < 200 && popup->Object().OwnActive(); ++i) {
    const auto state = static_cast<std::size_t>(popup->currentState);
    Frames(1, 0.05);
    ++frames[state];
  }
  EXPECT_FALSE(popup->Object().OwnActive()) << "finished: the whole pool is switched off";
  const int fadeIn = 5, hold = 60, fadeOut = 10;  // 0.25 s, 3 s and 0.5 s of 0.05 s frames
  // Up to two extra frames are allowed per state, since a change of state is noticed on a frame
  // boundary and not at the exact time.
  EXPECT_GE(frames[1], fadeIn);
  EXPECT_LE(frames[1], fadeIn + 2);
  EXPECT_GE(frames[2], hold);
  EXPECT_LE(frames[2], hold + 2);
  EXPECT_GE(frames[3], fadeOut);
  EXPECT_LE(frames[3], fadeOut + 2);
}

TEST_F(AchievementPopupTest, ThreeAtOnceTakeTheirPlacesAndGoTogetherAfterTheLast) {
  MakeHud();
  Award("CHARMED");
  Frames(2, 0.05);
  Award("ENCHANTED");
  Frames(2, 0.05);
  Award("BLESSED");
  const std::vector<AchievementPopup*> pool = Pool();
  ASSERT_EQ(pool.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pool[static_cast<std::size_t>(i)]->Object().OwnActive());
    EXPECT_EQ(pool[static_cast<std::size_t>(i)]->Transform().SiblingIndex(), i) << "each takes the next place";
    EXPECT_EQ(&pool[static_cast<std::size_t>(i)]->Transform().Parent()->Object(), parent);
  }
  EXPECT_EQ(handler->lastPopup.Get(), pool[2]);
  // The popups have now had 82, 80 and 78 frames. With about 75 frames plus a few for state
  // changes, the first two are finished while the last still keeps the pool switched on.
  Frames(78, 0.05);
  EXPECT_EQ(pool[0]->currentState, AchievementPopup::FadeState::Finish);
  EXPECT_EQ(pool[1]->currentState, AchievementPopup::FadeState::Finish);
  EXPECT_TRUE(pool[0]->Object().OwnActive()) << "the earlier ones wait invisible in place";
  EXPECT_FLOAT_EQ(Alpha(pool[0]), 0.0f);
  // Brings the last popup to 84 frames, past its end even with the extra frames, and the three are
  // then switched off together.
  Frames(6, 0.05);
  for (AchievementPopup* popup : pool) EXPECT_FALSE(popup->Object().OwnActive());

  Award("CHARMED");
  EXPECT_EQ(Pool().size(), 3u) << "the pool is used again";
}

TEST_F(AchievementPopupTest, ReverseOrderPutsNewPopupsFirst) {
  MakeHud();
  handler->reverseOrder = true;
  Award("CHARMED");
  Award("ENCHANTED");
  EXPECT_EQ(handler->lastPopup.Get()->Transform().SiblingIndex(), 0);
}

TEST_F(AchievementPopupTest, APlatformWithItsOwnDialogGetsNoPopups) {
  // The platform object is made before the HUD, so it is already there when the handler is set up.
  SceneObject::Create("NativePlatform").AddComponent<NativeDialogPlatform>();
  MakeHud();
  Award("CHARMED");
  EXPECT_EQ(handler->lastPopup.Get(), nullptr);
  EXPECT_EQ(handler->achievements.Get(), manager->achievementHandler.Get()) << "the handler is still kept";
}

TEST_F(AchievementPopupTest, WithoutATemplateThereIsNoPopup) {
  MakeHud();
  // Both sources of a popup go: the template to copy from, and whatever the pool holds that could
  // be used again.
  engine::DestroyNow(handler->template_.Get()->Object());
  handler->popups.clear();
  Award("CHARMED");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not get achievement popup!"));
}

TEST_F(AchievementPopupTest, APopupNobodyListensToSwitchesItselfOff) {
  SceneObject& object = SceneObject::Create("Lonely Popup");
  object.AddComponent<engine::UiCanvasGroup>();
  auto& popup = object.AddComponent<AchievementPopup>();
  // Zero fade times leave just the 0.1 s hold, and ten frames give 0.5 s. With a null handler
  // nobody else can switch the popup off.
  popup.fadeInTime = 0.0f;
  popup.holdTime = 0.1f;
  popup.fadeOutTime = 0.0f;
  popup.Setup(nullptr, "Name", "Text");
  Frames(10, 0.05);
  EXPECT_FALSE(object.OwnActive());
}

// Small components: the frame-cycling image, animation events and the parent-sprite copy.
class SmallHudPartsTest : public flowtest::GameManagerTest {};

TEST_F(SmallHudPartsTest, AThrobberCyclesItsFramesAndIgnoresAnEmptyList) {
  auto texture = engine::Texture::Create(4, 4);
  SceneObject& object = SceneObject::Create("Throbber");
  auto& image = object.AddComponent<engine::UiImage>();
  auto& throbber = object.AddComponent<Throbber>();
  Frames(3, 0.1);
  EXPECT_EQ(throbber.frameIndex, 0) << "no frames, nothing happens";
  for (int i = 0; i < 3; ++i) throbber.sprites.emplace_back(engine::Sprite::Create(texture, {0, 0, 4, 4}));
  throbber.frameRate = 60.0f;
  Frames(4, 0.1);  // each frame counts at most 1/60 s: one animation frame
  EXPECT_EQ(throbber.frameIndex, 1);
  EXPECT_EQ(image.sprite, throbber.sprites[1]);
}

TEST_F(SmallHudPartsTest, AnimationEventsLogAndNeedAUiManager) {
  SceneObject& lonely = SceneObject::Create("Lonely Menu");
  auto& events = lonely.AddComponent<UIAnimationEvents>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lonely Menu could not find a UI Manager in this scene"));
  events.AnimateIn();
  events.AnimateOut();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Lonely Menu animate in called."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Lonely Menu animate out called."));

  SceneObject& menus = SceneObject::Create("UIManager");
  // The tag and the UIManager component are set before the next UIAnimationEvents is added. Its
  // reference is checked without running a frame, so the search happens as the component is
  // created.
  menus.tag = "UIManager";
  auto& ui = menus.AddComponent<UIManager>();
  auto& found = SceneObject::Create("Menu").AddComponent<UIAnimationEvents>();
  EXPECT_EQ(found.ui.Get(), &ui);
}

TEST_F(SmallHudPartsTest, ASpriteCopiesItsParentsAtStart) {
  auto texture = engine::Texture::Create(4, 4);
  SceneObject& parent = SceneObject::Create("Parent");
  auto& parentSprite = parent.AddComponent<engine::SpriteDraw>();
  parentSprite.sprite = engine::Sprite::Create(texture, {0, 0, 4, 4});
  SceneObject& child = SceneObject::Create("Child");
  child.Transform().SetParent(&parent.Transform(), false);
  auto& own = child.AddComponent<engine::SpriteDraw>();
  child.AddComponent<CopyParentSprite>();
  Frames(1, 0.1);
  EXPECT_EQ(own.sprite, parentSprite.sprite);
}

TEST_F(SmallHudPartsTest, APulseRunsUpAndBackOnGameTime) {
  SceneObject& object = SceneObject::Create("Pulse");
  auto& image = object.AddComponent<engine::UiImage>();
  image.color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  auto& pulse = object.AddComponent<LoadingPulse>();
  pulse.pulseColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  // With quarter-second frames the red channel climbs by 0.25 to 1.0 after four frames, then falls
  // back by the same steps. These values are exact in binary, so the list can be compared without
  // a tolerance.
  pulse.pulseDuration = 1.0f;
  std::vector<float> reds;
  for (int i = 0; i < 7; ++i) {
    Frames(1, 0.25);
    reds.push_back(image.color.r);
  }
  // The first frame only starts the pulse (its start step runs before the frame's time).
  EXPECT_EQ(reds, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f}));
}

}  // namespace
