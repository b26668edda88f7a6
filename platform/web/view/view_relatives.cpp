/*
 * Gives each live CHtmlView a number that its page's script can use to reach it, and answers the
 * script's questions about a number by looking that view up. The constructor takes the next number
 * from a process-wide counter and records the view in a shared map, and the destructor removes it
 * again. Every query first resolves the number through that map, so a number whose view has gone
 * yields 0, an empty string, an empty list or nullopt, or does nothing. IdOf turns a view pointer
 * back into its number by walking the same map.
 */
#include "platform/web/view/view_relatives.h"

#include <map>

#include "platform/web/html_view.h"
#include "platform/web/view/frame_windows.h"

namespace vetra::web {
namespace {

// The views that live now, by number (the windows all run on the one thread of the interface).
// It lives for the process: a program's own view may go as late as the program's statics do.
std::map<std::uint64_t, win::CHtmlView*>& Views()
{
  // Allocated with new and never freed, so a ViewRelatives destroyed during static destruction
  // still erases from a map that exists.
  static auto* views = new std::map<std::uint64_t, win::CHtmlView*>;
  return *views;
}

// Pre-incremented before use, so the first view gets 1 and 0 stays free to mean "no view".
std::uint64_t g_lastId = 0;

// nullptr for numbers that were never handed out and for those of views already destroyed.
win::CHtmlView* Find(std::uint64_t window)
{
  const auto found = Views().find(window);
  return found == Views().end() ? nullptr : found->second;
}

}  // namespace

ViewRelatives::ViewRelatives(win::CHtmlView& view) : m_view(view), m_id(++g_lastId)
{
  Views()[m_id] = &view;
}

ViewRelatives::~ViewRelatives()
{
  Views().erase(m_id);
}

// Linear search over the live views; a null or unregistered view falls through to 0.
std::uint64_t ViewRelatives::IdOf(const win::CHtmlView* view)
{
  for (const auto& [id, living] : Views())
    if (living == view) return id;
  return 0;
}

std::uint64_t ViewRelatives::Parent(std::uint64_t window) const
{
  win::CHtmlView* view = Find(window);
  if (view == nullptr) return 0;
  // A view without a parent frame is its own parent; a parent that is not registered comes back as
  // 0 from IdOf.
  return view->ParentFrame() != nullptr ? IdOf(view->ParentFrame()) : window;
}

std::uint64_t ViewRelatives::Top(std::uint64_t window) const
{
  win::CHtmlView* view = Find(window);
  return view == nullptr ? 0 : IdOf(&view->TopFrame());
}

// Empty for an unknown view or one with no frame set; each child frame is paired with its frame
// name.
std::vector<std::pair<std::uint64_t, std::string>> ViewRelatives::Frames(std::uint64_t window) const
{
  std::vector<std::pair<std::uint64_t, std::string>> out;
  win::CHtmlView* view = Find(window);
  if (view == nullptr || view->Frames() == nullptr) return out;
  for (const auto& frame : view->Frames()->Views()) out.emplace_back(IdOf(frame.get()), frame->FrameName());
  return out;
}

// nullopt tells a window that is gone apart from one whose address is empty.
std::optional<std::string> ViewRelatives::Address(std::uint64_t window) const
{
  win::CHtmlView* view = Find(window);
  if (view == nullptr) return std::nullopt;
  return view->GetLocationURL();
}

std::string ViewRelatives::Title(std::uint64_t window) const
{
  win::CHtmlView* view = Find(window);
  return view != nullptr && view->PageHost() != nullptr ? view->PageHost()->Title() : std::string();
}

std::string ViewRelatives::Name(std::uint64_t window) const
{
  win::CHtmlView* view = Find(window);
  return view != nullptr ? view->FrameName() : std::string();
}

void ViewRelatives::SetName(std::uint64_t window, const std::string& name)
{
  if (win::CHtmlView* view = Find(window)) view->SetFrameName(name);
}

void ViewRelatives::Navigate(std::uint64_t window, const std::string& address)
{
  // Handed to NavigateLater rather than navigated inside the script's own call.
  if (win::CHtmlView* view = Find(window)) view->NavigateLater(address);
}

}  // namespace vetra::web
