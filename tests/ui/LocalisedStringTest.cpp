/*
 * Checks the sheet-and-key pair LocalisedString and the things built on it: its state machine form
 * and action, the LocalizedText component and the LocalizedAsset texture swap. Set-up writes two
 * English sheets and switches to English, so lookups run through Language against known texts.
 * Missing texts come back as visible marks, while components without a key or target log errors,
 * so the tests read the log as well as the results.
 */
#include "ui/localisation/Localization/LocalisedString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/text/WorldText.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/GetLocalisedString.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LocalisedFsmString.h"
#include "ui/localisation/Localization/LocalizedAsset.h"
#include "ui/localisation/Localization/LocalizedText.h"

namespace localisationtest {
namespace {

using engine::LogLevel;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;
using Tolvane::Localization::LocalisedString;
using Strings = std::vector<std::string>;

// The language is switched explicitly because these settings leave the system language on as the
// default, which would make the texts depend on the machine.
class LocalisedStringTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    WriteSettings({"UI", "MainMenu"});
    // TWO_LINES ends in a break, so a trailing line feed has to survive. BLANK holds only spaces,
    // which makes it an existing entry without visible text.
    WriteSheet("EN", "UI", {{"TWO_LINES", "one&lt;br&gt;two&lt;br&gt;"}, {"BLANK", "   "}, {"PLAIN", "Plain"}});
    WriteSheet("EN", "MainMenu", {{"START", "Start"}});
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    log.Clear();
  }
};

// Covers what ToString gives for found, blank and missing texts, with blanks allowed and not.
TEST_F(LocalisedStringTest, ToStringForms) {
  struct Case {
    LocalisedString value;
    bool allowBlank;
    std::string expected;
  };
  // The three spaces of BLANK give an empty text when blanks are allowed and a "BLANK CELL" mark
  // when they are not. A missing sheet or key gives "!!sheet/key!!" whatever the flag says, and
  // empty parts simply leave their place empty, as in "!!UI/!!".
  const std::vector<Case> cases = {
      {{"UI", "TWO_LINES"}, true, "one\ntwo\n"},
      {{"UI", "PLAIN"}, false, "Plain"},
      {{"UI", "BLANK"}, true, ""},
      {{"UI", "BLANK"}, false, "BLANK CELL (UI/BLANK)"},
      {{"UI", "NOPE"}, true, "!!UI/NOPE!!"},
      {{"UI", ""}, true, "!!UI/!!"},
      {{"", "PLAIN"}, true, "!!/PLAIN!!"},
      {{"Nope", "PLAIN"}, false, "!!Nope/PLAIN!!"},
      {{"MainMenu", "START"}, true, "Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.Sheet + "/" + c.value.Key);
    EXPECT_EQ(c.value.ToString(c.allowBlank), c.expected);
    // The conversion to std::string takes no flag, so it can only be compared with the rows that
    // allow blanks.
    if (c.allowBlank) {
      EXPECT_EQ(static_cast<std::string>(c.value), c.expected) << "the conversion allows blanks";
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "missing texts are shown, not logged";
}

// Exists needs both the sheet and the key, while SheetExists ignores the key. IsEmpty is already
// false when only the sheet is given.
TEST_F(LocalisedStringTest, ExistenceAndEquality) {
  EXPECT_TRUE(LocalisedString("UI", "PLAIN").Exists());
  EXPECT_FALSE(LocalisedString("UI", "").Exists());
  EXPECT_FALSE(LocalisedString("MainMenu", "PLAIN").Exists());
  EXPECT_TRUE(LocalisedString("UI", "").SheetExists());
  EXPECT_FALSE(LocalisedString("", "PLAIN").SheetExists());
  EXPECT_FALSE(LocalisedString("Nope", "PLAIN").SheetExists());
  EXPECT_TRUE(LocalisedString().IsEmpty());
  EXPECT_FALSE(LocalisedString("UI", "").IsEmpty());

  EXPECT_EQ(LocalisedString("UI", "A"), LocalisedString("UI", "A"));
  EXPECT_NE(LocalisedString("UI", "A"), LocalisedString("UI", "a"));
  // Both pairs join to the same letters, "UIA", so this fails if the parts are compared as one
  // joined text.
  EXPECT_NE(LocalisedString("UIA", ""), LocalisedString("UI", "A"));
  // Two of the three entries are equal and collapse into one. The swapped pair stays separate,
  // which leaves 2.
  const std::unordered_set<LocalisedString> set = {{"UI", "A"}, {"UI", "A"}, {"A", "UI"}};
  EXPECT_EQ(set.size(), 2u);
}

// Sheet and key can each come from a machine variable or a constant; the first action uses
// variables and the second constants. A missing text is stored as its mark and logs no warning.
TEST_F(LocalisedStringTest, FsmStringAndActionReadTheBoundVariables) {
  engine::SceneObject& holder = Make("Holder");
  engine::Machine& machine = holder.AddComponent<engine::Machine>();
  ASSERT_TRUE(machine.LoadFromJson(R"({"name": "Texts", "variables": [
      {"type": "string", "name": "Sheet", "value": "UI"},
      {"type": "string", "name": "Key", "value": "TWO_LINES"},
      {"type": "string", "name": "Out", "value": ""},
      {"type": "string", "name": "Missing", "value": ""}],
    "states": [{"name": "S", "actions": [
      {"type": "Tolvane.Localization.GetLocalisedString",
       "fields": {"Cell": {"Sheet": {"var": "Sheet"}, "Key": {"var": "Key"}}, "StoreString": {"var": "Out"}}},
      {"type": "Tolvane.Localization.GetLocalisedString",
       "fields": {"Cell": {"Sheet": "UI", "Key": "NOPE"}, "StoreString": {"var": "Missing"}}}]}]})"));
  Frames(1);
  EXPECT_EQ(machine.Variables().GetString("Out"), "one\ntwo\n");
  EXPECT_EQ(machine.Variables().GetString("Missing"), "!!UI/NOPE!!");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  // The same type works outside a machine when its parts are constants. It converts to a
  // LocalisedString or straight to the text.
  Tolvane::Localization::LocalisedFsmString cell;
  cell.Sheet = engine::StringParam(std::string("MainMenu"));
  cell.Key = engine::StringParam(std::string("START"));
  EXPECT_EQ(static_cast<LocalisedString>(cell), LocalisedString("MainMenu", "START"));
  EXPECT_EQ(static_cast<std::string>(cell), "Start");
}

// The component localises as soon as it is created. Added to an active object in code it has no
// key yet, so it logs one error and leaves the label empty.
TEST_F(LocalisedStringTest, LocalizedTextShowsItsKeyAtCreation) {
  engine::SceneObject& sign = Make("Sign");
  auto& label = sign.AddComponent<engine::WorldText>();
  auto& text = sign.AddComponent<Tolvane::Localization::LocalizedText>();
  EXPECT_EQ(label.text, "") << "no key set yet when created in code";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  text.keyValue = "PLAIN";
  // Setting the key does not refresh the label by itself here; this call does.
  text.LocalizeText();
  EXPECT_EQ(label.text, "Plain");

  log.Clear();
  engine::SceneObject& bare = Make("Bare Sign");
  bare.AddComponent<engine::WorldText>();
  bare.AddComponent<Tolvane::Localization::LocalizedText>();
  EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"LocalizedText on \"Bare Sign\" has no key value: set keyValue"});
}

