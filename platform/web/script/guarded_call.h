#pragma once
// Native functions of the page's script do their work through GuardedCall. The engine raises a
// script error with longjmp, which skips C++ destructors: the work runs in a scope of its own,
// and the error (a thrown exception, or a text the work left in `error`) is raised only once
// every object of that scope is gone.

#include <duktape.h>

#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

#include "platform/base/exceptions.h"
#include "platform/base/text.h"

namespace vetra::web {

// How many native functions of page script are at work on this thread: while the innermost
// running code is ours, the engine must not refuse it memory (a refused block raises a script
// error that would unwind through our frames, or with no script around it, end the program).
inline thread_local int t_nativeDepth = 0;

// `work` returns what the native function returns (the values it pushed); it may take a
// std::string& in which it leaves the text of a script error.
template <typename Work>
duk_ret_t GuardedCall(duk_context* ctx, Work&& work)
{
  static thread_local char message[512];
  bool failed = false;
  duk_ret_t result = 0;
  {
    std::string error;
    struct AtWork {
      AtWork() { ++t_nativeDepth; }
      ~AtWork() { --t_nativeDepth; }
      AtWork(const AtWork&) = delete;
      AtWork& operator=(const AtWork&) = delete;
    } const atWork;
    try {
      if constexpr (std::is_invocable_v<Work, std::string&>) result = work(error);
      else result = work();
    } catch (const win::CException& e) {
      error = Utf8(e.GetErrorMessage());  // the framework's text for a failed handler
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "automation error";
    }
    if (error.empty() && result < 0) error = "automation error";
    if (!error.empty()) {
      failed = true;
      std::strncpy(message, error.c_str(), sizeof message - 1);
      message[sizeof message - 1] = '\0';
    }
  }
  if (failed) return duk_error(ctx, DUK_ERR_ERROR, "%s", message);
  return result;
}

}  // namespace vetra::web
