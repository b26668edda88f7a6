/*
 * Ties a page's Duktape engine to its host. The heap's allocator goes through the engine's
 * ScriptHeap, and installation puts in place the window, document, location and history objects
 * and the proxies that stand for controls. Scripts, event handlers, inline handlers and timers
 * each run between Enter and Leave: Enter arms the watchdog with a deadline, and a HostCall pauses
 * the clock and the heap's script mode while the host or a control works. The engine's interrupt,
 * call and allocation hooks (the extern "C" functions at the end) ask Overdue, StopsAtCall and
 * RefusesMemory whether to stop. A Turn gives the scripts of one dispatch or timer pump a shared
 * time budget.
 */
#include "platform/web/script_engine.h"

#include <duktape.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/end_request.h"
#include "platform/base/exceptions.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/ole_control_object.h"
#include "platform/web/navigation_bindings.h"
#include "platform/web/forms/form_bindings.h"
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/script_values.h"

// Our addition to the engine (duktape_interrupt.c): its instruction check comes before the next
// instruction.
extern "C" void vetra_duk_interrupt_now(duk_context* ctx);
#include "platform/web/script/frame_bindings.h"

namespace vetra::web {
namespace {

// The engine whose script runs on this thread: the engine's call check has no other way to it.
thread_local ScriptEngine* t_runningEngine = nullptr;

// Hidden keys: the engine in the stash, and what native functions find on their objects.
constexpr const char* kEngineKey = DUK_HIDDEN_SYMBOL("engine");
// The timers stash table maps each id to [function, args...]. The elements and all tables map
// element ids to bound objects. The handlers table maps a lower-case "id.event" key to an array of
// compiled functions.
constexpr const char* kTimersKey = DUK_HIDDEN_SYMBOL("timers");
constexpr const char* kElementsKey = DUK_HIDDEN_SYMBOL("elements");
constexpr const char* kHandlersKey = DUK_HIDDEN_SYMBOL("handlers");
constexpr const char* kLocationKey = DUK_HIDDEN_SYMBOL("location");
constexpr const char* kAllKey = DUK_HIDDEN_SYMBOL("all");
// On a control proxy's target and on a control method's function, kObjectKey holds the control's
// index in the host and kDispidKey the method's DISPID. kNodeKey holds a raw Node pointer.
constexpr const char* kObjectKey = DUK_HIDDEN_SYMBOL("object");
constexpr const char* kDispidKey = DUK_HIDDEN_SYMBOL("dispid");
constexpr const char* kNodeKey = DUK_HIDDEN_SYMBOL("node");

// Bounds how many timers one RunDueTimers call runs, even when more keep coming due.
constexpr int kMaxTimerRunsPerPump = 10000;
// Event handlers that make their control fire again nest without end; each level costs native
// stack, so nesting stops here.
constexpr int kMaxScriptNesting = 64;

// Reads the pointer that InstallGlobals put into the stash and pops both the stash and the value,
// so the stack is unchanged.
ScriptEngine& EngineOf(duk_context* ctx)
{
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kEngineKey);
  auto* engine = static_cast<ScriptEngine*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  return *engine;
}

// Every variant type other than empty, bool and BSTR goes through AsDouble, so a LONG 5 arrives as
// the number 5. A BSTR is converted to UTF-8.
void PushVariant(duk_context* ctx, const win::COleVariant& value)
{
  switch (value.vt()) {
    case win::VT_EMPTY: duk_push_undefined(ctx); break;
    case win::VT_BOOL: duk_push_boolean(ctx, value.AsBool()); break;
    case win::VT_BSTR: PushString(ctx, Utf8(value.AsString())); break;
    default: duk_push_number(ctx, value.AsDouble()); break;
  }
}

win::COleVariant VariantOf(duk_context* ctx, duk_idx_t index)
{
  switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_NUMBER: {
      const double number = duk_get_number(ctx, index);
      // Only whole numbers in the 32-bit range become LONG: 3.0 gives LONG 3, while 3.5 and
      // 2147483648 stay double. NaN fails the equality and stays double.
      if (std::trunc(number) == number && number >= -2147483648.0 && number <= 2147483647.0) {
        return win::COleVariant(static_cast<win::LONG>(number));
      }
      return win::COleVariant(number);
    }
    case DUK_TYPE_BOOLEAN: return win::COleVariant(static_cast<bool>(duk_get_boolean(ctx, index)));
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NULL: return win::COleVariant();
    // Strings, objects and anything else are converted with StringOf and then to CP949.
    default: return win::COleVariant(Cp949(StringOf(ctx, index)));
  }
}

// Any HRESULT not listed, DISP_E_MEMBERNOTFOUND included, gets the "doesn't support" message.
std::string AutomationErrorText(win::HRESULT hr, std::string_view name)
{
  switch (hr) {
    case win::DISP_E_TYPEMISMATCH: return "Type mismatch: " + std::string(name);
    case win::DISP_E_OVERFLOW: return "Overflow: " + std::string(name);
    case win::DISP_E_BADPARAMCOUNT: return "Wrong number of arguments: " + std::string(name);
    default: return "Object doesn't support this property or method: " + std::string(name);
  }
}

