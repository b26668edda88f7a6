// A layout that runs long is given up when the program is asked to end (SIGTERM, Ctrl+C).

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/base/end_request.h"
#include "platform/web/layout/page_layout.h"

namespace vetra::web {
namespace {

// Tables nested twenty deep: a few hundred bytes whose layout takes minutes where each level
// lays its cells out more than once.
std::string NestedTables(int depth)
{
  std::string page = "<html><body>";
  for (int i = 0; i < depth; ++i) page += "<table border=1><tr><td>cell " + std::to_string(i) + "</td><td>";
  page += "deepest";
  for (int i = 0; i < depth; ++i) page += "</td></tr></table>";
  return page + "</body></html>";
}

TEST(LayoutEnd, ALayoutUnderWayIsGivenUpWhenTheProgramIsAskedToEnd)
{
  CatchEndRequests();
  PageLayout layout;
  layout.SetPage(NestedTables(20));
  ::raise(SIGTERM);  // as the desktop session ends while the page is laid out
  layout.Layout(1000, 700);
  EXPECT_EQ(layout.Height(), 0);
  EXPECT_TRUE(layout.ObjectPlaces().empty());
  ClearEndRequestForTests();

  layout.SetPage(NestedTables(2));
  layout.Layout(1000, 700);
  EXPECT_GT(layout.Height(), 0);
}

}  // namespace
}  // namespace vetra::web
