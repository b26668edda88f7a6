/*
 * Gives a page's script its window's relatives. The global object gets accessors for frames,
 * parent, top, self, name and length. Any other window is a cached object that holds its window
 * number under a hidden key and has accessors of its own. The accessors other than self run inside
 * GuardedCall, take the window from their this object (no number means the script's own window),
 * and ask WindowRelatives. Reading another page's location, document or title, and changing its
 * name or address, first pass ReachablePage, which throws "Access is denied." when MayScript
 * refuses.
 */
#include "platform/web/script/frame_bindings.h"

#include <duktape.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/base/text.h"
#include "platform/web/frames/window_relatives.h"
#include "platform/web/loading/address.h"
#include "platform/web/loading/origin.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/script_engine.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {
namespace {

// The window an object or a function stands for, and which frame of it an accessor names.
constexpr const char* kWindowKey = DUK_HIDDEN_SYMBOL("window");
constexpr const char* kFrameKey = DUK_HIDDEN_SYMBOL("frame");
// Each other window's object, kept so that a window is always the same object to the script.
constexpr const char* kWindowsKey = DUK_HIDDEN_SYMBOL("windows");
// The frame names and numbers put on a window's object, which are taken off as its frames change.
constexpr const char* kFrameNamesKey = DUK_HIDDEN_SYMBOL("frameNames");

const char* const kAccessDenied = "Access is denied.";

// The window's relatives; none for a page outside a window (a script run alone).
WindowRelatives* RelativesOf(duk_context* ctx)
{
  return HostOf(ctx).Relatives();
}

// A missing or non-number property reads as 0. Callers take 0 as the script's own window, or as no
// frame.
std::uint64_t NumberOn(duk_context* ctx, duk_idx_t index, const char* key)
{
  duk_get_prop_string(ctx, index, key);
  const auto value = static_cast<std::uint64_t>(duk_get_number_default(ctx, -1, 0));
  duk_pop(ctx);
  return value;
}

// The window of `this` (a window object or a location), the script's own for the global object.
std::uint64_t ThisWindow(duk_context* ctx, WindowRelatives& relatives)
{
  // The global object carries no window key, so it reads 0 and becomes Self. A this that is not an
  // object does the same.
  duk_push_this(ctx);
  const std::uint64_t window = duk_is_object(ctx, -1) ? NumberOn(ctx, -1, kWindowKey) : 0;
  duk_pop(ctx);
  return window == 0 ? relatives.Self() : window;
}

// The window's page, when the script's page may reach it.
std::string ReachablePage(duk_context* ctx, WindowRelatives& relatives, std::uint64_t window)
{
  // Compares the script's own location, converted by Cp949, with the target window's address. A
  // window without an address is refused as well.
  const std::optional<std::string> address = relatives.Address(window);
  if (!address || !MayScript(Cp949(HostOf(ctx).Location()), *address)) throw std::runtime_error(kAccessDenied);
  return *address;
}

void PushWindow(duk_context* ctx, std::uint64_t window);

// Always acts on the object on top of the stack, which stays there.
void PutFunction(duk_context* ctx, const char* name, duk_c_function fn, duk_idx_t args)
{
  duk_push_c_function(ctx, fn, args);
  duk_put_prop_string(ctx, -2, name);
}

void DefineAccessor(duk_context* ctx, const std::string& name, duk_c_function get, duk_c_function set,
                    std::uint64_t frame = 0)
{
  // The frame number is stored on the getter function itself, so GetFrame can learn which frame it
  // names from duk_push_current_function. The other getters carry 0 there. The property is
  // configurable so PutFrames can delete it later.
  const duk_idx_t object = duk_normalize_index(ctx, -1);
  PushString(ctx, name);
  duk_push_c_function(ctx, get, 0);
  duk_push_number(ctx, static_cast<double>(frame));
  duk_put_prop_string(ctx, -2, kFrameKey);
  duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE | DUK_DEFPROP_SET_ENUMERABLE;
  if (set != nullptr) {
    duk_push_c_function(ctx, set, 1);
    flags |= DUK_DEFPROP_HAVE_SETTER;
  }
  // duk_def_prop consumes the key, getter and setter, leaving the object on top for the next
  // definition.
  duk_def_prop(ctx, object, flags);
}

// ---- a window's location

void Navigate(duk_context* ctx, WindowRelatives& relatives, std::uint64_t window, const std::string& written)
{
  ScriptHost& host = HostOf(ctx);
  // Called only for its throw: navigating a window the script may not reach fails before anything
  // changes.
  ReachablePage(ctx, relatives, window);
  if (window == relatives.Self()) {
    // The script's own window navigates through the host with the address exactly as written. Only
    // other windows get the address combined and checked below.
    host.NavigateLater(written);
    return;
  }
  // An address the script writes is read from its own page's, as that browser read it.
  const std::string from = Cp949(host.Location());
  const std::string address = CombineAddress(from, Cp949(written));
  // An address read from an Http page may not send another window to a File address. Every other
  // pair of kinds is allowed.
  if (ClassifyAddress(from).kind == AddressKind::Http && ClassifyAddress(address).kind == AddressKind::File)
    throw std::runtime_error(kAccessDenied);  // a server's page reaches no local file
  relatives.Navigate(window, address);
}

duk_ret_t LocationHref(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives == nullptr) return 0;
    PushString(ctx, Utf8(ReachablePage(ctx, *relatives, ThisWindow(ctx, *relatives))));
    return 1;
  });
}