std::string LowerKey(std::string_view id, std::string_view event)
{
  // "Btn" and "OnClick" give "btn.onclick". Both the storing and the lookup of handlers use this,
  // so their match ignores ASCII case.
  return ToLowerAscii(id) + "." + ToLowerAscii(event);
}

void PushStashObject(duk_context* ctx, const char* key)
{
  // Leaves only the stash entry on the stack, or undefined when there is none.
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, key);
  duk_remove(ctx, -2);
}

// The delay as whole milliseconds, capped at 2147483647. Strings go through atof, and NaN,
// negatives and other types give 0.
std::uint64_t DelayOf(duk_context* ctx, duk_idx_t index)
{
  double delay = 0;
  if (duk_is_number(ctx, index)) delay = duk_get_number(ctx, index);
  else if (duk_is_string(ctx, index)) delay = std::atof(duk_get_string(ctx, index));
  if (!(delay > 0)) return 0;
  return static_cast<std::uint64_t>(std::min(delay, 2147483647.0));
}

// ---- window functions

duk_ret_t Alert(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const std::string text = duk_is_undefined(ctx, 0) ? std::string() : StringOf(ctx, 0);
    ScriptEngine& engine = EngineOf(ctx);
    // The message box's time and memory are not counted against the script while the HostCall
    // lives.
    const ScriptEngine::HostCall waiting(engine);
    engine.Host().Alert(text);
    return 0;
  });
}

duk_ret_t AddTimer(duk_context* ctx, bool repeat)
{
  return GuardedCall(ctx, [ctx, repeat](std::string& error) {
    const duk_idx_t count = duk_get_top(ctx);
    ScriptEngine& engine = EngineOf(ctx);
    const std::uint64_t delay = count > 1 ? DelayOf(ctx, 1) : 0;
    const bool isFunction = duk_is_function(ctx, 0);
    // An id of 0 means the timer was refused, either by count or by the total size of the timer
    // text.
    const int id = engine.Timers().Add(MonotonicMs(), delay, repeat,
                                       isFunction ? std::string() : StringOf(ctx, 0));
    if (id == 0) {
      error = engine.Timers().Count() >= kMaxTimers
                  ? "a page may have at most " + std::to_string(kMaxTimers) + " timers waiting"
                  : "the timers given as text may hold at most " + std::to_string(kMaxTimerTextBytes / (1024 * 1024)) +
                        " MB of text together";
      return 0;
    }
    // Stores [function, args from the third on] under the id, which RunTimer reads back when the
    // timer fires.
    if (isFunction) {
      PushStashObject(ctx, kTimersKey);
      duk_push_array(ctx);
      duk_dup(ctx, 0);
      duk_put_prop_index(ctx, -2, 0);
      for (duk_idx_t i = 2; i < count; ++i) {
        duk_dup(ctx, i);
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
    // Ids that are not numbers are ignored.
    if (!duk_is_number(ctx, 0)) return 0;
    const int id = duk_get_int(ctx, 0);
    EngineOf(ctx).Timers().Remove(id);
    PushStashObject(ctx, kTimersKey);
    // Removes the stored function too, so it can be collected.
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
    // A missing id gives null instead of undefined.
    if (!duk_get_prop_lstring(ctx, -1, id.data(), id.size())) {
      duk_pop(ctx);
      duk_push_null(ctx);
    }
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
    EngineOf(ctx).Host().NavigateLater(StringOf(ctx, 0));
    return 0;
  });
}

duk_ret_t GetLocationObject(duk_context* ctx)
{
  // Always the same stash object, shared by window.location and document.location.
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
  // A missing or non-number argument moves by 0.
  return HistoryMove(ctx, duk_is_number(ctx, 0) ? duk_get_int(ctx, 0) : 0);
}

// ---- elements and controls

win::COleControlObject* ControlOfTarget(duk_context* ctx, duk_idx_t target, std::size_t& index)
{
  // The index is stored on the target by BindControl, or on a method function by ControlGet. It is
  // passed back through the out-parameter, and the control comes from the host and may be null.
  duk_get_prop_string(ctx, target, kObjectKey);
  index = static_cast<std::size_t>(duk_get_uint(ctx, -1));
  duk_pop(ctx);
  return EngineOf(ctx).Host().ControlAt(index);
}

duk_ret_t CallControlMethod(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    const duk_idx_t count = duk_get_top(ctx);
    // The running function carries the control index and the DISPID that ControlGet put on it.
    duk_push_current_function(ctx);
    std::size_t index = 0;
    win::COleControlObject* control = ControlOfTarget(ctx, -1, index);
    duk_get_prop_string(ctx, -1, kDispidKey);
    const auto dispid = static_cast<win::DISPID>(duk_get_int(ctx, -1));
    // Pops the DISPID value and the function, leaving only the call's arguments.
    duk_pop_2(ctx);
    if (control == nullptr) {
      error = "the control is gone";
      return 0;
    }
    std::vector<win::COleVariant> args;
    // Every argument is converted in order, with VariantOf rules.
    for (duk_idx_t i = 0; i < count; ++i) args.push_back(VariantOf(ctx, i));
    win::COleVariant result;
    win::HRESULT hr = win::S_OK;
    {
      // The method runs under a HostCall. Any page script the control fires meanwhile enters
      // again, and Enter resumes the clock for it.
      const ScriptEngine::HostCall inControl(EngineOf(ctx));
      hr = control->Dispatch().CallMethod(dispid, args, result);
    }
    if (win::FAILED(hr)) {
      const win::DispatchEntry* entry = control->Dispatch().Find(dispid);
      // The error names the member found in the dispatch table, or just "method" when the DISPID
      // has no entry.
      error = AutomationErrorText(hr, entry != nullptr ? entry->name : "method");
      return 0;
    }
    PushVariant(ctx, result);
    return 1;
  });
}

