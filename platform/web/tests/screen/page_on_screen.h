#pragma once
// The fixture of the page host's on-screen tests: an HTML view in a frame window of its own on the
// test's X display, and a drive for the pages it opens.

#include "platform/base/testing/temp_drive.h"
#include "platform/ui/tests/screen/screen_fixture.h"
#include "platform/web/html_view.h"

namespace vetra::web::testing {

class PageOnScreen : public vetra::ui::testing::ScreenFixture {
protected:
  PageOnScreen(const char* caption, win::CRect rect) : m_caption(caption), m_rect(rect) {}

  void SetUp() override
  {
    ScreenFixture::SetUp();
    ASSERT_TRUE(frame.Create(nullptr, m_caption, win::WS_POPUP | win::WS_VISIBLE, m_rect));
    ASSERT_TRUE(view.Create(&frame));
    frame.SetActiveView(&view);
    ASSERT_FALSE(XWindowOf(frame).empty());
  }
  void TearDown() override
  {
    frame.DestroyWindow();
    ScreenFixture::TearDown();
  }

  vetra::testing::TempDrive drive;
  win::CFrameWnd frame;
  win::CHtmlView view;

private:
  const char* m_caption;
  win::CRect m_rect;
};

}  // namespace vetra::web::testing
