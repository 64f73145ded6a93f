/*
 * Checks that font fallbacks follow the current language and that three layout components act
 * correctly on labels and fields. The font tests hang fallback assets on shared fonts, hand them
 * to a FontManager and read the fonts back after a language change, so the font is where the
 * result shows. The layout tests add a component to an object, let it run through enabling, a
 * frame or a direct call, and read what it wrote to the text, to the renderer's overrides or to
 * its own vertices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Assets.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiText.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/FontManager.h"
#include "ui/localisation/GetTextLeftVertex.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/TextClipRect.h"
#include "ui/localisation/TextFontFallback.h"
#include "ui/localisation/UIFontFallback.h"

namespace localisationtest {
namespace {

using engine::LogLevel;
using GlobalEnums::SupportedLanguages;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// Keeps the order of the list, so comparing the result checks which fallback comes first as well
// as which ones are there.
std::vector<std::string> Names(const engine::FontAsset& font) {
  std::vector<std::string> names;
  for (const auto& fallback : font.Fallbacks()) names.push_back(fallback->name);
  return names;
}

// The fixture owns the two fallback assets, and the manager's list is built from raw pointers to
// them, so they have to stay alive for as long as a test uses the manager.
class FontManagerTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    body = engine::FontAsset::Create("Body");
    jaFont = engine::FontAsset::Create("Body JA");
    jaExtra = engine::FontAsset::Create("Body JA Extra");
    koFont = engine::FontAsset::Create("Body KO");
    textFallback = std::make_unique<TextFontFallback>();
    textFallback->font = body;
    // The first JA entry names the Korean font on purpose: if it won, the Japanese checks would
    // read "Body KO" instead of "Body JA" and "Body JA Extra".
    textFallback->languageFallbacks = {{SupportedLanguages::JA, {koFont}},
                                       {SupportedLanguages::KO, {koFont}},
                                       {SupportedLanguages::JA, {jaFont, jaExtra}}};  // the later JA entry wins
    uiFallback = std::make_unique<UIFontFallback>();
    uiFallback->font = body;
    // Text and interface entries cover different languages, JA and KO against ZH, so each change
    // moves one kind of fallback and must leave the other alone.
    uiFallback->languageFallbacks = {{SupportedLanguages::ZH, {"Sans CJK SC"}}};
    // A name set beforehand shows that a change replaces the list: after ZH only "Sans CJK SC" is
    // left, not both.
    body->SetSystemFallbackNames({"Sans"});
  }

  // Fills the list straight after adding the component and before any frame, so the assets are in
  // place when the manager starts. Tests that call ChangedLanguage themselves need no frame first.
  FontManager& AddManager() {
    engine::SceneObject& holder = Make("Font Manager");
    FontManager& manager = holder.AddComponent<FontManager>();
    manager.fallbacks = {engine::Ref<FontFallbackBase>(textFallback.get()),
                         engine::Ref<FontFallbackBase>(uiFallback.get())};
    return manager;
  }

  std::shared_ptr<engine::FontAsset> body, jaFont, jaExtra, koFont;
  std::unique_ptr<TextFontFallback> textFallback;
  std::unique_ptr<UIFontFallback> uiFallback;
};

TEST_F(FontManagerTest, FallbacksFollowTheLanguageAndStayWithoutAnEntry) {
  FontManager& manager = AddManager();
  // The instance is set as soon as the component is added, before a frame has run.
  EXPECT_EQ(FontManager::instance.Get(), &manager);
  std::vector<LanguageCode> raised;
  FontManager::OnLanguageChanged.Add([&](LanguageCode code) { raised.push_back(code); });

  manager.ChangedLanguage(LanguageCode::JA);
  EXPECT_EQ(Names(*body), (std::vector<std::string>{"Body JA", "Body JA Extra"}));
  manager.ChangedLanguage(LanguageCode::ZH);
  EXPECT_EQ(Names(*body), (std::vector<std::string>{"Body JA", "Body JA Extra"})) << "no text entry for ZH";
  EXPECT_EQ(body->SystemFallbackNames(), std::vector<std::string>{"Sans CJK SC"});
  // Korean replaces the whole list: the two Japanese fonts go and one Korean font takes their
  // place.
  manager.ChangedLanguage(LanguageCode::KO);
  EXPECT_EQ(Names(*body), std::vector<std::string>{"Body KO"});
  EXPECT_EQ(body->SystemFallbackNames(), std::vector<std::string>{"Sans CJK SC"}) << "no UI entry for KO";
  // One notice for each change, in order, even for ZH and KO, where one of the two assets had
  // nothing to apply.
  EXPECT_EQ(raised, (std::vector<LanguageCode>{LanguageCode::JA, LanguageCode::ZH, LanguageCode::KO}));
  EXPECT_EQ(FontManager::CurrentLanguage(), LanguageCode::KO);
}

// Each interface font keeps its own system names: the asset told last about a language sets
// only its own font, and an asset without a font sets none.
TEST_F(FontManagerTest, EachInterfaceFontHoldsTheSystemNamesOfItsOwnAsset) {
  auto heading = engine::FontAsset::Create("Heading");
  heading->SetSystemFallbackNames({"Serif"});
  uiFallback->languageFallbacks = {{SupportedLanguages::JA, {"Font_JA_A", "Font_JA_B"}}};
  UIFontFallback headingFallback;
  headingFallback.font = heading;
  headingFallback.languageFallbacks = {{SupportedLanguages::JA, {"Mincho"}}};
  UIFontFallback noFont;
  noFont.languageFallbacks = {{SupportedLanguages::JA, {"Stray"}}};
  FontManager& manager = AddManager();
  manager.fallbacks.push_back(engine::Ref<FontFallbackBase>(&headingFallback));
  // The asset without a font goes last, so a "Stray" that leaked into another font would overwrite
  // the names checked below.
  manager.fallbacks.push_back(engine::Ref<FontFallbackBase>(&noFont));

  manager.ChangedLanguage(LanguageCode::JA);
  EXPECT_EQ(body->SystemFallbackNames(), (std::vector<std::string>{"Font_JA_A", "Font_JA_B"}));
  EXPECT_EQ(heading->SystemFallbackNames(), std::vector<std::string>{"Mincho"});
  EXPECT_TRUE(noFont.init) << "the asset without a font still read its entries";
  EXPECT_TRUE(koFont->SystemFallbackNames().empty()) << "a font no asset names keeps none";
}

TEST_F(FontManagerTest, TheSameLanguageRaisesNothingButStillRefreshes) {
  FontManager& manager = AddManager();
  manager.ChangedLanguage(LanguageCode::KO);
  std::vector<LanguageCode> raised;
  // Added after the first change to KO, so that one is not counted and the list has to stay empty.
  FontManager::OnLanguageChanged.Add([&](LanguageCode code) { raised.push_back(code); });
  // With an argument CurrentLanguage sets the language. KO is already current, so no handler is
  // called.
  FontManager::CurrentLanguage(LanguageCode::KO);
  EXPECT_TRUE(raised.empty());

  // Emptying the list makes the refresh visible; otherwise "Body KO" would still be there from the
  // first change and the check would prove nothing.
  body->SetFallbacks({});  // something else changed the font meanwhile
  FontManager::ForceUpdateLanguage();
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(Names(*body), std::vector<std::string>{"Body KO"});
}

TEST_F(FontManagerTest, StartTakesTheCurrentLanguageAndSwitchesReachIt) {
  // A language can be switched to only if it has a file for the first sheet title, so both
  // languages get a small "UI" sheet.
  WriteSettings({"UI"});
  WriteSheet("EN", "UI", {{"K", "v"}});
  WriteSheet("JA", "UI", {{"K", "v"}});
  // The switch happens before the manager exists, so the manager cannot hear it and has to pick up
  // Japanese when it starts.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::JA));
  FontManager& manager = AddManager();
  EXPECT_FALSE(manager.started);
  EXPECT_TRUE(body->Fallbacks().empty()) << "nothing before start";
  Frames(1);
  EXPECT_TRUE(manager.started);
  EXPECT_TRUE(manager.hasSetLanguage);
  EXPECT_EQ(FontManager::CurrentLanguage(), LanguageCode::JA);
  EXPECT_EQ(Names(*body), (std::vector<std::string>{"Body JA", "Body JA Extra"}));

  // English has no entry: the Japanese fallbacks stay.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  // No frame passes between the switch and this check: a started manager takes the new language
  // during the switch itself.
  EXPECT_EQ(FontManager::CurrentLanguage(), LanguageCode::EN);
  EXPECT_EQ(Names(*body), (std::vector<std::string>{"Body JA", "Body JA Extra"}));

  engine::Destroy(manager.Object());
  Frames(1);
  EXPECT_EQ(FontManager::instance.Get(), nullptr);
  FontManager::ForceUpdateLanguage();  // without an instance: nothing
}

// The asset is requested by its base type and the "type" in the data picks the class, hence the
// cast. 109 is the number of JA.
TEST_F(FontManagerTest, FallbackAssetsLoadFromDataByTheirType) {
  WriteResource("Fonts/BodyFallback.json",
                R"({"type": "UIFontFallback", "languageFallbacks": [{"language": 109, "fontNames": ["Mincho"]}]})");
  auto* loaded = engine::Assets::Resource<FontFallbackBase>("Fonts/BodyFallback");
  auto* ui = dynamic_cast<UIFontFallback*>(loaded);
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->languageFallbacks.size(), 1u);
  EXPECT_EQ(ui->languageFallbacks[0].language, SupportedLanguages::JA);
  EXPECT_EQ(ui->languageFallbacks[0].fontNames, std::vector<std::string>{"Mincho"});
}

class LayoutTest : public LocalisationTest {};

TEST_F(LayoutTest, AlignTextCases) {
  // The type matters only when there is text: -0.33 for Normal, -0.05 for KeyMap. An empty field
  // gets no line feed and ends with a spacing of 1 for both types.
  struct Case {
    std::string text;
    FixVerticalAlign::LabelFixType type;
    std::string expectedText;
    float expectedSpacing;
  };
  const std::vector<Case> cases = {
      {"Title", FixVerticalAlign::LabelFixType::Normal, "Title\n", -0.33f},
      {"Title\n", FixVerticalAlign::LabelFixType::Normal, "Title\n", -0.33f},
      {"", FixVerticalAlign::LabelFixType::Normal, "", 1.0f},
      {"Jump", FixVerticalAlign::LabelFixType::KeyMap, "Jump\n", -0.05f},
      {"", FixVerticalAlign::LabelFixType::KeyMap, "", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    engine::SceneObject& holder = Make("Field");
    auto& field = holder.AddComponent<engine::UiText>();
    field.text = c.text;
    // The object is switched off before the component is added, so enabling happens only after
    // labelFixType is set. On an active object the first pass could run with the default type.
    holder.SetActive(false);
    auto& align = holder.AddComponent<FixVerticalAlign>();
    align.labelFixType = c.type;
    holder.SetActive(true);  // aligns on enable
    EXPECT_EQ(field.text, c.expectedText);
    EXPECT_FLOAT_EQ(field.lineSpacing, c.expectedSpacing);
    Frames(1);  // and again at start: still one line feed
    EXPECT_EQ(field.text, c.expectedText);
  }
}

TEST_F(LayoutTest, AlignWithoutAFieldDoesNothing) {
  engine::SceneObject& holder = Make("No Field");
  auto& align = holder.AddComponent<FixVerticalAlign>();
  // Called directly, with no frame run, so the missing field has to be handled inside AlignText
  // itself.
  align.AlignText();
  EXPECT_FALSE(align.hasText);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Reads the overrides back from the renderer, not from the clip component, so it shows what
// drawing will get. Taking the base Renderer lets it serve labels and sub-meshes alike.
engine::Vec4 ClipOf(const engine::Renderer& renderer) {
  engine::PropertyBlock block;
  renderer.GetOverrides(block);
  return block.GetVector(TextClipRect::ClipRectProperty);
}

TEST_F(LayoutTest, ClipRectWithoutRelativeToMovesWithTheLabel) {
  engine::SceneObject& holder = Make("Label");
  holder.Transform().SetPosition({10.0f, 5.0f, 0.0f});
  auto& label = holder.AddComponent<engine::TextLabel>();
  auto& clip = holder.AddComponent<TextClipRect>();
  clip.min = {-1.0f, -2.0f};
  clip.max = {3.0f, 4.0f};
  Frames(1);
  // The vector holds min x, min y, max x, max y. Without relativeTo the corners are already in the
  // label's own space, so the position does not enter and the second check expects the same
  // numbers.
  EXPECT_EQ(ClipOf(label), (engine::Vec4{-1.0f, -2.0f, 3.0f, 4.0f}));
  holder.Transform().SetPosition({-7.0f, 1.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(ClipOf(label), (engine::Vec4{-1.0f, -2.0f, 3.0f, 4.0f}));
}

TEST_F(LayoutTest, ClipRectRelativeToAnotherObjectReachesSubMeshesAndKeepsOtherOverrides) {
  engine::SceneObject& anchor = Make("Anchor");
  engine::SceneObject& holder = Make("Label");
  holder.Transform().SetPosition({10.0f, 5.0f, 0.0f});
  holder.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  auto& label = holder.AddComponent<engine::TextLabel>();
  // Set before the clip component writes its rectangle, so replacing the whole block instead of
  // adding to it would lose "_Other".
  engine::PropertyBlock own;
  own.SetFloat("_Other", 0.5f);
  label.SetOverrides(own);
  auto& clip = holder.AddComponent<TextClipRect>();
  clip.relativeTo = engine::Ref<engine::Transform>(&anchor.Transform());
  // The anchor is left where it was made and adds no offset. For x this gives (-2 - 10) / 2 = -6
  // and (2 - 10) / 2 = -4; for y, (-3 - 5) / 2 = -4 and (3 - 5) / 2 = -1.
  clip.min = {-2.0f, -3.0f};
  clip.max = {2.0f, 3.0f};
  engine::SceneObject& part = Make("Sub Mesh");
  part.Transform().SetParent(&holder.Transform());
  auto& sub = part.AddComponent<engine::MeshDraw>();
  // Added twice on purpose: one removal at the end must leave the list empty, so the second call
  // may not store a duplicate.
  clip.AddSubMesh(sub);
  clip.AddSubMesh(sub);
  Frames(1);
  // Corners (-2, -3) and (2, 3) in the label's space: minus its position, halved by its scale.
  const engine::Vec4 expected{-6.0f, -4.0f, -4.0f, -1.0f};
  EXPECT_EQ(ClipOf(label), expected);
  EXPECT_EQ(ClipOf(sub), expected);
  engine::PropertyBlock after;
  label.GetOverrides(after);
  EXPECT_FLOAT_EQ(after.GetFloat("_Other"), 0.5f);

  clip.RemoveSubMesh(sub);
  EXPECT_TRUE(clip.subMeshes.empty());
}

TEST_F(LayoutTest, LeftmostVertexIsHalfTheMeshWidth) {
  engine::SceneObject& holder = Make("Label");
  auto& label = holder.AddComponent<engine::TextLabel>();
  label.fontSize = 2.0f;
  label.text = "abcd";
  auto& measure = holder.AddComponent<GetTextLeftVertex>();
  Frames(1);
  // Four characters of 0.5 em at 2 units per em: 4 wide.
  EXPECT_FLOAT_EQ(measure.GetLeftmostVertex(), 2.0f);
  // Four vertices for each of the four characters.
  EXPECT_EQ(measure.vertices.size(), 16u);
  // No frame runs after this change, so the zero shows that the measurement reads the current text
  // and not the mesh of the last frame.
  label.text = "";
  EXPECT_FLOAT_EQ(measure.GetLeftmostVertex(), 0.0f);
}

}  // namespace
}  // namespace localisationtest
