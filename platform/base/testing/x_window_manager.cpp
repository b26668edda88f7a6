/*
 * Queries and drives the X window manager through short-lived Xlib connections, taking window ids
 * as strings. Each query opens its own display and parses the id; X errors raised during a call
 * are counted by a temporary error handler rather than ending the process. FirstValue reads one
 * 32-bit property item for the active-window and minimized checks. The close-box press and the
 * frame-extents round trip send EWMH client messages to the root window. XForeignWindow keeps its
 * own connection and window alive until it is destroyed.
 */
#include "platform/base/testing/x_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>
#include <memory>

namespace vetra::testing {

namespace {

struct DisplayCloser {
  void operator()(::Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<::Display, DisplayCloser>;

// A window that went away between asking for it and asking about it is no reason to end the
// test: while a question is asked, X errors are noted instead of ending the process.
int g_errors = 0;
// Returning after counting lets Xlib go on instead of exiting, which its default handler would do.
int NoteError(::Display*, XErrorEvent*)
{
  ++g_errors;
  return 0;
}

class ErrorsNoted {
public:
  // The count resets on each install and the previous handler comes back on destruction. Errors
  // arrive asynchronously, so a caller must sync before asking Any.
  ErrorsNoted() : m_previous(XSetErrorHandler(&NoteError)) { g_errors = 0; }
  ~ErrorsNoted() { XSetErrorHandler(m_previous); }
  bool Any() const { return g_errors > 0; }

private:
  int (*m_previous)(::Display*, XErrorEvent*);
};

DisplayHandle Open() { return DisplayHandle(XOpenDisplay(nullptr)); }

std::optional<Window> ParseWindow(const std::string& id)
{
  try {
    // Base 0 accepts decimal, 0x-prefixed hex or leading-zero octal, so both "0x1a00003" and
    // "27262979" parse; text that is not a number gives nothing.
    return static_cast<Window>(std::stoul(id, nullptr, 0));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<XPoint> XWindowOrigin(const std::string& windowId)
{
  const auto window = ParseWindow(windowId);
  DisplayHandle display = Open();
  if (!window || !display) return std::nullopt;
  const ErrorsNoted errors;
  int x = 0, y = 0;
  Window child = 0;
  // Translating the window's own (0,0) into root coordinates gives its top-left corner on screen.
  const bool translated =
      XTranslateCoordinates(display.get(), *window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
  // Syncing makes any error caused by the translation arrive before it is checked.
  XSync(display.get(), False);
  if (!translated || errors.Any()) return std::nullopt;
  return XPoint{x, y};
}

namespace {

// The first value of a 32-bit property of a window (of type `type`, the property's own name when
// none is given); nothing when the window or the property is not there.
std::optional<unsigned long> FirstValue(::Display* display, Window window, const char* name, Atom type = 0)
{
  const ErrorsNoted errors;
  const Atom property = XInternAtom(display, name, False);
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<unsigned long> value;
  // Asks for one 32-bit item from offset 0, typed as `type` or as the property's own atom, which
  // is WM_STATE's case. Anything else, such as a missing property, leaves the value empty.
  if (XGetWindowProperty(display, window, property, 0, 1, False, type ? type : property, &actualType, &format, &count,
                         &after, &data) == Success &&
      data && count >= 1 && format == 32) {
    value = *reinterpret_cast<const unsigned long*>(data);
  }
  if (data) XFree(data);
  return value;
}

}  // namespace

std::optional<std::string> XActiveWindow()
{
  DisplayHandle display = Open();
  if (!display) return std::nullopt;
  const auto active = FirstValue(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (!active) return std::nullopt;
  return std::to_string(*active);
}

bool XIsMinimized(const std::string& windowId)
{
  const auto window = ParseWindow(windowId);
  DisplayHandle display = Open();
  if (!window || !display) return false;
  // A missing WM_STATE gives an empty optional, which never equals IconicState, so the window
  // counts as not minimized.
  return FirstValue(display.get(), *window, "WM_STATE") == static_cast<unsigned long>(IconicState);
}

bool XPressCloseBox(const std::string& windowId)
{
  const auto window = ParseWindow(windowId);
  DisplayHandle display = Open();
  if (!window || !display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(display.get(), "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // asked by a pager or a user's action, as a close box is
  // EWMH requests go to the root window with the substructure masks, which the window manager
  // selects.
  const bool sent = XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
                               SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
  XSync(display.get(), False);
  return sent;
}

bool XWindowManagerRoundTrip(std::chrono::milliseconds timeout)
{
  DisplayHandle display = Open();
  if (!display) return false;
  ::Display* d = display.get();
  // The window is never mapped; it only gives the manager something to set _NET_FRAME_EXTENTS on.
  const Window asker = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XSelectInput(d, asker, PropertyChangeMask);
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = asker;
  request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(d);
  const auto end = std::chrono::steady_clock::now() + timeout;
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() < end) {
    XEvent event{};
    // Other property changes on the window are consumed and the loop goes on; only a change of the
    // extents property counts as the answer.
    if (XCheckTypedWindowEvent(d, asker, PropertyNotify, &event)) {
      answered = event.xproperty.atom == extents;
      continue;
    }
    // Nothing yet: wait for the connection to have something to read, a tenth of a second at most.
    pollfd readable{ConnectionNumber(d), POLLIN, 0};
    ::poll(&readable, 1, 100);
  }
  // The window is destroyed and the destroy synced before the connection closes with the handle.
  XDestroyWindow(d, asker);
  XSync(d, False);
  return answered;
}

// Keeps Xlib types out of the header; the display must outlive the window it created.
struct XForeignWindow::Connection {
  DisplayHandle display;
  Window window = 0;
};

XForeignWindow::XForeignWindow(const std::string& title, int x, int y, int width, int height)
    : m_connection(std::make_unique<Connection>())
{
  m_connection->display = Open();
  ::Display* display = m_connection->display.get();
  // Without a display the window stays 0 and the id stays empty.
  if (!display) return;
  m_connection->window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                             static_cast<unsigned>(height), 0, 0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, m_connection->window, title.c_str());
  XMapWindow(display, m_connection->window);
  XSync(display, False);
  // The id is set only after the map has been synced to the server.
  m_id = std::to_string(m_connection->window);
}

XForeignWindow::~XForeignWindow()
{
  // Nothing is sent when the display or window was never made.
  if (m_connection->display && m_connection->window) {
    XDestroyWindow(m_connection->display.get(), m_connection->window);
    XSync(m_connection->display.get(), False);
  }
}

}  // namespace vetra::testing
