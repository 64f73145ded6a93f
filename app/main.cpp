// Boots the engine on a data folder through its boot scene (or the first scene of its build
// list), plays an input script frame by frame at a fixed step (or until something asks to
// quit), writes the composited frames as pictures when asked, and reports what happened.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptedRun.h"
#include "engine/platform/Files.h"
#include "foundation/CommandLineArguments.h"
#include "foundation/SharedUtils/Encryption.h"

namespace {

// Goes to standard error even for --help, so standard output carries only the summary or a sheet's
// text and can be redirected to a file.
void Usage() {
  std::fprintf(stderr,
               "usage: emberwake [--data FOLDER] [--input FILE] [--frames N] [--frames-png FOLDER]\n"
               "                 [--png-every N] [--save-folder FOLDER] [--summary|--no-summary] [--realtime]\n"
               "                 [--second-display[=WIDTHxHEIGHT]]\n"
               "  --data FOLDER        the data folder to run (default data/sample)\n"
               "  --input FILE         an input script of timed presses and stick values\n"
               "  --frames N           frames to run at most (default: the script's end line, else\n"
               "                       600 past its last step, else 600)\n"
               "  --frames-png FOLDER  writes the composited frames there as PNG files\n"
               "  --png-every N        one picture every N frames (default: only the last frame)\n"
               "  --save-folder FOLDER where the game keeps its saves and settings\n"
               "  --summary            prints what happened (default); --no-summary does not\n"
               "  --realtime           measured time instead of the fixed 0.02 s step (on simulated\n"
               "                       Android the pickers then open the desktop's dialog)\n"
               "  --second-display     attaches a second display of 1240x1080 (another size: =WIDTHxHEIGHT);\n"
               "                       its pictures are written beside the main display's (frame_N_2.png)\n"
               "  --continue-run FILE  added by the app's own relaunch: the run goes on from FILE\n"
               "The game's own switches pass through: --show-performance-hud, --enable-developer-cheats,\n"
               "--remote-save-directory=FOLDER.\n"
               "Language sheets (stored as the game reads them, with this build's cipher key):\n"
               "  emberwake --encipher-sheet FILE   the stored form of the sheet XML in FILE, to standard output\n"
               "  emberwake --decipher-sheet FILE   the XML of the stored sheet in FILE, to standard output\n");
}

// A developer's round trip for the language sheets, which the game stores enciphered.
int SheetTool(std::string_view mode, const std::string& path) {
  const auto text = engine::Files::ReadAllText(path);
  if (!text) {
    std::fprintf(stderr, "emberwake: cannot read %s\n", path.c_str());
    return 2;
  }
  // Any other mode falls through to deciphering; main calls this with one of the two sheet
  // switches only.
  if (mode == "--encipher-sheet") {
    const std::string stored = Tolvane::SharedUtils::Encryption::Encrypt(*text);
    // The line break added here is not part of the stored text. The deciphering branch strips
    // trailing breaks and blanks first, so this output can be fed straight back in.
    std::fprintf(stdout, "%s\n", stored.c_str());
    return 0;
  }
  // Stored files may end with a line break; the cipher text itself has no white space.
  std::string stored = *text;
  while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r' || stored.back() == ' ')) stored.pop_back();
  const auto plain = Tolvane::SharedUtils::Encryption::Decrypt(stored);
  if (!plain) {
    std::fprintf(stderr, "emberwake: %s is not a sheet enciphered with this build's key\n", path.c_str());
    return 2;
  }
  // Written by length and with no line break added, so the output is exactly the deciphered bytes,
  // even if a zero byte is among them.
  std::fwrite(plain.value->data(), 1, plain.value->size(), stdout);
  return 0;
}

// True only when the whole text is a number that fits an int and is not negative. "12" gives 12;
// "12x" stops before the end, "-5" parses but is below 0, and an empty or too large text sets ec.
// `out` may already be overwritten when this returns false ("12x" leaves 12), so callers must give
// up on failure, not go on with the old value.
bool WholeNumber(std::string_view value, int& out) {
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  return ec == std::errc() && end == value.data() + value.size() && out >= 0;
}

// main turns these into its course: Run goes on, Help exits with 0, Bad exits with 2. The message
// or usage text has been printed by then.
enum class ParseResult { Run, Help, Bad };

// Goes through the arguments once, left to right, and stops at the first bad one or at --help, so
// later arguments are then not checked. A repeated option overwrites the earlier one.
ParseResult Parse(int argc, char** argv, app::RunOptions& options, bool& summary) {
  auto fail = [](const std::string& text) {
    std::fprintf(stderr, "emberwake: %s\n", text.c_str());
    return ParseResult::Bad;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Keeps every argument, values included, in the order given but without the program's name.
    options.commandLine.emplace_back(arg);
    const bool hasValue = i + 1 < argc;
    // Takes the next argument and moves `i` past it, so the loop doesn't read it again as an
    // option. Call it once per option, and only after testing hasValue, since it reads argv[i + 1]
    // unchecked. Whatever follows is the value: "--data --summary" names a folder "--summary".
    auto value = [&]() -> std::string {
      options.commandLine.emplace_back(argv[i + 1]);
      return argv[++i];
    };
    if (arg == "--data" || arg == "--input" || arg == "--frames-png" || arg == "--save-folder" || arg == "--frames" ||
        arg == "--png-every" || arg == "--continue-run") {
      if (!hasValue) return fail(std::string(arg) + " needs a value");
      const std::string text = value();
      if (arg == "--data") options.dataFolder = text;
      if (arg == "--input") options.inputFile = text;
      if (arg == "--frames-png") options.picturesFolder = text;
      if (arg == "--save-folder") options.persistentFolder = text;
      if (arg == "--continue-run") options.continueFile = text;
      if (arg == "--frames") {
        // Parsed into a local so that options.frames stays unset unless the option is given;
        // "--frames 0" is a set 0, not the default length.
        int frames = 0;
        if (!WholeNumber(text, frames)) return fail("--frames takes a whole number of at least 0");
        options.frames = frames;
      }
      if (arg == "--png-every") {
        if (!WholeNumber(text, options.pngEvery)) return fail("--png-every takes a whole number of at least 0");
      }
    } else if (arg == "--second-display") {
      options.secondDisplay = app::DisplaySize{};
    } else if (arg.starts_with("--second-display=")) {
      // The text after the equals sign must be a full size: "1920x1080" is taken, while nothing at
      // all, "1920" or "0x1080" gives no size and ends the parse.
      options.secondDisplay = app::ParseDisplaySize(arg.substr(std::string_view("--second-display=").size()));
      if (!options.secondDisplay) return fail("--second-display= takes WIDTHxHEIGHT, each from 1 to 8192");
    } else if (arg == "--realtime") {
      options.realTime = true;
    } else if (arg == "--summary") {
      summary = true;
    } else if (arg == "--no-summary") {
      summary = false;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return ParseResult::Help;
    } else if (!CommandLineArguments::IsLaunchSwitch(arg)) {
      // A mistyped option would otherwise run the defaults without a word.
      std::fprintf(stderr, "emberwake: unknown option '%s'\n", argv[i]);
      Usage();
      return ParseResult::Bad;
    }
    // The launch switches belong to the game, which reads them from the command line.
  }
  return ParseResult::Run;
}

}  // namespace

int main(int argc, char** argv) {
  // The sheet tools are recognised only as the first argument and need exactly one file after
  // them. They finish here, without preparing or running the engine.
  if (argc >= 2 && (std::string_view(argv[1]) == "--encipher-sheet" || std::string_view(argv[1]) == "--decipher-sheet")) {
    if (argc != 3) {
      Usage();
      return 2;
    }
    return SheetTool(argv[1], argv[2]);
  }
  app::RunOptions options;
  bool summary = true;
  switch (Parse(argc, argv, options, summary)) {
    case ParseResult::Run: break;
    case ParseResult::Help: return 0;
    case ParseResult::Bad: return 2;
  }
  std::string error;
  // `options` is moved from here on; the checked copy lives in run->options.
  std::optional<app::PreparedRun> run = app::Prepare(std::move(options), error);
  if (!run) {
    std::fprintf(stderr, "emberwake: %s\n", error.c_str());
    return 2;
  }
  const app::RunReport report = app::Run(std::move(*run));
  if (summary) {
    std::fputs(app::Summary(report).c_str(), stdout);
    std::fflush(stdout);
  }
  // Reached after any completed run: errors counted in the report don't change the exit status, so
  // a calling script has to read the summary for them.
  return 0;
}
