/*
 * Builds one RawInput record for each kind of injected input and hands it to the window system's
 * queue, so the window system delivers injected events in the order of the calls. Mouse events
 * carry screen points, keys carry virtual-key codes, and text carries either code page 949 or
 * UTF-8. Chord names such as "ctrl+p" are split at '+', each part is mapped to a virtual-key code,
 * and a parsed chord is played back as presses and releases.
 */
#include "platform/ui/input.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/ui/window_system.h"

namespace vetra::ui {

namespace {
// Every injection goes through this one queue on the window system singleton.
void Push(RawInput input) { win::detail::WindowSystem::Get().PushInput(std::move(input)); }
}  // namespace

void InjectMouseMove(win::POINT screen)
{
  RawInput input;
  input.kind = RawInput::Kind::MouseMove;
  input.point = screen;
  Push(input);
}

void InjectButton(win::POINT screen, int button, bool down, std::uint64_t time)
{
  RawInput input;
  input.kind = down ? RawInput::Kind::ButtonDown : RawInput::Kind::ButtonUp;
  input.point = screen;
  input.button = button;
  input.time = time;
  Push(input);
}

void InjectWheel(win::POINT screen, int delta)
{
  RawInput input;
  input.kind = RawInput::Kind::Wheel;
  input.point = screen;
  // For example, a delta of 40000 is sent as 32767.
  input.wheel = std::clamp(delta, -0x8000, 0x7FFF);  // the message carries 16 bits of it
  Push(input);
}

void InjectKey(win::UINT vk, bool down)
{
  RawInput input;
  input.kind = down ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
  input.vk = vk;
  // A key has no point of its own, so it takes the cursor position the window system last
  // recorded.
  input.point = win::detail::WindowSystem::Get().cursorPos;
  Push(input);
}

void InjectText(const std::string& cp949)
{
  RawInput input;
  input.kind = RawInput::Kind::Text;
  // Only `text` (code page 949) is filled; InjectDesktopText fills `utf8` and the target window
  // instead.
  input.text = cp949;
  Push(input);
}

void InjectDesktopText(const std::string& utf8, win::HWND target)
{
  RawInput input;
  input.kind = RawInput::Kind::Text;
  input.utf8 = utf8;
  input.window = target;
  Push(input);
}

void InjectComposition(const std::string& cp949)
{
  RawInput input;
  input.kind = RawInput::Kind::Composition;
  input.text = cp949;
  Push(input);
}

bool KeyPressPending(win::UINT vk) { return win::detail::WindowSystem::Get().KeyPressPending(vk); }

std::optional<KeyChord> ParseKeyChord(const std::string& name)
{
  static const std::pair<const char*, win::UINT> kNames[] = {
      {"esc", win::VK_ESCAPE},     {"escape", win::VK_ESCAPE}, {"return", win::VK_RETURN},
      {"enter", win::VK_RETURN},   {"tab", win::VK_TAB},       {"space", win::VK_SPACE},
      {"backspace", win::VK_BACK}, {"left", win::VK_LEFT},     {"right", win::VK_RIGHT},
      {"up", win::VK_UP},          {"down", win::VK_DOWN},     {"home", win::VK_HOME},
      {"end", win::VK_END},        {"pageup", win::VK_PRIOR},  {"pagedown", win::VK_NEXT},
      {"delete", win::VK_DELETE},  {"insert", win::VK_INSERT}, {"numlock", win::VK_NUMLOCK},
      {"ctrl", win::VK_CONTROL},   {"alt", win::VK_MENU},      {"shift", win::VK_SHIFT}};
  KeyChord chord;
  std::vector<std::string> parts;
  std::string current;
  for (char c : name) {
    // A '+' splits only when a name precedes it. So "ctrl++" gives the parts "ctrl" and "+", and
    // the chord then fails because "+" has no key.
    if (c == '+' && !current.empty()) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  // An empty name gives no chord.
  if (parts.empty()) return std::nullopt;
  auto lookup = [&](const std::string& part) -> std::optional<win::UINT> {
    const std::string lower = ToLowerAscii(part);
    for (const auto& [text, vk] : kNames) {
      if (lower == text) return vk;
    }
    // A single letter or digit is its own virtual-key code, in upper case: "p" gives 'P'. A lone
    // "f" is the letter F.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
      return static_cast<win::UINT>(std::toupper(static_cast<unsigned char>(lower[0])));
    }
    // "f5" gives VK_F1 + 4. "f13", "f0" and "fx" fail the range or end check and give no key.
    if (lower.size() >= 2 && lower[0] == 'f') {
      char* end = nullptr;
      const long n = std::strtol(lower.c_str() + 1, &end, 10);
      if (end && *end == '\0' && n >= 1 && n <= 12) return static_cast<win::UINT>(win::VK_F1 + n - 1);
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<win::UINT> vk = lookup(parts[i]);
    if (!vk) return std::nullopt;
    // Every part but the last is taken as a modifier without checking that it is a modifier key:
    // "a+b" holds 'A' while pressing 'B'. One unknown part makes the whole chord fail.
    if (i + 1 < parts.size()) chord.modifiers.push_back(*vk);
    else chord.key = *vk;
  }
  return chord;
}

void InjectKeyChord(const KeyChord& chord)
{
  for (win::UINT m : chord.modifiers) InjectKey(m, true);
  InjectKey(chord.key, true);
  InjectKey(chord.key, false);
  // Modifiers are released in reverse order: "ctrl+shift+x" releases Shift, then Ctrl.
  for (auto it = chord.modifiers.rbegin(); it != chord.modifiers.rend(); ++it) InjectKey(*it, false);
}

}  // namespace vetra::ui
