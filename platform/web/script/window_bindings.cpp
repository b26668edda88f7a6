// The window's own functions and objects in the page's script: alert, timers, the document's
// title and elements, location and history.
#include "platform/web/script/script_engine.h"

#include <duktape.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/ole_control_object.h"
#include "platform/web/script/engine_natives.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/navigation_bindings.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {
namespace {

// Turns a timer's delay argument into whole milliseconds: a number is taken as it is, a string
// goes through atof, and anything else gives 0.
std::uint64_t DelayOf(duk_context* ctx, duk_idx_t index)
{
  double delay = 0;
  if (duk_is_number(ctx, index)) delay = duk_get_number(ctx, index);
  else if (duk_is_string(ctx, index)) delay = std::atof(duk_get_string(ctx, index));
  // The negated test also catches NaN, so "abc" (atof gives 0), NaN, 0 and -5 all give 0.
  if (!(delay > 0)) return 0;
  // Capped before the cast so that it cannot overflow: 10.9 gives 10, and 1e12 gives 2147483647.
  return static_cast<std::uint64_t>(std::min(delay, 2147483647.0));
}

// ---- window functions

duk_ret_t Alert(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const std::string text = duk_is_undefined(ctx, 0) ? std::string() : StringOf(ctx, 0);
    ScriptEngine& engine = EngineOf(ctx);
    // The host's message box runs under a HostCall, which pauses the script's clock and takes the
    // heap out of script mode until the lambda returns.
    const ScriptEngine::HostCall waiting(engine);
    engine.Host().Alert(text);
    return 0;
  });
}

duk_ret_t AddTimer(duk_context* ctx, bool repeat)
{
  return GuardedCall(ctx, [ctx, repeat](std::string& error) {
    // Counts every argument passed, since the function is registered with DUK_VARARGS.
    const duk_idx_t count = duk_get_top(ctx);
    ScriptEngine& engine = EngineOf(ctx);
    const std::uint64_t delay = count > 1 ? DelayOf(ctx, 1) : 0;
    const bool isFunction = duk_is_function(ctx, 0);
    // A function is stored with empty text. Add returns 0 when it refuses the timer.
    const int id = engine.Timers().Add(MonotonicMs(), delay, repeat,
                                       isFunction ? std::string() : StringOf(ctx, 0));
    if (id == 0) {
      // The message names whichever limit was hit: the number of waiting timers, or the combined
      // size of the timers given as text.
      error = engine.Timers().Count() >= kMaxTimers
                  ? "a page may have at most " + std::to_string(kMaxTimers) + " timers waiting"
                  : "the timers given as text may hold at most " + std::to_string(kMaxTimerTextBytes / (1024 * 1024)) +
                        " MB of text together";
      return 0;
    }
    // For a function, the stash's timers table gets [function, extra args...] under the timer id,
    // and that is what gets called when the timer runs: setTimeout(f, 10, 'a', 'b') stores [f,
    // 'a', 'b'].
    if (isFunction) {
      PushStashObject(ctx, kTimersKey);
      duk_push_array(ctx);
      duk_dup(ctx, 0);
      duk_put_prop_index(ctx, -2, 0);
      for (duk_idx_t i = 2; i < count; ++i) {
        duk_dup(ctx, i);
        // Argument i lands at array index i - 1, right after the function at 0.
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i - 1));
      }
      duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(id));
      duk_pop(ctx);
    }
    duk_push_int(ctx, id);
    return 1;
  });
}

duk_ret_t SetTimeout(duk_context* ctx) { return AddTimer(ctx, false); }
duk_ret_t SetInterval(duk_context* ctx) { return AddTimer(ctx, true); }

duk_ret_t ClearTimer(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    // An id that is not a number is ignored and raises no error.
    if (!duk_is_number(ctx, 0)) return 0;
    const int id = duk_get_int(ctx, 0);
    EngineOf(ctx).Timers().Remove(id);
    PushStashObject(ctx, kTimersKey);
    // Also drops the stored function and its arguments. For an unknown id there is nothing to
    // delete.
    duk_del_prop_index(ctx, -1, static_cast<duk_uarridx_t>(id));
    duk_pop(ctx);
    return 0;
  });
}

// ---- document, location, history

duk_ret_t GetTitle(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    PushString(ctx, EngineOf(ctx).Host().Title());
    return 1;
  });
}

duk_ret_t SetTitle(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    EngineOf(ctx).Host().SetTitle(StringOf(ctx, 0));
    return 0;
  });
}

