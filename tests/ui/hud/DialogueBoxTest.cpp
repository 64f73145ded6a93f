/*
 * Checks how a dialogue box pages through a conversation, types it out and reports progress to the
 * machine beside it. SetUp writes a small English sheet, MakeBox builds the label, the noting
 * machine and the box, and the journal collects the events in order. A page that is fully shown
 * sends PAGE_END, or CONVERSATION_END if it is the last. Without the typewriter this happens
 * inside the call that shows the page; with it, the event comes when typing stops.
 */
#include "ui/hud/DialogueBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "tests/ui/LocalisationFixture.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace {

using engine::SceneObject;
using Strings = std::vector<std::string>;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// A dialogue label with its page-control machine, which notes the box's events. "THREE" has
// three forced pages of 10, 6 and 5 characters; frames are 0.05 s, one typed character each at
// the normal speed.
class DialogueBoxTest : public localisationtest::LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    WriteSettings({"Dialogue"});
    // The page breaks are written in escaped form, as &lt;page&gt;, and have to become real breaks
    // before the label can count three pages.
    WriteSheet("EN", "Dialogue",
               {{"THREE", "First page&lt;page&gt;Second&lt;page&gt;Third"}, {"ONE", "Only page"}, {"EMPTY", ""}});
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    // Drops what loading the language may have logged, so the log checks see messages from the
    // test itself.
    log.Clear();
  }

  DialogueBox& MakeBox(bool withProxy = true) {
    SceneObject& object = Make("Dialogue Text");
    label = &object.AddComponent<engine::TextLabel>();
    // The machine is added before the box because the box looks for it by name while it starts;
    // MakeBox(false) leaves it out to reach the warning.
    if (withProxy) hudtest::NotingMachine(object, "Dialogue Page Control", {"PAGE_END", "CONVERSATION_END"}, journal);
    box = &object.AddComponent<DialogueBox>();
    Frames(1, 0.05);
    return *box;
  }
  // Frames until the typewriter stops (at most 100).
  int TypeOut() {
    int frames = 0;
    // The cap keeps a typewriter that never stops from hanging the run; the test then fails on its
    // frame count or on the text shown.
    while (box->typing && frames < 100) {
      Frames(1, 0.05);
      ++frames;
    }
    return frames;
  }

  engine::TextLabel* label = nullptr;
  DialogueBox* box = nullptr;
  Strings journal;
};

// The sole page is also the last, so CONVERSATION_END is sent without a PAGE_END before it. The 9
// visible characters are the length of "Only page".
TEST_F(DialogueBoxTest, StartsHiddenAndAOnePageConversationEndsInTheSameCall) {
  MakeBox();
  EXPECT_TRUE(box->hidden);
  EXPECT_EQ(label->visibleCharacters, 0);
  box->StartConversation("ONE", "Dialogue");
  EXPECT_EQ(journal, (Strings{"CONVERSATION_END"}));
  EXPECT_FALSE(box->hidden);
  EXPECT_EQ(label->visibleCharacters, 9);
  EXPECT_EQ(box->currentConversation, "ONE");
}

TEST_F(DialogueBoxTest, PagesWithoutTheTypewriter) {
  MakeBox();
  box->StartConversation("THREE", "Dialogue");
  ASSERT_EQ(label->PageCount(), 3);
  // These getters count characters from 1 across the whole conversation: page one is 1 to 10, and
  // page two ends at 16. That lets the last index serve directly as visibleCharacters.
  EXPECT_EQ(box->GetFirstCharIndexOnPage(), 1);
  EXPECT_EQ(box->GetLastCharIndexOnPage(), 10);
  box->ShowNextPage();
  EXPECT_EQ(label->shownPage, 2);
  EXPECT_EQ(label->visibleCharacters, box->GetLastCharIndexOnPage());
  box->ShowNextPage();
  box->ShowNextPage();  // on the last page: nothing
  // Three events for three pages shown: the start sends the first PAGE_END, page two the second,
  // and page three ends the conversation. The extra ShowNextPage adds none.
  EXPECT_EQ(journal, (Strings{"PAGE_END", "PAGE_END", "CONVERSATION_END"}));
  box->ShowPrevPage();
  EXPECT_EQ(box->currentPage, 2);
}

TEST_F(DialogueBoxTest, APageOutsideTheConversationEndsIt) {
  MakeBox();
  // SetConversation loads the text without showing a page, so the box is still hidden when the
  // out-of-range pages are asked for.
  box->SetConversation("THREE", "Dialogue");
  // Pages run from 1 to 3 here, so 0 and 4 are the nearest numbers outside on either side.
  for (int page : {0, -1, 4}) {
    journal.clear();
    box->ShowPage(page);
    EXPECT_EQ(journal, (Strings{"CONVERSATION_END"})) << page;
  }
  EXPECT_TRUE(box->hidden) << "nothing was shown";
}

