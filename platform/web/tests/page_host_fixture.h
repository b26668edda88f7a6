#pragma once
// What the page host's tests start from: a temporary drive whose temporary folder takes the
// pages, the host's callbacks to fill in, and the traces the host writes, captured.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/page_host.h"

namespace vetra::web::testing {

class PageHostFixture : public ::testing::Test {
protected:
  PageHostFixture()
  {
    m_previousSink = SetTraceSink([this](std::string_view text) { traces += Utf8(text); });
  }
  ~PageHostFixture() override { SetTraceSink(std::move(m_previousSink)); }

  // Writes a file of the page (the page itself, a sheet, a picture) into the temporary folder as
  // it is; the address the host is given for it.
  std::string WritePage(const std::string& name, const std::string& bytes)
  {
    drive.WriteFile("Vetra/TempE/" + name, bytes);
    return "c:\\Vetra\\TempE\\" + name;
  }

  // Moves the virtual clock on and lets the host run what fell due.
  static void Advance(PageHost& host, std::uint64_t ms)
  {
    AdvanceVirtualClock(ms);
    host.Pump();
  }

  static Node& Element(PageHost& host, const char* id)
  {
    const Node* node = host.Page().FindById(id);
    EXPECT_NE(node, nullptr) << id;
    return const_cast<Node&>(*node);
  }

  vetra::testing::TempDrive drive;
  PageHostCallbacks callbacks;
  std::string traces;

private:
  TraceSink m_previousSink;
};

}  // namespace vetra::web::testing