duk_ret_t GetElementById(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const std::string id = StringOf(ctx, 0);
    PushStashObject(ctx, kElementsKey);
    // A missing id leaves undefined on the stack, and this replaces it with null.
    if (!duk_get_prop_lstring(ctx, -1, id.data(), id.size())) {
      duk_pop(ctx);
      duk_push_null(ctx);
    }
    // Removes the elements table that sits under the result, so one value is returned.
    duk_remove(ctx, -2);
    return 1;
  });
}

duk_ret_t GetHref(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    PushString(ctx, EngineOf(ctx).Host().Location());
    return 1;
  });
}

duk_ret_t SetHref(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    // The text is handed to the host's NavigateLater, and the setter returns nothing.
    EngineOf(ctx).Host().NavigateLater(StringOf(ctx, 0));
    return 0;
  });
}

duk_ret_t GetLocationObject(duk_context* ctx)
{
  // Every read returns the same stash object, so window.location and document.location are one
  // object.
  PushStashObject(ctx, kLocationKey);
  return 1;
}

duk_ret_t HistoryMove(duk_context* ctx, int delta)
{
  return GuardedCall(ctx, [ctx, delta](std::string&) {
    EngineOf(ctx).Host().HistoryLater(delta);
    return 0;
  });
}

duk_ret_t HistoryForward(duk_context* ctx) { return HistoryMove(ctx, 1); }
duk_ret_t HistoryBack(duk_context* ctx) { return HistoryMove(ctx, -1); }
duk_ret_t HistoryGo(duk_context* ctx)
{
  // Any argument that is not a number gives a delta of 0.
  return HistoryMove(ctx, duk_is_number(ctx, 0) ? duk_get_int(ctx, 0) : 0);
}

// window.location = "..." navigates as location.href does.
duk_ret_t SetLocationObject(duk_context* ctx) { return SetHref(ctx); }

}  // namespace

// The engine pointer goes into the stash first, because every native function finds its engine
// through it.
void ScriptEngine::InstallGlobals()
{
  duk_context* ctx = m_ctx;
  duk_push_global_stash(ctx);
  duk_push_pointer(ctx, this);
  duk_put_prop_string(ctx, -2, kEngineKey);
  // Creates the empty stash tables for timer functions, bound elements and event handlers.
  for (const char* key : {kTimersKey, kElementsKey, kHandlersKey}) {
    duk_push_object(ctx);
    duk_put_prop_string(ctx, -2, key);
  }
  duk_push_object(ctx);  // location
  DefineAccessor(ctx, -1, "href", &GetHref, &SetHref);
  PutFunction(ctx, -1, "toString", &GetHref, 0);
  // The location object lives only in the stash, and both location accessors hand it out from
  // there.
  duk_put_prop_string(ctx, -2, kLocationKey);
  duk_pop(ctx);

  duk_push_global_object(ctx);
  duk_push_global_object(ctx);
  // window is the global object itself, so window.alert and alert are the same property.
  duk_put_prop_string(ctx, -2, "window");
  PutFunction(ctx, -1, "alert", &Alert, 1);
  PutFunction(ctx, -1, "setTimeout", &SetTimeout, DUK_VARARGS);
  PutFunction(ctx, -1, "setInterval", &SetInterval, DUK_VARARGS);
  PutFunction(ctx, -1, "clearTimeout", &ClearTimer, 1);
  PutFunction(ctx, -1, "clearInterval", &ClearTimer, 1);
  DefineAccessor(ctx, -1, "location", &GetLocationObject, &SetLocationObject);

  duk_push_object(ctx);  // document
  DefineAccessor(ctx, -1, "title", &GetTitle, &SetTitle);
  DefineAccessor(ctx, -1, "location", &GetLocationObject, &SetLocationObject);
  PutFunction(ctx, -1, "getElementById", &GetElementById, 1);
  // document.all is a single object that is also kept in the stash under kAllKey, so publishing an
  // element fills both.
  duk_push_object(ctx);
  duk_push_global_stash(ctx);
  duk_dup(ctx, -2);
  duk_put_prop_string(ctx, -2, kAllKey);
  duk_pop(ctx);
  duk_put_prop_string(ctx, -2, "all");
  duk_put_prop_string(ctx, -2, "document");

  duk_push_object(ctx);  // history
  PutFunction(ctx, -1, "forward", &HistoryForward, 0);
  PutFunction(ctx, -1, "back", &HistoryBack, 0);
  PutFunction(ctx, -1, "go", &HistoryGo, 1);
  duk_put_prop_string(ctx, -2, "history");
  // Pops the global object. The stash was already popped after location was stored, so the stack
  // is back as it was.
  duk_pop(ctx);
  InstallNavigationBindings(ctx);
}

}  // namespace vetra::web