duk_ret_t LocationAssign(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives != nullptr) Navigate(ctx, *relatives, ThisWindow(ctx, *relatives), StringOf(ctx, 0));
    return 0;
  });
}

void PushLocation(duk_context* ctx, std::uint64_t window)
{
  duk_push_object(ctx);
  // The location keeps its window number, so LocationHref and LocationAssign, called with this
  // location as this, act on that window.
  duk_push_number(ctx, static_cast<double>(window));
  duk_put_prop_string(ctx, -2, kWindowKey);
  DefineAccessor(ctx, "href", &LocationHref, &LocationAssign);
  // toString, assign and replace reuse the href getter and setter. assign and replace read their
  // first argument as the address, the same slot the setter receives.
  PutFunction(ctx, "toString", &LocationHref, 0);
  PutFunction(ctx, "assign", &LocationAssign, 1);
  PutFunction(ctx, "replace", &LocationAssign, 1);
}

// ---- another window

std::uint64_t AccessorWindow(duk_context* ctx, WindowRelatives& relatives)
{
  return ThisWindow(ctx, relatives);
}

duk_ret_t GetLocation(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives == nullptr) return 0;
    const std::uint64_t window = AccessorWindow(ctx, *relatives);
    // The location object is only built after the reach check passes, so reading an unreachable
    // window's location throws instead of yielding an object.
    ReachablePage(ctx, *relatives, window);
    PushLocation(ctx, window);
    return 1;
  });
}

duk_ret_t SetLocation(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives != nullptr) Navigate(ctx, *relatives, AccessorWindow(ctx, *relatives), StringOf(ctx, 0));
    return 0;
  });
}

duk_ret_t GetName(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    // A name is read without a reach check. A page outside a window gets an empty string.
    PushString(ctx, relatives != nullptr ? Utf8(relatives->Name(AccessorWindow(ctx, *relatives))) : std::string());
    return 1;
  });
}

duk_ret_t SetName(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives == nullptr) return 0;
    const std::uint64_t window = AccessorWindow(ctx, *relatives);
    ReachablePage(ctx, *relatives, window);
    relatives->SetName(window, Cp949(StringOf(ctx, 0)));
    return 0;
  });
}

duk_ret_t GetParent(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    // Outside a window, the global object stands as its own parent, and likewise its own top in
    // GetTop.
    if (relatives == nullptr) {
      duk_push_global_object(ctx);
      return 1;
    }
    PushWindow(ctx, relatives->Parent(AccessorWindow(ctx, *relatives)));
    return 1;
  });
}

