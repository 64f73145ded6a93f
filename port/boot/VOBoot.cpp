#include "port/boot/VOBoot.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/reflect/Reflect.h"

#ifndef EMBERWAKE_EXPECTED_OBB_SHA256
#define EMBERWAKE_EXPECTED_OBB_SHA256 ""
#endif

bool VOBoot::SetupActive = false;
std::string VOBoot::bootObbPath;
std::string VOBoot::bootObbDir;
std::string VOBoot::bootWhy;
bool VOBoot::bootDataOk = false;
bool VOBoot::bootVerifyPending = false;
std::string VOBoot::EXPECTED_OBB_SHA256 = EMBERWAKE_EXPECTED_OBB_SHA256;

namespace {

constexpr int64_t MinObbBytes = 67108864;  // 64 MiB: anything smaller is a broken copy
constexpr int64_t BytesPerMB = 1048576;
constexpr const char* PickerClass = "com.zorvet.voaux.VOPicker";
constexpr const char* StampFile = "vo_data_stamp.txt";
constexpr const char* PendingFile = "vo_data_pending.txt";
// A stamp is one short line; a larger file is no stamp.
constexpr int64_t MaxStampBytes = 4096;

std::string Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The engine's current activity; the player class is released before it is handed out.
engine::JavaObject CurrentActivity() {
  engine::JavaClass player(engine::JavaBridge::PlayerClassName);
  return player.GetStatic<engine::JavaObject>("currentActivity");
}

// The whole boot state goes with the engine, so that a fresh engine (the next test, a relaunch)
// boots from nothing.
void ResetBootState() {
  VOBoot::SetupActive = false;
  VOBoot::bootObbPath.clear();
  VOBoot::bootObbDir.clear();
  VOBoot::bootWhy.clear();
  VOBoot::bootDataOk = false;
  VOBoot::bootVerifyPending = false;
  VOBoot::EXPECTED_OBB_SHA256 = EMBERWAKE_EXPECTED_OBB_SHA256;
}

const bool voBootRegistered = [] {
  engine::Startup::Before(0, &VOBoot::Boot);
  engine::Engine::RegisterModule(engine::EngineModule{"VOBoot", 0, nullptr, &ResetBootState});
  return true;
}();

}  // namespace

REFLECT_TYPE(VOBoot, engine::Component) { REFLECT_FIELD(obbPath); }

void VOBoot::Boot() {
  if (engine::App::Platform() != engine::PlatformId::Android) return;
  try {
    ResolveObbPathStatic();
    AdoptStrayObb();
    std::string why;
    bootDataOk = ObbLooksValidStatic(why);
    bootWhy = why;
    // The set-up screen comes first whatever the data's state.
    SetupActive = true;
    engine::Log::Info(bootDataOk ? std::string("VOBoot: game data OK")
                                 : "VOBoot: game data not usable (" + bootWhy + ")");
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    object.KeepAcrossLoads();
    object.AddComponent<VOBoot>();
  } catch (const std::exception& e) {
    engine::Log::Exception(e.what());
  }
}

void VOBoot::ResolveObbPathStatic() {
  const std::string package = engine::App::Identifier();
  try {
    engine::JavaObject activity = CurrentActivity();
    {
      engine::JavaObject folder = activity.Call<engine::JavaObject>("getObbDir");
      bootObbDir = folder.Call<std::string>("getAbsolutePath");
    }
    int versionCode = 1;
    try {
      engine::JavaObject manager = activity.Call<engine::JavaObject>("getPackageManager");
      engine::JavaObject info = manager.Call<engine::JavaObject>("getPackageInfo", package, 0);
      versionCode = info.Get<int32_t>("versionCode");
    } catch (const std::exception&) {
      // An unknown version code names the file of the first release, without a log line.
      versionCode = 1;
    }
    bootObbPath = engine::Files::Combine(bootObbDir, engine::Format("main.{0}.{1}.obb", versionCode, package));
  } catch (const std::exception& e) {
    bootObbDir = engine::App::PersistentFolder();
    bootObbPath = engine::Files::Combine(bootObbDir, "main.1." + package + ".obb");
    engine::Log::Info("VOBoot: obb dir lookup failed (" + std::string(e.what()) + "), assuming " + bootObbPath);
  }
}

