// The set-up screen's four pages in its Hub stage: the menu, the two ways of providing the game
// data, the save slots and the skin mods. Every pass draws from the services' current state;
// a press acts in the pass that reports it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/platform/App.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiLayout.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOSaves.h"
#include "port/boot/VOUpdate.h"
#include "port/mods/VOGameOptions.h"
#include "port/mods/VOMods.h"
#include "port/mods/VOTweaks.h"

using engine::Gui;
using engine::GuiLayout;
using engine::GuiOption;

namespace {

// Both boxes are rich text, so they show as boxes only in a style with richText on, as okStyle
// has. They carry no trailing spaces, unlike Tick, so the menu rows add their own.
constexpr const char* BoxOn = "<color=#79c479><b>[x]</b></color>";
constexpr const char* BoxOff = "<color=#ffffff><b>[  ]</b></color>";
constexpr const char* NotSelected = "not selected  —  tap to choose";

}  // namespace

// OnGui comes here only in the Hub stage. A handler that sets page does not redraw: the switch has
// already chosen, so the new page appears on the next pass. A value outside the enum is reset to
// Menu by the default branch.
void VOBoot::DrawPage() {
  switch (page) {
    case Page::Import:
      DrawImport();
      break;
    case Page::Saves:
      DrawSaves();
      break;
    case Page::Mods:
      DrawMods();
      break;
    case Page::Menu:
    default:
      page = Page::Menu;
      DrawMenu();
      break;
  }
}

// The status may hold a file system's message.
std::string VOBoot::StatusLine() const { return Plain(hasGameData ? "Game data " + dataStatus : dataStatus); }

// The styles dereferenced here are filled by EnsureStyles, which OnGui runs before any page is
// drawn; a page drawn without it would have none.
void VOBoot::DrawMenu() {
  // Header puts its text inside a colour tag unescaped, which is why StatusLine applies Plain
  // first. With a data file of 2147483648 bytes the line reads "Game data installed, 2048 MB" in
  // green; with no file it is the boot check's reason in amber.
  Header(StatusLine(), hasGameData ? GREEN : AMBER);
  // The last flow's result stays in view until the next flow starts.
  if (!doneMessage.empty()) {
    GuiLayout::Label("<color=#79c479>" + Plain(doneMessage) + "</color>", *dimStyle);
    GuiLayout::Space(14);
  }

  // hasGameData and bootDataOk differ after an install in this session: OnInstalled sets only the
  // first. START GAME then appears, but StartGame takes its restart branch instead of loading the
  // scene, and the label below the button announces that.
  if (hasGameData) {
    if (GuiLayout::Button("START GAME", *okStyle, {GuiOption::Height(104)})) StartGame();
    if (!bootDataOk) GuiLayout::Label("The app reloads once so the new data can be mounted.", *dimStyle);
    GuiLayout::Space(18);
  }

  // A stored value of 1 counts as on only while a second screen is present. Without one the row
  // shows an empty box and "unavailable", and the stored value is left as it is.
  const bool present = VOGameOptions::SecondScreenPresent();
  const bool dualOn = present && VOGameOptions::Value() == 1;
  const std::string dualState = !present ? "unavailable" : dualOn ? "ON" : "off, tap to enable";
  const std::string dualHint = present ? "HUD, map and inventory on the bottom screen; OFF = everything on this display"
                                       : "no second screen detected on this device";
  const std::string dualText = std::string(dualOn ? BoxOn : BoxOff) + "  Dual screen — " + dualState +
                               "\n<color=#b8b8b4><size=19>          " + dualHint + "</size></color>";
  // Button must stay on the left of the &&: the call also draws the row. With present first, the
  // row would vanish on a device without a second screen instead of explaining why it is
  // unavailable.
  if (GuiLayout::Button(dualText, *okStyle, {GuiOption::Height(88)}) && present) {
    VOGameOptions::SetValue(dualOn ? 0 : 1);
  }
  GuiLayout::Space(12);

  const bool shown = VOTweaks::MenuVisible();
  const std::string menuText = std::string(shown ? BoxOn : BoxOff) + "  Mod menu — " +
                               (shown ? "ON" : "off, tap to enable") +
                               "\n<color=#b8b8b4><size=19>          gear on the bottom screen by the fps readout; "
                               "OFF = fully vanilla</size></color>";
  // shown was read before the button was drawn, so the press flips exactly the state the user saw.
  // The text follows on the next pass.
  if (GuiLayout::Button(menuText, *okStyle, {GuiOption::Height(88)})) VOTweaks::SetMenuVisible(!shown);
  GuiLayout::Space(12);

  // The pages share the scroll position.
  if (GuiLayout::Button("Import Game", *okStyle, {GuiOption::Height(88)})) page = Page::Import;
  GuiLayout::Space(12);
  if (GuiLayout::Button("Skins", *okStyle, {GuiOption::Height(88)})) page = Page::Mods;
  GuiLayout::Space(12);
  if (GuiLayout::Button("Save Files", *okStyle, {GuiOption::Height(88)})) page = Page::Saves;
  GuiLayout::Space(12);

  DrawUpdateRow(*okStyle, *dimStyle);

  if (!hasGameData) {
    GuiLayout::Space(20);
    GuiLayout::Label(
        "Open <b>Import Game</b> to build the game data from your own copy of Vantry Ostrel. Until that is done "
        "there is nothing to start.",
        *dimStyle);
  }
}

