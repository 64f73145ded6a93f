#include <string>

#include <gtest/gtest.h>

#include "engine/core/Color32.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

#include "port/boot/VOBoot.h"
#include "port/boot/VOUpdate.h"
#include "tests/engine/android/AndroidTest.h"
#include "tests/port/boot/BootTestSetup.h"
#include "tests/support/ReferencePicture.h"

namespace {

using engine::Color32;

// The set-up screen as a user first meets it, drawn by the software compositor: the dark
// camera's clear, the immediate-mode GUI's buttons with their fills and the pages' rich text in
// its colours. The release check goes to a closed loopback port and fails at once.
class VOBootPictureTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    boottest::PrepareFirstStart(PersistentFolder());
    engine::Render::SetScreenSize(960, 540);
    engine::Screen::SetSize(960, 540);
    engine::Compositor::SetEnabled(true);
  }
  void TearDown() override {
    engine::Compositor::SetEnabled(false);
    AndroidTest::TearDown();
  }

  // Frames until the release check has its answer, which ends the one thing that changes.
  void FramesUntilChecked() {
    for (int frame = 0; frame < 100000 && VOUpdate::Status == VOUpdate::State::Checking; ++frame) Frames(1);
    ASSERT_NE(VOUpdate::Status, VOUpdate::State::Checking);
    Frames(1);
  }
};

TEST_F(VOBootPictureTest, TheMenuWithoutGameDataMatchesItsReferencePicture) {
  engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
  object.KeepAcrossLoads();
  object.AddComponent<VOBoot>();
  FramesUntilChecked();
  const engine::Texture* frame = engine::Compositor::Screen();
  ASSERT_NE(frame, nullptr);
  // "VOBootCam"'s clear, the skin's button fill, the body text, the amber status and the grey
  // secondary text at full coverage.
  const Color32 clear(10, 10, 13, 255), button(61, 61, 66, 255), body(237, 235, 224, 255), amber(216, 178, 90, 255),
      grey(184, 184, 180, 255), dim(153, 153, 148, 255), white(255, 255, 255, 255), note(141, 141, 138, 255);
  EXPECT_TRUE(testsupport::MatchesReference(*frame, std::string(EMBERWAKE_TEST_REFERENCES) + "/setup_menu.png",
                                            {clear, button, body, amber, grey, dim, white, note}));
}

}  // namespace
