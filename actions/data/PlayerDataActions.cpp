/*
 * Reads, writes and tests player-data fields by name, passing each request to a GameManager. An
 * action gets its manager either from the single instance, through InstanceOrLog, or from the
 * object it points at, through ResolveManager. The OnEnter methods share one pattern: get the
 * manager, return without finishing if there is none, do the one operation, then finish. Only
 * PlayerDataBoolAllTrue can go on after entry, with the manager it kept.
 */
#include "actions/data/PlayerDataActions.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

// The shared base holds the gameObject field for its subclasses, which name it as their parent
// here instead of listing the field again. It is registered without a factory, as it is only a
// base for the concrete actions.
REFLECT_ACTION(PlayerDataObjectAction, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_NO_FACTORY();
}

// The parent is engine::Action, not PlayerDataObjectAction, because this action uses the single
// instance and has no gameObject field.
REFLECT_ACTION(GetPlayerDataBool, engine::Action) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(GetPlayerDataInt, PlayerDataObjectAction) {
  REFLECT_FIELD(intName);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(GetPlayerDataFloat, PlayerDataObjectAction) {
  REFLECT_FIELD(floatName);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(GetPlayerDataString, PlayerDataObjectAction) {
  REFLECT_FIELD(stringName);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(GetPlayerDataVector3, PlayerDataObjectAction) {
  REFLECT_FIELD(vector3Name);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(SetPlayerDataBool, engine::Action) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD(value);
}
REFLECT_ACTION(SetPlayerDataInt, engine::Action) {
  REFLECT_FIELD(intName);
  REFLECT_FIELD(value);
}
REFLECT_ACTION(SetPlayerDataFloat, PlayerDataObjectAction) {
  REFLECT_FIELD(floatName);
  REFLECT_FIELD(value);
}
REFLECT_ACTION(SetPlayerDataString, PlayerDataObjectAction) {
  REFLECT_FIELD(stringName);
  REFLECT_FIELD(value);
}
REFLECT_ACTION(SetPlayerDataVector3, PlayerDataObjectAction) {
  REFLECT_FIELD(vector3Name);
  REFLECT_FIELD(value);
}
REFLECT_ACTION(IncrementPlayerDataInt, PlayerDataObjectAction) { REFLECT_FIELD(intName); }
REFLECT_ACTION(DecrementPlayerDataInt, PlayerDataObjectAction) { REFLECT_FIELD(intName); }
REFLECT_ACTION(PlayerDataIntAdd, PlayerDataObjectAction) {
  REFLECT_FIELD(intName);
  REFLECT_FIELD(amount);
}
REFLECT_ACTION(PlayerDataBoolTest, PlayerDataObjectAction) {
  REFLECT_FIELD(boolName);
  REFLECT_FIELD(isTrue);
  REFLECT_FIELD(isFalse);
  REFLECT_FIELD(boolCheck);
}
REFLECT_ACTION(PlayerDataBoolAllTrue, PlayerDataObjectAction) {
  REFLECT_FIELD(stringVariables);
  REFLECT_FIELD(trueEvent);
  REFLECT_FIELD(falseEvent);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}
REFLECT_ACTION(PlayerDataBoolTrueAndFalse, PlayerDataObjectAction) {
  REFLECT_FIELD(trueBool);
  REFLECT_FIELD(falseBool);
  REFLECT_FIELD(isTrue);
  REFLECT_FIELD(isFalse);
}

namespace {

// The three actions that use the single instance: without one they stay unfinished.
GameManager* InstanceOrLog(const engine::Action& action) {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) action.Log(engine::LogLevel::Info, "GameManager could not be found");
  return manager;
}

// Starts with a colon because the action's name is put in front of it. Several actions share this
// text, so a change here alters the log line of each of them.
constexpr const char* NoManagerOnObject =
    ": could not find a GameManager on this object, please refere to the GameManager global variable";

}  // namespace

// An object that does not resolve returns null without a log line; only an object that lacks a
// manager is reported. Callers must test for null before use.
GameManager* PlayerDataObjectAction::ResolveManager() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  if (object == nullptr) return nullptr;
  GameManager* manager = object->Get<GameManager>();
  if (manager == nullptr) {
    // The virtual call picks the subclass's own text. The base returns an empty string, so actions
    // that do not override it, such as PlayerDataBoolTest, log nothing. An override must not
    // return null, since a std::string is built from the result.
    const std::string line = MissingManagerLine();
    if (!line.empty()) Log(engine::LogLevel::Info, line);
  }
  return manager;
}

// ---- Reads ----

void GetPlayerDataBool::OnEnter() {
  GameManager* manager = InstanceOrLog(*this);
  // Returning before Finish leaves the action unfinished and storeValue as it was.
  if (manager == nullptr) return;
  storeValue.SetValue(manager->GetPlayerDataBool(boolName.Value()));
  Finish();
}

const char* GetPlayerDataInt::MissingManagerLine() const {
  // The string is static so that the pointer returned stays valid after the call; a local string
  // would be destroyed on return. It is built once, on the first call. The other overrides that
  // join a name to the shared text rely on the same thing.
  static const std::string line = std::string("GetPlayerDataInt") + NoManagerOnObject;
  return line.c_str();
}
void GetPlayerDataInt::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  storeValue.SetValue(manager->GetPlayerDataInt(intName.Value()));
  Finish();
}

