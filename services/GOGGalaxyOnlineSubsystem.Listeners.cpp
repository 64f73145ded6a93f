/*
 * Connects the store SDK's sign-in and statistics callbacks to the subsystem. Each listener
 * registers itself on construction, sends its request when told to, records success in a flag and
 * notifies its owner. Registering, requesting and unregistering go through StoreCall, whose result
 * at registration decides whether there is anything to undo. The owner is used from the callbacks,
 * so it has to outlive both listeners.
 */
#include "services/GOGGalaxyOnlineSubsystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/StoreServices.h"
#include "services/StoreCall.h"

// ---- Authorization ----

GOGGalaxyOnlineSubsystem::Authorization::Authorization(GOGGalaxyOnlineSubsystem& owner) : subsystem(owner) {
  registered_ = StoreCall([this] { engine::StoreServices::Sdk().RegisterAuthListener(this); });
}

// The SDK was handed this object's address, so the registration must end before the object does.
GOGGalaxyOnlineSubsystem::Authorization::~Authorization() { Dispose(); }

void GOGGalaxyOnlineSubsystem::Authorization::Dispose() {
  if (!registered_) return;
  // Cleared first, so the destructor does nothing more after an explicit Dispose.
  registered_ = false;
  StoreCall([this] { engine::StoreServices::Sdk().UnregisterAuthListener(this); });
}

// The outcome is not returned here; it arrives through the callbacks below.
void GOGGalaxyOnlineSubsystem::Authorization::SignIn() {
  engine::Log::Info("GOG signing in...");
  StoreCall([this] {
    user = &engine::StoreServices::Sdk().User();
    user->SignInGalaxy();
  });
}

void GOGGalaxyOnlineSubsystem::Authorization::OnAuthSuccess() {
  // Set before the owner is told, so code run from OnAuthorized already sees the new state.
  isAuthorized = true;
  engine::Log::Info("GOG authorized");
  subsystem.OnAuthorized();
}

void GOGGalaxyOnlineSubsystem::Authorization::OnAuthFailure(engine::StoreSdkAuthFailureReason reason) {
  isAuthorized = false;
  engine::Log::Error(engine::Format("GOG authorization failed: {0}", engine::StoreSdkFailureName(reason)));
  subsystem.OnAuthFailed();
}

// The owner gets the same call as for a failed sign-in; only the log tells the two apart.
void GOGGalaxyOnlineSubsystem::Authorization::OnAuthLost() {
  isAuthorized = false;
  engine::Log::Error("GOG authorization lost");
  subsystem.OnAuthFailed();
}

// ---- Statistics ----

GOGGalaxyOnlineSubsystem::Statistics::Statistics(GOGGalaxyOnlineSubsystem& owner) : subsystem(owner) {
  registered_ = StoreCall([this] { engine::StoreServices::Sdk().RegisterStatsListener(this); });
}

GOGGalaxyOnlineSubsystem::Statistics::~Statistics() { Dispose(); }

void GOGGalaxyOnlineSubsystem::Statistics::Dispose() {
  if (!registered_) return;
  registered_ = false;
  StoreCall([this] { engine::StoreServices::Sdk().UnregisterStatsListener(this); });
}

void GOGGalaxyOnlineSubsystem::Statistics::Request() {
  engine::Log::Info("GOG requesting user stats and achievements...");
  StoreCall([this] {
    stats = &engine::StoreServices::Sdk().Stats();
    stats->RequestUserStatsAndAchievements();
  });
}

// The user id is not compared with anything, so a successful answer for whichever user sets the
// flag.
void GOGGalaxyOnlineSubsystem::Statistics::OnUserStatsAndAchievementsRetrieveSuccess(engine::StoreSdkUserId userId) {
  (void)userId;
  engine::Log::Info("Retrieved stats");
  didReceive = true;
  subsystem.OnStatisticsReceived();
}

// A failure is only logged: didReceive keeps its value, the owner is not notified, and no new
// request is sent from here.
void GOGGalaxyOnlineSubsystem::Statistics::OnUserStatsAndAchievementsRetrieveFailure(
    engine::StoreSdkUserId userId, engine::StoreSdkStatsFailureReason reason) {
  (void)userId;
  engine::Log::Error(engine::Format("Failed to retrieve stats: {0}", engine::StoreSdkFailureName(reason)));
}
