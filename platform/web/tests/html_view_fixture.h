#pragma once
// A page view in a frame window on a temporary drive, with the window-bearing test control
// registered: what the view tests and the frames' view tests start from.

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/testing/temp_drive.h"
#include "platform/ole/control_loader.h"
#include "platform/ui/frame.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/window_control.h"

namespace vetra::web::testing {

class HtmlViewFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    vetra::ui::ResetForTests();
    WindowControl::Log().clear();
    win::ControlLoader::RegisterFactory(kWindowControlClsid, [] { return std::make_unique<WindowControl>(); });
    ASSERT_TRUE(frame.Create(nullptr, "Pages", win::WS_POPUP | win::WS_VISIBLE, win::CRect(0, 0, 400, 300)));
    ASSERT_TRUE(view.Create(&frame));
    frame.SetActiveView(&view);
  }
  void TearDown() override
  {
    vetra::ui::ResetForTests();
    win::ControlLoader::UnregisterFactory(kWindowControlClsid);
  }

  vetra::testing::TempDrive drive;
  win::CFrameWnd frame;
  win::CHtmlView view;
};

}  // namespace vetra::web::testing