const char* GetPlayerDataFloat::MissingManagerLine() const {
  static const std::string line = std::string("GetPlayerDataFloat") + NoManagerOnObject;
  return line.c_str();
}
void GetPlayerDataFloat::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  storeValue.SetValue(manager->GetPlayerDataFloat(floatName.Value()));
  Finish();
}

const char* GetPlayerDataString::MissingManagerLine() const {
  static const std::string line = std::string("GetPlayerDataString") + NoManagerOnObject;
  return line.c_str();
}
void GetPlayerDataString::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  storeValue.SetValue(manager->GetPlayerDataString(stringName.Value()));
  Finish();
}

const char* GetPlayerDataVector3::MissingManagerLine() const {
  // A plain literal lives for the whole program, so no static string is needed here.
  return "GetPlayerDataVector3: no GameManager was found on this object";
}
void GetPlayerDataVector3::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  storeValue.SetValue(manager->GetPlayerDataVector3(vector3Name.Value()));
  Finish();
}

// ---- Writes ----

void SetPlayerDataBool::OnEnter() {
  // Goes through the single instance, so no object has to be set for this write.
  GameManager* manager = InstanceOrLog(*this);
  if (manager == nullptr) return;
  manager->SetPlayerDataBool(boolName.Value(), value.Value());
  Finish();
}

void SetPlayerDataInt::OnEnter() {
  GameManager* manager = InstanceOrLog(*this);
  if (manager == nullptr) return;
  manager->SetPlayerDataInt(intName.Value(), value.Value());
  Finish();
}

const char* SetPlayerDataFloat::MissingManagerLine() const {
  static const std::string line = std::string("SetPlayerDataFloat") + NoManagerOnObject;
  return line.c_str();
}
void SetPlayerDataFloat::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  manager->SetPlayerDataFloat(floatName.Value(), value.Value());
  Finish();
}

const char* SetPlayerDataString::MissingManagerLine() const {
  // This line is complete in itself and does not use the shared text.
  return "SetPlayerDataString: no GameManager was found on this object";
}
void SetPlayerDataString::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  manager->SetPlayerDataString(stringName.Value(), value.Value());
  Finish();
}

const char* SetPlayerDataVector3::MissingManagerLine() const {
  return "SetPlayerDataVector3: no GameManager was found on this object";
}
void SetPlayerDataVector3::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  manager->SetPlayerDataVector3(vector3Name.Value(), value.Value());
  Finish();
}

const char* IncrementPlayerDataInt::MissingManagerLine() const {
  static const std::string line = std::string("IncrementPlayerDataInt") + NoManagerOnObject;
  return line.c_str();
}
void IncrementPlayerDataInt::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  // The manager does the whole update, so the old value is neither read nor stored here.
  manager->IncrementPlayerDataInt(intName.Value());
  Finish();
}

const char* DecrementPlayerDataInt::MissingManagerLine() const {
  static const std::string line = std::string("DecrementPlayerDataInt") + NoManagerOnObject;
  return line.c_str();
}
void DecrementPlayerDataInt::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  manager->DecrementPlayerDataInt(intName.Value());
  Finish();
}

const char* PlayerDataIntAdd::MissingManagerLine() const {
  return "PlayerDataIntAdd: no GameManager was found on this object";
}
void PlayerDataIntAdd::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  // The amount is passed on as it is, sign included.
  manager->IntAdd(intName.Value(), amount.Value());
  Finish();
}

// ---- Tests ----

void PlayerDataBoolTest::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  // The value read is also kept in the boolCheck member, where it stays after the event has been
  // chosen.
  boolCheck = manager->GetPlayerDataBool(boolName.Value());
  SendEvent(boolCheck ? isTrue : isFalse);
  Finish();
}

void PlayerDataBoolAllTrue::OnEnter() {
  // Kept as a Ref rather than a raw pointer because later frames use it again and must be able to
  // tell that the manager has gone.
  manager_ = engine::Ref<GameManager>(ResolveManager());
  if (!manager_) return;
  DoAllTrue();
  // With everyFrame the action stays unfinished and OnFrame repeats the test, sending an event
  // each time.
  if (!everyFrame) Finish();
}

void PlayerDataBoolAllTrue::OnFrame() {
  // This check also covers an entry that found no manager: the action is then unfinished, but its
  // frames do nothing.
  if (manager_) DoAllTrue();
}

// Uses manager_ without a check, so callers must have tested it first, as both do.
void PlayerDataBoolAllTrue::DoAllTrue() {
  const std::size_t count = stringVariables.Length();
  // An empty list sends no event and leaves storeResult alone, rather than counting as all true.
  if (count == 0) return;
  bool allTrue = true;
  // The allTrue condition ends the loop early: for true, false, true the third field is not read
  // and falseEvent is sent.
  for (std::size_t i = 0; i < count && allTrue; ++i) {
    allTrue = manager_->GetPlayerDataBool(stringVariables.Get(i));
  }
  SendEvent(allTrue ? trueEvent : falseEvent);
  storeResult.SetValue(allTrue);
}

void PlayerDataBoolTrueAndFalse::OnEnter() {
  GameManager* manager = ResolveManager();
  if (manager == nullptr) return;
  // The second field is read only when the first one holds.
  const bool sendTrue = manager->GetPlayerDataBool(trueBool.Value()) && !manager->GetPlayerDataBool(falseBool.Value());
  // Only true and false, in that order, sends isTrue; the other three combinations send isFalse.
  SendEvent(sendTrue ? isTrue : isFalse);
  Finish();
}
