/*
 * Adds navigation and session members to the window, location, history and document objects that
 * the engine's global already holds. Each native function does its work inside GuardedCall and
 * reaches the page through HostOf(ctx). Navigation, reload, close and print are only requested
 * through the host's ...Later calls. All seven location parts share GetPart and SetPart.
 * DefineAccessor stores each part's number on its function object under a hidden symbol, and
 * CurrentPart reads it back when the function runs.
 */
#include "platform/web/script/navigation_bindings.h"

#include <duktape.h>

#include <cstring>
#include <exception>
#include <string>

#include "platform/web/loading/address.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/script_engine.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {
namespace {

// An address or cookie the script left out (or gave as null) is empty, not "undefined".
std::string StringArgument(duk_context* ctx, duk_idx_t index)
{
  // A call with fewer arguments than `index`, or one passing undefined or null, yields an empty
  // string instead of the text "undefined" or "null".
  if (index >= duk_get_top(ctx) || duk_is_undefined(ctx, index) || duk_is_null(ctx, index)) return {};
  return StringOf(ctx, index);
}

// ---- location parts: which one a getter or setter is for rides on the function.

constexpr const char* kPartKey = DUK_HIDDEN_SYMBOL("part");

enum class Part { protocol, host, hostname, port, pathname, search, hash };

// Part::hash breaks out of the switch to the final return, so every Part value returns a field,
// and any other number cast to Part returns the hash.
std::string& PartOf(UrlParts& parts, Part part)
{
  switch (part) {
    case Part::protocol: return parts.protocol;
    case Part::host: return parts.host;
    case Part::hostname: return parts.hostname;
    case Part::port: return parts.port;
    case Part::pathname: return parts.pathname;
    case Part::search: return parts.search;
    case Part::hash: break;
  }
  return parts.hash;
}

// Reads the number DefineAccessor stored on the running function. It is only meaningful for
// GetPart and SetPart, which are the only callers.
Part CurrentPart(duk_context* ctx)
{
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, kPartKey);
  const auto part = static_cast<Part>(duk_get_int(ctx, -1));
  duk_pop_2(ctx);
  return part;
}

duk_ret_t GetPart(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    // The current location is split again on every read; nothing is cached between calls.
    UrlParts parts = SplitUrl(HostOf(ctx).Location());
    PushString(ctx, PartOf(parts, CurrentPart(ctx)));
    return 1;
  });
}

// The address with one part changed, as a browser makes it: "?" and "#" are added where the
// script left them out.
std::string WithPart(const std::string& address, Part part, std::string value)
{
  UrlParts parts = SplitUrl(address);
  if (part == Part::search && !value.empty() && value.front() != '?') value.insert(0, "?");
  if (part == Part::hash && !value.empty() && value.front() != '#') value.insert(0, "#");
  // An empty pathname becomes "/", while an empty search or hash stays empty and so drops that
  // part from the address.
  if (part == Part::pathname && !value.starts_with('/')) value.insert(0, "/");
  if (part == Part::protocol && !value.ends_with(':')) value += ':';
  PartOf(parts, part) = value;
  // Host is rebuilt from hostname and port because only host is used in the output. Example:
  // hostname "b", port "8" gives host "b:8".
  if (part == Part::hostname || part == Part::port) {
    parts.host = parts.hostname + (parts.port.empty() ? "" : ":" + parts.port);
  }
  // Without a host, the protocol and "//" are left out.
  if (parts.host.empty()) return parts.pathname + parts.search + parts.hash;  // a local page
  return parts.protocol + "//" + parts.host + parts.pathname + parts.search + parts.hash;
}

duk_ret_t SetPart(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    ScriptHost& host = HostOf(ctx);
    // The whole rebuilt address is handed to the host for later navigation, not applied during the
    // setter.
    host.NavigateLater(WithPart(host.Location(), CurrentPart(ctx), StringArgument(ctx, 0)));
    return 0;
  });
}

duk_ret_t Assign(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).NavigateLater(StringArgument(ctx, 0));
    return 0;
  });
}

duk_ret_t Replace(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).ReplaceLater(StringArgument(ctx, 0));
    return 0;
  });
}

duk_ret_t Reload(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).ReloadLater();
    return 0;
  });
}

duk_ret_t HistoryLength(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    duk_push_int(ctx, HostOf(ctx).HistoryLength());
    return 1;
  });
}

