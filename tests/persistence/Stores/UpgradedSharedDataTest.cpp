/*
 * Exercises a store that layers a newer file-backed store over an older preferences-backed one.
 * The seed helpers fill the two layers, Roaming() joins them and runs the upgrade, and the tests
 * then look at one layer or at the combined view. Seeds have to be written before Roaming() is
 * called, because the upgrade happens inside it. Saved file values and the preferences outlive the
 * objects that wrote them, so a second Roaming() call can play the part of a restart.
 */
#include "persistence/Stores/UpgradedSharedData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "foundation/CipherKey.h"
#include "persistence/Stores/JsonSharedData.h"
#include "persistence/Stores/PlayerPrefsSharedData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;
using engine::Prefs;

// ECB mode takes no initialisation vector, so equal text under the same key gives equal output.
// That lets a test compute the exact enciphered key and value it expects to find in the
// preferences.
std::string Cipher(std::string_view text) {
  auto c = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(text), CipherKey::Bytes());
  return engine::Crypto::Base64Encode(*c);
}

// The desktop roaming store: "shared.dat" (new) over the enciphered preferences view (old).
class UpgradedSharedDataTest : public testsupport::EngineTest {
 protected:
  std::string SharedPath() const { return Files::Combine(PersistentFolder(), "shared.dat"); }
  std::unique_ptr<UpgradedSharedData> Roaming() {
    auto roaming = std::make_unique<UpgradedSharedData>(
        std::make_shared<JsonSharedData>(PersistentFolder(), "shared.dat", true),
        std::make_shared<PlayerPrefsSharedData>(true));
    roaming->UpgradeRoamingKeys();
    return roaming;
  }
  // Seeds "shared.dat" with the given ints.
  void SeedShared(std::initializer_list<std::pair<const char*, int>> values) {
    JsonSharedData file(PersistentFolder(), "shared.dat", true);
    for (const auto& [k, v] : values) file.SetInt(k, v);
    // Without this save the values would stay inside this instance, and the store that Roaming()
    // opens on the same path would not see them.
    file.Save();
  }
  // Needs no save: the preferences are shared within the process, so another instance sees the
  // values at once.
  void SeedOld(std::initializer_list<std::pair<const char*, int>> values) {
    PlayerPrefsSharedData old(true);
    for (const auto& [k, v] : values) old.SetInt(k, v);
  }
};

TEST_F(UpgradedSharedDataTest, UnlocksTakeTheLargerValueAndMenuStyleKeepsTheNewOne) {
  SeedShared({{"RecPermadeathMode", 0}, {"menuStyle", 1}, {"shadeMenu", 1}});
  SeedOld({{"RecPermadeathMode", 1}, {"menuStyle", 4}, {"shadeMenu", 0}, {"steelSoulMenu", 1}});
  auto roaming = Roaming();
  ISharedData& fresh = roaming->NewSharedData();
  EXPECT_EQ(fresh.GetInt("RecPermadeathMode", -1), 1);
  EXPECT_EQ(fresh.GetInt("menuStyle", -1), 1);
  EXPECT_EQ(fresh.GetInt("shadeMenu", -1), 1);
  EXPECT_EQ(fresh.GetInt("steelSoulMenu", -1), 1);
  EXPECT_FALSE(fresh.HasKey("infectedMenu"));  // absent from both
}

TEST_F(UpgradedSharedDataTest, MenuStyleIsCopiedWhenMissing) {
  SeedOld({{"menuStyle", 4}});
  EXPECT_EQ(Roaming()->NewSharedData().GetInt("menuStyle", -1), 4);
}

