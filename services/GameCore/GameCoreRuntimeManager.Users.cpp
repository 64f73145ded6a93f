// Console users: the records, sign-in, the runtime's change events and the sign-out deferral.

#include <utility>

#include "engine/platform/StoreServices.h"
#include "engine/render/Texture.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "services/GameCore/GameCoreRuntimeManager.h"

namespace Tolvane::GameCore {

namespace {

using Manager = GameCoreRuntimeManager;
using GameCoreRuntimeManagerUsersState = GameCoreRuntimeManager::UserState;

engine::IConsoleRuntime& GameCoreRuntimeManagerUsersRuntime() { return engine::StoreServices::Console(); }

// Pictures are engine objects: they go on the main thread.
void ReleaseOnMainThread(std::shared_ptr<engine::Texture> picture) {
  if (!picture) return;
  // The closure owns the picture, which therefore lives until the main thread has released it,
  // even if its user is gone by then.
  CoreLoop::InvokeSafe([picture = std::move(picture)] { picture->Release(); });
}

}  // namespace

// ---- Manager ----

std::shared_ptr<GameCoreRuntimeManager::User> GameCoreRuntimeManager::ActiveUserRecord() {
  // Hands out a shared pointer, so the record outlives the lock even when another thread changes
  // the active user meanwhile.
  std::lock_guard lock(userLock);
  return activeUser;
}

std::shared_ptr<GameCoreRuntimeManager::User> GameCoreRuntimeManager::ConnectedUser(uint64_t localId) {
  std::lock_guard lock(userLock);
  const auto found = connectedUsers.find(localId);
  // Null for an unknown id. A record found here may already be disposed, so callers test for that.
  return found == connectedUsers.end() ? nullptr : found->second;
}

bool GameCoreRuntimeManager::UserSignedIn() {
  // While a sign-in is under way the answer is false, even though the former active user is still
  // recorded.
  if (isAddingUser) return false;
  const std::shared_ptr<User> user = ActiveUserRecord();
  return user && user->GetUserState() == GameCoreRuntimeManagerUsersState::SignedIn;
}

std::string GameCoreRuntimeManager::GamerTag() {
  std::lock_guard lock(userLock);
  return gamerTag;
}

void GameCoreRuntimeManager::SetGamerTag(std::string value) {
  std::lock_guard lock(userLock);
  gamerTag = std::move(value);
}

std::shared_ptr<engine::Texture> GameCoreRuntimeManager::UserDisplayImage() {
  std::lock_guard lock(userLock);
  return userDisplayImage;
}

void GameCoreRuntimeManager::SetUserDisplayImage(std::shared_ptr<engine::Texture> image) {
  std::lock_guard lock(userLock);
  userDisplayImage = std::move(image);
}

// Starts one sign-in at a time; OnSignInComplete ends it and lowers isAddingUser. The calls below
// take userLock again, so it has to be a recursive lock.
void GameCoreRuntimeManager::SignIn() {
  std::lock_guard lock(userLock);
  if (isAddingUser) return;
  isAddingUser = true;
  // Clears just the displayed name and picture. activeUser stays, so that a failed sign-in can
  // bring the previous user back.
  if (activeUser) UpdateEngagedUser(nullptr);
  RegisterUserChangeEvents();
  // The first sign-in may show the system's user interface; once one has succeeded, later ones are
  // silent.
  const engine::ConsoleAddUserOptions options = hasSignedInOnce ? engine::ConsoleAddUserOptions::AddDefaultUserSilently
                                                                : engine::ConsoleAddUserOptions::AddDefaultUserAllowingUI;
  GameCoreRuntimeManagerUsersRuntime().AddUserAsync(options, &OnSignInComplete);
}

void GameCoreRuntimeManager::RequestUserSignIn(UserSignInEvent callback) {
  std::lock_guard lock(userLock);
  // A request during a running sign-in is answered with false right away and does not wait for
  // that sign-in's result.
  if (isAddingUser) {
    if (callback) callback(false);
    return;
  }
  // Queued before SignIn and under the same lock, so a quick completion on another thread cannot
  // drain the list without it.
  if (callback) userSignInCallback.push_back(std::move(callback));
  SignIn();
}

// Finds or creates the record for the new handle, makes it the active user and tells the waiting
// callbacks. The handle has one owner at the end: a new record takes it over, and on the other
// paths it is closed here unless the record already holds that very handle.
void GameCoreRuntimeManager::OnSignInComplete(engine::ConsoleResult hresult, engine::ConsoleUserHandle userHandle) {
  bool succeeded = false;
  if (!Succeeded(hresult, "XUserAddAsync")) {
    if (userHandle != 0) GameCoreRuntimeManagerUsersRuntime().CloseUserHandle(userHandle);
  } else {
    uint64_t localId = 0;
    const bool haveLocalId = Succeeded(GameCoreRuntimeManagerUsersRuntime().GetLocalId(userHandle, localId), "XUserGetLocalId");
    std::shared_ptr<User> record;
    bool created = false;
    if (haveLocalId) {
      std::lock_guard lock(userLock);
      const auto found = connectedUsers.find(localId);
      // A disposed record has given up its handles and ignores state changes, so a new one takes
      // its place under the id.
      if (found == connectedUsers.end() || found->second->IsDisposed()) {
        record = std::make_shared<User>(userHandle, localId);
        connectedUsers[localId] = record;
        created = true;
      } else {
        record = found->second;
      }
    }
    // Outside the lock, and after make_shared, because Init calls shared_from_this.
    if (created) record->Init();
    if (record) {
      bool mismatch = false;
      // The user was connected already. If the record holds handle 9 and this sign-in brought 12,
      // the two are compared and 12 is closed. A failed comparison counts as another user, and the
      // record is then not made active.
      if (userHandle != record->UserHandle()) {
        int comparison = 1;
        const bool compared = Succeeded(GameCoreRuntimeManagerUsersRuntime().CompareUsers(userHandle, record->UserHandle(), comparison), "XUserCompare");
        mismatch = !compared || comparison != 0;
        // The record keeps its own handle; the new one is never stored, so it is closed
        // whichever user it names.
        GameCoreRuntimeManagerUsersRuntime().CloseUserHandle(userHandle);
      }
      if (!record->IsDisposed()) record->SetUserState(GameCoreRuntimeManagerUsersState::SignedIn);
      if (!mismatch) {
        hasSignedInOnce = true;
        SetActiveUser(record);
        succeeded = true;
      }
    } else if (userHandle != 0) {
      GameCoreRuntimeManagerUsersRuntime().CloseUserHandle(userHandle);
    }
  }
  // Activating the previous user again restores the name and picture that SignIn cleared. Before
  // the first success there is nobody to restore.
  if (!succeeded && hasSignedInOnce) {
    if (const std::shared_ptr<User> previous = ActiveUserRecord()) SetActiveUser(previous);
  }
  std::vector<UserSignInEvent> callbacks;
  {
    std::lock_guard lock(userLock);
    // The list is taken and isAddingUser lowered before a callback runs, so a callback may request
    // another sign-in without being refused. A callback added later belongs to the next sign-in.
    callbacks = std::move(userSignInCallback);
    userSignInCallback.clear();
    isAddingUser = false;
  }
  for (const UserSignInEvent& callback : callbacks) callback(succeeded);
}

// Makes the user active, retires a different former one and brings the save flag in line.
// Activating the same user again removes nobody but still refreshes the save flag, the
// achievements and the display.
void GameCoreRuntimeManager::SetActiveUser(const std::shared_ptr<User>& user) {
  if (!user) return;
  {
    std::lock_guard lock(userLock);
    bool switched = false;
    if (activeUser && activeUser != user) {
      RemoveUser(activeUser);
      switched = true;
    }
    activeUser = user;
    user->SetUserActive(true);
    if (user->SaveInitialised()) {
      // This user's save system is already up. After a switch the flag is lowered before it is
      // raised, so it does not simply stay up from the former user.
      std::lock_guard saveLock(SaveLock());
      if (switched) SetSaveSystemFlag(false);
      SetSaveSystemFlag(true);
    } else {
      std::lock_guard saveLock(SaveLock());
      // The flag is lowered before the initialisation starts, so the former user's state does not
      // stand for this one.
      SetSaveSystemFlag(false);
      user->InitialiseSaveSystem(false);
    }
  }
  // Called after activeUser is set, because the fetch looks the active user up by itself.
  FetchAchievements();
  UpdateEngagedUser(user);
}

// Ends the user's session and clears the active slot if it is theirs. The parameter is taken by
// value on purpose: SetActiveUser passes activeUser itself, which is reset below, and a reference
// would turn null halfway.
void GameCoreRuntimeManager::RemoveUser(std::shared_ptr<User> user) {
  if (!user) return;
  if (!user->IsDisposed()) user->SetUserState(GameCoreRuntimeManagerUsersState::NotSignedIn);
  // A sign-out still being deferred is finished first, so the system does not go on waiting for a
  // user who is leaving.
  user->FinishUserSignOut();
  std::shared_ptr<User> other;
  {
    std::lock_guard lock(userLock);
    if (activeUser == user) {
      user->SetUserActive(false);
      UpdateEngagedUser(nullptr);
      activeUser.reset();
      SetSaveSystemFlag(false);
    }
    const auto found = connectedUsers.find(user->LocalId());
    if (found != connectedUsers.end()) {
      // The registered record of the id stays connected and alive.
      if (found->second == user) return;
      // A dead record speaks for nobody: the one registered since (a new sign-in) stays.
      if (!user->IsDisposed()) {
        // The user is alive but another record holds the id: that one is taken out here and
        // disposed below, together with the user.
        other = std::move(found->second);
        connectedUsers.erase(found);
      }
    }
  }
  if (other) other->Dispose();
  user->Dispose();
}

// Serves connected users as well as the active one; an unknown id does nothing.
void GameCoreRuntimeManager::RemoveActiveUser(uint64_t localId) {
  const std::shared_ptr<User> active = ActiveUserRecord();
  if (active && active->LocalId() == localId) {
    UpdateEngagedUser(nullptr);
    RemoveUser(active);
    return;
  }
  if (std::shared_ptr<User> connected = ConnectedUser(localId)) RemoveUser(std::move(connected));
}

void GameCoreRuntimeManager::SwitchUser() {
  // With nobody active this returns at once, and the save flag is lowered all the same. No new
  // sign-in starts here.
  RemoveUser(ActiveUserRecord());
  SetSaveSystemFlag(false);
}

// Leaves activeUser as it is; ConfirmActiveUser removes the active user before it calls this.
void GameCoreRuntimeManager::ClearAllUsers() {
  std::lock_guard lock(userLock);
  for (auto& entry : connectedUsers) entry.second->Dispose();
  connectedUsers.clear();
}

void GameCoreRuntimeManager::CleanUpUsers() {
  std::lock_guard lock(userLock);
  for (auto it = connectedUsers.begin(); it != connectedUsers.end();) {
    // The active user's record is kept. Without an active user the comparison matches none of them
    // and the map ends up empty.
    if (it->second == activeUser) {
      ++it;
      continue;
    }
    it->second->Dispose();
    it = connectedUsers.erase(it);
  }
}

// Asks the runtime what became of the active user, which may have changed while the title was
// suspended. If the query fails, everything stays as it was.
void GameCoreRuntimeManager::ConfirmActiveUser() {
  reconfirmUser = false;
  const std::shared_ptr<User> user = ActiveUserRecord();
  // Nobody engaged: nothing to confirm.
  if (!user) return;
  engine::ConsoleUserState state = engine::ConsoleUserState::SignedIn;
  if (!Succeeded(GameCoreRuntimeManagerUsersRuntime().GetUserState(user->UserHandle(), state), "XUserGetState")) return;
  switch (state) {
    case engine::ConsoleUserState::SignedIn:
      // Still signed in: the save system is brought up again, with the flag down in the meantime.
      SetSaveSystemFlag(false);
      user->InitialiseSaveSystem(true);
      break;
    case engine::ConsoleUserState::SigningOut:
      break;
    case engine::ConsoleUserState::SignedOut: {
      std::lock_guard lock(userLock);
      // The save goes first, then the active slot. RemoveUser leaves a registered record in the
      // map, so ClearAllUsers is what disposes it; the local shared pointer keeps it alive through
      // all three steps.
      user->DisposeSave();
      RemoveUser(user);
      ClearAllUsers();
      break;
    }
  }
}

// Copies the user's name and picture to the displayed ones, or empties them for null, then posts a
// notification to the main thread.
void GameCoreRuntimeManager::UpdateEngagedUser(const std::shared_ptr<User>& user) {
  {
    std::lock_guard lock(userLock);
    gamerTag = user ? user->GamerTag() : std::string();
    userDisplayImage = user ? user->UserDisplayImage() : nullptr;
  }
  // Captures nothing, so one action serves all calls. The platform is looked up when the action
  // runs and may be missing by then.
  static const CoreLoop::Action notify = [] {
    if (Platform* platform = Platform::Current()) platform->NotifyEngagedDisplayInfoChanged();
  };
  CoreLoop::InvokeSafe(notify);
}

void GameCoreRuntimeManager::RegisterUserChangeEvents() {
  std::lock_guard lock(userLock);
  if (registeredUserEvents) return;
  int token = 0;
  // On failure the flag stays false, so the next sign-in tries to register again.
  if (!Succeeded(GameCoreRuntimeManagerUsersRuntime().RegisterUserChange(&OnUserChangeEvent, token), "XUserRegisterForChangeEvent")) return;
  registeredUserEvents = true;
  userEventToken = token;
}

void GameCoreRuntimeManager::UnregisterUserEvents() {
  std::lock_guard lock(userLock);
  if (!registeredUserEvents) return;
  GameCoreRuntimeManagerUsersRuntime().UnregisterUserChange(userEventToken);
  registeredUserEvents = false;
  userEventToken = 0;
}

void GameCoreRuntimeManager::OnUserChangeEvent(uint64_t localId, engine::ConsoleUserChange change) {
  const std::shared_ptr<User> record = ConnectedUser(localId);
  switch (change) {
    case engine::ConsoleUserChange::SignedOut:
      if (record && !record->IsDisposed()) record->SetUserState(GameCoreRuntimeManagerUsersState::NotSignedIn);
      RemoveActiveUser(localId);
      break;
    case engine::ConsoleUserChange::SigningOut: {
      if (record && !record->IsDisposed()) record->SetUserState(GameCoreRuntimeManagerUsersState::SigningOut);
      const std::shared_ptr<User> active = ActiveUserRecord();
      // The deferral is taken for the active user alone; another user's sign-out goes on without
      // one.
      if (!active || active->LocalId() != localId) break;
      active->DeferUserSignOut();
      bool engaged = false;
      {
        std::lock_guard lock(userLock);
        // The display is cleared just when something is shown, so a repeated event does not notify
        // the platform again.
        engaged = !gamerTag.empty() || userDisplayImage != nullptr;
      }
      if (engaged) UpdateEngagedUser(nullptr);
      break;
    }
    case engine::ConsoleUserChange::SignedInAgain:
      if (!record) break;
      if (!record->IsDisposed()) record->SetUserState(GameCoreRuntimeManagerUsersState::SignedIn);
      record->InitialiseSaveSystem(true);
      break;
    case engine::ConsoleUserChange::Gamertag:
    case engine::ConsoleUserChange::GamerPicture:
    case engine::ConsoleUserChange::Privileges:
      break;
  }
}

void GameCoreRuntimeManager::AddDeferredSignOut(const std::shared_ptr<User>& user) {
  if (!user) return;
  // The first deferral starts the clock. Restarting it for later ones would lose the time that the
  // earlier ones have waited since the last pass.
  if (signOutDeferrals.empty()) {
    deltaTimeCalculator.Reset();
    deltaTimeCalculator.Start();
  }
  signOutDeferrals.push_back(user);
  isDelayingSignOut = true;
}

void GameCoreRuntimeManager::UpdateDeferredSignOuts() {
  if (!isDelayingSignOut) return;
  const float deltaTime = deltaTimeCalculator.GetDeltaTimeSeconds();
  // UpdateSignOutDeferral returns true while time is left, hence the negation. The sign-out itself
  // is finished inside the predicate, before the user leaves the list.
  std::erase_if(signOutDeferrals,
                [deltaTime](const std::shared_ptr<User>& user) { return !user->UpdateSignOutDeferral(deltaTime); });
  if (signOutDeferrals.empty()) {
    deltaTimeCalculator.Reset();
    isDelayingSignOut = false;
  }
}

// ---- User ----

GameCoreRuntimeManager::User::User(engine::ConsoleUserHandle handle, uint64_t id)
    : userHandle(handle), localId(id), fetchRateLimiter(1, std::chrono::seconds(30)) {}

// Covers records dropped without an explicit Dispose. Because of this call, Dispose may not use
// shared_from_this, which throws during destruction.
GameCoreRuntimeManager::User::~User() { Dispose(); }

engine::ConsoleUserHandle GameCoreRuntimeManager::User::UserHandle() const {
  std::lock_guard lock(userLock);
  return userHandle;
}

std::string GameCoreRuntimeManager::User::GamerTag() const {
  std::lock_guard lock(userLock);
  return gamerTag;
}

void GameCoreRuntimeManager::User::SetGamerTag(std::string value) {
  std::lock_guard lock(userLock);
  gamerTag = std::move(value);
}

std::shared_ptr<engine::Texture> GameCoreRuntimeManager::User::UserDisplayImage() const {
  std::lock_guard lock(userLock);
  return userDisplayImage;
}

void GameCoreRuntimeManager::User::SetUserDisplayImage(std::shared_ptr<engine::Texture> image) {
  std::lock_guard lock(userLock);
  userDisplayImage = std::move(image);
}

engine::ConsoleStoreContextHandle GameCoreRuntimeManager::User::StoreContext() const {
  std::lock_guard lock(userLock);
  return xblStoreContext;
}

bool GameCoreRuntimeManager::User::SaveInitialised() const {
  std::lock_guard lock(saveLock);
  return saveInitialised;
}

void GameCoreRuntimeManager::User::SetSaveInitialised(bool value) {
  std::lock_guard lock(saveLock);
  saveInitialised = value;
}

bool GameCoreRuntimeManager::User::HasSignOutDeferral() const {
  std::lock_guard lock(userLock);
  return signOutDeferralHandle != 0;
}

float GameCoreRuntimeManager::User::SignOutTimer() const {
  std::lock_guard lock(userLock);
  return signOutTimer;
}

void GameCoreRuntimeManager::User::SetUserState(GameCoreRuntimeManagerUsersState state) {
  // A disposed record keeps the NotSignedIn state that Dispose gave it.
  if (IsDisposed()) return;
  userState = state;
}

void GameCoreRuntimeManager::User::SetUserActive(bool active) { isActiveUser = active; }

// Loads the name, the picture, the save system and the service contexts. It is apart from the
// constructor because shared_from_this needs a shared pointer that already owns the record.
void GameCoreRuntimeManager::User::Init() {
  if (IsDisposed()) return;
  const engine::ConsoleUserHandle handle = UserHandle();
  std::string tag;
  if (Succeeded(GameCoreRuntimeManagerUsersRuntime().GetGamertag(handle, engine::ConsoleGamertagComponent::UniqueModern, tag), "XUserGetGamertag")) {
    SetGamerTag(std::move(tag));
    if (IsActiveUser()) UpdateEngagedUser(shared_from_this());
  }
  std::shared_ptr<User> self = shared_from_this();
  GameCoreRuntimeManagerUsersRuntime().GamerPictureAsync(
      handle, engine::ConsoleGamerPictureSize::Small, [self](engine::ConsoleResult hresult, std::vector<uint8_t> bytes) {
        if (!Succeeded(hresult, "XUserGetGamerPictureAsync")) return;
        CoreLoop::InvokeSafe([self, bytes = std::move(bytes)] {
          // Tested on the main thread, since the user may have been disposed between the answer
          // and this action; a picture set after that would miss its release.
          if (self->IsDisposed()) return;
          ReleaseOnMainThread(self->UserDisplayImage());
          // The engine's decoder gives RGBA whatever format the texture was made with.
          std::shared_ptr<engine::Texture> picture = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32, false);
          (void)picture->DecodePng(bytes);
          self->SetUserDisplayImage(std::move(picture));
          if (self->IsActiveUser()) UpdateEngagedUser(self);
        });
      });
  InitialiseSaveSystem(false);
  std::lock_guard lock(userLock);
  // A context that exists is kept. If the live one cannot be made now, XblContextHandle tries
  // again when it is next needed.
  if (xblContextHandle == 0) {
    engine::ConsoleLiveContextHandle context = 0;
    if (Succeeded(GameCoreRuntimeManagerUsersRuntime().CreateLiveContext(userHandle, context), "XblContextCreateHandle")) xblContextHandle = context;
  }
  if (xblStoreContext == 0) {
    engine::ConsoleStoreContextHandle context = 0;
    if (Succeeded(GameCoreRuntimeManagerUsersRuntime().CreateStoreContext(userHandle, context), "XStoreCreateContext")) xblStoreContext = context;
  }
}

