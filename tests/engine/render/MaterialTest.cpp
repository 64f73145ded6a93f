/*
 * Covers how materials, renderers, property blocks and shaders share or separate their values.
 * Several tests follow one pattern: change one holder, then read the other to show that it kept
 * its own state. Shaders decide which properties exist and what their defaults are, and materials
 * follow them, warning about names that are not declared. The last tests turn to state held by
 * Shader itself, namely property ids, global settings and definitions loaded from JSON, which
 * outlives a single material.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Material;
using engine::Shader;

class MaterialTest : public testsupport::EngineTest {};

TEST_F(MaterialTest, OwnMaterialCopiesOnFirstAccessAndSharedNeverDoes) {
  auto shared = Material::Create(Shader::Find("Sprites/Default"));
  auto& a = engine::SceneObject::Create("A").AddComponent<engine::SpriteDraw>();
  auto& b = engine::SceneObject::Create("B").AddComponent<engine::SpriteDraw>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  EXPECT_EQ(a.SharedMaterial(), shared);
  EXPECT_FALSE(a.HasOwnMaterial());

  // Reading OwnMaterial has a side effect: it makes the copy and puts it in this renderer's slot,
  // so SharedMaterial returns the copy from here on. B still points at the original.
  auto own = a.OwnMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Sprites/Default (Instance)");
  EXPECT_EQ(a.OwnMaterial(), own) << "the second access returns the same copy";
  EXPECT_EQ(a.SharedMaterial(), own) << "the copy now sits in the renderer's slot";
  EXPECT_EQ(b.SharedMaterial(), shared);

  own->SetColor(Color(1, 0, 0, 1));
  own->DisableKeyword("X");
  EXPECT_EQ(shared->GetColor(), Color::White()) << "the shared material keeps its default";

  // Assigning a shared material drops the renderer's copy, so the next OwnMaterial call must build
  // a fresh one, even though it is the same shared material as before.
  a.SetSharedMaterial(shared);
  EXPECT_FALSE(a.HasOwnMaterial());
  EXPECT_NE(a.OwnMaterial(), own) << "a new shared material gets a new copy";
}

TEST_F(MaterialTest, UndeclaredPropertiesAreIgnoredAndReadZeroWithOneWarning) {
  auto material = Material::Create(Shader::Find("Sprites/Default"));
  // The name has to be set before the first undeclared access, because the warning quotes it.
  material->name = "Plain";
  material->SetFloat("_FlashAmount", 0.8f);
  material->SetColor("_FlashColor", Color(1, 1, 1, 1));
  material->SetFloat("_FlashAmount", 0.3f);

  EXPECT_FALSE(material->HasProperty("_FlashAmount"));
  EXPECT_EQ(material->GetFloat("_FlashAmount"), 0.0f);
  EXPECT_EQ(material->GetColor("_FlashColor"), Color(0, 0, 0, 0));
  // Three writes and two reads name undeclared properties, but there are only two distinct names,
  // so two warnings.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one warning per material and property name";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Material 'Plain' has no property '_FlashAmount'; the value reads 0"));

  // The same property name works here because this shader declares it; the shader, not the
  // material, decides.
  auto flashing = Material::Create(Shader::Find("Sprites/Default-ColorFlash"));
  flashing->SetFloat("_FlashAmount", 0.8f);
  EXPECT_TRUE(flashing->HasProperty("_FlashAmount"));
  EXPECT_FLOAT_EQ(flashing->GetFloat("_FlashAmount"), 0.8f);
}

TEST_F(MaterialTest, DeclaredValuesDefaultsIntsAndCopies) {
  auto material = Material::Create(Shader::Find("Hidden/Bloom"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 1.0f) << "declared default";
  // One property is read as a float and then written and read as an int, so both forms must work
  // on the same name.
  material->SetInt("_Intensity", 3);
  EXPECT_EQ(material->GetInt("_Intensity"), 3);
  material->EnableKeyword("BLUR_PLANE");
  auto copy = Material::Copy(*material, "Copy");
  EXPECT_EQ(copy->name, "Copy");
  EXPECT_EQ(copy->GetInt("_Intensity"), 3);
  EXPECT_TRUE(copy->IsKeywordEnabled("BLUR_PLANE"));
  // The copy starts with the source's values and keywords but has its own set: switching the
  // keyword off here must leave the source's on.
  copy->DisableKeyword("BLUR_PLANE");
  EXPECT_TRUE(material->IsKeywordEnabled("BLUR_PLANE"));
  EXPECT_EQ(material->PassCount(), 4);
  // No queue has been set on this material yet, so the value comes from its shader; SetRenderQueue
  // then overrides it for this material.
  EXPECT_EQ(material->RenderQueue(), 2000);
  material->SetRenderQueue(3100);
  EXPECT_EQ(material->RenderQueue(), 3100);
}

TEST_F(MaterialTest, PropertyBlockOverridesWithoutTouchingTheMaterial) {
  auto material = Material::Create(Shader::Find("Sprites/Default-ColorFlash"));
  auto& draw = engine::SceneObject::Create("S").AddComponent<engine::SpriteDraw>();
  draw.SetSharedMaterial(material);

  engine::PropertyBlock block;
  // A renderer without overrides fills the block with nothing, so the caller gets an empty block
  // rather than an error.
  draw.GetOverrides(block);
  EXPECT_TRUE(block.IsEmpty());
  block.SetFloat("_FlashAmount", 0.5f);
  block.SetColor("_FlashColor", Color(1, 0.31f, 0, 1));
  EXPECT_FALSE(draw.HasOverrides()) << "GetOverrides copies out: nothing changes until it is set back";
  draw.SetOverrides(block);

  engine::PropertyBlock readBack;
  draw.GetOverrides(readBack);
  EXPECT_FLOAT_EQ(readBack.GetFloat("_FlashAmount"), 0.5f);
  EXPECT_EQ(readBack.GetColor("_FlashColor"), Color(1, 0.31f, 0, 1));
  // A name the block does not hold reads as zero.
  EXPECT_EQ(readBack.GetFloat("_Unset"), 0.0f);
  EXPECT_EQ(material->GetFloat("_FlashAmount"), 0.0f) << "the material keeps its own value";
  EXPECT_FALSE(draw.HasOwnMaterial());

  readBack.Clear();
  EXPECT_TRUE(draw.HasOverrides()) << "clearing the copy leaves the renderer's block";
}

TEST_F(MaterialTest, ShaderFindPropertyIdsAndGlobals) {
  EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Shader 'No/Such Shader' not found"));

  const int first = Shader::PropertyId("_TestPropertyOne");
  const int second = Shader::PropertyId("_TestPropertyTwo");
  // This holds only if both names are new to the process and no other id is handed out between the
  // two calls, so the names must not be used elsewhere.
  EXPECT_EQ(second, first + 1) << "ids are handed out in sequence";
  EXPECT_EQ(Shader::PropertyId("_TestPropertyOne"), first);
  EXPECT_EQ(Shader::PropertyName(second), "_TestPropertyTwo");

  // Global keywords belong to Shader and not to a material, so the test turns its keyword off
  // again when done.
  EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("DITHERING_NOISE"));
  Shader::EnableGlobalKeyword("DITHERING_NOISE");
  EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("DITHERING_NOISE"));
  Shader::DisableGlobalKeyword("DITHERING_NOISE");
  EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("DITHERING_NOISE"));
  Shader::SetGlobalFloat("_GlobalThing", 2.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalThing"), 2.5f);
  Shader::SetGlobalMaximumLod(300);
  EXPECT_EQ(Shader::GlobalMaximumLod(), 300);
}

TEST_F(MaterialTest, ShadersFromData) {
  // The number fails while the text is being parsed, so nothing is loaded. In the next call the
  // text parses, and bad definitions are refused one by one.
  EXPECT_EQ(Shader::LoadDefinitions(R"([{"name": "Game/HugeQueue", "renderQueue": 1e400}])"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Shader definitions: the text is not JSON: "
                                                "[json.exception.out_of_range.406] number overflow parsing '1e400'"))
      << "a number beyond double range refuses the file";
  // The result counts accepted definitions: of the seven here, only Game/Border passes. 1e300 fits
  // a double but not a float, and 3000000000 is above the 32-bit limit of 2147483647.
  EXPECT_EQ(Shader::LoadDefinitions(R"([
    {"name": "Game/Border", "properties": [{"name": "_Width", "type": "Float", "default": 2},
                                             {"name": "_Tint", "type": "Color", "default": [1, 0, 0, 1]}],
     "keywords": ["IS_MANUAL_SCENE_BORDER"], "passCount": 2, "renderQueue": 3000},
    {"name": "Game/Broken", "properties": [{"name": "_X", "type": "Banana"}]},
    {"name": "Game/TextPasses", "passCount": "2"},
    {"name": "Game/TextKeyword", "keywords": ["ON", 3]},
    {"name": "Game/ListDefault", "properties": [{"name": "_W", "type": "Float", "default": {"x": 1}}]},
    {"name": "Game/WideDefault", "properties": [{"name": "_V", "type": "Vector", "default": [0, 1e300]}]},
    {"name": "Game/WideQueue", "renderQueue": 3000000000}
  ])"), 1);
  for (const char* refused : {"shader 'Game/Broken' has a property with a bad name or type",
                              "shader 'Game/TextPasses' has a \"passCount\" that is not a 32-bit whole number",
                              "shader 'Game/TextKeyword' has \"keywords\" that are not a list of texts",
                              "shader 'Game/ListDefault' has a property '_W' whose default does not suit its type",
                              "shader 'Game/WideDefault' has a property '_V' whose default does not suit its type",
                              "shader 'Game/WideQueue' has a \"renderQueue\" that is not a 32-bit whole number"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Shader definitions: ") + refused)) << refused;
    // The shader name is cut out of the message: "shader '" is 8 characters long, and the length
    // is the position of the closing quote less 8. For Game/Broken the quote is at 19, giving 11
    // characters.
    EXPECT_EQ(Shader::TryFind(std::string_view(refused).substr(8, std::string_view(refused).find('\'', 8) - 8)), nullptr)
        << refused;
  }
  auto shader = Shader::Find("Game/Border");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->PassCount(), 2);
  // Nothing is set on this material, so the values read below are the defaults from the JSON: the
  // whole number 2 serves as a float and the list of four as a colour.
  auto material = Material::Create(shader);
  EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 2.0f);
  EXPECT_EQ(material->GetColor("_Tint"), Color(1, 0, 0, 1));
  EXPECT_EQ(material->RenderQueue(), 3000);
}

}  // namespace
