/*
 * Runs image effects on a camera and checks what reaches its render target, then checks the global
 * shader values that BeatControl raises. ImageEffectsTest prepares an inactive camera; a test adds
 * effects, activates the object, steps frames and reads the target's last blit through LastCopy.
 * LensTest puts a lens effect on that same camera. ImageEffectsSceneDataTest instead writes assets
 * and a scene into a data folder and loads them, so that shader names and texture references are
 * resolved from JSON. BeatControlTest needs no camera and works through scripted key presses.
 * Shaders have to be assigned before activation where a test relies on them, since
 * BrightnessEffect switches itself off at its start without one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "presentation/BeatControl.h"
#include "presentation/BrightnessEffect.h"
#include "presentation/DebandEffect.h"
#include "presentation/FastNoise.h"
#include "presentation/GameCameras.h"
#include "presentation/LensCAAndDistortion.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/hud/GameCameraTextureDisplay.h"

namespace {

using engine::ShaderPropertyType;

// A camera rendering into a target of its own, so that what reaches the picture can be read
// from the target's last copy. Effects are added to its object before it is activated.
class ImageEffectsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cameraObject = &engine::SceneObject::Create("Camera_Main");
    // Deactivated before any component is added, so that SetActive(true) in the test is the moment
    // at which the effects start, with their fields already filled in.
    cameraObject->SetActive(false);
    camera = &cameraObject->AddComponent<engine::Camera>();
    picture = engine::RenderTarget::Make(320, 180, 24);
    camera->target = picture;
  }

  // Needs a frame or an image pass to have drawn into the picture first, since it dereferences the
  // optional record. Tests call it afresh after each step to read the newest copy.
  const engine::BlitRecord& LastCopy() const {
    EXPECT_TRUE(picture->LastBlit().has_value());
    return *picture->LastBlit();
  }

  engine::SceneObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::RenderTarget> picture;
};

// The second round changes the brightness alone and steps one more frame. A material filled only
// when it is made would still hold 1.35 there.
TEST_F(ImageEffectsTest, BrightnessAndContrastReachTheMaterialEveryFrame) {
  auto shader = engine::Shader::Define({"Test/Brightness",
                                        {{"_Brightness", ShaderPropertyType::Float, {}, 0},
                                         {"_Contrast", ShaderPropertyType::Float, {}, 0}},
                                        {},
                                        1,
                                        2000});
  auto& effect = cameraObject->AddComponent<BrightnessEffect>();
  effect.shader = shader;
  cameraObject->SetActive(true);
  EXPECT_FLOAT_EQ(effect.Brightness(), 1.0f);
  EXPECT_FLOAT_EQ(effect._Contrast, 1.0f);
  // No frame has run yet, so the material has to come from the activation itself and not from the
  // first image pass.
  ASSERT_NE(effect.material, nullptr);

  effect.SetBrightness(1.35f);
  effect.SetContrast(0.8f);
  Frames(1);
  // The constant and the plain name must reach the same value; reading both shows that BRIGHTNESS
  // addresses the shader's "_Brightness".
  EXPECT_FLOAT_EQ(effect.material->GetFloat(BrightnessEffect::BRIGHTNESS), 1.35f);
  EXPECT_FLOAT_EQ(effect.material->GetFloat("_Brightness"), 1.35f);
  EXPECT_FLOAT_EQ(effect.material->GetFloat("_Contrast"), 0.8f);
  EXPECT_EQ(LastCopy().material.Get(), effect.material.get()) << "the picture goes through the material";

  effect.SetBrightness(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(effect.material->GetFloat("_Brightness"), 0.5f);
}

// The display gets a pass of its own over the unadjusted picture, which is why both the source and
// the material are compared. Feeding it the finished picture through the same material would apply
// the brightness twice.
TEST_F(ImageEffectsTest, TheInterfacesCameraDisplayGetsTheSamePictureAndMaterial) {
  auto& effect = cameraObject->AddComponent<BrightnessEffect>();
  effect.shader = engine::Shader::Define(
      {"Test/Brightness", {{"_Brightness", ShaderPropertyType::Float, {}, 0}}, {}, 1, 2000});
  engine::SceneObject& displayObject = engine::SceneObject::Create("GameCameraTextureDisplay");
  auto& display = displayObject.AddComponent<GameCameraTextureDisplay>();
  cameraObject->SetActive(true);
  Frames(1);
  engine::RenderTarget* copy = display.texture.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Width(), 320);
  EXPECT_EQ(copy->Height(), 180);
  ASSERT_TRUE(copy->LastBlit().has_value());
  EXPECT_EQ(copy->LastBlit()->material.Get(), effect.material.get());
  EXPECT_EQ(copy->LastBlit()->source.Get(), LastCopy().source.Get()) << "the picture before adjustment";

  // Destroyed at once, so the next image pass meets no display at all; the copy into the camera's
  // own target must not depend on one.
  engine::DestroyNow(displayObject);
  Frames(1);
  EXPECT_EQ(LastCopy().material.Get(), effect.material.get()) << "no display: the pass goes on";
}

TEST_F(ImageEffectsTest, BrightnessWithoutAShaderSwitchesItselfOffAndPassesThePicture) {
  auto& effect = cameraObject->AddComponent<BrightnessEffect>();
  cameraObject->SetActive(true);
  Frames(1);
  EXPECT_FALSE(effect.Enabled()) << "off from its start";
  // An exact count, so that reporting the missing shader at the start and again from an image pass
  // would fail here.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // Called with a picture all the same, it copies it unchanged.
  auto source = engine::RenderTarget::Make(320, 180);
  // The direct call goes around the enabled flag. Because the source is a new target made by the
  // test, finding it in the last copy proves that this call drew it.
  effect.OnImagePass(source.get(), picture.get());
  EXPECT_EQ(LastCopy().source.Get(), source.get());
  EXPECT_FALSE(LastCopy().material);
}

// DebandEffect is given a finished material instead of a shader. The pass is checked because a
// copy without a material records -1, as the lens test shows, so 0 means that the pass was named.
// Clearing the material between two frames shows that it is looked at for each picture.
TEST_F(ImageEffectsTest, DebandCopiesThroughItsMaterialWithPassZero) {
  auto material = engine::Material::Create(engine::Shader::Define({"Test/Deband", {}, {}, 1, 2000}));
  auto& effect = cameraObject->AddComponent<DebandEffect>();
  effect.material = material;
  cameraObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(LastCopy().material.Get(), material.get());
  EXPECT_EQ(LastCopy().pass, 0);

  effect.material = nullptr;
  Frames(1);
  EXPECT_FALSE(LastCopy().material) << "without a material the picture passes unchanged";
}

// Adds the lens to the still inactive camera and defines a matching shader without assigning it.
// Each test thus decides before activation whether the lens has a shader.
class LensTest : public ImageEffectsTest {
 protected:
  void SetUp() override {
    ImageEffectsTest::SetUp();
    lens = &cameraObject->AddComponent<LensCAAndDistortion>();
    lensShader = engine::Shader::Define({"Test/Lens",
                                         {{"_RedCyan", ShaderPropertyType::Float, {}, 0},
                                          {"_GreenMagenta", ShaderPropertyType::Float, {}, 0},
                                          {"_BlueYellow", ShaderPropertyType::Float, {}, 0},
                                          {"_Zoom", ShaderPropertyType::Float, {}, 0},
                                          {"_BarrelDistortion", ShaderPropertyType::Float, {}, 0},
                                          {"_BorderTex", ShaderPropertyType::Texture, {}, 0},
                                          {"_BorderOnOff", ShaderPropertyType::Int, {}, 0}},
                                         {},
                                         1,
                                         2000});
  }

  LensCAAndDistortion* lens = nullptr;
  std::shared_ptr<engine::Shader> lensShader;
};

TEST_F(LensTest, WithoutAShaderThePicturePassesUnchanged) {
  cameraObject->SetActive(true);
  // Taken after activation, so that the difference counts only the two frames below: one copy per
  // frame.
  const int before = picture->BlitCount();
  Frames(2);
  EXPECT_EQ(picture->BlitCount(), before + 2);
  EXPECT_FALSE(LastCopy().material);
  EXPECT_EQ(LastCopy().pass, -1);
  EXPECT_EQ(lens->curMaterial, nullptr) << "no material is made without a shader";
  // Unlike BrightnessEffect, the lens stays enabled without a shader and goes on passing the
  // picture.
  EXPECT_TRUE(lens->Enabled());
}

TEST_F(LensTest, StrengthsAreScaledTheZoomNegatedAndTheBorderSwitched) {
  auto border = std::make_shared<engine::Texture>(16, 16);
  lens->LensShader = lensShader;
  lens->RedCyan = 0.1f;
  lens->GreenMagenta = -0.2f;
  lens->BlueYellow = 0.3f;
  lens->Zoom = 0.05f;
  lens->BarrelDistortion = 0.4f;
  lens->TrimTexture = border;
  lens->TrimExtents = true;
  cameraObject->SetActive(true);
  Frames(1);
  ASSERT_NE(lens->curMaterial, nullptr);
  // Good only while the lens keeps this material. After the switch-off below, the test goes
  // through lens->curMaterial again instead of using `m`.
  const engine::Material& m = *lens->curMaterial;
  EXPECT_FLOAT_EQ(m.GetFloat("_RedCyan"), 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_GreenMagenta"), -2.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_BlueYellow"), 3.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Zoom"), -0.05f);
  EXPECT_FLOAT_EQ(m.GetFloat("_BarrelDistortion"), 0.4f);
  EXPECT_EQ(m.GetTexture("_BorderTex"), border);
  EXPECT_EQ(m.GetInt("_BorderOnOff"), 1);
  EXPECT_EQ(LastCopy().material.Get(), &m);

  lens->TrimExtents = false;
  Frames(1);
  EXPECT_EQ(lens->curMaterial->GetInt("_BorderOnOff"), 0);

  // Disabling drops the material at once; the next use makes a fresh one.
  lens->SetEnabled(false);
  EXPECT_EQ(lens->curMaterial, nullptr);
  lens->SetEnabled(true);
  Frames(1);
  ASSERT_NE(lens->curMaterial, nullptr);
  // The fresh material must carry the scaled strength as well, so the values have to be written
  // again and not just once for the first material.
  EXPECT_FLOAT_EQ(lens->curMaterial->GetFloat("_RedCyan"), 1.0f);
}

TEST_F(LensTest, WithoutImageEffectSupportItSwitchesOffAtStart) {
  // Set before activation, because the lens checks for support at its start. A shader is assigned
  // too, so that the missing support alone explains the switch-off.
  engine::Render::SetSupportsImageEffects(false);
  lens->LensShader = lensShader;
  cameraObject->SetActive(true);
  Frames(1);
  EXPECT_FALSE(lens->Enabled());
  EXPECT_EQ(lens->curMaterial, nullptr);
}

// Effects read from a scene file: shaders named there, textures from the asset store, and a
// camera drawing into a 320 x 180 target of the store.
class ImageEffectsSceneDataTest : public testsupport::EngineTest {
 protected:
  // Keeps the base configuration and changes the data folder alone, so that scene and asset paths
  // resolve against the files written by this fixture.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data.Path();
    return config;
  }

  // The shaders are defined before a room is loaded, because the scene reader looks them up by
  // name and refuses a file that names an unknown one. The returned pointers are not kept; tests
  // find the shaders again with Shader::TryFind.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Shader::Define({"Test/Brightness",
                            {{"_Brightness", ShaderPropertyType::Float, {}, 0},
                             {"_Contrast", ShaderPropertyType::Float, {}, 0}},
                            {},
                            1,
                            2000});
    engine::Shader::Define({"Test/Lens",
                            {{"_BorderTex", ShaderPropertyType::Texture, {}, 0},
                             {"_BorderOnOff", ShaderPropertyType::Int, {}, 0}},
                            {},
                            1,
                            2000});
    engine::Shader::Define({"Test/Grain",
                            {{"_MainTex", ShaderPropertyType::Texture, {}, 0},
                             {"_NoiseTex", ShaderPropertyType::Texture, {}, 0}},
                            {},
                            3,
                            2000});
    // These paths are the ones that the scene JSON uses in its "asset" entries, so a renamed file
    // has to be renamed there too.
    data.Write("assets/Picture.json", R"({"width": 320, "height": 180, "depthBits": 24})");
    data.Write("assets/Grain.json", R"({"width": 8, "height": 8})");
    data.Write("assets/Border.json", R"({"width": 16, "height": 16})");
  }

  // True when the room was accepted. `objects` are the scene's objects.
  bool LoadRoom(const std::string& objects) {
    // Each call overwrites the same scene file, which lets one test try several variants in turn.
    data.Write("scenes/Camera_Room.json", R"({"objects": [)" + objects + "]}");
    engine::Scenes::Load("Camera_Room", engine::LoadMode::Additive);
    // One frame passes before the answer is read, so the effects of an accepted room have already
    // had a frame to run. A refused file leaves no scene under this name, hence the null check.
    Frames(1);
    return engine::Scenes::ByName("Camera_Room") != nullptr;
  }

  // The main camera of the room with `effects` beside it.
  static std::string Camera(const std::string& effects) {
    // `effects` is spliced in behind the camera component and its comma. It therefore has to hold
    // at least one component object, with commas between several and none at the end.
    return R"({"name": "Camera_Main", "components": [
        {"type": "Camera", "fields": {"target": {"asset": "assets/Picture.json"}}}, )" +
           effects + "]}";
  }

  // Dereferences the lookup directly, so it may be called only after LoadRoom has returned true.
  static engine::SceneObject& CameraObject() { return *engine::World::FindByName("Camera_Main"); }

  // Constructed with the fixture, before SetUp runs, so that its path is ready when Config is
  // asked for.
  testsupport::DataFolder data{"image-effects"};
};

// The hub's references stand in the file before the child camera they point at, so they can be
// resolved only once the children are known. Reaching the effect through the hub checks that step,
// and comparing its shader with the registered one checks the lookup by name.
TEST_F(ImageEffectsSceneDataTest, TheHubsBrightnessEffectUsesTheShaderNamedInTheFile) {
  ASSERT_TRUE(LoadRoom(R"({"name": "_GameCameras", "components": [{"type": "GameCameras", "fields": {
        "mainCamera": {"ref": "_GameCameras/Camera_Main", "component": "Camera"},
        "brightnessEffect": {"ref": "_GameCameras/Camera_Main", "component": "BrightnessEffect"}}}],
      "children": [)" + Camera(R"({"type": "BrightnessEffect", "fields": {"shader": "Test/Brightness"}})") +
                       "]}"));
  GameCameras* hub = GameCameras::instance();
  ASSERT_NE(hub, nullptr);
  BrightnessEffect* effect = hub->brightnessEffect.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->shader, engine::Shader::TryFind("Test/Brightness"));
  effect->SetBrightness(1.35f);
  Frames(1);
  EXPECT_TRUE(effect->Enabled());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "BrightnessEffect: no shader for the effect's material"));
  const engine::Camera* camera = CameraObject().Get<engine::Camera>();
  ASSERT_TRUE(camera->target && camera->target->LastBlit().has_value());
  const engine::Material* material = camera->target->LastBlit()->material.Get();
  ASSERT_NE(material, nullptr) << "the picture goes through the effect's material";
  EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 1.35f);
}

TEST_F(ImageEffectsSceneDataTest, TexturesOfTheAssetStoreReachTheGrainAndLensMaterials) {
  ASSERT_TRUE(LoadRoom(Camera(R"({"type": "FastNoise", "fields": {"noiseShader": "Test/Grain",
          "noiseTexture": {"asset": "assets/Grain.json"}, "softness": 0}},
      {"type": "LensCAAndDistortion", "fields": {"LensShader": "Test/Lens",
          "TrimTexture": {"asset": "assets/Border.json"}, "TrimExtents": true}})")));
  Frames(1);
  auto* noise = CameraObject().Get<FastNoise>();
  auto* lens = CameraObject().Get<LensCAAndDistortion>();
  ASSERT_NE(noise->noiseTexture.Get(), nullptr);
  ASSERT_NE(lens->TrimTexture.Get(), nullptr);
  EXPECT_EQ(noise->noiseTexture.Owner(), nullptr) << "the store's own texture, shared with no one";
  ASSERT_NE(noise->noiseMaterial, nullptr) << "made from the shader named in the file";
  ASSERT_NE(lens->curMaterial, nullptr);
  // Comparing addresses shows that the materials hold the store's textures themselves and not
  // copies of them.
  EXPECT_EQ(noise->noiseMaterial->GetTexture("_NoiseTex").get(), noise->noiseTexture.Get());
  EXPECT_EQ(lens->curMaterial->GetTexture("_BorderTex").get(), lens->TrimTexture.Get());
  EXPECT_EQ(lens->curMaterial->GetInt("_BorderOnOff"), 1);
}

// Covers cloning after loading: the names were turned into shaders when the file was read, and the
// copy must refer to those same registered shaders, not to new ones.
TEST_F(ImageEffectsSceneDataTest, ACopyOfTheEffectsKeepsTheShadersNamedInTheFile) {
  ASSERT_TRUE(LoadRoom(Camera(R"({"type": "BrightnessEffect", "fields": {"shader": "Test/Brightness"}},
      {"type": "FastNoise", "fields": {"noiseShader": "Test/Grain"}},
      {"type": "LensCAAndDistortion", "fields": {"LensShader": "Test/Lens"}})")));
  const engine::SceneObject& copy = engine::Instantiate(CameraObject());
  EXPECT_EQ(copy.Get<BrightnessEffect>()->shader, engine::Shader::TryFind("Test/Brightness"));
  EXPECT_EQ(copy.Get<FastNoise>()->noiseShader, engine::Shader::TryFind("Test/Grain"));
  EXPECT_EQ(copy.Get<LensCAAndDistortion>()->LensShader, engine::Shader::TryFind("Test/Lens"));
}

TEST_F(ImageEffectsSceneDataTest, AShaderNameThatNamesNoShaderRefusesTheFile) {
  // Each effect gets a file of its own, as one file with all three would show only that at least
  // one of them was refused.
  for (const char* component : {R"({"type": "BrightnessEffect", "fields": {"shader": "No/Such Shader"}})",
                                R"({"type": "LensCAAndDistortion", "fields": {"LensShader": "No/Such Shader"}})",
                                R"({"type": "FastNoise", "fields": {"noiseShader": "No/Such Shader"}})"}) {
    SCOPED_TRACE(component);
    // Cleared in each round, so that the message from the previous component cannot satisfy the
    // search for this one.
    log.Clear();
    EXPECT_FALSE(LoadRoom(Camera(component)));
    bool named = false;
    for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
      named = named || text.find(R"(names no shader: "No/Such Shader")") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the refusal names the shader";
  }
}

// Reads the globals through Shader and not through the component, so the tests see the values that
// shaders would get.
class BeatControlTest : public testsupport::EngineTest {
 protected:
  static float Speed() { return engine::Shader::GetGlobalFloat("_BeatSpeedIncrease"); }
  static float Magnitude() { return engine::Shader::GetGlobalFloat("_BeatMagnitudeIncrease"); }
  // Press and release each get a frame, so the key is seen going down before it goes up, and the
  // next Tap starts from a released key.
  void Tap() {
    engine::InputScript::Press(engine::Key::B);
    Frames(1);
    engine::InputScript::Release(engine::Key::B);
    Frames(1);
  }
};

// Each press adds 0.25 to both globals: the first tap gives 0.25, the held key 0.5 and the last
// tap 0.75. The five frames of holding would give far more if the key's state were counted instead
// of its press.
TEST_F(BeatControlTest, EachPressOfBRaisesBothGlobalsUntilTheComponentGoes) {
  engine::SceneObject& object = engine::SceneObject::Create("BeatControl");
  auto& beat = object.AddComponent<BeatControl>();
  Frames(2);
  EXPECT_FLOAT_EQ(Speed(), 0.0f);

  Tap();
  EXPECT_FLOAT_EQ(Speed(), 0.25f);
  EXPECT_FLOAT_EQ(Magnitude(), 0.25f);

  // Held down it counts once.
  engine::InputScript::Press(engine::Key::B);
  Frames(5);
  engine::InputScript::Release(engine::Key::B);
  Frames(3);
  EXPECT_FLOAT_EQ(Speed(), 0.5f);
  Tap();
  EXPECT_FLOAT_EQ(Speed(), 0.75f);
  EXPECT_FLOAT_EQ(Magnitude(), 0.75f);
  // oldBeatValue keeps the amount last written. While it stays at 0.75, the frames below have
  // nothing new to write, and the 9 set from outside survives them.
  EXPECT_FLOAT_EQ(beat.oldBeatValue, 0.75f);

  // Nothing but the component's end lowers them; another shader writer is not overwritten
  // while the value stays.
  engine::Shader::SetGlobalFloat("_BeatSpeedIncrease", 9.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(Speed(), 9.0f);

  // No frame follows the destruction, so the reset to 0 must come from the component's own
  // teardown. It clears the 9 from outside as well.
  engine::DestroyNow(object);
  EXPECT_FLOAT_EQ(Speed(), 0.0f);
  EXPECT_FLOAT_EQ(Magnitude(), 0.0f);
}

}  // namespace