// Draws one of three rows by VOUpdate::Status. The Checking row has no button, so no second check
// can be started from here while one is running.
void VOBoot::DrawUpdateRow(const engine::GuiStyle& ok, const engine::GuiStyle& dim) {
  switch (VOUpdate::Status) {
    case VOUpdate::State::Checking:
      GuiLayout::Label("<color=#b8b8b4>Checking for updates…</color>", dim);
      return;
    case VOUpdate::State::Available: {
      // The tag is outside text placed in a rich-text label, so it passes through Plain: "<b>"
      // becomes "<<b></b>b>" and is shown as typed rather than read as markup.
      const std::string text = "Update available — <b>" + Plain(VOUpdate::LatestTag) +
                               "</b>\n<color=#b8b8b4><size=19>          you have " + engine::App::Version() +
                               "; tap to open the release page</size></color>";
      if (GuiLayout::Button(text, ok, {GuiOption::Height(88)})) VOUpdate::OpenReleasePage();
      return;
    }
    case VOUpdate::State::Idle:
    case VOUpdate::State::UpToDate:
    case VOUpdate::State::Failed:
    default: {
      // Idle, UpToDate and Failed share this row. The service's message is shown when there is
      // one, otherwise the app's own version, so the row is not blank before a first check.
      const std::string line = VOUpdate::Message.empty() ? "Version " + engine::App::Version() : VOUpdate::Message;
      GuiLayout::BeginHorizontal();
      GuiLayout::Label("<color=#8d8d8a>" + Plain(line) + "</color>", dim);
      if (GuiLayout::Button("Check", ok, {GuiOption::Height(52), GuiOption::Width(150)})) VOUpdate::Begin(this, true);
      GuiLayout::EndHorizontal();
      return;
    }
  }
}

