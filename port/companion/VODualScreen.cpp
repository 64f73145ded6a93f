#include "port/companion/VODualScreen.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(VODualScreen, engine::Component) {}

namespace {

// The companion's statics outlive an engine run; a fresh engine (the next test, a restart)
// starts with no companion and the inventory closed.
const bool voDualScreenRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VODualScreen", 0, nullptr, [] {
                                                        VODualScreen::started = false;
                                                        VODualScreen::GameInventoryOpen = false;
                                                        VODualScreen::_warned.clear();
                                                      }});
  return true;
}();

}  // namespace

void VODualScreen::EnsureStarted() {
  if (started) return;
  started = true;
  engine::SceneObject& object = engine::SceneObject::Create("VODualScreen");
  object.KeepAcrossLoads();
  object.AddComponent<VODualScreen>();
}

namespace {

bool BlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// A quoted name followed by optional white space and a colon: letters, digits and underscores,
// not starting with a digit.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

void VODualScreen::LoadConfig(bool force) {
  try {
    if (!force) {
      const int32_t n = cfgTick;
      cfgTick = static_cast<int32_t>(static_cast<uint32_t>(cfgTick) + 1u);
      if (n % CfgPollTicks != 0) return;
    }
    const std::string path = engine::Files::Combine(engine::App::PersistentFolder(), LayoutFileName);
    if (!engine::Files::FileExists(path)) return;
    const engine::FileResult<int64_t> mtime = engine::Files::LastWriteTicksUtc(path);
    if (!mtime) throw std::runtime_error(mtime.status.message);
    if (*mtime == cfgMtime && !force) return;
    const engine::FileResult<std::string> text = engine::Files::ReadAllText(path);
    if (!text) throw std::runtime_error(text.status.message);
    if (BlankText(*text)) return;
    VOLayout next;
    if (const engine::JsonReadResult read = engine::Json::Read(*text, next); !read) {
      if (*mtime != cfgBadMtime) {
        cfgBadMtime = *mtime;
        engine::Log::Info("VODS cfg parse error (keeping previous config, will retry): " + read.message);
      }
      return;
    }
    cfg = std::move(next);
    cfgMtime = *mtime;
    // The frame's follow-up of switched parts belongs here, before the key report.
    LogUnknownConfigKeys(*text);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS cfg error ") + e.what());
  }
}

void VODualScreen::LogUnknownConfigKeys(std::string_view text) {
  try {
    if (_cfgFieldNames.empty()) {
      if (const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<VOLayout>()) {
        for (const engine::Field& field : type->Fields()) {
          if (!field.IsStatic()) _cfgFieldNames.emplace(field.Name());
        }
      }
    }
    std::vector<std::string> unknown;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '"' || i + 1 >= text.size() || !IsNameStart(text[i + 1])) continue;
      size_t end = i + 2;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      if (end >= text.size() || text[end] != '"') continue;
      size_t after = end + 1;
      while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])) != 0) ++after;
      if (after >= text.size() || text[after] != ':') continue;
      std::string name(text.substr(i + 1, end - i - 1));
      i = end;
      if (_cfgFieldNames.contains(name) || !seen.insert(name).second) continue;
      unknown.push_back(std::move(name));
    }
    if (unknown.empty()) return;
    std::string joined;
    for (const std::string& name : unknown) {
      if (!joined.empty()) joined += ", ";
      joined += name;
    }
    engine::Log::Info(engine::Format("VODS cfg unknown keys ({0}, ignored): {1}", unknown.size(), joined));
  } catch (const std::exception&) {
    // A report that cannot be made changes nothing.
  }
}