duk_ret_t GetTop(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives == nullptr) {
      duk_push_global_object(ctx);
      return 1;
    }
    PushWindow(ctx, relatives->Top(AccessorWindow(ctx, *relatives)));
    return 1;
  });
}

duk_ret_t GetSelf(duk_context* ctx)
{
  // On another window's object, self, window and frames all return that object itself.
  duk_push_this(ctx);
  return 1;
}

duk_ret_t GetLength(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    // The frame count of the window. For a frames object this reads the window number that
    // GetFrames put on it.
    duk_push_uint(ctx, relatives != nullptr ? static_cast<duk_uint_t>(relatives->Frames(AccessorWindow(ctx, *relatives)).size()) : 0);
    return 1;
  });
}

duk_ret_t GetFrame(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    // The getter function carries the frame number that DefineAccessor put on it, and this value
    // picks the window to push.
    duk_push_current_function(ctx);
    const std::uint64_t frame = NumberOn(ctx, -1, kFrameKey);
    duk_pop(ctx);
    PushWindow(ctx, frame);
    return 1;
  });
}

duk_ret_t GetTitle(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives == nullptr) return 0;
    duk_push_this(ctx);
    // title is only defined on the object GetDocument builds, which carries the window number, so
    // the number is read directly rather than through ThisWindow.
    const std::uint64_t window = NumberOn(ctx, -1, kWindowKey);
    duk_pop(ctx);
    ReachablePage(ctx, *relatives, window);
    PushString(ctx, Utf8(relatives->Title(window)));
    return 1;
  });
}

// Another window's document, as far as it reaches across: its title and location.
duk_ret_t GetDocument(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    if (relatives == nullptr) return 0;
    const std::uint64_t window = AccessorWindow(ctx, *relatives);
    ReachablePage(ctx, *relatives, window);
    duk_push_object(ctx);
    duk_push_number(ctx, static_cast<double>(window));
    duk_put_prop_string(ctx, -2, kWindowKey);
    DefineAccessor(ctx, "title", &GetTitle, nullptr);
    DefineAccessor(ctx, "location", &GetLocation, &SetLocation);
    return 1;
  });
}

// The window's frames on the object on top of the stack: by number and by name, each looked up
// when it is read (a frame may have gone, or another come, since).
void PutFrames(duk_context* ctx, WindowRelatives& relatives, std::uint64_t window)
{
  const duk_idx_t object = duk_normalize_index(ctx, -1);
  // Those of the frames it had before go first.
  if (duk_get_prop_string(ctx, object, kFrameNamesKey)) {
    const duk_size_t count = duk_get_length(ctx, -1);
    for (duk_size_t i = 0; i < count; ++i) {
      duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(i));
      // duk_del_prop consumes the key, leaving the old names array on top for the next index.
      duk_del_prop(ctx, object);
    }
  }
  // Pops the old names array, or the undefined left when there was none.
  duk_pop(ctx);
  duk_push_array(ctx);
  duk_uarridx_t put = 0;
  const auto add = [&](const std::string& key, std::uint64_t frame) {
    duk_dup(ctx, object);
    DefineAccessor(ctx, key, &GetFrame, nullptr, frame);
    duk_pop(ctx);
    PushString(ctx, key);
    duk_put_prop_index(ctx, -2, put++);
  };
  std::size_t index = 0;
  for (const auto& [frame, name] : relatives.Frames(window)) {
    add(std::to_string(index++), frame);
    const std::string key = Utf8(name);
    // A name is skipped when the object already has a property of that name, such as location or
    // an earlier frame's name. A frame therefore never hides a window's accessors, and the first
    // frame with a name keeps it.
    if (!key.empty() && !duk_has_prop_lstring(ctx, object, key.data(), key.size())) add(key, frame);
  }
  // Stores the array of keys just put, for the next rebuild to delete.
  duk_put_prop_string(ctx, object, kFrameNamesKey);
}

