// A report server's list whose script makes its rows: the rows it puts in show at once, and a
// row its click handler takes out is gone from the drawn page, the rest numbered again.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/paint.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"
#include "platform/web/tests/html_view_fixture.h"

namespace {

const auto kRed = vetra::gdi::MakePixel(255, 0, 0);
const auto kGreen = vetra::gdi::MakePixel(0, 255, 0);
const auto kHead = vetra::gdi::MakePixel(0x33, 0x66, 0x99);
const auto kWhite = vetra::gdi::MakePixel(255, 255, 255);

// A head row, then one row a record for the data the server wrote into the script, red and green
// by turns; a click on a row takes it out (by its rowIndex) and numbers the rest again.
constexpr const char* kListPage = R"PAGE(<html><head><title>List</title></head>
<body bgcolor=#ffffff topmargin=0 leftmargin=0>
<table id=list width=200 border=0 cellpadding=0 cellspacing=0>
<tr bgcolor=#336699><td width=50 style="height:20px"><font color=white>No</font></td><td width=150>&nbsp;</td></tr>
</table>
<script language=javascript>
var data = ['Car 1', 'Car 2', 'Car 3'];
var list = document.getElementById('list');
function number() {
  for (var i = 1; i < list.rows.length; ++i) list.rows[i].cells[0].innerText = i;
  var last = list.rows[list.rows.length - 1];
  document.title = list.rows.length + ' rows, last ' + last.cells[0].innerText + ' ' + last.cells[1].innerText;
}
for (var i = 0; i < data.length; ++i) {
  var row = list.insertRow(-1);
  row.bgColor = i % 2 ? '#00ff00' : '#ff0000';
  row.onclick = function () { list.deleteRow(this.rowIndex); number(); };
  var no = row.insertCell(0);
  no.style.height = '20px';
  no.innerHTML = '&nbsp;';
  row.insertCell(1).innerText = data[i];
}
number();
</script></body></html>)PAGE";

class TableScriptViewTest : public vetra::web::testing::HtmlViewFixture {
protected:
  vetra::gdi::Pixel PixelAt(int x, int y)
  {
    vetra::ui::Pump();
    win::detail::PaintAll();
    return win::detail::TopLevelSurface(frame.m_hWnd)->Get(x, y);
  }
};

TEST_F(TableScriptViewTest, RowsTheScriptPutsInShowAtOnceAndARowsClickTakesItOut)
{
  drive.WriteFile("list.html", kListPage);
  view.Navigate2((drive / "list.html").string());
  EXPECT_EQ(view.PageHost()->Title(), "4 rows, last 3 Car 3");
  // Near the right end of each row, past its text: the row's own colour.
  EXPECT_EQ(PixelAt(190, 10), kHead);
  EXPECT_EQ(PixelAt(190, 30), kRed);
  EXPECT_EQ(PixelAt(190, 50), kGreen);
  EXPECT_EQ(PixelAt(190, 70), kRed);
  EXPECT_EQ(PixelAt(190, 90), kWhite);

  // The green row's click takes it out: the third row moves up and is number 2 now.
  vetra::ui::Click(view, {190, 50});
  EXPECT_EQ(view.PageHost()->Title(), "3 rows, last 2 Car 3");
  EXPECT_EQ(PixelAt(190, 30), kRed);
  EXPECT_EQ(PixelAt(190, 50), kRed);
  EXPECT_EQ(PixelAt(190, 70), kWhite);
}

}  // namespace