// Proxy trap get(target, key, receiver).
duk_ret_t ControlGet(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    std::size_t index = 0;
    win::COleControlObject* control = ControlOfTarget(ctx, 0, index);
    // Symbol keys and unknown names fall through to the ordinary lookup below.
    if (control != nullptr && duk_is_string(ctx, 1) && !duk_is_symbol(ctx, 1)) {
      const std::string name = duk_get_string(ctx, 1);
      if (const auto dispid = control->Dispatch().FindName(name)) {
        const win::DispatchEntry* entry = control->Dispatch().Find(*dispid);
        // Each read of a method gives a new native function that carries the index and DISPID, so
        // "var f = ctl.Run; f()" still reaches the control.
        if (entry->kind == win::DispatchEntry::Kind::Method) {
          duk_push_c_function(ctx, &CallControlMethod, DUK_VARARGS);
          duk_push_uint(ctx, static_cast<duk_uint_t>(index));
          duk_put_prop_string(ctx, -2, kObjectKey);
          duk_push_int(ctx, *dispid);
          duk_put_prop_string(ctx, -2, kDispidKey);
          return 1;
        }
        win::COleVariant value;
        if (const win::HRESULT hr = control->Dispatch().GetProperty(*dispid, value); win::FAILED(hr)) {
          error = AutomationErrorText(hr, entry->name);
          return 0;
        }
        PushVariant(ctx, value);
        return 1;
      }
    }
    // Anything else (toString, valueOf, ...) as an ordinary object answers it.
    duk_dup(ctx, 1);
    // Looks the key up on the target, which holds only hidden keys, so names such as toString come
    // from Object.prototype.
    duk_get_prop(ctx, 0);
    return 1;
  });
}

// Proxy trap set(target, key, value, receiver).
duk_ret_t ControlSet(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    std::size_t index = 0;
    win::COleControlObject* control = ControlOfTarget(ctx, 0, index);
    // The key is converted to a string before the null check, so the error can name it.
    const std::string name = StringOf(ctx, 1);
    if (control == nullptr) {
      error = "the control is gone: " + name;
      return 0;
    }
    const auto dispid = control->Dispatch().FindName(name);
    // Assigning an unknown name fails instead of adding a property, because the trap returns no
    // value and raises an error.
    if (!dispid) {
      error = AutomationErrorText(win::DISP_E_MEMBERNOTFOUND, name);
      return 0;
    }
    const win::COleVariant value = VariantOf(ctx, 2);
    win::HRESULT hr = win::S_OK;
    {
      const ScriptEngine::HostCall inControl(EngineOf(ctx));
      hr = control->Dispatch().SetProperty(*dispid, value);
    }
    if (win::FAILED(hr)) {
      error = AutomationErrorText(hr, name);
      return 0;
    }
    // The trap returns true so the proxy reports a successful assignment.
    duk_push_true(ctx);
    return 1;
  });
}

void PutFunction(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function fn, duk_idx_t args)
{
  duk_push_c_function(ctx, fn, args);
  // A negative index moves down by one because the new function now sits above the object: -1
  // becomes -2.
  duk_put_prop_string(ctx, object < 0 ? object - 1 : object, name);
}

void DefineAccessor(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function get, duk_c_function set)
{
  // Normalized first, because three values are pushed above the object before duk_def_prop
  // consumes them.
  object = duk_normalize_index(ctx, object);
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, get, 0);
  duk_push_c_function(ctx, set, 1);
  // The getter takes no arguments and the setter takes one. The property is configurable, so a
  // page can redefine it.
  duk_def_prop(ctx, object, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_CONFIGURABLE);
}

// [error] -> its line number.
duk_ret_t LineNumberOf(duk_context* ctx, void*)
{
  // Runs under duk_safe_call, because reading a property may throw.
  duk_get_prop_string(ctx, -1, "lineNumber");
  return 1;
}

// Functions run by duk_safe_call see the caller's whole stack: their arguments are on its top.

// [name] -> the global of that name (a page's getter may throw; callers run this protected).
duk_ret_t GlobalNamed(duk_context* ctx, void*)
{
  duk_push_global_object(ctx);
  // The name sits under the global object just pushed.
  duk_dup(ctx, -2);
  duk_get_prop(ctx, -2);
  return 1;
}

