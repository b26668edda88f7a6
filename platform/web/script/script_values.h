#pragma once
// What every native function of the page's script needs of the engine's values: a value as a
// string, a string pushed as a value, and the host the running script belongs to.

#include <duktape.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/web/script/script_engine.h"

namespace vetra::web {

// Safe string of any value (its toString may throw; that is caught). The value itself stays as
// it was on the stack.
inline std::string StringOf(duk_context* ctx, duk_idx_t index)
{
  duk_dup(ctx, index);
  std::size_t length = 0;
  const char* text = duk_safe_to_lstring(ctx, -1, &length);
  std::string out(text, length);
  duk_pop(ctx);
  return out;
}

inline void PushString(duk_context* ctx, std::string_view text)
{
  duk_push_lstring(ctx, text.data(), text.size());
}

inline ScriptHost& HostOf(duk_context* ctx)
{
  return ScriptEngine::Of(ctx).Host();
}

}  // namespace vetra::web
