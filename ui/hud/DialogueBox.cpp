/*
 * Sets a localised text on the label, then reveals one page of it by raising the label's count of
 * visible characters, which runs from the start of the whole text and not of the page.
 * StartConversation leads through SetConversation to ShowPage, which either shows the page whole
 * or starts the Typewriter routine. That routine works with a repeating ShowNextChar call, and
 * StopTypewriter stops both together. A finished page ends in one event to the proxy machine,
 * which is found in OnStart.
 */
#include "ui/hud/DialogueBox.h"

#include <optional>
#include <vector>

#include "engine/core/Calls.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "foundation/FSMUtility.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(DialogueBox, engine::Component) {
  REFLECT_FIELD_NOSAVE(currentConversation);
  REFLECT_FIELD_NOSAVE(currentPage);
  REFLECT_FIELD(useTypeWriter);
  REFLECT_FIELD(revealSpeed);
  REFLECT_FIELD_NOSAVE(normalRevealSpeed);
  REFLECT_FIELD_NOSAVE(textMesh);
  REFLECT_FIELD_NOSAVE(proxyFSM);
  REFLECT_FIELD_NOSAVE(typing);
  REFLECT_FIELD_NOSAVE(fastTyping);
  REFLECT_FIELD_NOSAVE(hidden);
  REFLECT_METHOD_AS("StartConversation", &Self::StartConversationByName);
  REFLECT_METHOD_AS("SetConversation", &Self::SetConversationByName);
  REFLECT_METHOD(ShowPage);
  REFLECT_METHOD(ShowNextPage);
  REFLECT_METHOD(ShowPrevPage);
  REFLECT_METHOD(HideText);
  REFLECT_METHOD(SpeedupTypewriter);
  REFLECT_METHOD(RestoreTypewriter);
  REFLECT_METHOD(ShowNextChar);
  REFLECT_METHOD(GetFirstCharIndexOnPage);
  REFLECT_METHOD(GetLastCharIndexOnPage);
  REFLECT_METHOD(PrintPageInfo);
  REFLECT_METHOD(PrintPageInfoAll);
  REFLECT_METHOD(PrintCurrentConversation);
}

