/*
 * Counts the script engine's blocks against the heap's own limit and, after ShareWindow, against
 * an allowance shared with the window's other engines. A Header holding its size sits in front of
 * each block, and Free and Reallocate read it to know how much to give back. Growth is checked by
 * Fits, then taken from the window, and handed back to the window if the C allocator then fails.
 */
#include "platform/web/script/script_heap.h"

#include <algorithm>
#include <cstdlib>

namespace vetra::web {
namespace {

// In front of every block: its size, to give back when it goes.
struct alignas(std::max_align_t) Header {
  // Aligning the header to std::max_align_t keeps the block handed to the engine as aligned as
  // malloc's own.
  std::size_t size;
};

Header* HeaderOf(void* block)
{
  return static_cast<Header*>(block) - 1;
}

}  // namespace

ScriptHeap::~ScriptHeap()
{
  GiveToWindow(m_windowTaken);
}

void ScriptHeap::ShareWindow(std::shared_ptr<ByteAllowance> window)
{
  GiveToWindow(m_windowTaken);
  m_window = std::move(window);
  if (m_window && m_window->Take(m_used)) m_windowTaken = m_used;
}

bool ScriptHeap::TakeFromWindow(std::size_t size)
{
  if (!m_window) return true;
  if (m_window->Take(size)) {
    m_windowTaken += size;
    return true;
  }
  // The engine's own work between scripts could not report a refusal: its reserve bounds it.
  return !m_scriptRunning;
}

void ScriptHeap::GiveToWindow(std::size_t size)
{
  if (!m_window) return;
  // Only what this heap counted is given back. Blocks held before the window was shared were never
  // counted, and neither were blocks taken between scripts when the window had no room.
  const std::size_t back = std::min(size, m_windowTaken);
  m_windowTaken -= back;
  m_window->GiveBack(back);
}

bool ScriptHeap::Fits(std::size_t more) const
{
  const std::size_t limit = m_scriptRunning ? m_scriptBytes : m_scriptBytes + m_reserveBytes;
  // The first test keeps the subtraction from wrapping. With 64 MiB for script and 65 MiB used
  // between scripts, a script that then starts running is refused anything more.
  return m_used <= limit && more <= limit - m_used;
}

void* ScriptHeap::Allocate(std::size_t size)
{
  if (!Fits(size) || !TakeFromWindow(size)) return nullptr;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (header == nullptr) {
    GiveToWindow(size);
    return nullptr;
  }
  header->size = size;
  m_used += size;
  return header + 1;
}

void* ScriptHeap::Reallocate(void* block, std::size_t size)
{
  if (block == nullptr) return Allocate(size);
  if (size == 0) {
    Free(block);
    return nullptr;
  }
  Header* header = HeaderOf(block);
  const std::size_t old = header->size;
  if (size > old && (!Fits(size - old) || !TakeFromWindow(size - old))) return nullptr;
  auto* moved = static_cast<Header*>(std::realloc(header, sizeof(Header) + size));
  if (moved == nullptr) {
    if (size > old) GiveToWindow(size - old);
    return nullptr;
  }
  if (size < old) GiveToWindow(old - size);
  moved->size = size;
  m_used = m_used - old + size;
  return moved + 1;
}

void ScriptHeap::Free(void* block)
{
  if (block == nullptr) return;
  Header* header = HeaderOf(block);
  m_used -= header->size;
  GiveToWindow(header->size);
  std::free(header);
}

}  // namespace vetra::web