// Textures as resources: any file reads as a 2x1 texture, which tells it from the 4x4 originals.
std::unique_ptr<engine::Object> LoadTestTexture(const engine::TextData&, std::string&) {
  return std::make_unique<engine::Texture>(2, 1);
}

// Covers the path from a texture's name to the file of the current language that replaces it.
TEST_F(LocalisedStringTest, LocalizedAssetSwapsTheMainTextureByName) {
  // The loader must be registered before the swap, since it is what turns the JSON file into a
  // texture.
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Texture)), &LoadTestTexture);
  WriteResource("Languages/Assets/EN/logo.json", "{}");
  auto shader = engine::Shader::Find("Sprites/Default");
  ASSERT_NE(shader, nullptr);
  std::shared_ptr<engine::Material> material = engine::Material::Create(shader);
  auto original = engine::Texture::Create(4, 4);
  // The name selects the replacement: "logo" in English leads to Languages/Assets/EN/logo.
  original->name = "logo";
  material->SetMainTexture(original);

  engine::SceneObject& holder = Make("Logo");
  auto& asset = holder.AddComponent<Tolvane::Localization::LocalizedAsset>();
  EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"LocalizedAsset target is null"});
  asset.localizeTarget = engine::Ref<engine::Object>(material.get());
  // English is already current, yet the switch still reaches the component and makes it swap the
  // texture. The width goes from 4 to 2.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  ASSERT_NE(material->MainTexture(), nullptr);
  EXPECT_EQ(material->MainTexture()->Width(), 2);

  log.Clear();
  // A scene object is not a kind of target the component can localise, so it logs an error. Only
  // the start of the message is checked.
  asset.LocalizeAsset(engine::Ref<engine::Object>(&holder));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("Could not localize this object type: ", 0), 0u);
}

// With a renderer as target, the swap goes to the renderer's own material. Writing to the shared
// one would change the texture for other users of that material too.
TEST_F(LocalisedStringTest, LocalizedAssetOnAMeshRendererUsesItsOwnMaterial) {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Texture)), &LoadTestTexture);
  WriteResource("Languages/Assets/EN/map.json", "{}");
  auto shader = engine::Shader::Find("Sprites/Default");
  ASSERT_NE(shader, nullptr);
  std::shared_ptr<engine::Material> shared = engine::Material::Create(shader);
  auto original = engine::Texture::Create(4, 4);
  original->name = "map";
  shared->SetMainTexture(original);
  engine::SceneObject& holder = Make("Map");
  auto& renderer = holder.AddComponent<engine::MeshDraw>();
  renderer.SetSharedMaterial(shared);
  auto& asset = holder.AddComponent<Tolvane::Localization::LocalizedAsset>();
  asset.LocalizeAsset(engine::Ref<engine::Object>(&renderer));
  EXPECT_EQ(renderer.OwnMaterial()->MainTexture()->Width(), 2);
  EXPECT_EQ(shared->MainTexture()->Width(), 4) << "the shared material keeps its texture";
}

}  // namespace
}  // namespace localisationtest