TEST_F(DialogueBoxTest, TheTypewriterRevealsThePageThenEndsIt) {
  MakeBox();
  box->useTypeWriter = true;
  box->StartConversation("THREE", "Dialogue");
  EXPECT_TRUE(box->typing);
  EXPECT_EQ(label->visibleCharacters, 0);
  EXPECT_TRUE(journal.empty());
  const int frames = TypeOut();
  // Ten characters at 20 a second take 0.5 s, or ten frames of 0.05 s. The range leaves room for
  // rounding and for the frame in which typing starts or stops.
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 12);
  EXPECT_EQ(label->visibleCharacters, 10);
  EXPECT_EQ(journal, (Strings{"PAGE_END"}));
  box->ShowPage(2);
  EXPECT_EQ(label->visibleCharacters, 10) << "the earlier pages' characters count as shown";
  // Page two adds its 6 characters to the 10 of page one, which gives 16.
  TypeOut();
  EXPECT_EQ(label->visibleCharacters, 16);
}

TEST_F(DialogueBoxTest, ASecondSpeedUpDuringOnePageDoesNothing) {
  MakeBox();
  box->useTypeWriter = true;
  box->StartConversation("THREE", "Dialogue");
  // About two of the page's ten characters are typed by now, so the page is still running when the
  // speed-up comes.
  Frames(2, 0.05);
  box->SpeedupTypewriter();
  EXPECT_TRUE(box->fastTyping);
  EXPECT_FLOAT_EQ(box->revealSpeed, 200.0f);
  EXPECT_FLOAT_EQ(box->normalRevealSpeed, 20.0f);
  // The first speed-up keeps 20 as the speed to return to. If the second saved the current speed
  // again, 200 would be kept and later pages would stay fast.
  box->SpeedupTypewriter();
  EXPECT_FLOAT_EQ(box->normalRevealSpeed, 20.0f) << "the fast speed never becomes the normal one";
  // 0.05 s of short frames: at 20 a second that is one character, at 200 the rest of the page.
  for (int i = 0; i < 12 && box->typing; ++i) Frames(1, 0.005);
  EXPECT_FALSE(box->typing);
  EXPECT_EQ(label->visibleCharacters, 10);
  EXPECT_EQ(journal, (Strings{"PAGE_END"}));
  EXPECT_FLOAT_EQ(box->revealSpeed, 20.0f) << "the page's end restores the speed";
  EXPECT_FALSE(box->fastTyping);
}

TEST_F(DialogueBoxTest, HideTextStopsTheTypewriter) {
  MakeBox();
  box->useTypeWriter = true;
  box->StartConversation("THREE", "Dialogue");
  Frames(3, 0.05);
  box->HideText();
  EXPECT_FALSE(box->typing);
  EXPECT_EQ(label->visibleCharacters, 0);
  // One second is twice what the first page needs, so a typewriter still running would have shown
  // text and sent PAGE_END by now.
  Frames(20, 0.05);
  EXPECT_EQ(label->visibleCharacters, 0);
  EXPECT_TRUE(journal.empty());
}

// The proxy is optional: its absence is logged when the box starts, and showing pages works as
// before.
TEST_F(DialogueBoxTest, WithoutAProxyMachinePagesShowButNoEventsGo) {
  MakeBox(false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "DialogueBox: no state machine named \"Dialogue Page Control\" on Dialogue Text to act as "
                           "proxy; this dialogue box will fire no events."));
  box->StartConversation("ONE", "Dialogue");
  EXPECT_EQ(label->visibleCharacters, 9);
}

TEST_F(DialogueBoxTest, AnEmptyConversationsPageGettersAnswerZero) {
  MakeBox();
  box->SetConversation("EMPTY", "Dialogue");
  EXPECT_EQ(box->GetFirstCharIndexOnPage(), 0);
  EXPECT_EQ(box->GetLastCharIndexOnPage(), 0);
  // A page number beyond the conversation's pages has to be caught before it is used as an index;
  // the getter answers 0.
  box->currentPage = 7;
  EXPECT_EQ(box->GetLastCharIndexOnPage(), 0);
}

// The two printouts count differently: the current page is given from 1 (1 to 10), the full list
// from 0 (0/9, 10/15, 16/20). The last index, 20, fits the 21 characters of 10 + 6 + 5.
TEST_F(DialogueBoxTest, PrintsItsPageInfo) {
  MakeBox();
  box->StartConversation("THREE", "Dialogue");
  box->PrintPageInfo();
  box->PrintPageInfoAll();
  box->PrintCurrentConversation();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PageInfo: Current Page: 1 Start: 1 End 10"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "PageInfo: Current conversation THREE contains 3 pages.\n[Page 1] Start/End: 0/9\n"
                           "[Page 2] Start/End: 10/15\n[Page 3] Start/End: 16/20\n"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "Current conversation set to THREE\nClick this message to see the dialogue for this "
                           "conversation.\n" +
                               label->text));
}

}  // namespace
