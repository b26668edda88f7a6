#pragma once
// The fixture of the form fields' view tests: an HTML view in a frame window, with the page's
// fields found by id and their controls, and the page's turns run until it has settled.

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/ui/frame.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"

namespace vetra::web::testing {

class FormViewFixture : public ::testing::Test {
protected:
  explicit FormViewFixture(win::CRect rect) : m_rect(rect) {}

  void SetUp() override
  {
    vetra::ui::ResetForTests();
    ASSERT_TRUE(frame.Create(nullptr, "Pages", win::WS_POPUP | win::WS_VISIBLE, m_rect));
    ASSERT_TRUE(view.Create(&frame));
    frame.SetActiveView(&view);
  }
  void TearDown() override { vetra::ui::ResetForTests(); }

  // Runs the page's turns until nothing is on its way or due.
  void Settle()
  {
    for (int turn = 0; turn < 500 && (view.PageHost()->Loading() || view.PageHost()->ChangesWaiting() ||
                                       view.PageHost()->NextDueMs().value_or(~0ull) <= vetra::MonotonicMs());
         ++turn)
      vetra::ui::AdvanceClock(10);
    vetra::ui::Pump();
  }
  Node& Field(const char* id)
  {
    const Node* node = view.PageHost()->Page().FindById(id);
    EXPECT_NE(node, nullptr) << id;
    return const_cast<Node&>(*node);
  }
  win::CWnd& Control(const char* id)
  {
    win::CWnd* control = view.FieldControl(Field(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }

  vetra::testing::TempDrive drive;
  win::CFrameWnd frame;
  win::CHtmlView view;

private:
  win::CRect m_rect;
};

}  // namespace vetra::web::testing
