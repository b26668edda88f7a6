/*
 * Runs a text of commands one line at a time, driving the program as a user would. The constructor
 * splits the text into lines. Each call to Next skips blank lines and lines whose first word
 * starts with '#', then runs one command through Run, or reports the deadline of a pending wait.
 * Run reads the line's words and either injects mouse and key input, queues answers for upcoming
 * dialogs, or writes output. A malformed line is reported on stderr with its origin and line
 * number and then skipped. One script at a time is active, and NobodyToAsk counts it as the user
 * while it still has commands left.
 */
#include "platform/ui/script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/base/clock.h"
#include "platform/base/file_names.h"
#include "platform/base/regular_file.h"
#include "platform/base/text.h"
#include "platform/ui/app.h"
#include "platform/ui/file_dialog_answers.h"
#include "platform/ui/idle.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/text_prompt.h"
#include "platform/ui/window_system.h"

namespace vetra::ui {

namespace {

// Holds the single active script; StartSessionScript replaces and destroys any earlier one.
std::unique_ptr<SessionScript>& Active()
{
  static std::unique_ptr<SessionScript> script;
  return script;
}

std::vector<std::string> Words(const std::string& line)
{
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The rest of the line after its first word.
std::string Rest(const std::string& line)
{
  // Example: for "  type hi  there" start is 2, gap is 6 and rest is 7, giving "hi  there" with
  // the inner spaces kept; a blank line or a one-word line gives an empty string.
  const std::size_t start = line.find_first_not_of(" \t");
  const std::size_t gap = line.find_first_of(" \t", start);
  if (gap == std::string::npos) return {};
  const std::size_t rest = line.find_first_not_of(" \t", gap);
  return rest == std::string::npos ? std::string() : line.substr(rest);
}

// Accepts only a whole number: "12" passes, while "12px" fails because end stops at 'p', and ""
// fails because end never moves.
bool ToInt(const std::string& text, int& value)
{
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (!end || end == text.c_str() || *end != '\0') return false;
  value = static_cast<int>(v);
  return true;
}

// Client coordinates of the program's main window become screen coordinates.
win::POINT ToScreen(int x, int y)
{
  win::POINT p{x, y};
  win::CWnd* main = win::AfxGetMainWnd();
  // If there is neither a main window nor an active window, the coordinates are used unchanged as
  // screen coordinates.
  if (!main || !main->m_hWnd) main = win::CWnd::GetActiveWindow();
  if (main && main->m_hWnd) main->ClientToScreen(&p);
  return p;
}

}  // namespace

SessionScript::SessionScript(std::string text, std::string origin) : m_origin(std::move(origin))
{
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Removing the carriage return lets CRLF files run the same way; otherwise it would reach the
    // text that "type" and "prompt" take.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_lines.push_back(line);
  }
}

SessionScript::Step SessionScript::Next()
{
  // While the deadline lies ahead, Next returns it without running anything; once it has passed,
  // the next command runs in the same call.
  if (m_waiting) {
    if (MonotonicMs() < m_waitUntil) return {Step::Kind::WaitUntil, m_waitUntil};
    m_waiting = false;
  }
  while (m_next < m_lines.size()) {
    // m_next moves before Run, so a command that complains still counts as done; number is the
    // 1-based line number used in messages.
    const std::size_t number = ++m_next;
    const std::string& line = m_lines[number - 1];
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    Run(line, number);
    // A "wait" command reports its new deadline straight away rather than as Ran.
    if (m_waiting) return {Step::Kind::WaitUntil, m_waitUntil};
    return {Step::Kind::Ran, 0};
  }
  return {Step::Kind::Finished, 0};
}

// Applies the same skipping rule as Next without advancing, so trailing comments and blank lines
// do not count as commands.
bool SessionScript::HasCommandsLeft() const
{
  if (m_waiting) return true;
  for (std::size_t i = m_next; i < m_lines.size(); ++i) {
    const std::vector<std::string> words = Words(m_lines[i]);
    if (!words.empty() && words[0][0] != '#') return true;
  }
  return false;
}

void SessionScript::Run(const std::string& line, std::size_t number)
{
  const std::vector<std::string> words = Words(line);
  const std::string command = ToLowerAscii(words[0]);
  // Returning complain(...) ends Run, so the faulty command is skipped and the script moves on.
  auto complain = [&](const std::string& why) {
    std::cerr << m_origin << ":" << number << ": " << why << ": " << line << "\n";
  };
  int x = 0, y = 0;
  // The point is parsed for every command. For "click 10 20 right" x is 10, y is 20 and button is
  // 1; any other fourth word means button 0.
  const bool hasPoint = words.size() >= 3 && ToInt(words[1], x) && ToInt(words[2], y);
  const int button = words.size() >= 4 && ToLowerAscii(words[3]) == "right" ? 1 : 0;

  if (command == "wait") {
    int ms = 0;
    if (words.size() < 2 || !ToInt(words[1], ms) || ms < 0) return complain("wait needs milliseconds");
    m_waiting = true;
    // The deadline is absolute: "wait 500" at monotonic 1000 ms sets 1500.
    m_waitUntil = MonotonicMs() + static_cast<std::uint64_t>(ms);
  } else if (command == "move") {
    if (!hasPoint) return complain("move needs X Y");
    InjectMouseMove(ToScreen(x, y));
  } else if (command == "click" || command == "press" || command == "release") {
    if (!hasPoint) return complain(command + " needs X Y");
    const win::POINT p = ToScreen(x, y);
    InjectMouseMove(p);
    // The pointer moves first. "press" sends only the button going down, "release" only the button
    // coming up, and "click" sends both.
    if (command != "release") InjectButton(p, button, true);
    if (command != "press") InjectButton(p, button, false);
  } else if (command == "dblclick") {
    if (!hasPoint) return complain("dblclick needs X Y");
    const win::POINT p = ToScreen(x, y);
    InjectMouseMove(p);
    for (int i = 0; i < 2; ++i) {
      InjectButton(p, button, true);
      InjectButton(p, button, false);
    }
  } else if (command == "wheel") {
    int notches = 0;
    if (!hasPoint || words.size() < 4 || !ToInt(words[3], notches)) return complain("wheel needs X Y N");
    // One turn carries at most what the message's 16-bit field holds.
    constexpr int kMostNotches = 0x7FFF / win::WHEEL_DELTA;
    // With the wheel delta of 120, 0x7FFF / 120 is 273 and 273 * 120 = 32760 still fits. The sign
    // is flipped: "wheel 0 0 3" sends -360.
    if (notches < -kMostNotches || notches > kMostNotches) return complain("wheel turns at most 273 notches at once");
    const win::POINT p = ToScreen(x, y);
    InjectMouseMove(p);
    InjectWheel(p, -notches * win::WHEEL_DELTA);
  } else if (command == "key") {
    const std::optional<KeyChord> chord = words.size() >= 2 ? ParseKeyChord(words[1]) : std::nullopt;
    if (!chord) return complain("unknown key");
    InjectKeyChord(*chord);
  } else if (command == "type") {
    // Types the rest of the line as written, inner spaces included.
    InjectDesktopText(Rest(line));
  } else if (command == "answer") {
    const int answer = words.size() >= 2 ? MessageBoxAnswerFromName(words[1]) : 0;
    if (!answer) return complain("answer needs IDOK, IDCANCEL, IDYES or IDNO");
    QueueMessageBoxAnswer(answer);
  } else if (command == "prompt") {
    // The next page prompt's answer: the rest of the line, or Cancel.
    const std::string text = Rest(line);
    // "cancel" in any case queues a cancelled prompt; any other text is queued as the answer.
    if (ToLowerAscii(text) == "cancel") QueueTextPromptAnswer(std::nullopt);
    else QueueTextPromptAnswer(Cp949(text));
  } else if (command == "file") {
    if (words.size() < 2) return complain("file needs a path");
    // Only a lone "cancel" cancels: in "file cancel x", "cancel" is taken as the path and "x" as
    // the second field.
    if (words.size() == 2 && ToLowerAscii(words[1]) == "cancel") QueueFileDialogAnswer({});
    else QueueFileDialogAnswer({TextFromLinux(words[1]), words.size() >= 3 ? words[2] : std::string()});
  } else if (command == "print") {
    // Reads "print cancel", or optional "ok", copies, orientation and printer words in that order.
    // "print ok 2 landscape Front Desk" gives 2 copies, landscape and the printer "Front Desk",
    // whose words are rejoined with single spaces.
    PrintDialogAnswer answer;
    std::size_t next = 1;
    if (next < words.size() && ToLowerAscii(words[next]) == "cancel") {
      answer.ok = false;
    } else {
      if (next < words.size() && ToLowerAscii(words[next]) == "ok") ++next;
      int copies = 0;
      if (next < words.size() && ToInt(words[next], copies)) {
        if (copies < 1) return complain("print needs at least 1 copy");
        answer.copies = copies;
        ++next;
      }
      if (next < words.size() && (ToLowerAscii(words[next]) == "portrait" || ToLowerAscii(words[next]) == "landscape")) {
        answer.orientation = ToLowerAscii(words[next]) == "portrait" ? win::DMORIENT_PORTRAIT : win::DMORIENT_LANDSCAPE;
        ++next;
      }
      for (; next < words.size(); ++next) answer.printer += (answer.printer.empty() ? "" : " ") + Cp949(words[next]);
    }
    QueuePrintDialogAnswer(std::move(answer));
  } else if (command == "screenshot") {
    if (words.size() < 2) return complain("screenshot needs a file name");
    const bool screen = words.size() >= 3 && ToLowerAscii(words[2]) == "screen";
    // A failed write is only reported; the script carries on.
    if (!WriteScreenshot(words[1], screen)) complain("could not write the screenshot");
  } else if (command == "caption") {
    win::CWnd* active = win::CWnd::GetActiveWindow();
    if (!active) active = win::AfxGetMainWnd();
    // Prints the active window's caption, else the main window's, or an empty line if there is
    // neither.
    std::cout << (active && active->m_hWnd ? Utf8(active->GetWindowText()) : std::string()) << std::endl;
  } else if (command == "quit") {
    // Only posts the quit message; the script stays active.
    win::PostQuitMessage(0);
  } else {
    complain("unknown command");
  }
}

SessionScript* ActiveSessionScript() { return Active().get(); }

void StartSessionScript(SessionScript script)
{
  Active() = std::make_unique<SessionScript>(std::move(script));
}

void StopSessionScript() { Active().reset(); }

bool NobodyToAsk()
{
  auto& system = win::detail::WindowSystem::Get();
  // On screen with a display that is not headless, this is always false, so a dialog shows whether
  // or not a script runs.
  const bool headless = !system.HasDisplay() || system.Display().IsHeadless();
  return headless && !(Active() && Active()->HasCommandsLeft());
}

void StartSessionScriptFromEnvironment(const std::string& programName)
{
  const char* env = std::getenv("VETRA_SCRIPT");
  // An unset or empty variable starts no script.
  if (!env || !*env) return;
  std::filesystem::path path(env);
  std::error_code error;
  // A directory is searched for "<programName>.script", and a missing file there is silently
  // ignored; a file path that cannot be read is reported.
  if (std::filesystem::is_directory(path, error)) {
    path /= programName + ".script";
    if (!std::filesystem::exists(path, error)) return;  // no script for this program
  }
  const std::optional<std::string> text = vetra::ReadRegularFile(path);
  if (!text) {
    std::cerr << "VETRA_SCRIPT: cannot read " << path.string() << "\n";
    return;
  }
  // The path becomes the origin, so every complaint names the file it came from.
  StartSessionScript(SessionScript(*text, path.string()));
}

}  // namespace vetra::ui
