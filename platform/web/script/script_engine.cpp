#include "platform/web/script/script_engine.h"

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
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/form_bindings.h"
#include "platform/web/script/engine_natives.h"
#include "platform/web/script/frame_bindings.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/navigation_bindings.h"
#include "platform/web/script/script_values.h"
#include "platform/web/script/table_bindings.h"

// Our addition to the engine (duktape_interrupt.c): its instruction check comes before the next
// instruction.
extern "C" void vetra_duk_interrupt_now(duk_context* ctx);

namespace vetra::web {
namespace {

// The engine whose script runs on this thread: the engine's call check has no other way to it.
thread_local ScriptEngine* t_runningEngine = nullptr;

constexpr int kMaxTimerRunsPerPump = 10000;

// [error] -> its line number.
duk_ret_t LineNumberOf(duk_context* ctx, void*)
{
  duk_get_prop_string(ctx, -1, "lineNumber");
  return 1;
}

// [element id] -> elements[id], document.all[id], and the global named id when it is free.
duk_ret_t PublishElement(duk_context* ctx, void*)
{
  const duk_idx_t key = duk_normalize_index(ctx, -1);
  const duk_idx_t element = duk_normalize_index(ctx, -2);
  for (const char* table : {kElementsKey, kAllKey}) {
    PushStashObject(ctx, table);
    duk_dup(ctx, key);
    duk_dup(ctx, element);
    duk_put_prop(ctx, -3);
    duk_pop(ctx);
  }
  duk_push_global_object(ctx);
  duk_dup(ctx, key);
  if (!duk_has_prop(ctx, -2)) {
    duk_dup(ctx, key);
    duk_dup(ctx, element);
    duk_put_prop(ctx, -3);
  }
  duk_pop(ctx);
  return 0;
}

// The engine's allocator: its heap's user data is the engine.
void* AllocateInHeap(void* engine, duk_size_t size)
{
  auto* owner = static_cast<ScriptEngine*>(engine);
  return owner->RefusesMemory() ? nullptr : owner->Heap().Allocate(size);
}

void* ReallocateInHeap(void* engine, void* block, duk_size_t size)
{
  auto* owner = static_cast<ScriptEngine*>(engine);
  return owner->RefusesMemory() ? nullptr : owner->Heap().Reallocate(block, size);
}

void FreeInHeap(void* engine, void* block)
{
  static_cast<ScriptEngine*>(engine)->Heap().Free(block);
}

[[noreturn]] void Fatal(void*, const char* message)
{
  win::OutputDebugStringA(std::string("Script engine failure: ") + (message ? message : ""));
  std::abort();
}

}  // namespace

ScriptEngine::ScriptEngine(ScriptHost& host, std::chrono::milliseconds timeLimit)
    : m_host(host), m_timeLimit(timeLimit)
{
  m_ctx = duk_create_heap(&AllocateInHeap, &ReallocateInHeap, &FreeInHeap, this, &Fatal);
  if (m_ctx == nullptr) throw std::bad_alloc();
  InstallGlobals();
  InstallDomBindings(m_ctx);
  InstallFrameBindings(m_ctx);
  InstallFormBindings(m_ctx);
  InstallTableBindings(m_ctx);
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
  duk_destroy_heap(m_ctx);
}

void ScriptEngine::Enter()
{
  m_heap.SetScriptRunning(true);
  if (m_depth++ == 0) {
    m_paused = false;
    m_allowed = m_turnLeft ? std::min<std::chrono::steady_clock::duration>(m_timeLimit, *m_turnLeft) : m_timeLimit;
    m_deadline = std::chrono::steady_clock::now() + m_allowed;
    m_outerRunning = std::exchange(t_runningEngine, this);
    m_watchdog.Arm(m_deadline);
    return;
  }
  ResumeClock();  // a control or message box runs page script again
}

void ScriptEngine::Leave()
{
  --m_depth;
  // Back in the host, or in the control or message box that ran this script: neither the time
  // nor the memory it takes there is the script's.
  const bool inHostCall = m_depth > 0 && m_hostCalls > 0;
  m_heap.SetScriptRunning(m_depth > 0 && !inHostCall);
  if (inHostCall) PauseClock();
  if (m_depth == 0 && m_turnLeft) {
    // What the script used of its time (its deadline moved on while it waited on the host).
    const auto left = std::max<std::chrono::steady_clock::duration>(m_deadline - std::chrono::steady_clock::now(), {});
    *m_turnLeft -= std::min(m_allowed - left, *m_turnLeft);
    // Stopped by the user or by the program's end: the turn's other scripts do not start.
    if (const ScriptStop stop = m_watchdog.Decided(); stop == ScriptStop::userStop || stop == ScriptStop::endRequest)
      m_turnStop = stop;
  }
  if (m_depth == 0) {
    m_watchdog.Disarm();
    m_watchdog.Forget();
    m_holdMemory = false;
    t_runningEngine = m_outerRunning;
  }
}

ScriptStop ScriptEngine::TurnStop() const
{
  return EndRequestSignal() != 0 ? ScriptStop::endRequest : m_turnStop;
}

bool ScriptEngine::TurnSpent() const
{
  return m_depth == 0 && (TurnStop() != ScriptStop::none ||
                          (m_turnLeft && *m_turnLeft <= std::chrono::steady_clock::duration::zero()));
}

bool ScriptEngine::MayStart(std::string_view origin) const
{
  if (!TurnSpent()) return true;
  const ScriptStop stop = TurnStop();
  const std::string why = stop != ScriptStop::none ? std::string(ScriptStopText(stop)) : "the page's scripts have run too long";
  win::OutputDebugStringA(Cp949("Script error (" + std::string(origin) + "): " + why + "\r\n"));
  return false;
}

ScriptEngine::Turn::Turn(ScriptEngine& engine) : m_engine(engine), m_outermost(!engine.m_turnLeft)
{
  if (m_outermost) {
    m_engine.m_turnLeft = 2 * m_engine.m_timeLimit;
    m_engine.m_turnStop = ScriptStop::none;
  }
}

ScriptEngine::Turn::~Turn()
{
  if (m_outermost) m_engine.m_turnLeft.reset();
}

void ScriptEngine::PauseClock()
{
  m_paused = true;
  m_pausedAt = std::chrono::steady_clock::now();
  m_watchdog.Disarm();
}

void ScriptEngine::ResumeClock()
{
  if (!m_paused) return;
  m_deadline += std::chrono::steady_clock::now() - m_pausedAt;
  m_paused = false;
  m_watchdog.Arm(m_deadline);
}

ScriptEngine::HostCall::HostCall(ScriptEngine& engine) : m_engine(engine)
{
  ++m_engine.m_hostCalls;
  m_engine.PauseClock();
  m_engine.m_heap.SetScriptRunning(false);
}

ScriptEngine::HostCall::~HostCall()
{
  m_engine.m_heap.SetScriptRunning(true);
  m_engine.ResumeClock();
  --m_engine.m_hostCalls;
}

bool ScriptEngine::MustStop()
{
  if (m_depth > 0 && !m_paused) return m_watchdog.Check(m_deadline) != ScriptStop::none;
  return m_watchdog.Decided() != ScriptStop::none;
}

bool ScriptEngine::Overdue()
{
  if (!MustStop()) return false;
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
  if (const ScriptStop stop = m_watchdog.Decided(); stop != ScriptStop::none) {
    // Whatever the engine threw on the way out (a call refused, a built-in without memory), the
    // script ended for this.
    m_holdMemory = false;
    win::OutputDebugStringA(Cp949("Script error (" + std::string(origin) + "): " + std::string(ScriptStopText(stop)) + "\r\n"));
    return;
  }
  std::string where(origin);
  if (duk_is_error(m_ctx, -1)) {
    duk_dup(m_ctx, -1);
    if (duk_safe_call(m_ctx, &LineNumberOf, nullptr, 1, 1) == DUK_EXEC_SUCCESS && duk_is_number(m_ctx, -1)) {
      where += ", line " + std::to_string(duk_get_int(m_ctx, -1));
    }
    duk_pop(m_ctx);
  }
  const std::string message = StringOf(m_ctx, -1);
  win::OutputDebugStringA(Cp949("Script error (" + where + "): " + message + "\r\n"));
}

bool ScriptEngine::CallProtected(int argumentCount, std::string_view origin)
{
  if (!MayStart(origin)) {
    duk_pop_n(m_ctx, argumentCount + 2);  // the function, its this and its arguments
    return false;
  }
  Enter();
  const bool ok = duk_pcall_method(m_ctx, argumentCount) == DUK_EXEC_SUCCESS;
  if (!ok) ReportError(origin);
  duk_pop(m_ctx);
  Leave();
  return ok;
}

bool ScriptEngine::Run(std::string_view code, std::string_view origin)
{
  if (!MayStart(origin)) return false;
  RewrittenScript script = RewriteEventHandlers(code);
  AddNamedEventHandlers(script.handlers);
  // The script's text goes onto the stack before its time starts: outside the protected call
  // nothing may be refused memory.
  duk_push_lstring(m_ctx, script.code.data(), script.code.size());
  duk_push_lstring(m_ctx, origin.data(), origin.size());
  Enter();
  bool ok = duk_pcompile(m_ctx, 0) == DUK_EXEC_SUCCESS;
  if (ok) ok = duk_pcall(m_ctx, 0) == DUK_EXEC_SUCCESS;
  if (!ok) ReportError(origin);
  duk_pop(m_ctx);
  Leave();
  return ok;
}

void ScriptEngine::BindElement(const Node& element)
{
  const std::string id = element.AttributeOr("id");
  if (id.empty()) return;
  PushNode(m_ctx, const_cast<Node&>(element));  // the page's own node, which its script may change
  Publish(id);
}

// [element] -> into the elements table, document.all and the globals.
void ScriptEngine::Publish(const std::string& id)
{
  duk_push_lstring(m_ctx, id.data(), id.size());
  // A page's script may have made the global object refuse new names; that fails here, safely.
  if (duk_safe_call(m_ctx, &PublishElement, nullptr, 2, 1) != DUK_EXEC_SUCCESS) {
    ReportError("element " + id);
  }
  duk_pop(m_ctx);
}

void ScriptEngine::RunInlineHandler(std::string_view code, std::string_view windowProperty,
                                    std::string_view origin)
{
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
  if (!timer.code.empty()) {
    Run(timer.code, "timer");
    return;
  }
  PushStashObject(m_ctx, kTimersKey);
  if (duk_get_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(timer.id))) {
    const auto count = static_cast<duk_idx_t>(duk_get_length(m_ctx, -1));
    duk_get_prop_index(m_ctx, -1, 0);
    duk_push_global_object(m_ctx);
    for (duk_idx_t i = 1; i < count; ++i) duk_get_prop_index(m_ctx, -2 - i, static_cast<duk_uarridx_t>(i));
    CallProtected(count - 1, "timer");
  }
  duk_pop(m_ctx);
  if (!timer.repeat || !m_timers.Contains(timer.id)) {
    duk_del_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(timer.id));
  }
  duk_pop(m_ctx);
}

void ScriptEngine::RunDueTimers(std::uint64_t now)
{
  const Turn turn(*this);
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
  return udata != nullptr && static_cast<vetra::web::ScriptEngine*>(udata)->Overdue() ? 1 : 0;
}

// The engine's question at every call.
extern "C" int vetra_web_script_call_check(void)
{
  vetra::web::ScriptEngine* engine = vetra::web::t_runningEngine;
  return engine != nullptr && engine->StopsAtCall() ? 1 : 0;
}

// The engine's question before it collects garbage to retry a block its allocator refused.
extern "C" int vetra_web_script_refuses_memory(void* udata)
{
  return udata != nullptr && static_cast<vetra::web::ScriptEngine*>(udata)->RefusesMemory() ? 1 : 0;
}
