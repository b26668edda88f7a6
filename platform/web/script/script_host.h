#pragma once
// What the script engine asks of the page that runs it. Texts are UTF-8, the engine's encoding.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace win {
class COleControlObject;
}

namespace vetra::web {

class Document;
class WindowRelatives;
struct Node;

// How long a page's script may run without handing control back before it is stopped (and the
// scripts of one turn together twice that: ScriptEngine::Turn).
inline constexpr std::chrono::milliseconds kScriptTimeLimit{10000};
// The most memory a page's script may take in its engine (far more than the pages' scripts use),
// and what the engine's own work between scripts may take beyond it.
inline constexpr std::size_t kScriptHeapBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kScriptHeapReserveBytes = 4 * 1024 * 1024;

class ScriptHost {
public:
  virtual ~ScriptHost() = default;
  virtual void Alert(const std::string& text) = 0;
  virtual std::string Title() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string Location() const = 0;
  // Navigation and history moves take effect once the running script has finished.
  virtual void NavigateLater(const std::string& address) = 0;
  virtual void HistoryLater(int delta) = 0;
  // location.replace (the current history entry gives way) and reload; history.length.
  virtual void ReplaceLater(const std::string& address) { NavigateLater(address); }
  virtual void ReloadLater() {}
  virtual int HistoryLength() const { return 1; }
  // window.open starts a page viewer of its own on the address, or loads it in the frame of the
  // page's window that `target` names; window.close asks to close the page's window once the
  // running script has finished.
  virtual void OpenWindow(const std::string& address, const std::string& target)
  {
    (void)address;
    (void)target;
  }
  virtual void CloseWindowLater() {}
  // window.print prints the page's window as the user's print command does, once the running
  // script has finished.
  virtual void PrintLater() {}
  // document.cookie: the session's cookies of the page's address that script may see, and one
  // the script sets.
  virtual std::string Cookie() const { return {}; }
  virtual void SetCookie(const std::string& cookie) { (void)cookie; }
  // The control of the page's OBJECT element number `index`, or nullptr once it is gone.
  virtual win::COleControlObject* ControlAt(std::size_t index) = 0;

  // The page's document, which the page's script reads and changes; none for a script without one.
  virtual Document* Page() { return nullptr; }
  // The page's modal questions (OK/Cancel, and a line of text: none when cancelled).
  virtual bool Confirm(const std::string& text)
  {
    (void)text;
    return false;
  }
  virtual std::optional<std::string> Prompt(const std::string& text, const std::string& value)
  {
    (void)text;
    (void)value;
    return std::nullopt;
  }
  virtual void SetStatus(const std::string& text) { (void)text; }
  // document.write: markup for the page being read, or after it, a new page.
  virtual void Write(const std::string& markup) { (void)markup; }
  // A picture the page's script names (an IMG's new src): fetched for when it shows.
  virtual void WantPicture(const std::string& address) { (void)address; }
  // field.focus() and select(): the field's control takes the keys (its text chosen) once the
  // running script has finished.
  virtual void FocusField(Node& field, bool selectText)
  {
    (void)field;
    (void)selectText;
  }
  // form.submit(): the form is sent once the running script has finished.
  virtual void SubmitForm(Node& form) { (void)form; }
  struct ScreenSize {
    int width = 1024;
    int height = 768;
  };
  virtual ScreenSize Screen() const { return {}; }
  // Whether the user has asked to stop (pressed Esc) while the script runs, looked at without
  // taking the key from the window.
  virtual bool UserAskedToStop() { return false; }
  // The other windows of the page's window (its frames, parent and top); none outside a window.
  virtual WindowRelatives* Relatives() { return nullptr; }
};

}  // namespace vetra::web