// Pushes the global `name`, or undefined when reading it fails.
void PushGlobalSafely(duk_context* ctx, std::string_view name)
{
  PushString(ctx, name);
  // One argument in and one result out. On failure the thrown value is replaced by undefined, so
  // the stack always grows by exactly one.
  if (duk_safe_call(ctx, &GlobalNamed, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    duk_pop(ctx);
    duk_push_undefined(ctx);
  }
}

// [element id] -> elements[id], document.all[id], and the global named id when it is free.
duk_ret_t PublishElement(duk_context* ctx, void*)
{
  // Stack on entry: [element, id], as Publish pushes them.
  const duk_idx_t key = duk_normalize_index(ctx, -1);
  const duk_idx_t element = duk_normalize_index(ctx, -2);
  // Both tables are always written, so a later element with the same id replaces an earlier one.
  for (const char* table : {kElementsKey, kAllKey}) {
    PushStashObject(ctx, table);
    duk_dup(ctx, key);
    duk_dup(ctx, element);
    duk_put_prop(ctx, -3);
    duk_pop(ctx);
  }
  duk_push_global_object(ctx);
  duk_dup(ctx, key);
  // duk_has_prop also sees inherited names, so an id such as "alert" or one of the page's own
  // globals is not overwritten. Such an element is reachable only through the tables.
  if (!duk_has_prop(ctx, -2)) {
    duk_dup(ctx, key);
    duk_dup(ctx, element);
    duk_put_prop(ctx, -3);
  }
  duk_pop(ctx);
  return 0;
}

// window.location = "..." navigates as location.href does.
duk_ret_t SetLocationObject(duk_context* ctx) { return SetHref(ctx); }

// The engine's allocator: its heap's user data is the engine.
void* AllocateInHeap(void* engine, duk_size_t size)
{
  auto* owner = static_cast<ScriptEngine*>(engine);
  // Each allocation first asks RefusesMemory. Returning null is the refusal Duktape sees.
  return owner->RefusesMemory() ? nullptr : owner->Heap().Allocate(size);
}

void* ReallocateInHeap(void* engine, void* block, duk_size_t size)
{
  auto* owner = static_cast<ScriptEngine*>(engine);
  // A refused reallocation returns null, and per Duktape's allocator contract the old block stays
  // as it was.
  return owner->RefusesMemory() ? nullptr : owner->Heap().Reallocate(block, size);
}

void FreeInHeap(void* engine, void* block)
{
  // Freeing is never refused, so the heap's accounting falls as blocks go back.
  static_cast<ScriptEngine*>(engine)->Heap().Free(block);
}

[[noreturn]] void Fatal(void*, const char* message)
{
  win::OutputDebugStringA(std::string("Script engine failure: ") + (message ? message : ""));
  // Duktape's fatal handler must not return, so the message is written out and the process aborts.
  std::abort();
}

}  // namespace

ScriptEngine::ScriptEngine(ScriptHost& host, std::chrono::milliseconds timeLimit)
    : m_host(host), m_timeLimit(timeLimit)
{
  // The engine is the heap's user data, and through it the allocator callbacks and the extern "C"
  // hooks reach it.
  m_ctx = duk_create_heap(&AllocateInHeap, &ReallocateInHeap, &FreeInHeap, this, &Fatal);
  if (m_ctx == nullptr) throw std::bad_alloc();
  // Stores the engine pointer and the stash tables that the native functions look up.
  InstallGlobals();
  InstallDomBindings(m_ctx);
  InstallFrameBindings(m_ctx);
  InstallFormBindings(m_ctx);
}

bool ScriptEngine::FireEvent(Node& target, const DomEvent& event)
{
  return DispatchDomEvent(*this, m_ctx, target, event);
}

ScriptEngine& ScriptEngine::Of(duk_hthread* ctx)
{
  return EngineOf(ctx);
}

ScriptEngine::~ScriptEngine()
{
  // Every object still in the heap is released through FreeInHeap here.
  duk_destroy_heap(m_ctx);
}

void ScriptEngine::InstallGlobals()
{
  duk_context* ctx = m_ctx;
  duk_push_global_stash(ctx);
  duk_push_pointer(ctx, this);
  duk_put_prop_string(ctx, -2, kEngineKey);
  // Empty tables for timer functions, bound elements and named event handlers.
  for (const char* key : {kTimersKey, kElementsKey, kHandlersKey}) {
    duk_push_object(ctx);
    duk_put_prop_string(ctx, -2, key);
  }
  duk_push_object(ctx);  // location
  DefineAccessor(ctx, -1, "href", &GetHref, &SetHref);
  PutFunction(ctx, -1, "toString", &GetHref, 0);
  duk_put_prop_string(ctx, -2, kLocationKey);
  duk_pop(ctx);

  duk_push_global_object(ctx);
  // The global object doubles as window.
  duk_push_global_object(ctx);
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
  // The object behind document.all is also stored in the stash, where PublishElement adds elements
  // to it.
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
  // Pops the global object, leaving the stack balanced.
  duk_pop(ctx);
  InstallNavigationBindings(ctx);
}

