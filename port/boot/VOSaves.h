#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"

class VOBoot;

// Moves save slots between the device and any folder the document picker reaches: export
// writes a copy of a slot into a picked folder, import overwrites a slot with a picked file and
// keeps the previous contents beside it (importing that backup gives the slot back). The slot
// files belong to the game's persistence; they are copied byte for byte and never read for their
// content. Both flows run as routines on the set-up object and report only through its
// callbacks, with exactly one message on failure.
// Static only; main thread only.
class VOSaves final {
 public:
  VOSaves() = delete;

  static constexpr int SLOTS = 4;
  static constexpr const char* BACKUP_SUFFIX = ".vobak";
  // The picked file's copy beside the slot until it replaces it; the game's own backup scan
  // ("user{n}.dat.bak…") does not take it for one of its backups.
  static constexpr const char* IMPORT_SUFFIX = ".voimport";
  // The largest file an import accepts: a real save is a few dozen KB.
  static constexpr int64_t MAX_IMPORT_BYTES = 8 * 1048576;

  // The persistent data folder, where the game keeps its slot files.
  static std::string Dir();
  // "user{n}.dat" in Dir.
  static std::string SlotPath(int n);
  // "user{n}_<game version>.dat" in Dir: the copy the game writes beside every save.
  static std::string SlotVersioned(int n);
  static std::string BackupPath(int n);
  static std::string ImportPath(int n);

  // False on any error.
  static bool Exists(int n);
  // "empty", "<size> KB   ·   <last write, local time>" or "unreadable".
  static std::string Describe(int n);

  static void Export(VOBoot& ui, int n);
  static void Import(VOBoot& ui, int n);
  static engine::Routine ExportFlow(VOBoot& ui, int n);
  static engine::Routine ImportFlow(VOBoot& ui, int n);

  // Writes the whole source file as a new document named `displayName` in the picked tree.
  // `where` tells where it went as far as that is known; `error` says why it failed.
  static bool WriteIntoTree(const std::string& treeUri, const std::string& displayName,
                            const std::string& sourcePath, std::string& error, std::string& where);
};