TEST_F(UpgradedSharedDataTest, UpgradeIntRules) {
  struct Row {
    const char* name;
    std::optional<int> oldValue, newValue;
    bool isUnlock;
    std::optional<int> expected;  // the new store afterwards
  };
  // The negative row catches an upgrade that compares against a default of 0: the larger of -4 and
  // 0 would lose the old value, while a missing new key must simply receive -4.
  const Row rows[] = {
      {"unlock, old larger", 3, 1, true, 3},   {"unlock, new larger", 1, 3, true, 3},
      {"unlock, new missing", 2, {}, true, 2}, {"unlock, old missing", {}, 5, true, 5},
      {"unlock, both missing", {}, {}, true, {}}, {"unlock, negative old", -4, {}, true, -4},
      {"copy, new missing", 2, {}, false, 2},  {"copy, new present smaller", 9, 1, false, 1},
      {"copy, old missing", {}, {}, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both stores sit on the same preferences and differ only in the flag, which keeps their "k"
    // entries apart. One DeleteAll therefore clears both before the row's values are set.
    auto fresh = std::make_shared<PlayerPrefsSharedData>(false);
    auto old = std::make_shared<PlayerPrefsSharedData>(true);
    Prefs::DeleteAll();
    if (row.oldValue) old->SetInt("k", *row.oldValue);
    if (row.newValue) fresh->SetInt("k", *row.newValue);
    UpgradedSharedData store(fresh, old);
    store.UpgradeInt("k", row.isUnlock);
    // Presence is checked apart from the value, since a key wrongly created with 0 would look the
    // same as a missing one through GetInt with default 0.
    EXPECT_EQ(fresh->HasKey("k"), row.expected.has_value());
    if (row.expected) {
      EXPECT_EQ(fresh->GetInt("k", 0), *row.expected);
    }
  }
}

TEST_F(UpgradedSharedDataTest, ReadsPreferTheNewStore) {
  SeedShared({{"both", 1}});
  SeedOld({{"both", 2}, {"oldOnly", 3}});
  auto roaming = Roaming();
  EXPECT_TRUE(roaming->HasKey("oldOnly"));
  // The upgrade did not copy this key, so the 3 read below can come only from the fallback to the
  // old store.
  EXPECT_FALSE(roaming->NewSharedData().HasKey("oldOnly"));
  EXPECT_EQ(roaming->GetInt("both", 0), 1);
  EXPECT_EQ(roaming->GetInt("oldOnly", 0), 3);
  EXPECT_TRUE(roaming->GetBool("oldOnly", false));
  EXPECT_EQ(roaming->GetString("missing", "def"), "def");
  EXPECT_FALSE(roaming->HasKey("missing"));
}

TEST_F(UpgradedSharedDataTest, SetsReachBothAndSaveWritesOnlySharedDat) {
  auto roaming = Roaming();
  roaming->SetInt("RecBossRushMode", 1);
  roaming->SetString("note", "x");
  // At once in the preferences store, enciphered.
  EXPECT_EQ(Prefs::GetString(Cipher("RecBossRushMode")), Cipher("1"));
  EXPECT_EQ(Prefs::GetString(Cipher("note")), Cipher("x"));
  roaming->Save();
  EXPECT_TRUE(Files::FileExists(SharedPath()));
  EXPECT_FALSE(Files::Exists(Prefs::FilePath()));

  // After a restart without a preferences save, "shared.dat" alone carries the values.
  Prefs::DeleteAll();
  auto reopened = Roaming();
  EXPECT_EQ(reopened->GetInt("RecBossRushMode", 0), 1);
  EXPECT_EQ(reopened->GetString("note", ""), "x");
}

TEST_F(UpgradedSharedDataTest, UpgradesReachTheFileOnlyWithTheNextSave) {
  SeedOld({{"RecPermadeathMode", 1}});
  auto roaming = Roaming();
  EXPECT_FALSE(Files::Exists(SharedPath()));
  roaming->Save();
  Prefs::DeleteAll();
  EXPECT_EQ(JsonSharedData(PersistentFolder(), "shared.dat", true).GetInt("RecPermadeathMode", 0), 1);
}

TEST_F(UpgradedSharedDataTest, DeletesGoToBoth) {
  SeedShared({{"k", 1}});
  SeedOld({{"k", 2}});
  auto roaming = Roaming();
  // Removing the key from the new store alone would let reads fall back to the old value 2.
  roaming->DeleteKey("k");
  EXPECT_FALSE(roaming->NewSharedData().HasKey("k"));
  EXPECT_FALSE(roaming->OldSharedData().HasKey("k"));
  EXPECT_FALSE(roaming->HasKey("k"));
}

}  // namespace