void ScriptEngine::Enter()
{
  // Puts the heap in script mode at every level, since Leave or a HostCall may have taken it out.
  m_heap.SetScriptRunning(true);
  // Only the outermost level sets a deadline.
  if (m_depth++ == 0) {
    m_paused = false;
    // The allowance is the limit or whatever the turn has left, whichever is less: a limit of 200
    // ms with 150 ms left in the turn allows 150 ms.
    m_allowed = m_turnLeft ? std::min<std::chrono::steady_clock::duration>(m_timeLimit, *m_turnLeft) : m_timeLimit;
    m_deadline = std::chrono::steady_clock::now() + m_allowed;
    // Remembers any engine already running a script on this thread, to restore on the outermost
    // Leave.
    m_outerRunning = std::exchange(t_runningEngine, this);
    m_watchdog.Arm(m_deadline);
    return;
  }
  // A nested level, started from inside a HostCall, continues the paused clock.
  ResumeClock();  // a control or message box runs page script again
}

void ScriptEngine::Leave()
{
  --m_depth;
  // Back in the host, or in the control or message box that ran this script: neither the time
  // nor the memory it takes there is the script's.
  const bool inHostCall = m_depth > 0 && m_hostCalls > 0;
  // The heap stays in script mode only when an outer script level resumes directly, not while the
  // host call that ran this level is still under way.
  m_heap.SetScriptRunning(m_depth > 0 && !inHostCall);
  if (inHostCall) PauseClock();
  // When the outermost level ends inside a turn, the time it used is charged to the turn. With 200
  // ms allowed and 50 ms left, the turn's remaining 400 ms becomes 250 ms. The min keeps it from
  // going below zero.
  if (m_depth == 0 && m_turnLeft) {
    // What the script used of its time (its deadline moved on while it waited on the host).
    const auto left = std::max<std::chrono::steady_clock::duration>(m_deadline - std::chrono::steady_clock::now(), {});
    *m_turnLeft -= std::min(m_allowed - left, *m_turnLeft);
    // Stopped by the user or by the program's end: the turn's other scripts do not start.
    if (const ScriptStop stop = m_watchdog.Decided(); stop == ScriptStop::userStop || stop == ScriptStop::endRequest)
      m_turnStop = stop;
  }
  // At the outermost level the watchdog is disarmed and its decision forgotten, so the next run
  // starts fresh. Any hold on memory is dropped.
  if (m_depth == 0) {
    m_watchdog.Disarm();
    m_watchdog.Forget();
    m_holdMemory = false;
    t_runningEngine = m_outerRunning;
  }
}

ScriptStop ScriptEngine::TurnStop() const
{
  // A pending end request counts even if the watchdog never saw it.
  return EndRequestSignal() != 0 ? ScriptStop::endRequest : m_turnStop;
}

bool ScriptEngine::TurnSpent() const
{
  // Answers only between scripts: a stop was decided, or the turn's budget is used up.
  return m_depth == 0 && (TurnStop() != ScriptStop::none ||
                          (m_turnLeft && *m_turnLeft <= std::chrono::steady_clock::duration::zero()));
}

bool ScriptEngine::MayStart(std::string_view origin) const
{
  // Inside a running script, and whenever the turn is not spent, a new script may start.
  if (!TurnSpent()) return true;
  const ScriptStop stop = TurnStop();
  // Logs a line such as "Script error (script 2): stopped by the user (Esc)".
  const std::string why = stop != ScriptStop::none ? std::string(ScriptStopText(stop)) : "the page's scripts have run too long";
  win::OutputDebugStringA(Cp949("Script error (" + std::string(origin) + "): " + why + "\r\n"));
  return false;
}

// Only a Turn made while none is active starts a budget. A Turn made by an event fired from a
// running turn shares the outer budget.
ScriptEngine::Turn::Turn(ScriptEngine& engine) : m_engine(engine), m_outermost(!engine.m_turnLeft)
{
  if (m_outermost) {
    // The scripts of one turn share twice the per-script limit: 400 ms with a 200 ms limit.
    m_engine.m_turnLeft = 2 * m_engine.m_timeLimit;
    m_engine.m_turnStop = ScriptStop::none;
  }
}

ScriptEngine::Turn::~Turn()
{
  // Only the outermost Turn ends the budget, so MayStart and TurnSpent stop applying turn rules
  // after it.
  if (m_outermost) m_engine.m_turnLeft.reset();
}

void ScriptEngine::PauseClock()
{
  m_paused = true;
  m_pausedAt = std::chrono::steady_clock::now();
  // Disarmed so the watchdog does not fire while the host has control.
  m_watchdog.Disarm();
}

void ScriptEngine::ResumeClock()
{
  // A second resume without a pause must not move the deadline again.
  if (!m_paused) return;
  // The deadline moves by the length of the pause: a 3 s message box turns a deadline T into T + 3
  // s.
  m_deadline += std::chrono::steady_clock::now() - m_pausedAt;
  m_paused = false;
  m_watchdog.Arm(m_deadline);
}