engine::ConsoleLiveContextHandle GameCoreRuntimeManager::User::XblContextHandle() {
  std::lock_guard lock(userLock);
  // Made on demand. A disposed user gets no new context, which nothing would close any more, and
  // the achievement fetches take the resulting zero as a reason to stop.
  if (xblContextHandle == 0 && !IsDisposed()) {
    engine::ConsoleLiveContextHandle context = 0;
    if (Succeeded(GameCoreRuntimeManagerUsersRuntime().CreateLiveContext(userHandle, context), "XblContextCreateHandle")) xblContextHandle = context;
  }
  return xblContextHandle;
}

void GameCoreRuntimeManager::User::DeferUserSignOut() {
  if (IsDisposed()) return;
  {
    std::lock_guard lock(userLock);
    // One deferral per user: a second event neither takes another nor sets the timer back.
    if (signOutDeferralHandle != 0) return;
    engine::ConsoleSignOutDeferralHandle deferral = 0;
    if (!Succeeded(GameCoreRuntimeManagerUsersRuntime().GetSignOutDeferral(deferral), "XUserGetSignOutDeferral")) return;
    signOutDeferralHandle = deferral;
    signOutTimer = SIGN_OUT_DELAY;
  }
  // The list shares ownership, so the record lives at least until its timer has run out.
  AddDeferredSignOut(shared_from_this());
}