void VOBoot::DrawImport() {
  // Leaving here comes before BeginScrollView, so the early return leaves no scroll view open. It
  // also keeps the Back button outside the scrolled part, in reach at any scroll position.
  if (BackRow()) {
    page = Page::Menu;
    return;
  }
  Header(StatusLine(), hasGameData ? GREEN : AMBER);
  GuiLayout::Label(
      "This app ships with no game data. It builds the data it runs from out of a copy of Vantry Ostrel that you "
      "already own, and there are <b>two ways</b> to do it:",
      *sStyle);
  GuiLayout::Space(8);
  GuiLayout::Label(
      "<b>1.  Your game folder + the patch</b>   —   the app rebuilds the data on this device.\n<b>2.  A finished "
      ".obb</b>   —   built on a PC or in Termux, copied straight in.\n\nEither one is enough. You do not need both.",
      *dimStyle);
  Separator();
  scroll = GuiLayout::BeginScrollView(scroll);

  GuiLayout::Label("METHOD 1 — BUILD IT HERE FROM YOUR OWN COPY", *sepStyle);
  if (hasGameData) GuiLayout::Label("Already done — these are only needed to rebuild it.", *dimStyle);
  GuiLayout::Space(8);

  const bool folder = HasFolder();
  // The info text is stored apart from the uri, so "selected" stands in when the key is missing.
  // StepButton inserts its sub text as rich text, hence Plain for a description that may hold a
  // folder's name.
  const std::string folderSub = folder ? Plain(engine::Prefs::GetString(PP_SRC_INFO, "selected")) : NotSelected;
  if (StepButton(folder, "Your Vantry Ostrel folder", folderSub)) VOProvision::PickGameFolder(*this);
  GuiLayout::Space(8);
  const bool patch = HasPatch();
  const std::string patchSub = patch ? Plain(engine::Prefs::GetString(PP_PATCH_INFO, "selected")) : NotSelected;
  if (StepButton(patch, "Patch file  (vo-android-gog.xdelta)", patchSub)) VOProvision::PickPatch(*this);
  GuiLayout::Space(12);

  const bool ready = folder && patch;
  // Gui::enabled is shared by all controls drawn after it. The press is kept in a local so that
  // the flag is back to true before BuildData runs; left false, it would also disable the .obb
  // button below. With a folder but no patch, ready is false and the label names what is needed.
  Gui::enabled = ready;
  const bool build = GuiLayout::Button(ready ? "Build game data" : "Build game data   (pick both above first)",
                                       *okStyle, {GuiOption::Height(76)});
  Gui::enabled = true;
  if (build) VOProvision::BuildData(*this);

  Separator();
  GuiLayout::Label("METHOD 2 — INSTALL A FINISHED .OBB", *sepStyle);
  GuiLayout::Label("No patching: the file is copied straight into place.", *dimStyle);
  GuiLayout::Space(8);
  // This method does not depend on ready: a finished file needs neither the folder nor the patch.
  if (GuiLayout::Button("        Choose an .obb file", *bStyle, {GuiOption::Height(72)})) {
    VOProvision::PickExistingObb(*this);
  }
  GuiLayout::EndScrollView();
}

void VOBoot::DrawSaves() {
  if (BackRow()) {
    page = Page::Menu;
    return;
  }
  GuiLayout::Label("Save Files", *hStyle);
  GuiLayout::Label(
      "Vantry Ostrel keeps four save slots. Export writes a copy into a folder you choose; import overwrites a slot "
      "from a file you choose.",
      *dimStyle);
  GuiLayout::Space(14);
  scroll = GuiLayout::BeginScrollView(scroll);
  // Slots count from 1 to SLOTS inclusive, and the same number goes to every VOSaves call and to
  // the label.
  for (int n = 1; n <= VOSaves::SLOTS; ++n) {
    const bool exists = VOSaves::Exists(n);
    GuiLayout::Label(engine::Format("{0}<b>Slot {1}</b>   <color=#8d8d8a><size=20>{2}</size></color>", Tick(exists), n,
                                    VOSaves::Describe(n)),
                     *sStyle);
    GuiLayout::BeginHorizontal();
    // Only Export needs an existing save. Import is drawn after the flag is restored, so an empty
    // slot can still be filled.
    Gui::enabled = exists;
    const bool exportPressed =
        GuiLayout::Button("Export", *bStyle, {GuiOption::Height(62), GuiOption::Width(190)});
    Gui::enabled = true;
    const bool importPressed =
        GuiLayout::Button("Import", *bStyle, {GuiOption::Height(62), GuiOption::Width(190)});
    GuiLayout::EndHorizontal();
    // Both presses are acted on after EndHorizontal, once the row's layout group is closed.
    if (exportPressed) VOSaves::Export(*this, n);
    if (importPressed) VOSaves::Import(*this, n);
    GuiLayout::Space(14);
  }
  GuiLayout::Label(
      "A slot is overwritten in place on import; the previous contents are kept alongside it as a .vobak so a "
      "wrong pick is recoverable.",
      *dimStyle);
  GuiLayout::EndScrollView();
}

