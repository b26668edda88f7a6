// window.print: the page's window prints as the user's print command prints it, once the script
// that asked has finished; a frame's script prints its frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/print/tests/pdf_probe.h"
#include "platform/ui/paint.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/html_view_fixture.h"
#include "platform/web/tests/page_host_fixture.h"

namespace {

namespace fs = std::filesystem;

class ScriptPrintTest : public vetra::web::testing::HtmlViewFixture {
protected:
  // The PDF files the default printer ("PDF file" headless) has written.
  std::vector<fs::path> Printed() const { return vetra::print::testing::FilesIn(drive / "Vetra/Prints"); }

  // Lets the view's turns run until the print is out (or long past when it would be).
  void RunTurns()
  {
    for (int turn = 0; turn < 50 && Printed().empty(); ++turn) vetra::ui::AdvanceClock(10);
  }

  // The colour the printed page shows at a part of its width and height: red, green, blue or other.
  static std::string ColourAt(const vetra::print::testing::RenderedPage& page, double x, double y)
  {
    const long rgb = page.At(static_cast<int>(page.width * x), static_cast<int>(page.height * y));
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (r > 0xC0 && g < 0x40 && b < 0x40) return "red";
    if (g > 0xC0 && r < 0x40 && b < 0x40) return "green";
    if (b > 0xC0 && r < 0x40 && g < 0x40) return "blue";
    return "other";
  }
};

// The report page prints itself as it opens, its rows made by the same script: the print
// dialog is asked once, and the sheet shows the rows the script put in.
TEST_F(ScriptPrintTest, APagesOnloadPrintsThePageWithWhatItsScriptMade)
{
  drive.WriteFile("report.html", R"PAGE(<html><head><title>Report</title></head>
<body bgcolor=#ffffff topmargin=0 leftmargin=0 onload="fill(); window.print(); document.title = 'asked';">
<table id=list width=100% border=0 cellpadding=0 cellspacing=0><tr><td style="height:100px" bgcolor=#0000ff>&nbsp;</td></tr></table>
<script>
function fill() {
  var cell = document.getElementById('list').insertRow(-1).insertCell(-1);
  cell.bgColor = '#ff0000';
  cell.style.height = '100px';
  cell.innerHTML = '&nbsp;';
}
</script></body></html>)PAGE");
  vetra::ui::QueuePrintDialogAnswer({});
  view.Navigate2((drive / "report.html").string());
  RunTurns();
  EXPECT_EQ(view.PageHost()->Title(), "asked");
  ASSERT_EQ(vetra::ui::PrintDialogLog().size(), 1u);
  EXPECT_TRUE(vetra::ui::PrintDialogLog()[0].ok);
  const auto printed = Printed();
  ASSERT_EQ(printed.size(), 1u);
  // The view is 400 by 300 pixels; the sheet shows it across its width: the blue row over the
  // red one the script added.
  const auto page = vetra::print::testing::RenderPdfPage(printed[0], 1, 30);
  const double viewHeightOnPage = static_cast<double>(page.width) * 300 / 400 / page.height;
  EXPECT_EQ(ColourAt(page, 0.5, viewHeightOnPage * 50 / 300), "blue");
  EXPECT_EQ(ColourAt(page, 0.5, viewHeightOnPage * 150 / 300), "red");
}

// A print asked for from a click handler comes after the handler, and the page goes on; a
// cancelled dialog prints nothing, and the next print() asks again.
TEST_F(ScriptPrintTest, AClickHandlersPrintComesAfterItAndACancelPrintsNothing)
{
  drive.WriteFile("click.html", R"PAGE(<html><head><title>List</title></head>
<body bgcolor=#00ff00 topmargin=0 leftmargin=0>
<a href="#" onclick="print(); document.title = 'clicked'; return false"><img src="x.gif" width=40 height=20 border=0 alt="Print"></a>
</body></html>)PAGE");
  view.Navigate2((drive / "click.html").string());
  vetra::ui::Pump();
  vetra::ui::QueuePrintDialogAnswer({.ok = false});
  vetra::ui::Click(view, {10, 10});
  RunTurns();
  EXPECT_EQ(view.PageHost()->Title(), "clicked");
  ASSERT_EQ(vetra::ui::PrintDialogLog().size(), 1u);
  EXPECT_TRUE(Printed().empty());

  // Another click, away from the first: two at one place so soon are a double click, and the
  // second of those is no click.
  vetra::ui::QueuePrintDialogAnswer({});
  vetra::ui::Click(view, {30, 10});
  RunTurns();
  ASSERT_EQ(vetra::ui::PrintDialogLog().size(), 2u);
  const auto printed = Printed();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(ColourAt(vetra::print::testing::RenderPdfPage(printed[0], 1, 30), 0.75, 0.1), "green");
}

// A frame's script prints its own frame, whichever frame has the keys.
TEST_F(ScriptPrintTest, AFramesScriptPrintsItsFrame)
{
  drive.WriteFile("frames.html", R"PAGE(<html><head><title>Reports</title></head>
<frameset cols="50%,*" border=0><frame src=menu.html name=menu><frame src=main.html name=main></frameset></html>)PAGE");
  drive.WriteFile("menu.html", "<html><body bgcolor=#ff0000></body></html>");
  drive.WriteFile("main.html", "<html><body bgcolor=#0000ff onload=\"window.print()\"></body></html>");
  vetra::ui::QueuePrintDialogAnswer({});
  view.Navigate2((drive / "frames.html").string());
  RunTurns();
  const auto printed = Printed();
  ASSERT_EQ(printed.size(), 1u);
  const auto page = vetra::print::testing::RenderPdfPage(printed[0], 1, 30);
  EXPECT_EQ(ColourAt(page, 0.25, 0.05) + " " + ColourAt(page, 0.75, 0.05), "blue blue");
}

// Without a window there is nothing to print with: the host says so and the page goes on.
class ScriptPrintHostTest : public vetra::web::testing::PageHostFixture {};

TEST_F(ScriptPrintHostTest, ThePrintComesOnceTheScriptHasFinished)
{
  std::vector<std::string> said;
  callbacks.alert = [&](const std::string& text) { said.push_back("alert " + text); };
  callbacks.print = [&] { said.push_back("print"); };
  vetra::UseVirtualClock(true);
  {
    vetra::web::PageHost host(callbacks);
    ASSERT_TRUE(host.Navigate(WritePage("p.html", "<body><script>print(); window.print(); alert('after');</script></body>")));
    EXPECT_EQ(said, std::vector<std::string>{"alert after"});
    Advance(host, 1);
    EXPECT_EQ(said, (std::vector<std::string>{"alert after", "print"}));
    Advance(host, 1);
    EXPECT_EQ(said.size(), 2u);  // asked twice in one turn: printed once

    vetra::web::PageHostCallbacks windowless = callbacks;
    windowless.print = nullptr;
    vetra::web::PageHost alone(windowless);
    ASSERT_TRUE(alone.Navigate(WritePage("q.html", "<body><script>print(); alert('on');</script></body>")));
    Advance(alone, 1);
    EXPECT_NE(traces.find("asked to be printed"), std::string::npos) << traces;
    EXPECT_EQ(said, (std::vector<std::string>{"alert after", "print", "alert on"}));
  }
  vetra::UseVirtualClock(false);
}

}  // namespace
