#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BoundField.h"

namespace engine {
class Action;
class SceneObject;
class Component;
class Field;
class Machine;
class Material;
class ParamBase;
class SpriteCollectionData;
class Sprite;
class SpriteDraw;
class Texture;
class Transform;
}
class VOBoot;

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

  // One wanted replacement sheet: the PNG file and, once a pass has asked for its key, the
  // decoded picture, owned by `want`.
  struct Sheet {
    std::shared_ptr<engine::Texture> tex;
    std::string modId;
    std::string file;
    // The file has been decoded, or has failed to decode, for this rebuild.
    bool tried = false;
    // The same key's sheet that this one replaces (of a mod earlier in the registry's list);
    // it stands in when this file does not decode.
    std::shared_ptr<Sheet> before = nullptr;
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
  // The folder of a mod: none for an id that is empty, "." or "..", holds a path separator, is
  // the registry file's name, or whose folder would lie outside the mods folder. The registry is hand-editable, so
  // every join of an id goes through here.
  static std::optional<std::string> ModFolder(const std::string& id);
  static void LoadRegistry();
  static void SaveRegistry();
  // The live list in priority order; read it, do not change it.
  static const std::vector<ModEntry>& List();
  static bool AnyEnabled();
  // Bytes of every file under the mod's folder; 0 when it cannot be listed.
  static int64_t ModBytes(const std::string& id);
  // The files under the folder, sub-folders included, whose extension is ".png" in any letter
  // case (as the import counts them), sorted as the platform lists them.
  static std::vector<std::string> PngFiles(const std::string& folder);
  // PngFiles of the folder; 0 on any error.
  static int32_t CountSheets(const std::string& folder);
  static void SetEnabled(const std::string& id, bool on);
  static void Delete(const std::string& id);
  // Adds or updates the entry of a mod folder that was just written, enabled.
  static void RegisterImported(const std::string& id, const std::string& name);
  // Starts the folder import on the boot object, whose routine it becomes: the user picks a
  // folder, its PNG and text files are copied into a new mod folder and the mod is enabled.
  // Works on Android only; every stage is reported through the boot object's callbacks.
  static void ImportFolder(VOBoot& ui);
  // One file of a picked folder that the import copies.
  struct ImportFile {
    std::string path;  // relative, "/" between folders
    int64_t size = 0;
    std::string docId;
  };
  struct ImportIndex {
    std::vector<ImportFile> files;
    int64_t total = 0;
    int32_t pngs = 0;
  };
  // The files of the picker's index text that the import keeps: PNG, JSON, TXT and INI files of
  // 1 byte to 96 MiB whose relative path stays inside the folder.
  static ImportIndex ReadImportIndex(std::string_view index);
  // The new mod's id from the picked tree's document id (none when it could not be read): a
  // valid folder name of the mods folder, whatever the text.
  static std::string ImportId(const std::optional<std::string>& treeDocId);
  // Writes a recoloured copy of the hero's first sheet as the mod "_selftest" and enables it.
  static void GenerateSelfTestSkin();

  // ---- Skin driver and wanted sheets ----

  // Sheet key (lower-case file name without folder and extension) -> the wanted sheet, the
  // latest in the registry's list, with the ones it replaces behind it.
  static inline std::map<std::string, std::shared_ptr<Sheet>> want;
  // The latest sheet of `key` whose texture is live, and that texture; none otherwise. The
  // first ask decodes the file, so that only keys that name a game sheet or a pass's own sheet
  // are ever decoded (a mod folder may hold any other picture); a file that does not decode
  // gives way to the sheet before it.
  static const Sheet* LiveSheet(const std::string& key);
  static std::shared_ptr<engine::Texture> LiveTexture(const std::string& key);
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
  // Whether a sheet of the table, or one behind it, holds the texture.
  static bool IsStillUsed(const std::map<std::string, std::shared_ptr<Sheet>>& sheets,
                          const engine::Texture* tex);
  // A CPU-readable copy of any texture, GPU-only ones included; the caller owns it.
  static std::shared_ptr<engine::Texture> GpuReadableCopy(const engine::Texture& source);
  // Depth first, parent before children, inactive objects included.
  static engine::Transform* FindChildDeep(engine::Transform* root, const std::string& name);
  // A sprite over the whole sheet, pivot at the centre, registered in `ownedSprites`.
  static std::shared_ptr<engine::Sprite> SheetSprite(const Sheet& sheet, const engine::Sprite* likeThis);
  static std::shared_ptr<engine::Sprite> OwnSpr(std::shared_ptr<engine::Sprite> sprite);

  // ---- Collection swaps and in-place atlases ----

  struct AtlasBak {
    // A readable copy of the atlas before its first change; the backup owns it.
    std::shared_ptr<engine::Texture> copy;
  };

  // Material -> the main texture it had before its first swap.
  static inline std::unordered_map<engine::Ref<engine::Material>, std::shared_ptr<engine::Texture>> orig;
  static inline std::vector<engine::Ref<engine::Material>> deadMats;
  // Lower-case collection name -> sheet key, where the two differ.
  static const std::map<std::string, std::string> COL_ALIAS;
  // Collection name -> the sheet key of each page.
  static const std::map<std::string, std::vector<std::string>> COL_PAGES;
  static inline std::unordered_map<engine::Ref<engine::Texture>, AtlasBak> atlasOrig;
  // Skinned, failed, or without a loadable PNG.
  static inline std::unordered_set<engine::Ref<engine::Texture>> atlasDone;
  static inline std::vector<engine::Ref<engine::Texture>> deadAtlases;
  static inline bool atlasSettled = false;
  static inline int32_t atlasQuiet = 0;

  // The collection pass; the driver runs it at each rescan while a sheet is wanted.
  static void Apply(bool debugLog);
  static int32_t SwapOne(engine::Material* material, const std::shared_ptr<engine::Texture>& texture);
  static int32_t SwapMats(const std::vector<engine::Asset<engine::Material>>& materials,
                          const std::shared_ptr<engine::Texture>& texture);
  static int32_t SwapMatsPaged(const std::vector<engine::Asset<engine::Material>>& materials,
                               const std::vector<std::string>& pages);
  // Overwrites in place every loaded texture named after a wanted sheet.
  static void AtlasPass(bool debugLog);
  static void RestoreAllAtlases();

  // ---- HUD sheet repair ----

  // Skin textures already repaired.
  static inline std::unordered_set<engine::Ref<engine::Texture>> hudRepaired;
  // Family whose empty cells take a sibling of another family of the skin.
  static const std::map<std::string, std::string> FAMILY_SUB;

  // A cell in texture coordinates.
  struct Cell {
    float uMin = 0.0f;
    float vMin = 0.0f;
    float uMax = 0.0f;
    float vMax = 0.0f;
  };

  static void RepairHudSheet(engine::SpriteCollectionData* collection, const std::shared_ptr<engine::Texture>& skin);
  // 4·n·n values: premultiplied colour and alpha on an n × n grid.
  static std::vector<float> RectSig(const engine::Texture& texture, float uMin, float vMin, float uMax, float vMax,
                                    int n);
  static float SigCorr(const std::vector<float>& a, const std::vector<float>& b);
  // Stretches the source cell over the destination cell (CPU pixels only).
  static void CopyRect(engine::Texture& destination, Cell d, const engine::Texture& source, Cell s);
  // The box of the visible pixels as fractions of the rectangle; false when none is visible.
  static bool AlphaBBox(const engine::Texture& texture, float uMin, float vMin, float uMax, float vMax, Cell& box);
  // Fits the visible part of the source cell into the visible box of the reference's cell.
  static void CopyRectFitted(engine::Texture& destination, Cell dr, const engine::Texture& reference,
                             const engine::Texture& source, Cell sr);

  // ---- State-machine sprite passes ----

  // One action field or object variable that a pass set; `machine` owns both, so the backup
  // is skipped once the machine is gone.
  struct FsmBak {
    engine::Ref<engine::Machine> machine;
    engine::ParamBase* fo = nullptr;
    engine::Action* act = nullptr;
    engine::BoundField fi;
    engine::Asset<engine::Sprite> orig;
  };

  // Tables keep their rows in the order the passes walk them.
  using Table = std::vector<std::pair<std::string, std::string>>;
  // Sheet key -> "object>machine>state>action index", objects under "Inv".
  static const Table FSM_TARGETS;
  static inline std::set<std::string> fsmDone;
  // Sheet key -> "object>state>action index>charm display field", objects under the HUD camera.
  static const Table CHARM_FSM;
  static inline std::set<std::string> charmFsmDone;
  static inline std::vector<FsmBak> fsmBak;

  static void FsmSheetPass(engine::Transform* inventory);
  static void CharmFsmPass();
  static engine::Machine* FindFsm(engine::Transform* t, const std::string& name);
  // Puts the sprite into the first sprite field or sprite-holding object variable of the
  // action; false when any of machine, state, action or field is missing.
  static bool FsmSetSprite(engine::Machine* machine, const std::string& stateName, int index,
                           const std::shared_ptr<engine::Sprite>& sprite);
  static void RestoreFsmSprites();

  // ---- Charm-icon and inventory sprite passes ----

  struct SprBak {
    engine::Ref<engine::SpriteDraw> sr;
    engine::Ref<engine::Component> comp;
    const engine::Field* fi = nullptr;
    engine::Asset<engine::Sprite> orig;
  };

  // The icon list's entries before the first change; none until then.
  static inline std::optional<std::vector<engine::Asset<engine::Sprite>>> charmOrig;
  static inline int32_t charmDone = 0;
  // Sheet key -> sprite field of the charm icon list.
  static const Table CHARM_FIELDS;
  // Sheet key -> object under "Inv", optionally "|" and a sprite field of one of its components.
  static const Table INV_TARGETS;
  static inline std::vector<SprBak> invBak;
  static inline std::set<std::string> invDone;
  static inline int32_t invScanT = 0;

  static void CharmIconPass();
  static void InventoryPass();
  static void RestoreInventory();

  // ---- HUD-object and hero-object passes ----

  static inline engine::Ref<engine::SpriteDraw> orbFullSR;
  static inline engine::Asset<engine::Sprite> orbFullOrig;
  static inline engine::Ref<engine::SceneObject> pulseGO;
  // Made once from the "orbfull" sheet and reused until the restore drops it.
  static inline std::shared_ptr<engine::Sprite> orbSkinSprite;
  // The liquid's own material -> its main texture before the first change.
  static inline std::unordered_map<engine::Ref<engine::Material>, std::shared_ptr<engine::Texture>> origLiquid;
  static inline int32_t hudScanT = 0;
  // Sheet key -> names of the objects under the hero that take it.
  static const std::vector<std::pair<std::string, std::vector<std::string>>> HERO_OBJ;
  // Each hero object's own material -> its main texture before the first change.
  static inline std::unordered_map<engine::Ref<engine::Material>, std::shared_ptr<engine::Texture>> origObj;
  static inline std::set<std::string> objDone;

  // The soul orb's full sprite ("orbfull") and its liquid ("liquid"); `debugLog` is not used.
  static void HudObjectPass(bool debugLog);
  static void HeroObjectPass();
  // Puts back what the object, charm, inventory and state-machine passes and the HUD repair
  // changed, and forgets every object they found.
  static void RestoreHudObjects();

  // Smallest and largest sheet file accepted, in bytes.
  static constexpr int64_t MinPngBytes = 16;
  static constexpr int64_t MaxPngBytes = 96ll * 1024 * 1024;

 private:
  // Whether any skin pass has something to put back.
  static bool SomethingApplied();
};
