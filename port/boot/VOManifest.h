#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The data folder of the one desktop release the patch fits: the seven files the patch reads,
// in patch order, and the check list of every file of the folder with its exact size. The
// check list and the target's digest are data of that release: they are read once, on first
// use, from the manifest file, and checked against the constants here. The file holds a first
// line "sha256" TAB the digest (64 lower-case hexadecimal characters, or nothing), then one
// "path" TAB "size" line per file, sorted by ordinal order of the path. Main thread only; the
// loaded lists go when the engine shuts down.
class VOManifest {
 public:
  static constexpr const char* Variant = "gog";
  static constexpr const char* Root = "Vantry Ostrel_Data";
  static constexpr const char* GameVersion = "1.5.12620";
  static constexpr int64_t SourceBytes = 85875784;
  static constexpr int64_t TargetSize = 1095338033;
  static constexpr const char* PatchName = "vo-android-gog.xdelta";
  static constexpr int64_t PatchSize = 924220540;
  static constexpr int32_t InstallFiles = 1759;
  static constexpr int64_t InstallBytes = 5180721756;
  static constexpr std::array<const char*, 7> Paths = {
      "globalgamemanagers", "globalgamemanagers.assets",   "resources.assets",  "sharedassets0.assets",
      "Managed/Assembly-CSharp.dll", "level0", "resources.resource"};
  static constexpr std::array<int64_t, 7> Sizes = {1623748, 598836, 30890200, 34500520, 3652608, 83952, 14525920};

  // "vo_manifest.txt" in the app's streaming-assets folder; tests point it elsewhere.
  static std::string FilePath;
  static constexpr const char* FileName = "vo_manifest.txt";

  // Loaded on first use; empty while the manifest is unavailable.
  static const std::string& TargetSha256();
  static const std::vector<std::string>& CheckPaths();
  static const std::vector<int64_t>& CheckSizes();
  // Loads the manifest unless that was tried already; false, after one logged error naming the
  // file and line, when it is missing or malformed.
  static bool Load();
  // The reason the last load failed, "" after a good one.
  static const std::string& LoadError();

  struct Parsed {
    bool ok = false;
    // "line N: reason" of the first fault.
    std::string error;
    std::string sha256;
    std::vector<std::string> paths;
    std::vector<int64_t> sizes;
  };
  // Reads a manifest text; pure, for the loader and the fuzz target.
  static Parsed Parse(std::string_view text);

  // Forgets what was loaded, so the next use reads the file again.
  static void Reset();
};
