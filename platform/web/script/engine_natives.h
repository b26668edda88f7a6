#pragma once
// What the engine's own native functions (the window's, the controls') share: where the engine
// keeps its tables, and how a native function is put on an object.

#include <duktape.h>

#include <string_view>

#include "platform/web/script/script_engine.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {

// Hidden keys: the engine in the stash, and what native functions find on their objects.
constexpr const char* kEngineKey = DUK_HIDDEN_SYMBOL("engine");
constexpr const char* kTimersKey = DUK_HIDDEN_SYMBOL("timers");
constexpr const char* kElementsKey = DUK_HIDDEN_SYMBOL("elements");
constexpr const char* kHandlersKey = DUK_HIDDEN_SYMBOL("handlers");
constexpr const char* kLocationKey = DUK_HIDDEN_SYMBOL("location");
constexpr const char* kAllKey = DUK_HIDDEN_SYMBOL("all");
constexpr const char* kObjectKey = DUK_HIDDEN_SYMBOL("object");
constexpr const char* kDispidKey = DUK_HIDDEN_SYMBOL("dispid");
constexpr const char* kNodeKey = DUK_HIDDEN_SYMBOL("node");

inline ScriptEngine& EngineOf(duk_context* ctx)
{
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kEngineKey);
  auto* engine = static_cast<ScriptEngine*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  return *engine;
}

inline void PushStashObject(duk_context* ctx, const char* key)
{
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, key);
  duk_remove(ctx, -2);
}

inline void PutFunction(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function fn, duk_idx_t args)
{
  duk_push_c_function(ctx, fn, args);
  duk_put_prop_string(ctx, object < 0 ? object - 1 : object, name);
}

inline void DefineAccessor(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function get, duk_c_function set)
{
  object = duk_normalize_index(ctx, object);
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, get, 0);
  duk_push_c_function(ctx, set, 1);
  duk_def_prop(ctx, object, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_CONFIGURABLE);
}

// Functions run by duk_safe_call see the caller's whole stack: their arguments are on its top.

// [name] -> the global of that name (a page's getter may throw; callers run this protected).
inline duk_ret_t GlobalNamed(duk_context* ctx, void*)
{
  duk_push_global_object(ctx);
  duk_dup(ctx, -2);
  duk_get_prop(ctx, -2);
  return 1;
}

// Pushes the global `name`, or undefined when reading it fails.
inline void PushGlobalSafely(duk_context* ctx, std::string_view name)
{
  PushString(ctx, name);
  if (duk_safe_call(ctx, &GlobalNamed, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    duk_pop(ctx);
    duk_push_undefined(ctx);
  }
}

}  // namespace vetra::web