ScriptEngine::HostCall::HostCall(ScriptEngine& engine) : m_engine(engine)
{
  // The count lets Leave tell that a script level ended while the host call that started it is
  // still running.
  ++m_engine.m_hostCalls;
  m_engine.PauseClock();
  m_engine.m_heap.SetScriptRunning(false);
}

ScriptEngine::HostCall::~HostCall()
{
  // Undoes the constructor in reverse order.
  m_engine.m_heap.SetScriptRunning(true);
  m_engine.ResumeClock();
  --m_engine.m_hostCalls;
}

bool ScriptEngine::MustStop()
{
  // While a script runs with its clock going, the watchdog is asked to check the deadline.
  // Otherwise only a decision already made counts.
  if (m_depth > 0 && !m_paused) return m_watchdog.Check(m_deadline) != ScriptStop::none;
  return m_watchdog.Decided() != ScriptStop::none;
}

bool ScriptEngine::Overdue()
{
  if (!MustStop()) return false;
  // The error the engine throws needs memory, so the hold is dropped before it is made.
  m_holdMemory = false;  // the engine throws now, and its error takes memory
  return true;
}

bool ScriptEngine::StopsAtCall()
{
  if (!MustStop()) return false;
  m_holdMemory = false;
  // The call fails; the catch block it reaches ends at its first instruction.
  vetra_duk_interrupt_now(m_ctx);
  return true;
}

bool ScriptEngine::RefusesMemory()
{
  // Only the script's own code is refused memory: a native function of ours at work gets what it
  // asks for (each script level runs at most one of them before a deeper level starts).
  if (m_depth == 0 || m_paused || t_nativeDepth >= m_depth) return false;
  if (m_watchdog.Decided() == ScriptStop::none) {
    if (!MustStop()) return false;
    // Decided inside an instruction or a built-in: the script ends at its next instruction, and
    // a built-in that goes on working first is refused its next block.
    vetra_duk_interrupt_now(m_ctx);
    m_holdMemory = true;
    return false;
  }
  return m_holdMemory;
}

void ScriptEngine::ReportError(std::string_view origin)
{
  // A watchdog decision takes precedence over whatever value the script threw.
  if (const ScriptStop stop = m_watchdog.Decided(); stop != ScriptStop::none) {
    // Whatever the engine threw on the way out (a call refused, a built-in without memory), the
    // script ended for this.
    m_holdMemory = false;
    win::OutputDebugStringA(Cp949("Script error (" + std::string(origin) + "): " + std::string(ScriptStopText(stop)) + "\r\n"));
    return;
  }
  std::string where(origin);
  // Only Error objects get a line number, read under a safe call because the property may throw.
  if (duk_is_error(m_ctx, -1)) {
    duk_dup(m_ctx, -1);
    if (duk_safe_call(m_ctx, &LineNumberOf, nullptr, 1, 1) == DUK_EXEC_SUCCESS && duk_is_number(m_ctx, -1)) {
      where += ", line " + std::to_string(duk_get_int(m_ctx, -1));
    }
    duk_pop(m_ctx);
  }
  // The thrown value stays on the stack for the caller to pop.
  const std::string message = StringOf(m_ctx, -1);
  win::OutputDebugStringA(Cp949("Script error (" + where + "): " + message + "\r\n"));
}

bool ScriptEngine::CallProtected(int argumentCount, std::string_view origin)
{
  // Expects [function, this, args...] on the stack, and pops all of it when the script may not
  // start.
  if (!MayStart(origin)) {
    duk_pop_n(m_ctx, argumentCount + 2);  // the function, its this and its arguments
    return false;
  }
  Enter();
  // duk_pcall_method replaces the function, this and arguments with one result or error, which is
  // popped next.
  const bool ok = duk_pcall_method(m_ctx, argumentCount) == DUK_EXEC_SUCCESS;
  if (!ok) ReportError(origin);
  // Popped before Leave, so the stack is back to its starting height.
  duk_pop(m_ctx);
  Leave();
  return ok;
}

bool ScriptEngine::Run(std::string_view code, std::string_view origin)
{
  if (!MayStart(origin)) return false;
  // Declarations are renamed and registered before compiling, so DispatchEvent can find them by
  // function name once the script has defined them.
  RewrittenScript script = RewriteEventHandlers(code);
  AddNamedEventHandlers(script.handlers);
  // The script's text goes onto the stack before its time starts: outside the protected call
  // nothing may be refused memory.
  duk_push_lstring(m_ctx, script.code.data(), script.code.size());
  duk_push_lstring(m_ctx, origin.data(), origin.size());
  Enter();
  // Compiling happens after Enter, so it counts against the script's time. duk_pcompile replaces
  // the source and the name with the function.
  bool ok = duk_pcompile(m_ctx, 0) == DUK_EXEC_SUCCESS;
  if (ok) ok = duk_pcall(m_ctx, 0) == DUK_EXEC_SUCCESS;
  if (!ok) ReportError(origin);
  // Pops the result or the error.
  duk_pop(m_ctx);
  Leave();
  return ok;
}