void VOBoot::AdoptStrayObb() {
  try {
    if (bootObbDir.empty() || !engine::Files::FolderExists(bootObbDir) || engine::Files::FileExists(bootObbPath)) return;
    for (const std::string& stray : engine::Files::ListFiles(bootObbDir, "main.*.obb")) {
      const auto size = engine::Files::Length(stray);
      if (!size) throw std::runtime_error(size.status.message);
      if (int64_t(*size) < MinObbBytes) continue;
      if (const engine::FileStatus moved = engine::Files::MoveFile(stray, bootObbPath); !moved) {
        throw std::runtime_error(moved.message);
      }
      engine::Log::Info("VOBoot: adopted '" + engine::Files::FileName(stray) + "' as '" +
                        engine::Files::FileName(bootObbPath) + "'");
      return;
    }
  } catch (const std::exception& e) {
    engine::Log::Info("VOBoot: adopt failed " + std::string(e.what()));
  }
}

bool VOBoot::ObbLooksValidStatic(std::string& why) {
  bootVerifyPending = false;
  const bool usable = DataFileUsable(why);
  if (!usable) {
    // Whatever an interrupted build or copy left is of no use now, and it would count against
    // the free space of the next try.
    (void)engine::Files::DeleteFile(bootObbPath + ".part");
  }
  // A mark with no file to verify again has nothing left to say.
  if (!bootVerifyPending) (void)engine::Files::DeleteFile(PendingPath());
  return usable;
}

bool VOBoot::DataFileUsable(std::string& why) {
  why.clear();
  try {
    if (bootObbPath.empty() || !engine::Files::FileExists(bootObbPath)) {
      why = "no game data installed yet";
      return false;
    }
    const auto length = engine::Files::Length(bootObbPath);
    if (!length) throw std::runtime_error(length.status.message);
    const int64_t size = int64_t(*length);
    if (size < MinObbBytes) {
      why = engine::Format("game data looks truncated ({0} MB)", size / BytesPerMB);
      return false;
    }

    // Identities the helper cannot tell stay empty and decide nothing.
    std::string appIdentity, fileIdentity;
    try {
      engine::JavaObject activity = CurrentActivity();
      engine::JavaClass picker(PickerClass);
      appIdentity = picker.CallStatic<std::string>("apkObbGuid", activity);
      fileIdentity = picker.CallStatic<std::string>("obbGuid", bootObbPath);
    } catch (const std::exception& e) {
      engine::Log::Info("VOBoot: guid check unavailable (" + std::string(e.what()) + ")");
    }
    if (!appIdentity.empty() && !fileIdentity.empty() && appIdentity != fileIdentity) {
      engine::Log::Info("VOBoot: OBB belongs to another build (apk " + appIdentity + " vs obb " + fileIdentity + ")");
      why = "the installed game data belongs to a different version of this app";
      return false;
    }

    // An install that was cut off after its file was in place has no stamp yet (or an old
    // one): the file is verified again, not trusted and not deleted.
    if (engine::Files::FileExists(PendingPath())) {
      bootVerifyPending = true;
      why = "the last install was interrupted — the game data will be checked again";
      return false;
    }

    const auto stamp = engine::ReadTextCapped(StampPath(), MaxStampBytes);
    if (stamp && Trim(*stamp) == StampFor(size)) return true;

    // A data file without its stamp outlived a clearing of the app's storage: set it up again.
    (void)engine::Files::DeleteFile(bootObbPath);
    (void)engine::Files::DeleteFile(bootObbPath + ".part");
    why = "app storage was cleared — the game data will be set up again";
    return false;
  } catch (const std::exception& e) {
    why = "could not read game data (" + std::string(e.what()) + ")";
    return false;
  }
}

std::string VOBoot::StampFor(int64_t size) {
  return (EXPECTED_OBB_SHA256.size() == 64 ? EXPECTED_OBB_SHA256 : std::string("nohash")) + ":" +
         std::to_string(size);
}

std::string VOBoot::StampPath() { return engine::Files::Combine(engine::App::PersistentFolder(), StampFile); }

std::string VOBoot::PendingPath() { return engine::Files::Combine(engine::App::PersistentFolder(), PendingFile); }

std::string VOBoot::DescribeInstalledData() const {
  const auto length = engine::Files::Length(obbPath);
  if (!length) return "installed";
  return engine::Format("installed, {0} MB", int64_t(*length) / BytesPerMB);
}
