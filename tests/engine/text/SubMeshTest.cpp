/*
 * Checks how a label passes characters that its own font lacks to separate parts, one per fallback
 * font in use, and how these parts register with a host above them. The fonts get tiny character
 * sets, so it is fixed which font has which glyph. The tests rebuild the label, then compare the
 * character indices of each part and the calls the host recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextSubMesh.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::TextSubMesh;

class SubMeshTest : public testsupport::EngineTest {};

// A clip rectangle as the interface code has one: it keeps the parts that register.
class ClipHost final : public engine::Component, public engine::ITextSubMeshHost {
 public:
  // Keeps the calls in order, while the parts counter holds adds minus removes.
  std::vector<std::string> calls;
  int parts = 0;
  void AddSubMesh(TextSubMesh& part) override {
    calls.push_back("add " + part.Object().name);
    ++parts;
  }
  void RemoveSubMesh(TextSubMesh& part) override {
    calls.push_back("remove " + part.Object().name);
    --parts;
  }
};

TEST_F(SubMeshTest, FallbackGlyphsGoToOnePartPerFallbackFontThatRegistersWithTheClipHost) {
  auto latin = engine::FontAsset::Create("Latin");
  latin->characters = U"AB";
  auto runes = engine::FontAsset::Create("Runes");
  runes->characters = U"\u16A0";
  auto more = engine::FontAsset::Create("More");
  more->characters = U"\u16A0\u16A2";
  // The order decides who draws a shared glyph: both fallbacks have U+16A0, but runes is listed
  // first. U+16A2 is found only in more.
  latin->SetFallbacks({runes, more});

  engine::SceneObject& panel = engine::SceneObject::Create("Panel_1");
  auto& host = panel.AddComponent<ClipHost>();
  engine::SceneObject& labelObject = engine::SceneObject::Create("Label_1");
  // Done before the rebuild, so that the new parts have the host among their ancestors.
  labelObject.Transform().SetParent(&panel.Transform());
  auto& label = labelObject.AddComponent<engine::TextLabel>();
  label.font = latin;
  label.text = "A\u16A0B\u16A2\u16A0";  // A, rune, B, rune from the second fallback, rune
  label.RebuildMesh();

  ASSERT_EQ(label.SubMeshes().size(), 2u);
  const TextSubMesh& first = *label.SubMeshes()[0];
  const TextSubMesh& second = *label.SubMeshes()[1];
  EXPECT_EQ(first.Object().name, "Fallback Glyphs [Runes]");
  // The numbers are positions in the label's text: A is 0, the runes are 1, 3 and 4, and B is 2.
  // Position 3 is the glyph that Runes lacks, so it goes to the second part.
  EXPECT_EQ(first.Characters(), (std::vector<int>{1, 4})) << "the first fallback that has the glyph wins";
  EXPECT_EQ(second.Object().name, "Fallback Glyphs [More]");
  EXPECT_EQ(second.Characters(), (std::vector<int>{3}));
  EXPECT_EQ(first.Transform().Parent(), &labelObject.Transform());
  EXPECT_FALSE(label.DrawnByFallback(0));
  EXPECT_TRUE(label.DrawnByFallback(1));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"add Fallback Glyphs [Runes]", "add Fallback Glyphs [More]"}));
  EXPECT_EQ(&host, dynamic_cast<ClipHost*>(first.Host()));

  // A text change is followed in the late-frame phase; parts no longer needed keep nothing.
  label.text = "AB\u16A2";
  Frames(1);
  EXPECT_EQ(label.SubMeshes().size(), 2u);
  // No character needs Runes any more, but its part stays in the list, empty and still registered,
  // which is why the host goes on counting 2.
  EXPECT_TRUE(label.SubMeshes()[0]->Characters().empty());
  EXPECT_EQ(label.SubMeshes()[1]->Characters(), (std::vector<int>{2}));
  EXPECT_EQ(host.parts, 2);

  // The parts are children of the label's object and go with it; each one's call to RemoveSubMesh
  // brings the count from 2 down to 0.
  engine::DestroyNow(labelObject);
  EXPECT_EQ(host.parts, 0) << "parts unregister when destroyed";
}

TEST_F(SubMeshTest, WithoutAHostOrAGlyphAnywhere) {
  auto latin = engine::FontAsset::Create("Latin");
  latin->characters = U"A";
  engine::SceneObject& labelObject = engine::SceneObject::Create("Label_1");
  auto& label = labelObject.AddComponent<engine::TextLabel>();
  label.font = latin;
  label.text = "A\u16A0";
  label.RebuildMesh();
  EXPECT_TRUE(label.SubMeshes().empty()) << "no fallback has the glyph: the font draws its missing-glyph box";
  EXPECT_FALSE(label.DrawnByFallback(1));

  auto runes = engine::FontAsset::Create("Runes");
  runes->characters = U"\u16A0";
  // The text stays the same and only the fallback list changes, so the rebuild alone brings the
  // new part. The label has no parent here, and the part works with a null host.
  latin->SetFallbacks({runes});
  label.RebuildMesh();
  ASSERT_EQ(label.SubMeshes().size(), 1u);
  EXPECT_EQ(label.SubMeshes()[0]->Host(), nullptr);
}

}  // namespace