int64_t VOBoot::ModBytesOf(const std::string& id) {
  // Measuring walks every file of the mod: once per change of the mods, not on every pass.
  if (modBytesStamp != VOMods::SkinStamp) {
    // The stamp does not say which mod changed, so all sizes are dropped and each is measured
    // again when its row next asks.
    modBytes.clear();
    modBytesStamp = VOMods::SkinStamp;
  }
  const auto known = modBytes.find(id);
  // The test is for presence, not for a non-zero size, so a mod measured at 0 bytes is remembered
  // too.
  if (known != modBytes.end()) return known->second;
  const int64_t bytes = VOMods::ModBytes(id);
  modBytes.emplace(id, bytes);
  return bytes;
}

void VOBoot::DrawMods() {
  if (BackRow()) {
    page = Page::Menu;
    return;
  }
  GuiLayout::Label("Mods", *hStyle);
  GuiLayout::Label(
      "Asset mods only: a mod here is a folder of PNG sheets named after the game's sprite sheets (the Custom "
      "Ostrel skin format — <b>Ostrel.png</b>, <b>Sprint.png</b>, …). They apply while you play and can be toggled "
      "any time; the game data is never modified. Modding-API code mods (Randomizer etc.) cannot run on this build.",
      *dimStyle);
  GuiLayout::Space(12);
  if (GuiLayout::Button("        Import mod (pick its folder)", *bStyle, {GuiOption::Height(72)})) {
    VOMods::ImportFolder(*this);
  }
  GuiLayout::Space(10);
  scroll = GuiLayout::BeginScrollView(scroll);

  // A copy: a press below changes the registry, and the rest of this pass still draws the
  // rows as they stood. An id the registry file was edited into that names no folder of its
  // own is listed too, so that Delete can take it away (it touches no folder for it).
  const std::vector<VOMods::ModEntry> entries = VOMods::List();
  if (entries.empty()) GuiLayout::Label("No mods installed yet.", *dimStyle);
  for (const VOMods::ModEntry& entry : entries) {
    // Any value other than 1 counts as disabled, and the button then offers Enable.
    const bool on = entry.enabled == 1;
    // If a press in an earlier row has moved SkinStamp, ModBytesOf measures this row afresh within
    // the same pass.
    const std::string text = engine::Format("{0}<b>{1}</b>   <color=#8d8d8a><size=20>{2} sheets, ", Tick(on),
                                            Plain(entry.name), entry.sheets) +
                             engine::Format("{0} MB{1}</size></color>", ModBytesOf(entry.id) / VOBoot::BYTES_PER_MB,
                                            on ? "" : "  —  disabled");
    GuiLayout::Label(text, *sStyle);
    GuiLayout::BeginHorizontal();
    const bool toggle =
        GuiLayout::Button(on ? "Disable" : "Enable", *bStyle, {GuiOption::Height(62), GuiOption::Width(220)});
    const bool remove = GuiLayout::Button("Delete", *bStyle, {GuiOption::Height(62), GuiOption::Width(190)});
    GuiLayout::EndHorizontal();
    if (toggle) VOMods::SetEnabled(entry.id, !on);
    if (remove) VOMods::Delete(entry.id);
    GuiLayout::Space(12);
  }
  GuiLayout::Space(6);
  // The figure follows from the pixels: 2048 x 2048 at four bytes each is 16777216 bytes, however
  // small the PNG is on disk. "Lower in this list" means the order VOMods::List returns, which the
  // loop above keeps.
  GuiLayout::Label(
      "Sheets load as uncompressed images (~16 MB per 2048px sheet of RAM while enabled). When two mods replace the "
      "same sheet, the one lower in this list wins.",
      *dimStyle);
  GuiLayout::EndScrollView();
}