bool GameCoreRuntimeManager::User::UpdateSignOutDeferral(float deltaTime) {
  {
    std::lock_guard lock(userLock);
    signOutTimer -= deltaTime;
    if (signOutTimer > 0.0f) return true;
  }
  FinishUserSignOut();
  return false;
}

void GameCoreRuntimeManager::User::FinishUserSignOut() {
  std::lock_guard lock(userLock);
  // Zero means that no deferral is held, and state and save are then left alone. So the timer may
  // run out harmlessly after RemoveUser has already finished the sign-out.
  if (signOutDeferralHandle == 0) return;
  GameCoreRuntimeManagerUsersRuntime().CloseSignOutDeferral(signOutDeferralHandle);
  signOutDeferralHandle = 0;
  SetUserState(GameCoreRuntimeManagerUsersState::SignedOut);
  DisposeSave();
}

// Gives back all that the record owns, once. The first test is a quick way out without the lock;
// the second catches a thread that waited while another one disposed.
void GameCoreRuntimeManager::User::Dispose() {
  if (isDisposed.load()) return;
  std::lock_guard lock(userLock);
  if (isDisposed.load()) return;
  userState = GameCoreRuntimeManagerUsersState::NotSignedIn;
  // Raised before the handles are closed, so no new context is made from here on and the state
  // stays NotSignedIn even when FinishUserSignOut asks for SignedOut below.
  isDisposed = true;
  if (userHandle != 0) GameCoreRuntimeManagerUsersRuntime().CloseUserHandle(userHandle);
  userHandle = 0;
  if (xblContextHandle != 0) GameCoreRuntimeManagerUsersRuntime().CloseLiveContext(xblContextHandle);
  xblContextHandle = 0;
  if (xblStoreContext != 0) GameCoreRuntimeManagerUsersRuntime().CloseStoreContext(xblStoreContext);
  xblStoreContext = 0;
  ReleaseOnMainThread(std::move(userDisplayImage));
  userDisplayImage.reset();
  FinishUserSignOut();
  std::shared_ptr<GameCoreSaveHandler> handler;
  {
    std::lock_guard saveGuard(saveLock);
    saveInitialised = false;
    // Taken out under saveLock and disposed after it is released, so the handler's own teardown
    // does not run under that lock.
    handler = std::move(saveHandler);
  }
  if (handler) handler->Dispose();
}

}  // namespace Tolvane::GameCore
