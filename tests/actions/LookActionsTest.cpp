/*
 * Drives presentation actions through real state machines and checks what they leave on renderers,
 * trails, emitters, labels, materials and machine variables. A behaviour test builds an object
 * with a component and a machine, sets the action's parameters, steps frames, then reads the
 * component, the variables or the active state. Variables have to exist before an action bound to
 * them joins its state, so those tests add the variable first and go through Join. The last test
 * runs no machine: it compares registered type and field names with a fixed table.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actions/presentation/ParticleActions.h"
#include "actions/presentation/RendererActions.h"
#include "actions/presentation/TextActions.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailDraw.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"
#include "tests/actions/ActionsTestKit.h"
#include "tests/ui/LocalisationFixture.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/localisation/Localization/Language.h"

namespace actionstest {
namespace {

using engine::SceneObject;

// Parameters bind as the action joins its machine: set them up before.
template <class A, class F>
A& Join(engine::State& s, F&& setUp) {
  // The action is prepared while still outside the state: Reset comes first so that the values
  // from setUp are the last ones written, and AddAction then takes ownership. The returned
  // reference is borrowed from the state. The static_cast is unchecked and relies on AddAction
  // handing back the same object it was given.
  auto a = std::make_unique<A>();
  a->Reset();
  setUp(*a);
  return static_cast<A&>(s.AddAction(std::move(a)));
}

// Fixture for actions on a single machine. It remembers one machine at a time, so after a second
// Armed call StateName reports on the newer one only.
class LookActionsTest : public ActionsTest {
 protected:
  // A machine whose state "Act" holds a reset A; "FINISHED" leads to "Done".
  template <class A>
  A& Armed(SceneObject& owner) {
    engine::Machine& m = MachineOn(owner);
    engine::State& s = m.AddState("Act");
    // Transitions refer to their target states by name, and here the names are given before those
    // states are added.
    s.AddTransition("FINISHED", "Done");
    s.AddTransition("FAIL", "Failed");
    // "Done" and "Failed" hold no actions and no transitions, so the machine rests there and the
    // state name tells a test which event the action sent.
    m.AddState("Done");
    m.AddState("Failed");
    machine = &m;
    // The action joins the state first, and Reset and the caller's assignments follow. That suits
    // literal values; a parameter bound to a variable has to be set before joining, which is what
    // Join is for.
    A& a = s.Add<A>();
    a.Reset();
    return a;
  }
  // Dereferences machine unchecked, so a test must have called Armed or assigned machine itself
  // beforehand.
  std::string StateName() const { return std::string(machine->ActiveStateName()); }
  // Not owned: the machine is a component of the scene object. Once that object is destroyed the
  // pointer is stale until the next Armed call or assignment.
  engine::Machine* machine = nullptr;
};

TEST_F(LookActionsTest, ByColorShowsTheRendererExactlyWhileTheAlphaIsAboveZero) {
  SceneObject& o = Flier("Prop_A", false);
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  engine::Machine& m = MachineOn(o);
  // "Tint" must exist before the action joins, because its Color parameter is bound to the
  // variable at that moment.
  m.Variables().Add("Tint", engine::VarType::Color);
  Join<SetSpriteRendererByColor>(m.AddState("Act"), [](SetSpriteRendererByColor& show) {
    show.Color = engine::ColorParam::FromVariable("Tint");
  });
  struct Row {
    const char* name;
    float alpha;
    bool shown;
  };
  // The rows are steps of one run, not separate cases: object, machine and action are shared, and
  // each row starts from the visibility the row before it left. The repeated 0.5 shows that an
  // unchanged colour keeps the sprite visible instead of toggling it.
  for (const Row& row : {Row{"alpha 0", 0.0f, false}, Row{"alpha 0.5", 0.5f, true},
                         Row{"alpha kept at 0.5", 0.5f, true}, Row{"alpha 0 again", 0.0f, false}}) {
    SCOPED_TRACE(row.name);
    (void)m.Variables().SetColor("Tint", engine::Color{1, 1, 1, row.alpha});
    Frames(1);
    EXPECT_EQ(sprite.Enabled(), row.shown);
  }
  // Every frame applies again: a renderer switched on by others is hidden while alpha is 0.
  sprite.SetEnabled(true);
  // "Tint" still has alpha 0 from the last row, so this frame hides the sprite without any change
  // to the variable.
  Frames(1);
  EXPECT_FALSE(sprite.Enabled());
}

TEST_F(LookActionsTest, SpriteOrderWaitsForItsDelayAndWithoutOneSetsOnEntry) {
  struct Row {
    const char* name;
    engine::FloatParam delay;
    int framesBefore;
  };
  // A delay set to none and a default-built parameter must both act as no delay. The 0.1 row
  // expects about 5 frames, which corresponds to steps of 0.02 seconds.
  for (const Row& row : {Row{"delay none", engine::FloatParam::None(), 0}, Row{"delay absent", engine::FloatParam(), 0},
                         Row{"delay 0.1", engine::FloatParam(0.1f), 5}}) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier("Prop_A", false);
    auto& sprite = o.AddComponent<engine::SpriteDraw>();
    auto& order = Armed<SetSpriteRendererOrder>(o);
    order.order = engine::IntParam(7);
    order.delay = row.delay;
    Frames(1);  // entered
    // Counting starts after the entry frame, so 0 means the order was already set on entry. The
    // cap of 20 ends the loop if the order is never set, and the count then fails the check below
    // instead of hanging the test.
    int frames = 0;
    while (sprite.sortOrder != 7 && frames < 20) {
      Frames(1);
      ++frames;
    }
    // One frame of tolerance absorbs rounding in the summed time: for the 0.1 delay, 4, 5 and 6
    // all pass.
    EXPECT_NEAR(frames, row.framesBefore, 1);
    // The tolerance would also let 1 pass for the rows without a delay, so these are checked again
    // for exactly 0.
    if (row.framesBefore == 0) {
      EXPECT_EQ(frames, 0);
    }
    EXPECT_EQ(StateName(), "Done");
    // The next row creates another "Prop_A", so this one is removed at once. StateName has to be
    // read before this line, since the machine goes with its object.
    engine::DestroyNow(o);
  }
}

TEST_F(LookActionsTest, RendererSwitchesAndSpriteSwaps) {
  SceneObject& o = Flier("Prop_A", false);
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  auto& trail = o.AddComponent<engine::TrailDraw>();
  auto texture = engine::Texture::Create(8, 8);
  auto frame = engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f});
  ASSERT_NE(frame, nullptr);
  engine::Machine& m = MachineOn(o);
  // The variable is typed to hold a sprite and must be present before GetSpriteRendererSprite is
  // bound to it further down.
  m.Variables().Add("Got", engine::VarType::Object)->SetObjectType("Sprite");
  engine::State& s = m.AddState("Act");
  // No parameter is set after Reset, so this also pins the default: with reset values the action
  // switches the sprite off.
  s.Add<SetSpriteRenderer>().Reset();
  s.Add<ActivateTrailRenderer>().activate = engine::BoolParam(false);
  // This setter is added before the getter below. Both run in the same single frame, so "Got" can
  // only receive the new sprite if the setter has acted first.
  s.Add<SetSpriteRendererSprite>().sprite = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(frame.get()));
  Join<GetSpriteRendererSprite>(
      s, [](GetSpriteRendererSprite& get) { get.sprite = engine::AssetParam<engine::Object>::FromVariable("Got"); });
  auto& widths = s.Add<SetTrailRenderer>();
  // After Reset only endWidth is given a value; startWidth and time stay at none and must not
  // touch the trail.
  widths.Reset();
  widths.endWidth = engine::FloatParam(0.25f);
  Frames(1);
  EXPECT_FALSE(sprite.Enabled());
  EXPECT_FALSE(trail.Enabled());
  EXPECT_EQ(sprite.sprite.Get(), frame.get());
  EXPECT_EQ(m.Variables().GetObject("Got"), frame.get());
  EXPECT_FLOAT_EQ(trail.startWidth, 1.0f) << "none leaves it";
  EXPECT_FLOAT_EQ(trail.endWidth, 0.25f);
  // The test never assigns time, so 5.0 is the value the trail component already had, like the 1.0
  // of startWidth.
  EXPECT_FLOAT_EQ(trail.time, 5.0f);
}

TEST_F(LookActionsTest, ParticleEmitterBurstsStartsAndStops) {
  SceneObject& o = Flier("Prop_A", false);
  auto& emitter = o.AddComponent<engine::ParticleEmitter>();
  // With a rate of zero the emitter produces nothing by itself, so a change in the particle count
  // can come only from the burst.
  emitter.emission.rateOverTime = engine::RangeCurve(0.0f);
  emitter.Play();
  Frames(1);
  ASSERT_TRUE(emitter.IsPlaying());
  // Taken after the emitter has run a frame, so the later check measures the difference: with 0
  // particles before, it expects exactly 5.
  const int before = emitter.ParticleCount();
  Armed<PlayParticleEmitter>(o).emit = engine::IntParam(5);
  Frames(1);
  EXPECT_EQ(emitter.ParticleCount(), before + 5) << "a playing emitter still bursts";
  EXPECT_EQ(StateName(), "Done");

  SceneObject& parent = Flier("Prop_B", false);
  SceneObject& child = Flier("Prop_C", false);
  // The child's emitter is reached through the transform hierarchy, so the parent link is set
  // before the action runs.
  child.Transform().SetParent(&parent.Transform());
  auto& a = parent.AddComponent<engine::ParticleEmitter>();
  auto& b = child.AddComponent<engine::ParticleEmitter>();
  Frames(1);
  // Neither emitter was told to play; both start by themselves. Without these checks the
  // expectations below could pass on emitters that had never run.
  ASSERT_TRUE(a.IsPlaying());
  ASSERT_TRUE(b.IsPlaying());
  Armed<StopParticleEmittersInChildren>(parent);
  Frames(1);
  // The emitter on the parent itself has to stop too, not only the one on its child. The check
  // reads IsEmitting, so it says nothing about particles that are already out.
  EXPECT_FALSE(a.IsEmitting());
  EXPECT_FALSE(b.IsEmitting());
}

TEST_F(LookActionsTest, ParticleEmitterInStatePlaysOnlyWhileInItsState) {
  SceneObject& o = Flier("Prop_A", false);
  auto& emitter = o.AddComponent<engine::ParticleEmitter>();
  // Keeps the emitter silent on its own, so that the emission seen after the frame is the action's
  // work.
  emitter.main.playOnEnable = false;
  Armed<PlayParticleEmitterInState>(o);
  Frames(1);
  EXPECT_TRUE(emitter.IsEmitting());
  // Unlike PlayParticleEmitter, this action sends no FINISHED by itself; the machine stays in
  // "Act" until an event arrives from outside.
  EXPECT_EQ(StateName(), "Act");
  // No frame is stepped between the event and the check, so the emitter must be stopped while the
  // state is being left, inside this call.
  machine->SendEvent("FINISHED");
  EXPECT_FALSE(emitter.IsEmitting());
}

TEST_F(LookActionsTest, AlignmentFlagsLastTrueFlagWinsAndNoneLeavesIt) {
  SceneObject& o = Flier("Sign_1", false);
  auto& field = o.AddComponent<engine::TextLabel>();
  // A starting value that the action has to preserve: with all flags at their reset values none is
  // true, and the alignment stays as it was.
  field.alignment = engine::TextAlignment::Middle;
  Armed<SetTextAlignment>(o);
  Frames(1);
  EXPECT_EQ(field.alignment, engine::TextAlignment::Middle) << "no true flag";

  SceneObject& p = Flier("Sign_2", false);
  auto& other = p.AddComponent<engine::TextLabel>();
  auto& align = Armed<SetTextAlignment>(p);
  align.topLeft = engine::BoolParam(true);
  // bottomRight comes after topLeft in the action's field order, so with both true its alignment
  // is the one that remains.
  align.bottomRight = engine::BoolParam(true);
  Frames(1);
  EXPECT_EQ(other.alignment, engine::TextAlignment::BottomRight);
}

TEST_F(LookActionsTest, TextSettersReachTheirComponents) {
  SceneObject& o = Flier("Sign_1", false);
  auto& field = o.AddComponent<engine::TextLabel>();
  engine::State& s = MachineOn(o).AddState("Act");
  s.Add<SetTextString>().textString = engine::StringParam(std::string("Hello"));
  auto& tint = s.Add<SetTextColor>();
  tint.color = engine::ColorParam(engine::Color{1, 0, 0, 1});
  SceneObject& q = Flier("Sign_2", false);
  auto& label = q.AddComponent<engine::WorldText>();
  // WorldText is a different component from TextLabel and has its own action. It sits on a second
  // object with its own machine, and the single frame below runs both machines.
  Armed<SetLabelText>(q).textString = engine::StringParam(std::string("World"));
  Frames(1);
  EXPECT_EQ(field.text, "Hello");
  EXPECT_EQ(field.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(label.text, "World");
}

TEST_F(LookActionsTest, MaterialColorReadsTheNamedOrDefaultPropertyOrSendsFail) {
  auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  ASSERT_NE(material, nullptr);
  // The three colour channels differ, so a swapped or dropped channel would show up in the
  // comparison.
  material->SetColor("_Color", engine::Color{0.25f, 0.5f, 0.75f, 1});
  struct Row {
    const char* name;
    std::string named;
    const char* state;
    bool stored;
  };
  // An empty property name falls back to "_Color" and gives the same result as naming it. An
  // unknown name must send the fail event, which leads to "Failed".
  for (const Row& row : {Row{"empty name reads _Color", "", "Done", true}, Row{"_Color", "_Color", "Done", true},
                         Row{"missing property", "_NoSuchColour", "Failed", false}}) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier("Prop_A", false);
    auto& sprite = o.AddComponent<engine::SpriteDraw>();
    sprite.SetSharedMaterial(engine::Asset<engine::Material>(material));
    engine::Machine& m = MachineOn(o);
    // Armed is not used, because the colour parameter has to be bound before the action joins. The
    // same states and transitions are therefore built by hand, and machine is set here for
    // StateName.
    machine = &m;
    m.Variables().Add("Tint", engine::VarType::Color);
    engine::State& s = m.AddState("Act");
    s.AddTransition("FINISHED", "Done");
    s.AddTransition("FAIL", "Failed");
    m.AddState("Done");
    m.AddState("Failed");
    Join<GetMaterialColor>(s, [&](GetMaterialColor& read) {
      read.color = engine::ColorParam::FromVariable("Tint");
      read.namedColor = engine::StringParam(row.named);
      read.fail = engine::EventRef("FAIL");
    });
    Frames(1);
    EXPECT_EQ(StateName(), row.state);
    // The failing row checks only the state; nothing is asserted about what "Tint" holds then.
    if (row.stored) {
      EXPECT_EQ(machine->Variables().GetColor("Tint"), (engine::Color{0.25f, 0.5f, 0.75f, 1}));
    }
    engine::DestroyNow(o);
  }
  // This object has no renderer at all, which is a different failure from a missing property: it
  // is reported in the log.
  SceneObject& bare = Flier("Prop_B", false);
  auto& read = Armed<GetMaterialColor>(bare);
  read.color = engine::ColorParam(engine::Color{});
  // Cleared right before the frame, because the comparison below is with the whole list of errors:
  // exactly one message is accepted, and an earlier entry would break it.
  log.Clear();
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>({"Missing Renderer!"}));
}

// Adds nothing to its base; it exists to run these tests with the base's helpers for writing
// language settings and sheets.
class LanguageActionsTest : public localisationtest::LocalisationTest {};

TEST_F(LanguageActionsTest, LanguageStringTurnsLineBreakTagsIntoLineFeedsAndNamesTheLanguage) {
  WriteSettings({"Prompts"}, false, "EN");
  // Stored as XML: the tag is escaped in the sheet and reads back as "<br>".
  WriteSheet("EN", "Prompts", {{"Door", "Open&lt;br&gt;the&lt;br&gt;door"}});
  // The settings and the sheet are written before this point, so that they are in place when the
  // language is switched.
  UseGameProjectSettings();
  ASSERT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
  // Shows that the lookup itself still returns the tags. The line feeds found at the end are
  // therefore made by the action and not by the language data.
  ASSERT_EQ(Tolvane::Localization::Language::Get("Door", "Prompts"), "Open<br>the<br>door");
  SceneObject& o = Make("Sign_1");
  engine::Machine& m = o.AddComponent<engine::Machine>();
  m.Variables().Add("Text", engine::VarType::String);
  m.Variables().Add("Code", engine::VarType::String);
  engine::State& s = m.AddState("Act");
  actionstest::Join<GetLanguageString>(s, [](GetLanguageString& get) {
    get.sheetName = engine::StringParam(std::string("Prompts"));
    get.convName = engine::StringParam(std::string("Door"));
    get.storeValue = engine::StringParam::FromVariable("Text");
  });
  actionstest::Join<GetCurrentLanguageAsString>(
      s, [](GetCurrentLanguageAsString& get) { get.stringVariable = engine::StringParam::FromVariable("Code"); });
  Frames(1);
  // Each "<br>" becomes one line feed, with no space added around it.
  EXPECT_EQ(m.Variables().GetString("Text"), "Open\nthe\ndoor");
  EXPECT_EQ(m.Variables().GetString("Code"), "EN");
}

// Scene data names these types and their fields; the order is the declared one.
TEST(LookAndListenerActionNamesTest, TypesAndFieldsKeepTheirStoredNames) {
  struct Row {
    const char* type;
    std::vector<std::string> fields;
  };
  // Names are compared exactly, including case: "EventTarget" in ListenForPromptContinue and
  // "eventTarget" in the other listeners are different names, and neither may be adjusted to match
  // the other.
  const std::vector<Row> rows = {
      {"ListenForAttack", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForBackdash", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForDash", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForInventory", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForJump", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForLeft", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForMenuCancel", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForMenuSubmit", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForPaneLeft", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForPaneRight", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForQuickCast", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForQuickMap", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForRight", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForRsDown", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForRsUp", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForSuperdash", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed"}},
      {"ListenForCast", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed", "activeBool", "stateEntryOnly"}},
      {"ListenForDreamNail", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed", "activeBool"}},
      {"ListenForDown", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed", "isPressedBool", "stateEntryOnly"}},
      {"ListenForUp", {"eventTarget", "wasPressed", "wasReleased", "isPressed", "isNotPressed", "isPressedBool", "stateEntryOnly"}},
      {"ListenForMenuActions", {"eventTarget", "submitPressed", "cancelPressed", "ignoreAttack"}},
      {"ListenForPromptContinue", {"EventTarget", "ContinuePressed"}},
      {"AudioPlayerOneShot", {"audioPlayer", "spawnPoint", "audioClips", "weights", "pitchMin", "pitchMax", "volume", "delay", "storePlayer"}},
      {"AudioPlayerOneShotSingle", {"audioPlayer", "spawnPoint", "audioClip", "pitchMin", "pitchMax", "volume", "delay", "storePlayer"}},
      {"AudioPlayerOneShotSingleV2", {"audioPlayer", "spawnPoint", "audioClip", "vibrationDataAsset", "playVibration", "pitchMin", "pitchMax", "volume", "delay", "storePlayer"}},
      {"AudioPlayRandom", {"gameObject", "audioClips", "weights", "pitchMin", "pitchMax"}},
      {"AudioPlayRandomSingle", {"gameObject", "audioClip", "pitchMin", "pitchMax"}},
      {"AudioPlayV2", {"gameObject", "volume", "oneShotClip", "finishedEvent"}},
      {"FadeAudio", {"gameObject", "startVolume", "endVolume", "time"}},
      {"ApplyMusicCue", {"musicCue", "delayTime", "transitionTime"}},
      {"GetCurrentMusicCue", {"musicCue"}},
      {"GetCurrentMusicCueName", {"musicCueName"}},
      {"TransitionToAudioSnapshot", {"snapshot", "transitionTime"}},
      {"GetAudioVolume", {"gameObject", "storeVolume", "everyFrame"}},
      {"SetAudioSource", {"gameObject", "active"}},
      {"SetSpriteRenderer", {"gameObject", "active"}},
      {"SetMeshRenderer", {"gameObject", "active"}},
      {"SetMeshRendererChildren", {"gameObject", "active"}},
      {"ActivateTrailRenderer", {"gameObject", "activate"}},
      {"SetSpriteRendererSprite", {"gameObject", "sprite"}},
      {"GetSpriteRendererSprite", {"gameObject", "sprite"}},
      {"SetSpriteRendererColor", {"Target", "Color", "EveryFrame"}},
      {"SetSpriteRendererByColor", {"gameObject", "Color", "EveryFrame"}},
      {"SetSpriteRendererOrder", {"gameObject", "order", "delay"}},
      {"SetSpriteRendererOrderRealtime", {"gameObject", "order", "delay"}},
      {"SetTrailRenderer", {"gameObject", "startWidth", "endWidth", "time", "everyFrame"}},
      {"SetParticleEmission", {"gameObject", "emission"}},
      {"SetParticleEmissionRate", {"gameObject", "emissionRate", "everyFrame"}},
      {"SetParticleEmissionSpeed", {"gameObject", "emissionSpeed", "everyFrame"}},
      {"PlayParticleEmitter", {"gameObject", "emit"}},
      {"PlayParticleEmitterInState", {"gameObject"}},
      {"StopParticleEmitter", {"gameObject"}},
      {"StopParticleEmittersInChildren", {"gameObject"}},
      {"SetTextString", {"gameObject", "textString"}},
      {"SetLabelText", {"gameObject", "textString"}},
      {"SetTextColor", {"gameObject", "color", "everyFrame"}},
      {"SetTextAlignment", {"gameObject", "topLeft", "topRight", "topCentre", "topJustified", "centreLeft", "centreRight", "centreCentre", "centreJustified", "bottomLeft", "bottomRight", "bottomCentre", "bottomJustified"}},
      {"GetLanguageString", {"sheetName", "convName", "storeValue"}},
      {"GetCurrentLanguageAsString", {"stringVariable"}},
      {"GetMaterialColor", {"gameObject", "materialIndex", "material", "namedColor", "color", "fail"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(row.type);
    // Guards the dereferences below. A failed ASSERT leaves the whole test, so after one
    // unregistered type the rows behind it are not checked.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Kind(), engine::TypeKind::Action);
    std::vector<std::string> names;
    // Only the type's own Fields are read and Base is not followed, so a field that moved into a
    // base class would be reported as missing here.
    for (const engine::Field& f : type->Fields()) names.emplace_back(f.Name());
    // Vector equality depends on order and length: a renamed, added, removed or reordered field
    // fails its row, and the loop goes on to the next one.
    EXPECT_EQ(names, row.fields);
  }
}

}  // namespace
}  // namespace actionstest