void ScriptEngine::BindElement(const Node& element)
{
  const std::string id = element.AttributeOr("id");
  // Elements without an id are not published.
  if (id.empty()) return;
  PushNode(m_ctx, const_cast<Node&>(element));  // the page's own node, which its script may change
  Publish(id);
}

void ScriptEngine::BindControl(const Node& element, std::size_t index)
{
  const std::string id = element.AttributeOr("id");
  if (id.empty()) return;
  duk_context* ctx = m_ctx;
  // The proxy target holds the control's index and its element. Every property access goes through
  // the get and set traps.
  duk_push_object(ctx);  // target
  duk_push_uint(ctx, static_cast<duk_uint_t>(index));
  duk_put_prop_string(ctx, -2, kObjectKey);
  duk_push_pointer(ctx, const_cast<Node*>(&element));  // the element it stands for, to the page's lists
  duk_put_prop_string(ctx, -2, kNodeKey);
  duk_push_object(ctx);  // handler
  PutFunction(ctx, -1, "get", &ControlGet, 3);
  PutFunction(ctx, -1, "set", &ControlSet, 4);
  // Consumes the target and the handler and leaves the proxy.
  duk_push_proxy(ctx, 0);
  RememberNodeObject(ctx, const_cast<Node&>(element));
  Publish(id);
}

// [element] -> into the elements table, document.all and the globals.
void ScriptEngine::Publish(const std::string& id)
{
  // The stack becomes [element, id], the two arguments PublishElement takes.
  duk_push_lstring(m_ctx, id.data(), id.size());
  // A page's script may have made the global object refuse new names; that fails here, safely.
  if (duk_safe_call(m_ctx, &PublishElement, nullptr, 2, 1) != DUK_EXEC_SUCCESS) {
    ReportError("element " + id);
  }
  // Pops the result, or the error already reported.
  duk_pop(m_ctx);
}

bool ScriptEngine::AddEventHandler(std::string_view elementId, std::string_view eventName,
                                   std::string_view parameters, std::string_view body)
{
  const std::string origin = "event " + std::string(elementId) + "." + std::string(eventName);
  const RewrittenScript script = RewriteEventHandlers(body);
  AddNamedEventHandlers(script.handlers);
  // Parameters "code" and body "go()" give "function (code) {\ngo()\n}".
  const std::string source = "function (" + std::string(parameters) + ") {\n" + script.code + "\n}";
  duk_push_lstring(m_ctx, source.data(), source.size());
  duk_push_lstring(m_ctx, origin.data(), origin.size());
  // duk_pcompile consumes the source and the origin. On failure the error is reported and then
  // popped.
  if (duk_pcompile(m_ctx, DUK_COMPILE_FUNCTION) != DUK_EXEC_SUCCESS) {
    ReportError(origin);
    duk_pop(m_ctx);
    return false;
  }
  const std::string key = LowerKey(elementId, eventName);
  PushStashObject(m_ctx, kHandlersKey);
  // The first handler for a key creates its array, which also stays on the stack.
  if (!duk_get_prop_lstring(m_ctx, -1, key.data(), key.size())) {
    duk_pop(m_ctx);
    duk_push_array(m_ctx);
    duk_dup(m_ctx, -1);
    duk_put_prop_lstring(m_ctx, -3, key.data(), key.size());
  }
  // [function handlers list]
  duk_dup(m_ctx, -3);
  // Appended at the end, so handlers run in the order they were added.
  duk_put_prop_index(m_ctx, -2, static_cast<duk_uarridx_t>(duk_get_length(m_ctx, -2)));
  // Pops the list, the handlers table and the compiled function.
  duk_pop_3(m_ctx);
  return true;
}

void ScriptEngine::AddNamedEventHandlers(const std::vector<NamedEventHandler>& handlers)
{
  for (const NamedEventHandler& handler : handlers) {
    // Duplicates are judged by function name alone, and the first registration is kept.
    const bool known = std::ranges::any_of(m_namedHandlers, [&](const NamedEventHandler& h) {
      return h.functionName == handler.functionName;
    });
    if (!known) m_namedHandlers.push_back(handler);
  }
}

