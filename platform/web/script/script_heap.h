#pragma once
// The memory a page's script engine may take: every block of its heap is counted, and a block
// past the allowance is refused. The engine then collects its garbage and tries again, and if
// that does not free enough, the script that asked fails with an error as it would for any
// memory it cannot have; the page and the viewer go on.

#include <cstddef>
#include <memory>

#include "platform/web/loading/fetch.h"

namespace vetra::web {

class ScriptHeap {
public:
  ScriptHeap(std::size_t scriptBytes, std::size_t reserveBytes)
      : m_scriptBytes(scriptBytes), m_reserveBytes(reserveBytes)
  {
  }
  ~ScriptHeap();
  ScriptHeap(const ScriptHeap&) = delete;
  ScriptHeap& operator=(const ScriptHeap&) = delete;

  // The engines of one window (its page and its frames) share `window` besides each having its
  // own allowance: while page script runs, a block the window has no room for is refused too.
  // What the heap holds already is counted from now on as far as the window has room for it.
  void ShareWindow(std::shared_ptr<ByteAllowance> window);

  // As malloc, realloc and free, but nullptr past the allowance (a failed Reallocate keeps the
  // block as it was).
  void* Allocate(std::size_t size);
  void* Reallocate(void* block, std::size_t size);
  void Free(void* block);

  // While page script runs, a refusal is a script error; between scripts the engine's own work
  // (binding an element, calling an event handler) could not report one, so it may take the
  // reserve as well.
  void SetScriptRunning(bool running) { m_scriptRunning = running; }

private:
  // True when `more` bytes may still be taken.
  bool Fits(std::size_t more) const;
  // Counts `size` more bytes against the window: false when the running script may not have them.
  bool TakeFromWindow(std::size_t size);
  void GiveToWindow(std::size_t size);

  std::size_t m_scriptBytes;
  std::size_t m_reserveBytes;
  std::size_t m_used = 0;
  bool m_scriptRunning = false;
  std::shared_ptr<ByteAllowance> m_window;
  std::size_t m_windowTaken = 0;  // what this heap holds of the window's allowance
};

}  // namespace vetra::web
