#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "port/companion/VOLayout.h"

namespace engine {
class Field;
class Object;
class Renderer;
class Texture;
class TextLabel;
class Transform;
}  // namespace engine
class PlayerData;

// The second-display companion: the one persistent component that drives the second display
// and the port's per-frame services. Started once per run; it lives until the app ends. Its
// members are grouped by the source file that implements them; each later group adds its own
// section below, in the order of those files.
class VODualScreen final : public engine::Component {
 public:
  // ==== Lifecycle (VODualScreen.cpp) ====

  // Set once by EnsureStarted; back to false when the engine shuts down.
  static inline bool started = false;

  // True while the game's own inventory is anywhere but closed; written by the companion's
  // tick from its inventory poll, read by the tweaks.
  static inline bool GameInventoryOpen = false;

  // Once per run: creates the persistent object "VODualScreen" with this component.
  static void EnsureStarted();

  // ==== Layout settings and their live reload (VODualScreen.cpp) ====

  // The file the user edits while the game runs, in the persistent data folder.
  static constexpr std::string_view LayoutFileName = "vods_layout.json";
  // The file is looked at on every 20th poll.
  static constexpr int CfgPollTicks = 20;

  // The current settings; replaced whole by each successful reload.
  VOLayout cfg;
  // Poll counter of the reload.
  int32_t cfgTick = 0;
  // Last-write time (UTC, 100 ns units) of the file that gave `cfg`; 0 until one was loaded.
  int64_t cfgMtime = 0;
  // Last-write time of the last file that did not parse; each bad version is logged once.
  int64_t cfgBadMtime = 0;
  // The record's field names, built on first use.
  static inline std::unordered_set<std::string> _cfgFieldNames;

  // Polls and reloads the layout file; `force` looks at once and reloads even an unchanged file.
  void LoadConfig(bool force);
  // Logs the keys of a layout text that name no field of the record.
  static void LogUnknownConfigKeys(std::string_view text);

  // ==== Utilities (VODualScreen.Util.cpp) ====

  // The equipped charms of one frame.
  struct CharmState {
    uint64_t equipped = 0;  // bit n: charm n is equipped (1..63)
    int32_t hash = 17;      // 31-multiplier hash over the equipped charms 1..40, ascending
    int32_t count = 0;      // charms counted into the hash
    bool Has(int n) const { return n >= 1 && n <= 63 && (equipped >> n & 1u) != 0; }
  };

  static constexpr int CharmCount = 40;
  static constexpr int MaxBakeSide = 4096;
  static constexpr int MaxFsmPops = 1024;

  // Error sites already reported by WarnOnce; never cleared during a run.
  static inline std::unordered_set<std::string> _warned;
  // Player-data field names of the charms, index = charm number (index 0 stays empty).
  static inline std::array<std::string, CharmCount + 1> K_GOT;
  static inline std::array<std::string, CharmCount + 1> K_BROKEN;
  static inline std::array<std::string, CharmCount + 1> K_EQ;
  static inline bool _charmKeysBuilt = false;
  // Property lookups by (component type, name); a missing property is cached as null.
  static inline std::unordered_map<std::type_index, std::unordered_map<std::string, const engine::Field*>> _tmpProps;

  // The textures, sprites, meshes and materials the companion made and owns.
  std::vector<engine::Asset<engine::Object>> frameAssets;
  CharmState _charms;
  int32_t _charmsFrame = -1;
  // Every tree moved to a private layer, with the layer its root had before the first move.
  std::unordered_map<engine::Ref<engine::Transform>, int> routedLayers;
  // The layer of every object of those trees before it was first moved; the restore puts each
  // object back on its own layer.
  std::unordered_map<engine::Ref<engine::Transform>, int> routedObjectLayers;

  // -- Trees, names and layers --
  // Depth first, pre-order, root first, inactive objects included; exact name.
  static engine::Transform* FindDeep(engine::Transform& root, std::string_view name);
  static bool IsUnderNamed(const engine::Transform* t, std::string_view name);
  static bool NameHas(const std::string* text, std::string_view part);
  static bool NameHas(const std::string& text, std::string_view part) { return NameHas(&text, part); }
  static void SetLayerRecursive(engine::Transform& t, int layer);
  void RouteToLayer(engine::Transform* t, int layer);
  // An error inside reaches the caller; the record is then kept.
  void RestoreRoutedLayers();

  // -- Text-mesh texts --
  // The first text component among the object's own components, or null.
  static engine::TextLabel* OwnText(const engine::Transform* t);
  // The first text component of the object or a descendant (inactive ones included), or null.
  static engine::TextLabel* TextUnder(const engine::Transform* t);
  void SetTmpTextByName(engine::Transform& root, std::string_view objectName, const std::string* text);
  void SetTmpFont(engine::Transform* t, float size);
  void WrapTmp(engine::Transform* t, float worldWidth);
  void SetTmpLineSpacing(engine::Transform* t, float spacing);
  static void SetTmpColor(engine::Component* text, engine::Color color);
  static const engine::Field* TmpProp(const engine::Component& component, const std::string& name);
  static float EffectiveAlpha(const engine::Renderer& renderer);
  static engine::Bounds ItemBounds(const engine::Transform& t);

  // -- Localisation and charms --
  std::string CharmString(std::string_view key);
  std::string LocalizedLabel(const std::string& english, const std::vector<std::string>& keys);
  static void BuildCharmKeys();
  bool CharmGot(PlayerData* pd, int n);
  bool CharmBroken(PlayerData* pd, int n);
  CharmState Charms();

  // -- Art, assets and textures --
  // Art-cache names.
  static constexpr std::string_view ArtFleur = "vods_fleur";
  static constexpr std::string_view ArtFleurBot = "vods_fleur_bot";
  static constexpr std::string_view ArtSepTop = "vods_sep_top";
  static constexpr std::string_view ArtSepBot = "vods_sep_bot";
  static constexpr std::string_view ArtLogo = "vologo";

  // Region as fractions of the source, origin at its lower left.
  static std::shared_ptr<engine::Texture> BakeRegion(const engine::Texture* source, float x, float y, float w, float h);
  void CacheCompanionTex(std::string_view name, const engine::Texture* texture);
  std::shared_ptr<engine::Texture> LoadCompanionTex(std::string_view name);
  static engine::Texture* FindLoadedTexture(std::string_view exactName, std::string_view namePart);
  template <class T>
  std::shared_ptr<T> Own(std::shared_ptr<T> asset) {
    if (asset) frameAssets.emplace_back(asset);
    return asset;
  }
  template <class T>
  engine::Asset<T> Own(engine::Asset<T> asset) {
    if (asset) frameAssets.emplace_back(asset);
    return asset;
  }
  void DestroyOwnedAssets();

  // -- Logging and state machines --
  void Dbg(std::string_view text) const;
  static void WarnOnce(std::string_view site, const std::exception& error);
  static void DrainFsmStack();

  // ==== Map zones (VODualScreen.Tweaks.cpp) ====

  // The player-data bool that marks the map of the game manager's current map zone as owned
  // ("mapCrossroads", "mapCity", ...); none for a zone without a map, without a game manager,
  // or on an error.
  static std::optional<std::string> MapBoolForCurrentZone();
};
