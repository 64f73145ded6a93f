#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture;
class Transform;
}

// The port's skin mods: folders of PNG sheets under "mods" in the persistent data folder, each
// sheet replacing the game sprite sheet its file is named after while the game's data stays
// untouched. This class keeps the registry "mods.json" (priority order, display names, enabled
// flags, sheet counts) and runs the per-frame skin driver that loads the enabled sheets. Static
// only; main thread only; nothing here throws to its callers.
class VOMods final {
 public:
  VOMods() = delete;

  // One registered mod; `id` is its folder's name inside the mods folder.
  struct ModEntry {
    std::string id;
    std::string name;
    // 1 is enabled; any other value counts as disabled.
    int32_t enabled = 0;
    int32_t sheets = 0;
  };

  struct ModRegistry {
    std::vector<ModEntry> entries;
  };

  // One wanted replacement sheet: the decoded PNG, owned by `want`.
  struct Sheet {
    std::shared_ptr<engine::Texture> tex;
    std::string modId;
    std::string file;
  };

  // ---- Registry and mod folders ----

  // None until the first operation that needs it; then it lives for the rest of the run.
  static inline std::unique_ptr<ModRegistry> reg;
  // Grows by one at every enable, disable, delete and registration; never decreases.
  static inline int32_t SkinStamp = 0;
  // The wanted sheets must be rebuilt; only RebuildWant clears it.
  static inline bool dirty = true;

  static std::string ModsRoot();
  static std::string RegPath();
  // The folder of a mod: none for an id that is empty, "." or "..", holds a path separator, or
  // whose folder would lie outside the mods folder. The registry is hand-editable, so every
  // join of an id goes through here.
  static std::optional<std::string> ModFolder(const std::string& id);
  static void LoadRegistry();
  static void SaveRegistry();
  // The live list in priority order; read it, do not change it.
  static const std::vector<ModEntry>& List();
  static bool AnyEnabled();
  // Bytes of every file under the mod's folder; 0 when it cannot be listed.
  static int64_t ModBytes(const std::string& id);
  // "*.png" files under the folder, sub-folders included; 0 on any error.
  static int32_t CountSheets(const std::string& folder);
  static void SetEnabled(const std::string& id, bool on);
  static void Delete(const std::string& id);
  // Adds or updates the entry of a mod folder that was just written, enabled.
  static void RegisterImported(const std::string& id, const std::string& name);
  // Writes a recoloured copy of the hero's first sheet as the mod "_selftest" and enables it.
  static void GenerateSelfTestSkin();

  // ---- Skin driver and wanted sheets ----

  // Sheet key (lower-case file name without folder and extension) -> the wanted sheet.
  static inline std::map<std::string, std::shared_ptr<Sheet>> want;
  // Unscaled seconds.
  static inline float nextScan = 0.0f;
  static inline bool sceneHooked = false;
  static inline int32_t lastSelfTestN = 0;
  // Sprites the passes made; they live until the passes' restore drops them.
  static inline std::vector<std::shared_ptr<engine::Sprite>> ownedSprites;

  // The companion calls it at the end of every frame.
  static void Tick(bool enabled, bool debugLog, int32_t selfTestN);
  // Undoes every change of every skin pass; `want` stays loaded.
  static void RestoreAll();
  static void RebuildWant(bool debugLog);
  // The decoded PNG, or none for a file under 16 bytes or over 96 MiB, or one the decoder
  // refuses (these without a log line).
  static std::shared_ptr<engine::Texture> LoadPng(const std::string& path);
  static bool IsStillUsed(const std::map<std::string, std::shared_ptr<Sheet>>& sheets,
                          const engine::Texture* tex);
  // A CPU-readable copy of any texture, GPU-only ones included; the caller owns it.
  static std::shared_ptr<engine::Texture> GpuReadableCopy(const engine::Texture& source);
  // Depth first, parent before children, inactive objects included.
  static engine::Transform* FindChildDeep(engine::Transform* root, const std::string& name);
  // A sprite over the whole sheet, pivot at the centre, registered in `ownedSprites`.
  static std::shared_ptr<engine::Sprite> SheetSprite(const Sheet& sheet, const engine::Sprite* likeThis);
  static std::shared_ptr<engine::Sprite> OwnSpr(std::shared_ptr<engine::Sprite> sprite);

  // Smallest and largest sheet file accepted, in bytes.
  static constexpr int64_t MinPngBytes = 16;
  static constexpr int64_t MaxPngBytes = 96ll * 1024 * 1024;

 private:
  // Whether any skin pass has something to put back.
  static bool SomethingApplied();
};
