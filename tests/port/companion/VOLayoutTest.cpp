/*
 * Checks how the companion component loads its JSON layout: the defaults, when the file is looked
 * at, and what a bad file leaves behind. The tests write a layout with a chosen last-write time,
 * call LoadConfig, then compare the component's settings and its captured log lines.
 * LoadConfig(false) stands for one tick and looks at the file on one call in twenty, while
 * LoadConfig(true) looks at once. The write time identifies a version of the file, so a test has
 * to move it forward for new content to be picked up by polling.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "port/companion/VODualScreen.h"
#include "port/companion/VOLayout.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Value = std::variant<int32_t, float, std::string>;

// Gives each test a new component, so the tick count starts at 0 and the very first
// LoadConfig(false) is already a look at the file. The helpers work on the layout file in the
// persistent folder and on the captured log, which the tests use to see reloads and errors that
// leave the settings untouched.
class VOLayoutTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ds = &engine::SceneObject::Create("Companion").AddComponent<VODualScreen>();
  }

  std::string LayoutPath() const { return engine::Files::Combine(PersistentFolder(), "vods_layout.json"); }
  // Writes the file with its last-write time at `seconds` after 2020-01-01.
  void WriteLayout(const std::string& text, int seconds) const {
    // A failed ASSERT in a helper returns from the helper only; the calling test is marked as
    // failed but goes on running.
    ASSERT_TRUE(engine::Files::WriteAllText(LayoutPath(), text));
    // The two entries are access time and modification time, in that order. Nanoseconds are zero
    // so that the write time seen by the component is exact and can be compared with a constant.
    const timespec times[2] = {{1577836800 + seconds, 0}, {1577836800 + seconds, 0}};
    // The time is set after the write, because writing the text itself stamps the file with the
    // current time.
    ASSERT_EQ(::utimensat(AT_FDCWD, LayoutPath().c_str(), times, 0), 0);
  }
  std::vector<std::string> CfgLines() const {
    std::vector<std::string> lines;
    for (const std::string& text : log.Texts()) {
      // rfind with position 0 can match only at the start, so this is a prefix test. It keeps
      // lines from other parts of the engine out of the counts.
      if (text.rfind("VODS cfg", 0) == 0) lines.push_back(text);
    }
    return lines;
  }

  // Not owned here: the component belongs to the scene object created in SetUp.
  VODualScreen* ds = nullptr;
  testsupport::LogCapture log;
};

// Compares the reflected fields with the table by position, so adding, removing, moving or
// retyping a setting means changing the table too. The literal's type matters: 1.0f is checked as
// a float field and 1 as an int32_t field.
TEST_F(VOLayoutTest, DefaultsAndOrderOfEveryField) {
  // Transcribed from the settings table; the order is the file's key order.
  const std::vector<std::pair<std::string, Value>> expected = {
    {"zoomMul", 0.667f},
    {"panX", -4.0f},
    {"panY", -0.5f},
    {"logoScale", 1.0f},
    {"haloAlpha", -1.0f},
    {"haloScale", 1.0f},
    {"haloSolid", 0},
    {"killIdleGlow", 0},
    {"killDarkness", 0},
    {"killDonut", 1},
    {"killBlueFlash", 1},
    {"flashAlpha", 0.35f},
    {"routeHudFx", 1},
    {"healOffX", 4.3f},
    {"healOffY", 0.0f},
    {"healScale", 1.0f},
    {"creditScale", 2.0f},
    {"dim", 0.08f},
    {"flip", 0},
    {"bgFlip", 0},
    {"bgMask", 17},
    {"bgBlur", 6},
    {"invBtn", 11},
    {"companion", 1},
    {"dualScreen", 1},
    {"touchAlpha", 0.32f},
    {"swapFaceButtons", 1},
    {"forceType", std::string("AUTO")},
    {"touchControls", std::string("auto")},
    {"westernAccept", 0},
    {"compHudSync", 1},
    {"modsEnabled", 1},
    {"modsSelfTestN", 0},
    {"compPopupBlack", 1},
    {"compDlgCenter", 1},
    {"compDlgCenterY", 0.0f},
    {"compDlgScale", 1.28f},
    {"compDlgWidth", 0.75f},
    {"compDlgHeight", 1.3f},
    {"compDlgNameLeft", 0.045f},
    {"compDlgNameX", 0.0f},
    {"compDlgNameY", 0.0f},
    {"compTutFit", 1},
    {"compTutScale", 1.7f},
    {"compTutX", 0.0f},
    {"compTutY", 0.1f},
    {"compDlgNameScale", 0.72f},
    {"compDimSync", 1},
    {"compDimOutRate", 10.0f},
    {"compDimInRate", 4.0f},
    {"compBox", 0},
    {"compBoxX", 0.03f},
    {"compBoxY", 0.005f},
    {"compBoxW", 0.96f},
    {"compBoxH", 0.9f},
    {"compTabSlide", 1},
    {"compTabSlideTime", 0.3f},
    {"compTab", 0},
    {"compOffX", 0.0f},
    {"compOffY", 0.0f},
    {"compFrame", 1},
    {"compFrameScale", 1.0f},
    {"compFrameFit", 1.15f},
    {"compTabScale", 2.7f},
    {"compTabY", -1.05f},
    {"compMapCenterY", 0.0f},
    {"compTabSpacing", 0.4f},
    {"compBotFleurGap", 0.03f},
    {"compBotFleurFlip", 0},
    {"compBotFleurWScale", 1.0f},
    {"compBotFleur2WScale", 1.0f},
    {"compBotFleur2Flip", 0},
    {"compBotFleurTextH", 0.09f},
    {"compSepTop", 1},
    {"compSepTopY", 0.58f},
    {"compSepBot", 0},
    {"compSepBotY", -0.64f},
    {"compSepW", 0.98f},
    {"compAreaName", 1},
    {"compAreaNameX", 0.92f},
    {"compAreaNameY", 0.5f},
    {"compAreaNameScale", 1.15f},
    {"compStats", 1},
    {"compStatsX", 0.92f},
    {"compFpsX", -0.92f},
    {"compStatsScale", 1.0f},
    {"compBattScale", 0.4f},
    {"compBattOffY", 0.4f},
    {"compBattGap", 0.12f},
    {"compEquipRow", 1},
    {"compEquipRowX", 0.0f},
    {"compEquipRowY", 0.85f},
    {"compEquipRowScale", 0.22f},
    {"compEquipRowGap", 0.3f},
    {"compNoMapMsg", 1},
    {"compNoMapY", 0.02f},
    {"compNoMapScale", 1.8f},
    {"compPaneZoom", 0.82f},
    {"compInvOffX", 0.3f},
    {"compFocusDY", 1.0f},
    {"compFocusDYGod", 0.3f},
    {"compEquipGridDY", 0.0f},
    {"compTouch", 1},
    {"compTapSelect", 1},
    {"compTabBandY", 0.85f},
    {"compSelHighlight", 1},
    {"compSelInset", -0.2f},
    {"compSelCursorScale", 1.0f},
    {"compDetailFont", 8.0f},
    {"compNameFont", 10.0f},
    {"compCtrlPrompt", 1},
    {"compCtrlDX", 0.0f},
    {"compCtrlDY", 0.0f},
    {"compCtrlVerbGap", 0.6f},
    {"compCtrlFont", 6.0f},
    {"compCtrlBand", 0.0f},
    {"compCtrlGap", 0.4f},
    {"compCtrlGlyphDY", 0.0f},
    {"compCtrlPressDY", 0.0f},
    {"compCtrlHoldDY", -0.75f},
    {"compCtrlTapDY", -0.75f},
    {"compCtrlGlyphSize", 1.0f},
    {"compZoom", 1.0f},
    {"compMapMargin", 0.08f},
    {"compMapPinch", 1},
    {"compMapZoomMax", 6.0f},
    {"compCharmZoom", 1.05f},
    {"compCharmOffY", 0.15f},
    {"compCharmsRedesign", 1},
    {"compCharmsDetailBandY", 4.0f},
    {"compCharmsGridTopY", -0.6f},
    {"compCharmsCellScale", 1.0f},
    {"compCharmsCenterY", -1.3f},
    {"compCharmsNameFont", 9.0f},
    {"compCharmsDescFont", 6.5f},
    {"compCharmsDescWidth", 15.5f},
    {"compCharmsZoom", 1.0f},
    {"compCharmsNameX", -0.55f},
    {"compCharmsNameDY", 1.3f},
    {"compCharmsNotchDY", 0.0f},
    {"compCharmsGridPct", 0.82f},
    {"compCharmsIconScale", 0.82f},
    {"compCharmsLineSpacing", -25.0f},
    {"compCharmsDimEquip", 0.4f},
    {"compCharmsNotchScale", 1.5f},
    {"debug", 0},
    {"compDumpRT", 0},
    {"compSimTapX", -1.0f},
    {"compSimTapY", -1.0f},
    {"compSimTapN", 0},
    {"compCharmDetailN", 0},
    {"compDbgMsgN", 0},
    {"compDbgMsgKind", 1},
  };
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<VOLayout>();
  ASSERT_NE(type, nullptr);
  const VOLayout fresh;
  const auto& fields = type->Fields();
  // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(fields.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, value] = expected[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(fields[i].Name(), name);
    // The alternative held by the variant picks the typed accessor. Floats are compared exactly,
    // because a default is a literal and not a computed value.
    if (const auto* f = std::get_if<float>(&value)) {
      EXPECT_EQ(fields[i].Get<float>(&fresh), *f);
    } else if (const auto* n = std::get_if<int32_t>(&value)) {
      EXPECT_EQ(fields[i].Get<int32_t>(&fresh), *n);
    } else {
      EXPECT_EQ(fields[i].Get<std::string>(&fresh), std::get<std::string>(value));
    }
  }
  // The companion starts with the defaults.
  EXPECT_EQ(engine::Json::Write(ds->cfg), engine::Json::Write(fresh));
}

// The write time moves on with each tick, so only the polling interval can hold a version back. At
// tick 21, for example, the file says 0.21 while the component still has the 0.20 it read at tick
// 20.
TEST_F(VOLayoutTest, FileLookedAtOnEveryTwentiethTick) {
  // A new version of the file before every tick: only ticks 0, 20 and 40 pick one up.
  float lastLoaded = -1.0f;
  for (int tick = 0; tick <= 45; ++tick) {
    const float dim = float(tick) / 100.0f;
    WriteLayout("{\"dim\":" + std::to_string(dim) + "}", tick + 1);
    ds->LoadConfig(false);
    if (tick % 20 == 0) lastLoaded = dim;
    ASSERT_FLOAT_EQ(ds->cfg.dim, tick == 0 ? 0.0f : lastLoaded) << "tick " << tick;
  }
  // Calls that skip the file are counted as well: ticks 0 to 45 make 46.
  EXPECT_EQ(ds->cfgTick, 46);
}

TEST_F(VOLayoutTest, OneKeyChangesOnlyItsField) {
  WriteLayout(R"({"dim":0.2})", 1);
  ds->LoadConfig(false);
  VOLayout wanted;
  wanted.dim = 0.2f;
  EXPECT_EQ(engine::Json::Write(ds->cfg), engine::Json::Write(wanted));
  // One second after the base date adds 10000000, so the stored write time counts in units of 100
  // nanoseconds.
  EXPECT_EQ(ds->cfgMtime, 637134336000000000 + 10000000);
  EXPECT_TRUE(CfgLines().empty());
}

TEST_F(VOLayoutTest, UnchangedFileIsNotReadAgainButANewWriteTimeIs) {
  // The unknown key is reported on every reload, which makes each reload visible.
  WriteLayout(R"({"dim":0.2,"dimm":1})", 1);
  ds->LoadConfig(true);
  ASSERT_EQ(CfgLines().size(), 1u);
  // Forty calls contain two looks at the file, wherever the tick count stands.
  for (int i = 0; i < 40; ++i) ds->LoadConfig(false);
  EXPECT_EQ(CfgLines().size(), 1u);  // same write time: not parsed again
  WriteLayout(R"({"dim":0.2,"dimm":1})", 2);
  for (int i = 0; i < 20; ++i) ds->LoadConfig(false);
  EXPECT_EQ(CfgLines().size(), 2u);
  // A forced load reads even an unchanged file.
  ds->LoadConfig(true);
  EXPECT_EQ(CfgLines().size(), 3u);
}

TEST_F(VOLayoutTest, BrokenEditsKeepTheSettingsAndAreLoggedOncePerVersion) {
  const std::string parseError = "VODS cfg parse error (keeping previous config, will retry): ";
  WriteLayout(R"({"dim":0.2})", 1);
  ds->LoadConfig(true);
  const auto poll = [&] {
    // Twenty calls in a row always contain exactly one look, so the result does not depend on the
    // tick count left by earlier calls.
    for (int i = 0; i < 20; ++i) ds->LoadConfig(false);
  };
  // In turn: a missing closing brace, one brace too many, a cut-off literal and an unfinished
  // array.
  const std::vector<std::string> broken = {R"({"dim":0.5)", R"({"dim":0.5}})", "nul", "[1,"};
  int version = 2;
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    log.Clear();
    WriteLayout(text, version++);
    poll();
    poll();  // the same bad version again: silent
    const auto lines = CfgLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(parseError, 0), 0u);
    EXPECT_GT(lines[0].size(), parseError.size());  // the parser's message follows
    EXPECT_FLOAT_EQ(ds->cfg.dim, 0.2f);
  }
  // Fixed: loaded at the next look.
  WriteLayout(R"({"dim":0.3})", version);
  poll();
  EXPECT_FLOAT_EQ(ds->cfg.dim, 0.3f);
}

// Unlike broken text, these are complete JSON values that are just not objects. They count neither
// as an error nor as a reload, so the stored write time stays that of version 1 even though the
// file has moved on.
TEST_F(VOLayoutTest, JsonThatHoldsNoRecordChangesNothingAndLogsNothing) {
  WriteLayout(R"({"dim":0.2})", 1);
  ds->LoadConfig(true);
  const std::string loaded = engine::Json::Write(ds->cfg);
  // Cleared by hand after the first load, so that finding it set later would reveal a reload.
  ds->paneNeedsFit = false;
  int version = 2;
  for (const std::string text : {"null", "[]", "[1,2]", "3", "\"dim\"", "true", " null\n"}) {
    SCOPED_TRACE(text);
    log.Clear();
    WriteLayout(text, version++);
    ds->LoadConfig(true);
    for (int i = 0; i < 40; ++i) ds->LoadConfig(false);
    EXPECT_TRUE(CfgLines().empty()) << testing::PrintToString(CfgLines());
    EXPECT_EQ(engine::Json::Write(ds->cfg), loaded);
    EXPECT_EQ(ds->cfgMtime, 637134336000000000 + 10000000) << "the layout read before stays the one read";
    EXPECT_FALSE(ds->paneNeedsFit) << "no reload took place";
  }
  // The next layout is read as usual.
  WriteLayout(R"({"dim":0.3})", version);
  for (int i = 0; i < 20; ++i) ds->LoadConfig(false);
  EXPECT_FLOAT_EQ(ds->cfg.dim, 0.3f);
}

TEST_F(VOLayoutTest, ABadVersionIsNotReadAgainUntilItsWriteTimeChanges) {
  WriteLayout(R"({"dim":0.2})", 1);
  ds->LoadConfig(true);
  WriteLayout(R"({"dim":0.5)", 2);
  for (int i = 0; i < 20; ++i) ds->LoadConfig(false);
  ASSERT_FLOAT_EQ(ds->cfg.dim, 0.2f);
  // The same write time with new content: that version was bad and is not read again, so the
  // file is not re-read and re-parsed on every look.
  WriteLayout(R"({"dim":0.4})", 2);
  // Sixty calls make three looks, and none of them takes the now valid 0.4, because the write time
  // is still the one that failed.
  for (int i = 0; i < 60; ++i) ds->LoadConfig(false);
  EXPECT_FLOAT_EQ(ds->cfg.dim, 0.2f);
  // A new write time is read.
  WriteLayout(R"({"dim":0.4})", 3);
  for (int i = 0; i < 20; ++i) ds->LoadConfig(false);
  EXPECT_FLOAT_EQ(ds->cfg.dim, 0.4f);
}

TEST_F(VOLayoutTest, AFilePastItsSizeCapIsNotReadAndIsLoggedOncePerVersion) {
  WriteLayout(R"({"dim":0.2})", 1);
  ds->LoadConfig(true);
  log.Clear();
  // Valid, but padded past 1 MiB: no layout file is that large.
  WriteLayout(R"({"dim":0.7})" + std::string(1048576, ' '), 2);
  for (int i = 0; i < 60; ++i) ds->LoadConfig(false);
  EXPECT_FLOAT_EQ(ds->cfg.dim, 0.2f);
  const auto lines = CfgLines();
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_TRUE(lines[0].starts_with("VODS cfg error ")) << lines[0];
}

TEST_F(VOLayoutTest, MissingEmptyAndDeletedFilesKeepTheSettings) {
  ds->LoadConfig(true);  // no file
  // Zero is the value while no layout has been read.
  EXPECT_EQ(ds->cfgMtime, 0);
  WriteLayout(R"({"invBtn":4})", 1);
  ds->LoadConfig(true);
  ASSERT_EQ(ds->cfg.invBtn, 4);
  // Empty and whitespace-only text is treated like a missing file: no parse error is logged, and
  // invBtn keeps the 4 loaded before.
  for (const std::string text : {"", "  \r\n\t "}) {
    WriteLayout(text, 2);
    ds->LoadConfig(true);
    EXPECT_EQ(ds->cfg.invBtn, 4);
  }
  ASSERT_TRUE(engine::Files::DeleteFile(LayoutPath()));
  ds->LoadConfig(true);
  EXPECT_EQ(ds->cfg.invBtn, 4);
  EXPECT_TRUE(CfgLines().empty());
}

// A bad value costs only its own field: bgBlur and compZoom come after three rejected values and
// are still taken. The fraction 1.5 is not rounded to fit the integer invBtn.
TEST_F(VOLayoutTest, WrongTypedValuesKeepTheirDefaults) {
  WriteLayout(R"({"dim":"high","invBtn":1.5,"forceType":3,"bgBlur":2,"compZoom":2})", 1);
  ds->LoadConfig(true);
  const VOLayout defaults;
  EXPECT_FLOAT_EQ(ds->cfg.dim, defaults.dim);
  EXPECT_EQ(ds->cfg.invBtn, defaults.invBtn);
  EXPECT_EQ(ds->cfg.forceType, defaults.forceType);
  EXPECT_EQ(ds->cfg.bgBlur, 2);
  EXPECT_FLOAT_EQ(ds->cfg.compZoom, 2.0f);  // an integer number for a float field
}

TEST_F(VOLayoutTest, UnknownKeysAreReported) {
  struct Case {
    std::string text;
    std::string line;  // empty: nothing logged
  };
  // The cases fix these rules: names are case-sensitive, a repeated key is listed once in order of
  // first appearance, a key starting with a digit is passed over, and a colon inside a string
  // value does not make it a key. Text cut off after a known key logs nothing.
  const std::vector<Case> cases = {
      {R"({"dimm":1,"foo_2":3})", "VODS cfg unknown keys (2, ignored): dimm, foo_2"},
      {R"({"dim":1, "dimm" : 2, "dimm":3, "x":{"dimm":4}})", "VODS cfg unknown keys (2, ignored): dimm, x"},
      {R"({"Dim":1,"DEBUG":1})", "VODS cfg unknown keys (2, ignored): Dim, DEBUG"},
      {R"({"9a":1,"_b":2,"forceType":"c:"})", "VODS cfg unknown keys (1, ignored): _b"},
      {R"({"dim":0.5,"forceType":"AUTO","compDbgMsgKind":2})", ""},
      {R"({"dim":)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.Clear();
    // Called directly on the text, so neither the file nor the polling plays a part.
    VODualScreen::LogUnknownConfigKeys(c.text);
    const auto lines = CfgLines();
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      // Comparing the whole list also proves that all unknown keys share a single line.
      EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
  }
}

}  // namespace
