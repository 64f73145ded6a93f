/*
 * Tests the save import from both ends: the menu button with its confirm prompt, and the manager's
 * routine that writes offered saves into free slots. A fake platform stands in for the real one;
 * it records what it is asked and gives most answers through CoreLoop on the next frame, so tests
 * must step frames before they read the results. Button tests go from submit through the prompt to
 * a fetch, while the parameterised cases hand a list straight to the routine. Closing the system
 * dialogs marks the end of an import in both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiText.h"
#include "foundation/CoreLoop.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuButtonSaveImport.h"
#include "ui/widgets/PreselectOption.h"

namespace {

// Offered data that records the slot it was written to and answers on the next frame.
class OfferedData : public Platform::ImportDataInfo {
 public:
  // isSaveSlot belongs to the base class, so it is assigned in the body; an initializer list
  // cannot name it.
  OfferedData(bool saveSlot, bool writes) : writes_(writes) { isSaveSlot = saveSlot; }
  // The slot is recorded before the outcome is reported, so writtenTo also lists attempts that
  // fail.
  void Save(int slotIndex, std::function<void(bool)> callback) override {
    writtenTo.push_back(slotIndex);
    // The result is captured by value, so the delayed call does not depend on this object still
    // existing.
    CoreLoop::InvokeNext([callback, ok = writes_] { callback(ok); });
  }
  std::vector<int> writtenTo;

 private:
  bool writes_;
};

// A platform that offers import, with the slots in use and the offered data set by the test.
class ImportPlatform : public flowtest::EngagementPlatform {
 public:
  std::set<int> usedSlots;
  // No value and an empty list are different answers: unset, as by default, means there is no data
  // to import, while emplace() offers a list with no entries.
  std::optional<std::vector<std::shared_ptr<Platform::ImportDataInfo>>> offered;
  std::vector<int> questions;
  std::vector<Platform::ImportDataResult> results;
  int fetches = 0;
  int dialogsClosed = 0;
  bool offersImport = true;

  std::string DisplayName() const override { return "Importer"; }
  bool ShowSaveDataImport() const override { return offersImport; }
  std::string SaveImportLabel() const override { return "Bring Saves Over"; }
  void FetchImportData(
      std::function<void(std::optional<std::vector<std::shared_ptr<ImportDataInfo>>>)> callback) override {
    ++fetches;
    // The list is copied at the time of the call; changing offered afterwards does not alter an
    // answer already queued.
    CoreLoop::InvokeNext([callback, list = offered] { callback(list); });
  }
  // Answers from usedSlots alone. Save does not add to that set, so a slot written during an
  // import is still reported as free.
  void IsSaveSlotInUse(int slotIndex, BoolCallback callback) override {
    questions.push_back(slotIndex);
    CoreLoop::InvokeNext([callback, used = usedSlots.count(slotIndex) > 0] { callback(used); });
  }
  void DisplayImportDataResultMessage(const ImportDataResult& result, std::function<void()> callback) override {
    results.push_back(result);
    CoreLoop::InvokeNext(std::move(callback));
  }
  // Unlike the other requests this one calls back at once, within the same call, and it accepts an
  // empty callback.
  void CloseSystemDialogs(std::function<void()> callback) override {
    ++dialogsClosed;
    if (callback) callback();
  }
};

class SaveImportTest : public uitest::MenuWidgetsTest {
 protected:
  void SetUp() override {
    MenuWidgetsTest::SetUp();
    importer = &engine::SceneObject::Create("ImportPlatform").AddComponent<ImportPlatform>();
    manager->ui = engine::Ref<UIManager>(ui);

    // The menu fades out (and so goes inactive) while the prompt shows: the prompt moves under
    // the menu's parent, the root.
    root = &engine::SceneObject::Create("MenuCanvas");
    engine::SceneObject& menu = engine::SceneObject::Create("ExtrasMenu");
    menu.Transform().SetParent(&root->Transform(), false);
    menuGroup = &menu.AddComponent<engine::UiCanvasGroup>();
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.Transform().SetParent(&menu.Transform(), false);

    engine::SceneObject& promptObject = engine::SceneObject::Create("ImportPrompt");
    promptObject.Transform().SetParent(&holder.Transform(), false);
    prompt = &promptObject.AddComponent<engine::UiCanvasGroup>();
    prompt->alpha = 0.0f;
    engine::SceneObject& choice = engine::SceneObject::Create("Yes");
    choice.Transform().SetParent(&promptObject.Transform(), false);
    promptChoice = &choice.AddComponent<MenuButton>();
    preselect = &promptObject.AddComponent<PreselectOption>();
    preselect->itemToHighlight = engine::Ref<engine::UiSelectable>(promptChoice);

    engine::SceneObject& buttonObject = engine::SceneObject::Create("SaveImport");
    buttonObject.Transform().SetParent(&holder.Transform(), false);
    // Kept inactive while the fields are filled in, so the button first becomes active with its
    // label, prompt and menu already set.
    buttonObject.SetActive(false);
    button = &buttonObject.AddComponent<MenuButtonSaveImport>();
    label = &buttonObject.AddComponent<engine::UiText>();
    button->textField = engine::Ref<engine::UiText>(label);
    button->parentGroup = engine::Ref<engine::UiCanvasGroup>(menuGroup);
    button->importPromptGroup = engine::Ref<engine::UiCanvasGroup>(prompt);
    button->importPreselectOption = engine::Ref<PreselectOption>(preselect);
    button->menuParent = engine::Ref<engine::Transform>(&menu.Transform());
    buttonObject.SetActive(true);
    Frames(1, Step);
    // Drops whatever set-up logged, so a test finds only its own messages.
    log.Clear();
  }

  // Runs the import of `offered` to its end.
  void Import(std::vector<std::shared_ptr<Platform::ImportDataInfo>> offered) {
    manager->StartRoutine(manager->ProcessImportData(std::move(offered)));
    // The limit of 100 frames turns an import that never finishes into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 100 && importer->dialogsClosed == 0; ++i) Frames(1, Step);
    ASSERT_EQ(importer->dialogsClosed, 1);
  }

  ImportPlatform* importer = nullptr;
  engine::SceneObject* root = nullptr;
  engine::UiCanvasGroup* menuGroup = nullptr;
  engine::UiCanvasGroup* prompt = nullptr;
  MenuButton* promptChoice = nullptr;
  PreselectOption* preselect = nullptr;
  MenuButtonSaveImport* button = nullptr;
  engine::UiText* label = nullptr;
  engine::UiEventData data;
};

TEST_F(SaveImportTest, LabelsItselfWithThePlatformsTextAndStartsWithThePromptHidden) {
  EXPECT_EQ(label->text, "Bring Saves Over");
  // OwnActive reads the prompt's own flag, so the result does not depend on whether the menu above
  // it is active.
  EXPECT_FALSE(prompt->Object().OwnActive());
}

TEST_F(SaveImportTest, TwoSubmitsShowOnePrompt) {
  // Without a menu to fade the button stays pressable while its prompt shows.
  button->parentGroup.Reset();
  button->OnSubmit(data);
  EXPECT_TRUE(button->showingConfirm);
  Frames(5, Step);
  // Five frames leave the fade under way; the assertion rules out a fade that has not begun, which
  // would make the later comparison meaningless.
  const float partway = prompt->alpha;
  ASSERT_GT(partway, 0.0f);
  button->OnSubmit(data);
  // A second prompt would have started its fade from 0 again.
  Frames(1, Step);
  EXPECT_GT(prompt->alpha, partway);
  Frames(40, Step);
  EXPECT_FLOAT_EQ(prompt->alpha, 1.0f);
  EXPECT_EQ(importer->fetches, 0);
}

TEST_F(SaveImportTest, ThePromptReplacesTheMenuAndConfirmingGivesTheMenuBack) {
  button->OnSubmit(data);
  // Forty frames are enough for both fades, the menu going out and the prompt coming in.
  Frames(40, Step);
  EXPECT_FLOAT_EQ(prompt->alpha, 1.0f);
  EXPECT_TRUE(prompt->interactable);
  // This holds only because the prompt has left Holder, which sits under the menu and goes
  // inactive with it.
  EXPECT_TRUE(prompt->Object().ActiveInTree());
  EXPECT_EQ(prompt->Transform().Parent(), &root->Transform());
  EXPECT_FLOAT_EQ(menuGroup->alpha, 0.0f);
  EXPECT_EQ(Selected(), &promptChoice->Object());
  EXPECT_EQ(importer->fetches, 0);

  // An empty list is enough here, since the test only counts the fetch.
  importer->offered.emplace();
  button->ConfirmPrompt();
  // The guard drops as soon as the prompt is confirmed, before any fade has run.
  EXPECT_FALSE(button->showingConfirm);
  Frames(40, Step);
  EXPECT_EQ(importer->fetches, 1);
  EXPECT_FLOAT_EQ(prompt->alpha, 0.0f);
  EXPECT_FLOAT_EQ(menuGroup->alpha, 1.0f);
  EXPECT_TRUE(menuGroup->interactable);
  EXPECT_EQ(Selected(), &button->Object());
}

TEST_F(SaveImportTest, CancelClosesThePromptWithoutImporting) {
  button->OnSubmit(data);
  Frames(40, Step);
  button->CancelConfirmPrompt();
  Frames(40, Step);
  // Both flags must be down once the fade is over, or the next submit could be refused.
  EXPECT_FALSE(button->isCancelling);
  EXPECT_FALSE(button->showingConfirm);
  EXPECT_EQ(importer->fetches, 0);
  EXPECT_FLOAT_EQ(prompt->alpha, 0.0f);
  EXPECT_FLOAT_EQ(menuGroup->alpha, 1.0f);
  EXPECT_EQ(Selected(), &button->Object());
  // Guarded again: a new submit shows the prompt again.
  button->OnSubmit(data);
  EXPECT_TRUE(button->showingConfirm);
}

TEST_F(SaveImportTest, APromptWithoutItsPreselectOptionImportsAtOnce) {
  // With no option to preselect, submit skips the prompt and goes straight to the fetch.
  button->importPreselectOption.Reset();
  importer->offered.emplace();
  button->OnSubmit(data);
  EXPECT_FALSE(button->showingConfirm);
  EXPECT_FALSE(prompt->Object().OwnActive());
  Frames(3, Step);
  EXPECT_EQ(importer->fetches, 1);
}

TEST_F(SaveImportTest, APlatformWithoutImportOnlyLogs) {
  importer->offersImport = false;
  button->OnSubmit(data);
  Frames(40, Step);
  // Confirming is tried as well as submitting, as both lead to an import; neither may reach the
  // fetch.
  button->ConfirmPrompt();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Importer does not support save data import."));
  EXPECT_FALSE(button->showingConfirm);
  EXPECT_EQ(importer->fetches, 0);
}

TEST_F(SaveImportTest, NoOfferedDataClosesTheDialogs) {
  // Skips the prompt, so the submit alone starts the import. The offered data stays unset, and the
  // import must then end without a result message.
  button->importPreselectOption.Reset();
  button->OnSubmit(data);
  Frames(3, Step);
  EXPECT_EQ(importer->fetches, 1);
  EXPECT_EQ(importer->dialogsClosed, 1);
  EXPECT_TRUE(importer->results.empty());
}

struct ImportCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::set<int> usedSlots;
  // Per offered entry: a save slot?, does its Save report written?
  std::vector<std::pair<bool, bool>> offered;
  // Per offered entry, the slots it was written to.
  std::vector<std::vector<int>> writtenTo;
  int importedCount;
  // Counts the save slots offered, written or not; other data is left out.
  int importTotal;
  // True in the table only where importedCount equals importTotal.
  bool success;
};

// Each case gets a fixture of its own, so the platform's counters start at 0 as Import needs.
class SaveImportCaseTest : public SaveImportTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(SaveImportCaseTest, CountsOnlyWrittenSavesIntoFreeSlots) {
  const ImportCase& c = GetParam();
  importer->usedSlots = c.usedSlots;
  std::vector<std::shared_ptr<Platform::ImportDataInfo>> offered;
  // Holds the same objects under their own type, so writtenTo can be read after the import has
  // finished with its list.
  std::vector<std::shared_ptr<OfferedData>> entries;
  for (const auto& [saveSlot, writes] : c.offered) {
    entries.push_back(std::make_shared<OfferedData>(saveSlot, writes));
    offered.push_back(entries.back());
  }
  Import(offered);
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->writtenTo, c.writtenTo[i]) << i;
  ASSERT_EQ(importer->results.size(), 1u);
  EXPECT_EQ(importer->results[0].importedCount, c.importedCount);
  EXPECT_EQ(importer->results[0].importTotal, c.importTotal);
  EXPECT_EQ(importer->results[0].success, c.success);
}

// In the first case slots 1, 2 and 4 are taken, so the first save goes to 3 and the second finds
// no room: 1 of 2, no success. In the last, the save to slot 1 fails, yet the next one goes to 2
// although the platform still calls 1 free, so the routine itself has to move past a slot it has
// tried.
INSTANTIATE_TEST_SUITE_P(
    Offers, SaveImportCaseTest,
    ::testing::Values(
        ImportCase{"TwoSavesOnlySlotThreeFree", {1, 2, 4}, {{true, true}, {true, true}}, {{3}, {}}, 1, 2, false},
        ImportCase{"OtherDataGoesToSlotZeroUncounted", {}, {{false, true}, {true, true}}, {{0}, {1}}, 1, 1, true},
        ImportCase{"ASaveThatReportsFalse", {}, {{true, false}}, {{1}}, 0, 1, false},
        ImportCase{"FailedSaveStillUsesUpItsSlot", {}, {{true, false}, {true, true}}, {{1}, {2}}, 1, 2, false}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

}  // namespace