duk_ret_t GetFrames(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    WindowRelatives* relatives = RelativesOf(ctx);
    // Outside a window, frames is an empty object.
    duk_push_object(ctx);
    if (relatives == nullptr) return 1;
    const std::uint64_t window = AccessorWindow(ctx, *relatives);
    // The frames object carries the window number, so its length getter counts that window's
    // frames.
    duk_push_number(ctx, static_cast<double>(window));
    duk_put_prop_string(ctx, -2, kWindowKey);
    DefineAccessor(ctx, "length", &GetLength, nullptr);
    PutFrames(ctx, *relatives, window);
    return 1;
  });
}

// A window: the script's own is its global object; another, an object that reaches it.
void PushWindow(duk_context* ctx, std::uint64_t window)
{
  WindowRelatives* relatives = RelativesOf(ctx);
  // Window 0, a window with no address, and every window when the script runs outside a window all
  // give null.
  if (window == 0 || relatives == nullptr || !relatives->Address(window)) {
    duk_push_null(ctx);
    return;
  }
  // The script's own window is the global object itself, never a cached object.
  if (window == relatives->Self()) {
    duk_push_global_object(ctx);
    return;
  }
  duk_push_global_stash(ctx);
  // The cache is made on first use. The dup leaves it on the stack after it is stored in the
  // stash.
  if (!duk_get_prop_string(ctx, -1, kWindowsKey)) {
    duk_pop(ctx);
    duk_push_object(ctx);
    duk_dup(ctx, -1);
    duk_put_prop_string(ctx, -3, kWindowsKey);
  }
  duk_remove(ctx, -2);  // the stash
  const std::string key = std::to_string(window);
  // A cached object keeps its accessors; only its frame properties are rebuilt. A missing entry
  // leaves undefined, which is popped below.
  if (duk_get_prop_lstring(ctx, -1, key.data(), key.size())) {
    duk_remove(ctx, -2);
    PutFrames(ctx, *relatives, window);  // the frames it has now
    return;
  }
  duk_pop(ctx);
  duk_push_object(ctx);
  // The new object is stored in the cache under its window's decimal number before its properties
  // are set. One copy stays on top once the cache is removed.
  duk_dup(ctx, -1);
  duk_put_prop_lstring(ctx, -3, key.data(), key.size());
  duk_remove(ctx, -2);
  duk_push_number(ctx, static_cast<double>(window));
  duk_put_prop_string(ctx, -2, kWindowKey);
  DefineAccessor(ctx, "location", &GetLocation, &SetLocation);
  DefineAccessor(ctx, "document", &GetDocument, nullptr);
  DefineAccessor(ctx, "name", &GetName, &SetName);
  DefineAccessor(ctx, "parent", &GetParent, nullptr);
  DefineAccessor(ctx, "top", &GetTop, nullptr);
  DefineAccessor(ctx, "self", &GetSelf, nullptr);
  DefineAccessor(ctx, "window", &GetSelf, nullptr);
  DefineAccessor(ctx, "frames", &GetSelf, nullptr);
  DefineAccessor(ctx, "length", &GetLength, nullptr);
  PutFrames(ctx, *relatives, window);
}

}  // namespace

void InstallFrameBindings(duk_hthread* ctx)
{
  duk_push_global_object(ctx);
  // On the global object, frames builds a new frames object on each read. The other accessors here
  // act on the script's own window, since the global carries no window key.
  DefineAccessor(ctx, "frames", &GetFrames, nullptr);
  DefineAccessor(ctx, "parent", &GetParent, nullptr);
  DefineAccessor(ctx, "top", &GetTop, nullptr);
  DefineAccessor(ctx, "self", &GetSelf, nullptr);
  DefineAccessor(ctx, "name", &GetName, &SetName);
  DefineAccessor(ctx, "length", &GetLength, nullptr);
  duk_pop(ctx);
}

}  // namespace vetra::web