void ScriptEngine::DispatchEvent(std::string_view elementId, std::string_view eventName,
                                 std::span<const win::COleVariant> args)
{
  const std::string origin = "event " + std::string(elementId) + "." + std::string(eventName);
  // Checked before any work, so a handler that keeps making its control fire ends at this depth
  // with a logged error.
  if (m_depth >= kMaxScriptNesting) {
    win::OutputDebugStringA(Cp949("Script error (" + origin + "): events nested too deeply\r\n"));
    return;
  }
  const Turn turn(*this);
  const std::string key = LowerKey(elementId, eventName);
  // Pushes the function, the global object as this and the converted arguments. CallProtected pops
  // them all.
  auto pushCall = [&](duk_idx_t function) {
    duk_dup(m_ctx, function);
    duk_push_global_object(m_ctx);
    for (const win::COleVariant& arg : args) PushVariant(m_ctx, arg);
    CallProtected(static_cast<int>(args.size()), origin);
  };

  PushStashObject(m_ctx, kHandlersKey);
  if (duk_get_prop_lstring(m_ctx, -1, key.data(), key.size())) {
    const auto count = duk_get_length(m_ctx, -1);
    for (duk_size_t i = 0; i < count; ++i) {
      duk_get_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(i));
      // Each handler runs even when an earlier one failed.
      pushCall(-1);
      duk_pop(m_ctx);
    }
  }
  // Pops the handler list, or undefined, and the handlers table.
  duk_pop_2(m_ctx);

  // Copied because handler scripts may add entries while they run.
  const std::vector<NamedEventHandler> named = m_namedHandlers;  // handlers may add more
  for (const NamedEventHandler& handler : named) {
    if (!EqualsNoCase(handler.elementId, elementId) || !EqualsNoCase(handler.eventName, eventName)) continue;
    // The global is read at dispatch time, so a function defined after its declaration was seen is
    // still called. A name that is not a function is skipped.
    PushGlobalSafely(m_ctx, handler.functionName);
    if (duk_is_function(m_ctx, -1)) pushCall(-1);
    duk_pop(m_ctx);
  }
}

void ScriptEngine::RunInlineHandler(std::string_view code, std::string_view windowProperty,
                                    std::string_view origin)
{
  // Inline code is wrapped in a function and called with the global object as this. Without code,
  // the global named windowProperty is called if it is a function.
  if (!code.empty()) {
    const std::string source = "function () {\n" + std::string(code) + "\n}";
    duk_push_lstring(m_ctx, source.data(), source.size());
    duk_push_lstring(m_ctx, origin.data(), origin.size());
    if (duk_pcompile(m_ctx, DUK_COMPILE_FUNCTION) != DUK_EXEC_SUCCESS) {
      ReportError(origin);
      duk_pop(m_ctx);
      return;
    }
    duk_push_global_object(m_ctx);
    CallProtected(0, origin);
    return;
  }
  PushGlobalSafely(m_ctx, windowProperty);
  if (duk_is_function(m_ctx, -1)) {
    duk_push_global_object(m_ctx);
    CallProtected(0, origin);
  } else {
    duk_pop(m_ctx);
  }
}

void ScriptEngine::RunTimer(const ScriptTimer& timer)
{
  // A timer given as text is compiled and run as a new script each time it fires.
  if (!timer.code.empty()) {
    Run(timer.code, "timer");
    return;
  }
  PushStashObject(m_ctx, kTimersKey);
  // An entry that was cleared runs nothing.
  if (duk_get_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(timer.id))) {
    const auto count = static_cast<duk_idx_t>(duk_get_length(m_ctx, -1));
    duk_get_prop_index(m_ctx, -1, 0);
    duk_push_global_object(m_ctx);
    // After the function, the global and i - 1 arguments have been pushed, the entry array sits at
    // -(2 + i).
    for (duk_idx_t i = 1; i < count; ++i) duk_get_prop_index(m_ctx, -2 - i, static_cast<duk_uarridx_t>(i));
    CallProtected(count - 1, "timer");
  }
  // Pops the entry, or undefined.
  duk_pop(m_ctx);
  // The stored function is dropped for a timeout, and for an interval that was cleared while it
  // ran.
  if (!timer.repeat || !m_timers.Contains(timer.id)) {
    duk_del_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(timer.id));
  }
  // Pops the timers table.
  duk_pop(m_ctx);
}

void ScriptEngine::RunDueTimers(std::uint64_t now)
{
  const Turn turn(*this);
  // Stops once the turn is spent or the run cap is reached. Due timers not run stay due for the
  // next call.
  for (int runs = 0; runs < kMaxTimerRunsPerPump && !TurnSpent(); ++runs) {
    const auto timer = m_timers.TakeDue(now);
    if (!timer) return;
    RunTimer(*timer);
  }
}

}  // namespace vetra::web

// The engine's question between instructions (its heap's user data is the engine).
extern "C" int vetra_web_script_overdue(void* udata)
{
  // Runs between instructions. It returns 1 when the script must stop, and without a user-data
  // engine it answers 0.
  return udata != nullptr && static_cast<vetra::web::ScriptEngine*>(udata)->Overdue() ? 1 : 0;
}

// The engine's question at every call.
extern "C" int vetra_web_script_call_check(void)
{
  vetra::web::ScriptEngine* engine = vetra::web::t_runningEngine;
  // Reaches the engine only through the thread-local set by Enter, so it answers 0 when no script
  // runs on this thread.
  return engine != nullptr && engine->StopsAtCall() ? 1 : 0;
}

// The engine's question before it collects garbage to retry a block its allocator refused.
extern "C" int vetra_web_script_refuses_memory(void* udata)
{
  // Answers 1 when the allocator is refusing memory, so that no garbage collection is spent
  // retrying the block.
  return udata != nullptr && static_cast<vetra::web::ScriptEngine*>(udata)->RefusesMemory() ? 1 : 0;
}
