#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include "input/UIButtonSkins.h"
#include "tests/input/InputHandlerFixture.h"

class UIManager;

namespace inputtest {

// The game manager with its input handler, plus a menu manager whose glyph skins have one
// picture of their own per field, named after the field ("ps4x", "ps5.circle"), so a test reads
// which picture it got.
class GlyphTest : public InputHandlerTest {
 protected:
  // Starts the handler (the title's order puts it before the manager) and the skins (their
  // first frame is run).
  UIButtonSkins& StartSkins(bool titleOrder = false);
  // The field name of the picture, "unset" for none, "other" for a picture of no field.
  static std::string NameOf(const engine::Asset<engine::Sprite>& sprite);
  engine::Asset<engine::Sprite> Picture(const std::string& name);

  UIManager* ui = nullptr;
  UIButtonSkins* skins = nullptr;

 private:
  std::shared_ptr<engine::Texture> texture_;
};

}  // namespace inputtest
