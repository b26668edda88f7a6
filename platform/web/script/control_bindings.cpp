// The page's controls in its script: their properties and methods through automation, and their
// events reaching the page's handlers.
#include "platform/web/script/script_engine.h"

#include <duktape.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/ole/ole_control_object.h"
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/engine_natives.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {
namespace {

// Event handlers that make their control fire again nest without end; each level costs native
// stack, so nesting stops here.
constexpr int kMaxScriptNesting = 64;

// Converts an automation value for the script: empty becomes undefined, a BSTR goes from system
// text to UTF-8, and every other variant type is pushed as a number through AsDouble.
void PushVariant(duk_context* ctx, const win::COleVariant& value)
{
  switch (value.vt()) {
    case win::VT_EMPTY: duk_push_undefined(ctx); break;
    case win::VT_BOOL: duk_push_boolean(ctx, value.AsBool()); break;
    case win::VT_BSTR: PushString(ctx, Utf8(value.AsString())); break;
    default: duk_push_number(ctx, value.AsDouble()); break;
  }
}

// Converts a script value for a control. Strings and any other value (objects included) are
// stringified and converted to code page 949, while none, undefined and null all become an empty
// variant.
win::COleVariant VariantOf(duk_context* ctx, duk_idx_t index)
{
  switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_NUMBER: {
      const double number = duk_get_number(ctx, index);
      // Whole numbers in the signed 32-bit range go as LONG, so 3 gives LONG 3, while 3.5 and 3e10
      // both stay double.
      if (std::trunc(number) == number && number >= -2147483648.0 && number <= 2147483647.0) {
        return win::COleVariant(static_cast<win::LONG>(number));
      }
      return win::COleVariant(number);
    }
    case DUK_TYPE_BOOLEAN: return win::COleVariant(static_cast<bool>(duk_get_boolean(ctx, index)));
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NULL: return win::COleVariant();
    default: return win::COleVariant(Cp949(StringOf(ctx, index)));
  }
}

// Turns a failed automation call into the script error text; any HRESULT not named here,
// DISP_E_MEMBERNOTFOUND included, reads as an unsupported property or method.
std::string AutomationErrorText(win::HRESULT hr, std::string_view name)
{
  switch (hr) {
    case win::DISP_E_TYPEMISMATCH: return "Type mismatch: " + std::string(name);
    case win::DISP_E_OVERFLOW: return "Overflow: " + std::string(name);
    case win::DISP_E_BADPARAMCOUNT: return "Wrong number of arguments: " + std::string(name);
    default: return "Object doesn't support this property or method: " + std::string(name);
  }
}

// The stash key of an element's event handlers, in ASCII lower case, so "Ctl"+"OnChange" and
// "ctl"+"onchange" share "ctl.onchange".
std::string LowerKey(std::string_view id, std::string_view event)
{
  return ToLowerAscii(id) + "." + ToLowerAscii(event);
}

// ---- elements and controls

win::COleControlObject* ControlOfTarget(duk_context* ctx, duk_idx_t target, std::size_t& index)
{
  // The control's index sits on the proxy target under kObjectKey; it is also handed back so
  // ControlGet can store it on the method functions it makes. The host may answer nullptr for a
  // control that is gone.
  duk_get_prop_string(ctx, target, kObjectKey);
  index = static_cast<std::size_t>(duk_get_uint(ctx, -1));
  duk_pop(ctx);
  return EngineOf(ctx).Host().ControlAt(index);
}

// The native behind a control method: the function ControlGet made carries the control's index and
// DISPID, and reads them back from itself. The count is taken first, so the script's arguments are
// stack indices 0 to count-1.
duk_ret_t CallControlMethod(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    const duk_idx_t count = duk_get_top(ctx);
    duk_push_current_function(ctx);
    std::size_t index = 0;
    win::COleControlObject* control = ControlOfTarget(ctx, -1, index);
    duk_get_prop_string(ctx, -1, kDispidKey);
    const auto dispid = static_cast<win::DISPID>(duk_get_int(ctx, -1));
    // Pops the DISPID and the current function, so the stack again holds only the arguments.
    duk_pop_2(ctx);
    if (control == nullptr) {
      error = "the control is gone";
      return 0;
    }
    std::vector<win::COleVariant> args;
    for (duk_idx_t i = 0; i < count; ++i) args.push_back(VariantOf(ctx, i));
    win::COleVariant result;
    win::HRESULT hr = win::S_OK;
    {
      // The HostCall guard is held only around the dispatch itself.
      const ScriptEngine::HostCall inControl(EngineOf(ctx));
      hr = control->Dispatch().CallMethod(dispid, args, result);
    }
    if (win::FAILED(hr)) {
      // A DISPID missing from the table names the error "method".
      const win::DispatchEntry* entry = control->Dispatch().Find(dispid);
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
  // Names in the control's dispatch table are answered from the control. A method yields a new
  // function bound to the index and DISPID, to be called later; a property is read at once.
  return GuardedCall(ctx, [ctx](std::string& error) {
    std::size_t index = 0;
    win::COleControlObject* control = ControlOfTarget(ctx, 0, index);
    // Duktape counts symbols as strings, so they are kept out here and fall through to the target.
    if (control != nullptr && duk_is_string(ctx, 1) && !duk_is_symbol(ctx, 1)) {
      const std::string name = duk_get_string(ctx, 1);
      if (const auto dispid = control->Dispatch().FindName(name)) {
        const win::DispatchEntry* entry = control->Dispatch().Find(*dispid);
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
    duk_get_prop(ctx, 0);
    return 1;
  });
}

// Proxy trap set(target, key, value, receiver).
duk_ret_t ControlSet(duk_context* ctx)
{
  // Only members in the dispatch table can be set: an unknown name fails as member not found
  // rather than adding a property to the target.
  return GuardedCall(ctx, [ctx](std::string& error) {
    std::size_t index = 0;
    win::COleControlObject* control = ControlOfTarget(ctx, 0, index);
    const std::string name = StringOf(ctx, 1);
    if (control == nullptr) {
      error = "the control is gone: " + name;
      return 0;
    }
    const auto dispid = control->Dispatch().FindName(name);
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
    // True tells the proxy the assignment took.
    duk_push_true(ctx);
    return 1;
  });
}

}  // namespace

// An element without an id gets no script object. The target holds the control's index and the
// element; the handler holds the get and set traps; duk_push_proxy takes both and leaves the proxy
// on top for RememberNodeObject and Publish.
void ScriptEngine::BindControl(const Node& element, std::size_t index)
{
  const std::string id = element.AttributeOr("id");
  if (id.empty()) return;
  duk_context* ctx = m_ctx;
  duk_push_object(ctx);  // target
  duk_push_uint(ctx, static_cast<duk_uint_t>(index));
  duk_put_prop_string(ctx, -2, kObjectKey);
  duk_push_pointer(ctx, const_cast<Node*>(&element));  // the element it stands for, to the page's lists
  duk_put_prop_string(ctx, -2, kNodeKey);
  duk_push_object(ctx);  // handler
  PutFunction(ctx, -1, "get", &ControlGet, 3);
  PutFunction(ctx, -1, "set", &ControlSet, 4);
  duk_push_proxy(ctx, 0);
  RememberNodeObject(ctx, const_cast<Node&>(element));
  Publish(id);
}

// The body is wrapped as a function expression: parameters "a, b" give "function (a, b)
// {\n...\n}", compiled with the origin as its file name. On a compile error the error is reported
// and popped, and nothing is kept. Each handler for the same key is kept, in the order added.
bool ScriptEngine::AddEventHandler(std::string_view elementId, std::string_view eventName,
                                   std::string_view parameters, std::string_view body)
{
  const std::string origin = "event " + std::string(elementId) + "." + std::string(eventName);
  const RewrittenScript script = RewriteEventHandlers(body);
  AddNamedEventHandlers(script.handlers);
  const std::string source = "function (" + std::string(parameters) + ") {\n" + script.code + "\n}";
  duk_push_lstring(m_ctx, source.data(), source.size());
  duk_push_lstring(m_ctx, origin.data(), origin.size());
  if (duk_pcompile(m_ctx, DUK_COMPILE_FUNCTION) != DUK_EXEC_SUCCESS) {
    ReportError(origin);
    duk_pop(m_ctx);
    return false;
  }
  const std::string key = LowerKey(elementId, eventName);
  PushStashObject(m_ctx, kHandlersKey);
  // A missing key pushes undefined: that is replaced by a new array, stored under the key and left
  // on the stack.
  if (!duk_get_prop_lstring(m_ctx, -1, key.data(), key.size())) {
    duk_pop(m_ctx);
    duk_push_array(m_ctx);
    duk_dup(m_ctx, -1);
    duk_put_prop_lstring(m_ctx, -3, key.data(), key.size());
  }
  // [function handlers list]
  duk_dup(m_ctx, -3);
  // Appends at the list's current length.
  duk_put_prop_index(m_ctx, -2, static_cast<duk_uarridx_t>(duk_get_length(m_ctx, -2)));
  // Pops the function, the list and the stash object.
  duk_pop_3(m_ctx);
  return true;
}

// Named handlers are told apart by function name only: a later one with a known function name is
// dropped, whatever its element or event.
void ScriptEngine::AddNamedEventHandlers(const std::vector<NamedEventHandler>& handlers)
{
  for (const NamedEventHandler& handler : handlers) {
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
  // At 64 levels or more the event is dropped with a trace line, and its handlers do not run.
  if (m_depth >= kMaxScriptNesting) {
    win::OutputDebugStringA(Cp949("Script error (" + origin + "): events nested too deeply\r\n"));
    return;
  }
  const Turn turn(*this);
  const std::string key = LowerKey(elementId, eventName);
  // Each handler is called with the global object as this and the event's arguments as script
  // values.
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
      pushCall(-1);
      duk_pop(m_ctx);
    }
  }
  // Pops the stash object and what the lookup pushed, the list or undefined, so the stack is
  // balanced either way.
  duk_pop_2(m_ctx);

  // Iterates over a copy: named handlers added by a handler wait for the next event.
  const std::vector<NamedEventHandler> named = m_namedHandlers;  // handlers may add more
  for (const NamedEventHandler& handler : named) {
    if (!EqualsNoCase(handler.elementId, elementId) || !EqualsNoCase(handler.eventName, eventName)) continue;
    // The function is looked up by name at dispatch time, so a handler runs only if the global is
    // a function then.
    PushGlobalSafely(m_ctx, handler.functionName);
    if (duk_is_function(m_ctx, -1)) pushCall(-1);
    duk_pop(m_ctx);
  }
}

}  // namespace vetra::web
