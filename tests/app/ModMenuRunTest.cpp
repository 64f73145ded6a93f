#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/AndroidRunKit.h"
#include "tests/app/AppProcess.h"

namespace {

// The title's options and the port's mod menu in them, as a player reaches them with the keys:
// on the desktop the app's own pages, on simulated Android (where the port runs) after START
// GAME, through the sample's android-mods.input.
class ModMenuRunTest : public apptest::AndroidRunKit {};

// Down from Start to Options and into it, Game, back with cancel twice: the title's start
// button then still opens the save slots, and only the pages the keys asked for were shown.
TEST_F(ModMenuRunTest, TheTitlesOptionsReachTheGamePageAndLeadBackToTheTitle) {
  const std::string script = Script("options.input",
                                    "200 tap DownArrow 2\n220 tap Return 2\n320 tap Return 2\n420 tap Escape 2\n"
                                    "520 tap Escape 2\n620 tap Return 2\n800 end\n");
  const Run run =
      apptest::RunApp({"--data", EMBERWAKE_SAMPLE_DATA, "--input", script, "--save-folder", Folder("save")});
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  ExpectCleanLog(run);
  EXPECT_EQ(Line(run.summary, "screens opened"),
            "MainMenuScreen > OptionsMenuScreen > GameOptionsMenuScreen > OptionsMenuScreen > MainMenuScreen > "
            "SaveProfileScreen");
  EXPECT_EQ(Line(run.summary, "screens shown at the end"), "SaveProfileScreen");
  EXPECT_EQ(Line(run.summary, "scenes entered"), "Pre_Menu_Intro > Menu_Title")
      << "a submit on Options must not start the game";
}

// The sample's mod-menu path: the set-up, START GAME, the title's options with the port's
// Mods entry under Game, the mod screen opened and left with cancel; the game's own page,
// opened after it, is the game's again (its slot given back).
TEST_F(ModMenuRunTest, OnAndroidTheModsEntryOfTheGamesOptionsOpensTheModMenuAndGivesThePageBack) {
  const Run run = App({"--input", Sample("android-mods.input"), "--save-folder", Folder("save"), "--second-display"});
  ASSERT_EQ(run.exitCode, 0) << Tail(run.errors);
  ExpectCleanLog(run, 1);
  const size_t second = run.summary.find("emberwake: process 2 of the run (1 relaunches before it)");
  ASSERT_NE(second, std::string::npos) << run.summary;
  const std::string first = run.summary.substr(0, second), relaunched = run.summary.substr(second);
  EXPECT_EQ(Line(first, "mod menu"), "") << "the first process never reaches the game";
  EXPECT_EQ(Line(relaunched, "second display"), "1240x1080; companion started at frame 11");
  EXPECT_EQ(Line(relaunched, "scenes entered"), "Sample_Room > Pre_Menu_Intro > Menu_Title");
  // Options opens on frame 240 and shows from 255 on; Down and Return at 340 and 360 open the
  // mod screen, cancel at 480 leaves it; Up to Game and Return at 580 open the game's own page.
  EXPECT_EQ(Line(relaunched, "mod menu"),
            "entry added to OptionsMenuScreen at frame 255; opened at frame 381, left at frame 500");
  EXPECT_EQ(Line(relaunched, "screens opened"),
            "MainMenuScreen > OptionsMenuScreen > VODS_ModsScreen > OptionsMenuScreen > GameOptionsMenuScreen > "
            "OptionsMenuScreen > MainMenuScreen");
  EXPECT_EQ(Line(relaunched, "screens shown at the end"), "MainMenuScreen");
  EXPECT_EQ(Line(relaunched, "tweaks changed"), "none") << "opening and leaving changes no tweak";
}

}  // namespace
