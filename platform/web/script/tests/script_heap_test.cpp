#include "platform/web/script/script_heap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vetra::web {
namespace {

TEST(ScriptHeap, PageScriptGetsItsAllowanceAndTheEngineBetweenScriptsItsReserve)
{
  ScriptHeap heap(1000, 200);
  heap.SetScriptRunning(true);
  void* kept = heap.Allocate(600);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(heap.Allocate(401), nullptr);
  void* last = heap.Allocate(400);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(heap.Allocate(1), nullptr);

  // A block that cannot grow stays as it was; one that shrinks gives back what it no longer holds.
  std::memset(kept, 'k', 600);
  EXPECT_EQ(heap.Reallocate(kept, 601), nullptr);
  EXPECT_EQ(static_cast<const char*>(kept)[599], 'k');
  kept = heap.Reallocate(kept, 300);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(static_cast<const char*>(kept)[299], 'k');
  EXPECT_EQ(heap.Allocate(301), nullptr);
  void* more = heap.Allocate(300);
  EXPECT_NE(more, nullptr);

  // Between scripts the engine's own work (binding a control, calling an event handler) could
  // not report a refusal: it has the reserve.
  heap.SetScriptRunning(false);
  void* own = heap.Allocate(200);
  EXPECT_NE(own, nullptr);
  EXPECT_EQ(heap.Allocate(1), nullptr);
  for (void* block : {kept, last, more, own}) heap.Free(block);
  heap.SetScriptRunning(true);
  void* whole = heap.Allocate(1000);
  EXPECT_NE(whole, nullptr);
  heap.Free(whole);
}

}  // namespace
TEST(ScriptHeap, TheEnginesOfOneWindowShareItsAllowance)
{
  auto window = std::make_shared<ByteAllowance>(1000);
  ScriptHeap first(800, 100);
  ScriptHeap second(800, 100);
  void* before = first.Allocate(100);  // held before the window is shared: counted from then on
  first.ShareWindow(window);
  second.ShareWindow(window);
  EXPECT_EQ(window->Left(), 900u);
  first.SetScriptRunning(true);
  second.SetScriptRunning(true);
  void* a = first.Allocate(600);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(second.Allocate(301), nullptr);  // its own allowance has room; the window has not
  void* b = second.Allocate(200);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(second.Reallocate(b, 301), nullptr);
  // Between scripts the engine's own work goes on, bounded by its reserve.
  second.SetScriptRunning(false);
  void* own = second.Allocate(50);
  EXPECT_NE(own, nullptr);
  second.Free(own);
  second.SetScriptRunning(true);
  // What one frees, the other may take.
  first.Free(a);
  b = second.Reallocate(b, 700);
  ASSERT_NE(b, nullptr);
  second.Free(b);
  first.Free(before);
  EXPECT_EQ(window->Left(), 1000u);
}

}  // namespace vetra::web
