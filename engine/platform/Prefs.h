#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The preferences store: typed int, float and text entries under text keys, kept in
// "<folder>/prefs.json". Opened on first use (folder = App::PersistentFolder()) or by Open;
// the file is read when the store opens and written atomically by Save, by Close and when
// the app quits. Setting a value does not write the file. Each entry has one type: a getter
// of another type, like a missing key, answers its default. Main thread only.
class Prefs final {
 public:
  Prefs() = delete;

  // Closes a store already open (saving it), then reads "<folder>/prefs.json". An empty
  // folder means App::PersistentFolder(). A file that does not parse is logged and the
  // store starts empty; the next Save replaces it.
  static void Open(const std::string& folder = {});
  // Saves when something changed since the last save, then forgets the entries.
  static void Close();
  static bool IsOpen();
  // The file of the open store; empty while closed.
  static const std::string& FilePath();

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SetInt(std::string_view key, int32_t value);
  // A value that is not finite is refused with a warning: it could not be stored.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // Writes every entry; false (after logging the error) when the file could not be written.
  static bool Save();
};

}  // namespace engine