duk_ret_t HistoryGo(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    // A missing or non-number argument counts as 0, so go() and go(0) both reload.
    const int delta = duk_is_number(ctx, 0) ? duk_get_int(ctx, 0) : 0;
    if (delta == 0) HostOf(ctx).ReloadLater();
    else HostOf(ctx).HistoryLater(delta);
    return 0;
  });
}

duk_ret_t Nothing(duk_context*)
{
  return 0;
}

duk_ret_t Open(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).OpenWindow(StringArgument(ctx, 0), StringArgument(ctx, 1));
    // The new viewer is a program of its own, out of the script's reach. What pages do with the
    // window they opened (focus it, close it) does nothing, and the script goes on.
    duk_push_object(ctx);
    // Each stub accepts any number of arguments and returns undefined.
    for (const char* name : {"focus", "blur", "close", "moveTo", "resizeTo"}) {
      duk_push_c_function(ctx, &Nothing, DUK_VARARGS);
      duk_put_prop_string(ctx, -2, name);
    }
    duk_push_false(ctx);
    duk_put_prop_string(ctx, -2, "closed");
    return 1;
  });
}

duk_ret_t Close(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).CloseWindowLater();
    return 0;
  });
}

duk_ret_t Print(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).PrintLater();
    return 0;
  });
}

duk_ret_t GetCookie(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    PushString(ctx, HostOf(ctx).Cookie());
    return 1;
  });
}

duk_ret_t SetCookie(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    HostOf(ctx).SetCookie(StringArgument(ctx, 0));
    return 0;
  });
}

void PutFunction(duk_context* ctx, const char* name, duk_c_function fn, duk_idx_t args)
{
  duk_push_c_function(ctx, fn, args);
  duk_put_prop_string(ctx, -2, name);
}

void DefineAccessor(duk_context* ctx, const char* name, duk_c_function get, duk_c_function set, int part = 0)
{
  // The absolute index is kept because the key, getter and setter pushed next would shift the
  // relative index -1.
  const duk_idx_t object = duk_normalize_index(ctx, -1);
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, get, 0);
  duk_push_int(ctx, part);
  duk_put_prop_string(ctx, -2, kPartKey);
  // The getter has been pushed; the setter, if given, follows it, in the order duk_def_prop takes
  // them.
  duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE;
  if (set != nullptr) {
    duk_push_c_function(ctx, set, 1);
    duk_push_int(ctx, part);
    duk_put_prop_string(ctx, -2, kPartKey);
    flags |= DUK_DEFPROP_HAVE_SETTER;
  }
  duk_def_prop(ctx, object, flags);
}

}  // namespace

void InstallNavigationBindings(duk_hthread* ctx)
{
  duk_push_global_object(ctx);

  duk_get_prop_string(ctx, -1, "location");
  // The part is passed as an int because the hidden property holds a number that CurrentPart casts
  // back.
  const std::pair<const char*, Part> parts[] = {
      {"protocol", Part::protocol}, {"host", Part::host},     {"hostname", Part::hostname}, {"port", Part::port},
      {"pathname", Part::pathname}, {"search", Part::search}, {"hash", Part::hash}};
  for (const auto& [name, part] : parts) DefineAccessor(ctx, name, &GetPart, &SetPart, static_cast<int>(part));
  PutFunction(ctx, "assign", &Assign, 1);
  PutFunction(ctx, "replace", &Replace, 1);
  PutFunction(ctx, "reload", &Reload, DUK_VARARGS);
  // Pops location, leaving the global object at the top for the next lookup.
  duk_pop(ctx);

  duk_get_prop_string(ctx, -1, "history");
  DefineAccessor(ctx, "length", &HistoryLength, nullptr);
  PutFunction(ctx, "go", &HistoryGo, 1);
  duk_pop(ctx);

  duk_get_prop_string(ctx, -1, "document");
  DefineAccessor(ctx, "cookie", &GetCookie, &SetCookie);
  duk_pop(ctx);

  PutFunction(ctx, "open", &Open, DUK_VARARGS);
  PutFunction(ctx, "close", &Close, 0);
  PutFunction(ctx, "print", &Print, 0);
  // Pops the global object, so the stack ends as it began.
  duk_pop(ctx);
}

}  // namespace vetra::web