namespace {

// Succeeds only for a list of exactly two entries that both read as strings; otherwise `first` and
// `second` are left untouched.
bool TwoTexts(const engine::Variant& args, std::string& first, std::string& second) {
  const std::vector<engine::Variant>* list = args.ListPtr();
  if (list == nullptr || list->size() != 2) return false;
  std::optional<std::string> a = (*list)[0].As<std::string>();
  std::optional<std::string> b = (*list)[1].As<std::string>();
  if (!a || !b) return false;
  first = *a;
  second = *b;
  return true;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, since an empty text matches everywhere and the loop would not
// end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void DialogueBox::StartConversationByName(const engine::Variant& args) {
  std::string conversation;
  std::string sheet;
  if (!TwoTexts(args, conversation, sheet)) {
    engine::Log::Error("DialogueBox: StartConversation by name needs a list of two texts", &Object());
    return;
  }
  StartConversation(conversation, sheet);
}

void DialogueBox::SetConversationByName(const engine::Variant& args) {
  std::string conversation;
  std::string sheet;
  if (!TwoTexts(args, conversation, sheet)) {
    engine::Log::Error("DialogueBox: SetConversation by name needs a list of two texts", &Object());
    return;
  }
  SetConversation(conversation, sheet);
}

void DialogueBox::OnStart() {
  textMesh = engine::Ref<engine::TextLabel>(Object().Get<engine::TextLabel>());
  // Taken before any page is shown: ShowPage calls StopTypewriter before typing, which copies this
  // value back into revealSpeed, so the configured speed would otherwise be lost to the default.
  normalRevealSpeed = revealSpeed;
  HideText();
  proxyFSM = engine::Ref<engine::Machine>(FSMUtility::LocateFSM(&Object(), "Dialogue Page Control"));
  if (!proxyFSM) {
    engine::Log::Warning("DialogueBox: no state machine named \"Dialogue Page Control\" on " + Object().name +
                             " to act as proxy; this dialogue box will fire no events.",
                         &Object());
  }
}

int DialogueBox::PageCount() const {
  const engine::TextLabel* label = textMesh.Get();
  return label != nullptr ? label->PageCount() : 0;
}

// Leaves `first` and `last` alone on failure. `last` is the index of the final character itself,
// so callers add 1 to get a count: a page with characters 40 to 79 starts typing at 40 visible
// characters and is complete at 80.
bool DialogueBox::CurrentPageRange(int& first, int& last) const {
  const engine::TextLabel* label = textMesh.Get();
  if (label == nullptr || label->CharacterCount() == 0) return false;
  const auto& pages = label->TextInfo().pages;
  if (currentPage < 1 || currentPage > static_cast<int>(pages.size())) return false;
  first = pages[static_cast<std::size_t>(currentPage - 1)].firstCharacter;
  last = pages[static_cast<std::size_t>(currentPage - 1)].lastCharacter;
  return true;
}

void DialogueBox::SendEvent(std::string_view eventName) {
  if (engine::Machine* proxy = proxyFSM.Get()) proxy->SendEvent(eventName);
}

// The last page sends only CONVERSATION_END, so a conversation of one page never sends PAGE_END.
void DialogueBox::SendEndEvent() { SendEvent(currentPage == PageCount() ? "CONVERSATION_END" : "PAGE_END"); }

void DialogueBox::StartConversation(std::string_view convName, std::string_view sheetName) {
  SetConversation(convName, sheetName);
  ShowPage(1);
}

void DialogueBox::SetConversation(std::string_view convName, std::string_view sheetName) {
  currentConversation = std::string(convName);
  currentPage = 1;
  if (engine::TextLabel* label = textMesh.Get()) {
    label->text = Tolvane::Localization::Language::Get(convName, sheetName);
    // Rebuilt at once because ShowPage may follow directly and reads the page count and character
    // ranges from the label.
    label->RebuildMesh();
  }
}

void DialogueBox::ShowPage(int pageNum) {
  // A page outside the range counts as the end of the conversation and leaves the text as it is.
  // Without a label PageCount is 0, so past this check the label is known to exist.
  if (pageNum < 1 || pageNum > PageCount()) {
    SendEvent("CONVERSATION_END");
    return;
  }
  hidden = false;
  engine::TextLabel* label = textMesh.Get();
  if (useTypeWriter) {
    StopTypewriter();
    label->shownPage = pageNum;
    // CurrentPageRange reads currentPage, so it must be set before the call below.
    currentPage = pageNum;
    int first = 0;
    int last = -1;
    label->visibleCharacters = CurrentPageRange(first, last) ? first : 0;
    ReplaceAll(label->text, "<br>", "\n");
    typewriter_ = StartRoutine(Typewriter());
    return;
  }
  label->shownPage = pageNum;
  currentPage = pageNum;
  int first = 0;
  int last = -1;
  label->visibleCharacters = CurrentPageRange(first, last) ? last + 1 : 0;
  SendEndEvent();
}

void DialogueBox::ShowNextPage() {
  const engine::TextLabel* label = textMesh.Get();
  if (label != nullptr && label->shownPage < PageCount()) ShowPage(currentPage + 1);
}

void DialogueBox::ShowPrevPage() {
  const engine::TextLabel* label = textMesh.Get();
  if (label != nullptr && label->shownPage > 1) ShowPage(currentPage - 1);
}

void DialogueBox::HideText() {
  if (typing) StopTypewriter();
  if (engine::TextLabel* label = textMesh.Get()) label->visibleCharacters = 0;
  hidden = true;
}

// The repeat interval is fixed when typing starts, so a new speed needs a new routine, which goes
// on from the characters already visible. The speed and the flag are set after StopTypewriter
// because that resets both.
void DialogueBox::SpeedupTypewriter() {
  if (!typing || fastTyping) return;
  StopTypewriter();
  normalRevealSpeed = revealSpeed;
  revealSpeed = 200.0f;
  fastTyping = true;
  typewriter_ = StartRoutine(Typewriter());
}

void DialogueBox::RestoreTypewriter() { revealSpeed = normalRevealSpeed; }

void DialogueBox::ShowNextChar() {
  if (engine::TextLabel* label = textMesh.Get()) ++label->visibleCharacters;
}

// Cancels the repeating call as well as the routine; otherwise ShowNextChar would go on adding
// characters to a stopped page.
void DialogueBox::StopTypewriter() {
  StopRoutine(typewriter_);
  engine::CancelCalls(*this, "ShowNextChar");
  typing = false;
  fastTyping = false;
  revealSpeed = normalRevealSpeed;
}

// The first pass schedules ShowNextChar, every 0.05 seconds at a speed of 20, and the later passes
// only wait until the count reaches the page's end. The label and range are read again on each
// pass, since either can change between frames.
engine::Routine DialogueBox::Typewriter() {
  for (;;) {
    engine::TextLabel* label = textMesh.Get();
    if (label == nullptr) co_return;
    int first = 0;
    int last = -1;
    const int end = CurrentPageRange(first, last) ? last + 1 : 0;
    if (!typing) {
      if (revealSpeed > 0.0f) {
        engine::CallRepeating(*this, "ShowNextChar", 0.0f, 1.0f / revealSpeed);
      } else {
        // No speed to type at: the page shows whole rather than never.
        label->visibleCharacters = end;
      }
      typing = true;
      continue;
    }
    if (label->visibleCharacters < end) {
      co_await engine::NextFrame{};
      continue;
    }
    // Stopping ends this routine too, so the handle is dropped first.
    typewriter_ = {};
    StopTypewriter();
    // Sent after the cleanup, so that a page started in answer to the event is not stopped by this
    // routine.
    SendEndEvent();
    co_return;
  }
}

int DialogueBox::GetFirstCharIndexOnPage() {
  int first = 0;
  int last = -1;
  return CurrentPageRange(first, last) ? first + 1 : 0;
}

int DialogueBox::GetLastCharIndexOnPage() {
  int first = 0;
  int last = -1;
  return CurrentPageRange(first, last) ? last + 1 : 0;
}

void DialogueBox::PrintPageInfo() {
  engine::Log::Info(engine::Format("PageInfo: Current Page: {0} Start: {1} End {2}", currentPage,
                                   GetFirstCharIndexOnPage(), GetLastCharIndexOnPage()));
}

void DialogueBox::PrintPageInfoAll() {
  const engine::TextLabel* label = textMesh.Get();
  std::string text = engine::Format("PageInfo: Current conversation {0} contains {1} pages.\n", currentConversation,
                                    PageCount());
  if (label != nullptr) {
    const auto& pages = label->TextInfo().pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // These are the raw layout indexes, counted from 0, where PrintPageInfo counts from 1.
      text += engine::Format("[Page {0}] Start/End: {1}/{2}\n", static_cast<int>(i) + 1, pages[i].firstCharacter,
                             pages[i].lastCharacter);
    }
  }
  engine::Log::Info(text);
}

void DialogueBox::PrintCurrentConversation() {
  const engine::TextLabel* label = textMesh.Get();
  engine::Log::Info(
      engine::Format("Current conversation set to {0}\nClick this message to see the dialogue for this conversation.\n{1}",
                     currentConversation, label != nullptr ? label->text : std::string()));
}
