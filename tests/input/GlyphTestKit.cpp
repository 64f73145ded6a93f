/*
 * Gives the input tests a UIButtonSkins whose sprites are named after the fields that hold them,
 * so a test learns which picture was chosen by reading a name. Two tables pair each name with a
 * pointer to a member; StartSkins starts the engine, walks the tables with Picture() and steps a
 * frame. NameOf() is the way back from a sprite to its name.
 */
#include "tests/input/GlyphTestKit.h"

#include <utility>

#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

#include "ui/menus/UIManager.h"

namespace inputtest {

namespace {

using Field = engine::Asset<engine::Sprite> UIButtonSkins::*;
using SonyField = engine::Asset<engine::Sprite> UIButtonSkins::SonySkin::*;

// Tests compare against these names, so the two halves of a row have to agree; the compiler cannot
// notice a swapped pair. A field without a row gets no picture here. A new row needs no other
// change, since StartSkins walks the whole table.
const std::pair<const char*, Field> Fields[] = {
    {"blankKey", &UIButtonSkins::blankKey},
    {"squareKey", &UIButtonSkins::squareKey},
    {"rectangleKey", &UIButtonSkins::rectangleKey},
    {"upArrowKey", &UIButtonSkins::upArrowKey},
    {"downArrowKey", &UIButtonSkins::downArrowKey},
    {"leftArrowKey", &UIButtonSkins::leftArrowKey},
    {"rightArrowKey", &UIButtonSkins::rightArrowKey},
    {"leftMouseButton", &UIButtonSkins::leftMouseButton},
    {"rightMouseButton", &UIButtonSkins::rightMouseButton},
    {"middleMouseButton", &UIButtonSkins::middleMouseButton},
    {"a", &UIButtonSkins::a},
    {"b", &UIButtonSkins::b},
    {"x", &UIButtonSkins::x},
    {"y", &UIButtonSkins::y},
    {"lb", &UIButtonSkins::lb},
    {"lt", &UIButtonSkins::lt},
    {"rb", &UIButtonSkins::rb},
    {"rt", &UIButtonSkins::rt},
    {"start", &UIButtonSkins::start},
    {"select", &UIButtonSkins::select},
    {"dpadLeft", &UIButtonSkins::dpadLeft},
    {"dpadRight", &UIButtonSkins::dpadRight},
    {"dpadUp", &UIButtonSkins::dpadUp},
    {"dpadDown", &UIButtonSkins::dpadDown},
    {"view", &UIButtonSkins::view},
    {"menu", &UIButtonSkins::menu},
    {"options", &UIButtonSkins::options},
    {"share", &UIButtonSkins::share},
    {"touchpadButton", &UIButtonSkins::touchpadButton},
    {"ps4x", &UIButtonSkins::ps4x},
    {"ps4square", &UIButtonSkins::ps4square},
    {"ps4triangle", &UIButtonSkins::ps4triangle},
    {"ps4circle", &UIButtonSkins::ps4circle},
    {"ps4lb", &UIButtonSkins::ps4lb},
    {"ps4lt", &UIButtonSkins::ps4lt},
    {"ps4rb", &UIButtonSkins::ps4rb},
    {"ps4rt", &UIButtonSkins::ps4rt},
    {"switchHidB", &UIButtonSkins::switchHidB},
    {"switchHidA", &UIButtonSkins::switchHidA},
    {"switchHidY", &UIButtonSkins::switchHidY},
    {"switchHidX", &UIButtonSkins::switchHidX},
    {"switchHidLeftBumper", &UIButtonSkins::switchHidLeftBumper},
    {"switchHidLeftTrigger", &UIButtonSkins::switchHidLeftTrigger},
    {"switchHidRightBumper", &UIButtonSkins::switchHidRightBumper},
    {"switchHidRightTrigger", &UIButtonSkins::switchHidRightTrigger},
    {"switchHidMinus", &UIButtonSkins::switchHidMinus},
    {"switchHidPlus", &UIButtonSkins::switchHidPlus},
    {"switchHidDPadUp", &UIButtonSkins::switchHidDPadUp},
    {"switchHidDPadDown", &UIButtonSkins::switchHidDPadDown},
    {"switchHidDPadLeft", &UIButtonSkins::switchHidDPadLeft},
    {"switchHidDPadRight", &UIButtonSkins::switchHidDPadRight},
};

// The second pad's record leaves cross, lb and share unset, so those fall back.
const std::pair<const char*, SonyField> SonyFields[] = {
    {"ps5.options", &UIButtonSkins::SonySkin::options},
    {"ps5.touchpadButton", &UIButtonSkins::SonySkin::touchpadButton},
    {"ps5.square", &UIButtonSkins::SonySkin::square},
    {"ps5.triangle", &UIButtonSkins::SonySkin::triangle},
    {"ps5.circle", &UIButtonSkins::SonySkin::circle},
    {"ps5.lt", &UIButtonSkins::SonySkin::lt},
    {"ps5.rb", &UIButtonSkins::SonySkin::rb},
    {"ps5.rt", &UIButtonSkins::SonySkin::rt},
};

}  // namespace

// Each call makes a new sprite, so two calls with the same name give sprites that are alike only
// by name.
engine::Asset<engine::Sprite> GlyphTest::Picture(const std::string& name) {
  // One small texture of this test serves every picture.
  if (texture_ == nullptr) texture_ = engine::Texture::Create(8, 8);
  // The rectangle covers the whole 8 by 8 texture.
  std::shared_ptr<engine::Sprite> sprite =
      engine::Sprite::Create(engine::Asset<engine::Texture>(texture_), engine::Rect{0, 0, 8, 8});
  sprite->name = name;
  return engine::Asset<engine::Sprite>(sprite);
}

// An empty field reads "unset", so a missing picture fails a comparison with a readable word
// instead of dereferencing null.
std::string GlyphTest::NameOf(const engine::Asset<engine::Sprite>& sprite) {
  return sprite ? sprite->name : std::string("unset");
}

// Call it once in a test, before anything that draws a picture. `ui`, `skins` and the returned
// reference all point to components of the "UIManager" object created here, which owns them.
UIButtonSkins& GlyphTest::StartSkins(bool titleOrder) {
  // Both branches have to start the engine before the first scene object is created below.
  if (titleOrder) {
    StartInTitleOrder();
  } else {
    Start();
  }
  engine::SceneObject& menus = engine::SceneObject::Create("UIManager");
  ui = &menus.AddComponent<UIManager>();
  skins = &menus.AddComponent<UIButtonSkins>();
  // The manager reaches the skins through this link, so it is set before the frame is stepped.
  ui->uiButtonSkins = engine::Ref<UIButtonSkins>(skins);
  for (const auto& [name, field] : Fields) skins->*field = Picture(name);
  // The arrow binds tighter than the member pointer, so this picks the field inside the `ps5`
  // record.
  for (const auto& [name, field] : SonyFields) skins->ps5.*field = Picture(name);
  // Comes last, so the components go through their first frame with the pictures in place.
  Step1();
  return *skins;
}

}  // namespace inputtest
