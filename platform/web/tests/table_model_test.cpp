// A report server's list tables as their scripts read and change them: the rows of the head, the
// bodies and the foot, a row's cells, where each stands, rows and cells put in and taken out,
// and the head, foot and caption made and taken away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/page_host_fixture.h"

namespace vetra::web {
namespace {

// Fixture whose pages run on the virtual clock and whose alerts are kept, in order, as UTF-8 text
// for Said to read back.
class TableModelTest : public testing::PageHostFixture {
protected:
  // The alert callback captures this, so the fixture has to outlive every PageHost built from its
  // callbacks.
  TableModelTest()
  {
    UseVirtualClock(true);
    callbacks.alert = [this](const std::string& text) { alerts.push_back(Utf8(text)); };
  }
  // Turns the virtual clock off again, pairing with the constructor's call.
  ~TableModelTest() override { UseVirtualClock(false); }

  // Runs `script` after the list `table` on a page of the server's kind; what it says, line by line.
  std::vector<std::string> Said(PageHost& host, const std::string& table, const std::string& script)
  {
    // Cleared first so only the alert of the page loaded here is read.
    alerts.clear();
    // The page defines out and say, where say joins its arguments as strings with single spaces,
    // and ends by alerting every said line joined by newlines; a script that throws before that
    // end raises no alert, and Said then returns no lines.
    EXPECT_TRUE(host.Navigate(WritePage("list.html", "<html><head><title>List</title></head>\n"
                                                     "<body bgcolor=#ffffff topmargin=0 leftmargin=0>\n" +
                                                         table + "\n<script>\nvar out = [];\n"
                                                                 "function say() { out.push(Array.prototype.map.call(arguments, String).join(' ')); }\n" +
                                                         script + "\nalert(out.join('\\n'));\n</script></body></html>")));
    std::vector<std::string> lines;
    // No alert also means no lines, and so does an empty alert: a script that said nothing gives
    // "" and the loop below never runs.
    if (alerts.empty()) return lines;
    // Splits the last alert at each '\n': "a\nb" gives "a" and "b", "a\n\nb" keeps the empty
    // middle line, and a trailing newline adds no empty line.
    for (std::string_view rest = alerts.back(); !rest.empty();) {
      // find gives npos when no newline is left, so min makes the whole rest the last line.
      const auto end = std::min(rest.find('\n'), rest.size());
      lines.emplace_back(rest.substr(0, end));
      // min keeps remove_prefix within the view when the last line has no newline after it.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines;
  }

  std::vector<std::string> alerts;
};

// The list as the server writes it: a head row, two data rows with a nested table in one, a foot
// written before the body (as HTML 4 puts it), and a caption.
constexpr const char* kList = R"(<table id=list width=100% border=0 cellpadding=2 cellspacing=1 bgcolor=#cccccc>
<caption>Recordings</caption>
<thead><tr id=head bgcolor=#336699><th>No</th><th>Car</th><td>Date</td></tr></thead>
<tfoot><tr id=foot><td colspan=3>&nbsp;</td></tr></tfoot>
<tbody id=body>
<tr id=r1 bgcolor=#ffffff><td>&nbsp;</td><td>Car 1</td><td>2004-05-01</td></tr>
<tr id=r2 bgcolor=#ffffff><td>&nbsp;</td><td><table id=inner><tr id=ir><td id=ic>x</td></tr></table></td><td id=c23>2004-05-02</td></tr>
</tbody></table>)";

// Rows are counted in table order, whatever the source order of the sections, and a nested table's
// rows belong only to that table.
TEST_F(TableModelTest, AListsRowsAndCellsAreFoundAndNumberedAsThatBrowserGaveThem)
{
  PageHost host(callbacks);
  const auto lines = Said(host, kList, R"(
var t = document.getElementById('list');
say(t.rows.length, t.rows[0].id, t.rows[1].id, t.rows[2].id, t.rows[3].id, t.rows.item(3).id, t.rows('r2').id);
say(t.tBodies.length, t.tBodies[0].id, t.tHead.tagName, t.tFoot.rows[0].id, t.caption.innerText);
say(t.tBodies[0].rows.length, t.tHead.rows.length, document.getElementById('inner').rows.length);
var r2 = document.getElementById('r2');
say(r2.rowIndex, r2.sectionRowIndex, document.getElementById('foot').rowIndex, document.getElementById('ir').rowIndex);
say(r2.cells.length, r2.cells[2].id, document.getElementById('c23').cellIndex, t.rows[0].cells[2].tagName, t.rows[0].cells.length);
say(document.getElementById('ic').cellIndex, document.body.cellIndex, typeof document.body.insertRow, typeof t.rows[5]);
for (var i = 1; i < t.rows.length - 1; ++i) t.rows[i].cells[0].innerText = i;
say(t.rows[1].cells[0].innerText, t.rows[2].cells[0].innerText);
)");
  // The foot row comes last and has rowIndex 3, though it is written before the body; r2 is 2 in
  // the table but 1 in its body; the inner row is 0 in its own table; a TD in the head row is a
  // cell like the THs; the body has no cellIndex or insertRow.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "4 head r1 r2 foot foot r2",
                       "1 body THEAD foot Recordings",
                       "2 1 1",
                       "2 1 3 0",
                       "3 c23 2 TD 3",
                       "0 undefined undefined undefined",
                       "1 2",
                   }))
      << traces;
}

// rows and cells are read once at the start and stay live: each later length comes from those same
// collections.
TEST_F(TableModelTest, RowsAndCellsArePutInAndTakenOutAndTheListsFollow)
{
  PageHost host(callbacks);
  const auto lines = Said(host, kList, R"(
var t = document.getElementById('list'), rows = t.rows, cells = t.rows[1].cells;
var added = t.insertRow();
added.id = 'added';
say(rows.length, rows[3].id, added.rowIndex, added.parentNode.id, added.sectionRowIndex);
var first = t.insertRow(1);
first.id = 'first';
say(rows.length, rows[1].id, rows[2].id, document.getElementById('r1').rowIndex);
var c = first.insertCell(), d = first.insertCell(0), e = first.insertCell(-1);
c.innerText = 'c'; d.innerText = 'd'; e.innerText = 'e';
say(first.cells.length, first.innerText, c.tagName, c.cellIndex, e.cellIndex);
first.deleteCell(1);
first.deleteCell();
say(first.cells.length, first.innerText);
t.deleteRow(document.getElementById('r1').rowIndex);
say(rows.length, document.getElementById('r1'), rows[2].id);
t.deleteRow(-1);
say(rows.length, rows[rows.length - 1].id);
var b = t.tBodies[0];
b.insertRow(0).id = 'top';
b.deleteRow(1);
say(b.rows.length, b.rows[0].id, b.rows[1].id, cells.length);
say(document.getElementById('list').outerHTML.indexOf('<tr id="top"><') > 0);
)");
  // insertRow() appends to the last body (rowIndex 3, sectionRowIndex 2) ahead of the foot;
  // insertCell(0) and insertCell(-1) around c give "dce"; deleteCell() takes the last cell;
  // deleteRow(-1) takes the foot; the removed r1's cells still count 3.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "5 added 3 body 2",
                       "6 first r1 2",
                       "3 dce TD 1 2",
                       "1 d",
                       "5 null r2",
                       "4 added",
                       "3 top r2 3",
                       "true",
                   }))
      << traces;
}

// An index past the list throws, as that browser did: the page's own try/catch gets it; one
// left uncaught is the script's error, and the page stays with what ran before it.
TEST_F(TableModelTest, AnIndexOutOfRangeThrowsAnErrorThePageCanCatch)
{
  PageHost host(callbacks);
  // Each call is one past its end or below -1: the table has 4 rows, r1 has 3 cells and the body
  // has 2 rows; an insert may go up to the count but a delete only up to the count minus one.
  const auto lines = Said(host, kList, R"(
var t = document.getElementById('list'), r1 = document.getElementById('r1');
var calls = [function () { t.insertRow(5); }, function () { t.insertRow(-2); }, function () { t.deleteRow(4); },
             function () { t.deleteRow(-2); }, function () { r1.insertCell(4); }, function () { r1.deleteCell(3); },
             function () { t.tBodies[0].insertRow(3); }, function () { t.tBodies[0].deleteRow(2); }];
for (var i = 0; i < calls.length; ++i) {
  try { calls[i](); say(i, 'passed'); } catch (e) { say(i, e instanceof Error, e.message); }
}
say(t.rows.length, r1.cells.length);
)");
  // Eight lines, each an Error with the message "Invalid argument.", then "4 3": no rejected call
  // changed a row or a cell.
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) expected.push_back(std::to_string(i) + " true Invalid argument.");
  expected.push_back("4 3");
  EXPECT_EQ(lines, expected);

  // Uncaught: the script stops there with an error in the trace; the page and what ran stay.
  traces.clear();
  // The same host loads the page again, so this run starts from a fresh list and a cleared alerts.
  const auto uncaught = Said(host, kList, R"(
document.title = 'before';
document.getElementById('list').deleteRow(9);
document.title = 'after';
)");
  // The final alert never runs after the throw, so Said returns nothing.
  EXPECT_TRUE(uncaught.empty());
  // "before" shows the statements ahead of the throw ran and the one after it did not.
  EXPECT_EQ(host.Title(), "before");
  EXPECT_NE(traces.find("Invalid argument."), std::string::npos) << traces;
  EXPECT_NE(host.Page().FindById("list"), nullptr);
}

// A bare table gets its sections only on demand, and each create call hands back the element that
// is already there.
TEST_F(TableModelTest, TheHeadFootAndCaptionAreMadeOnceAndTakenAway)
{
  PageHost host(callbacks);
  const auto lines = Said(host, "<table id=bare border=1></table>", R"(
var t = document.getElementById('bare');
say(t.tHead, t.tFoot, t.caption, t.tBodies.length, t.rows.length);
var row = t.insertRow(0);
say(t.tBodies.length, row.parentNode.tagName, t.rows.length);
var foot = t.createTFoot(), head = t.createTHead(), caption = t.createCaption();
say(t.createTHead() === head, t.createTFoot() === foot, t.createCaption() === caption);
head.insertRow().insertCell().innerText = 'H';
foot.insertRow().insertCell().innerText = 'F';
caption.innerText = 'C';
say(t.rows.length, t.rows[0].parentNode.tagName, t.rows[2].parentNode.tagName, t.innerText);
var kids = [];
for (var i = 0; i < t.childNodes.length; ++i) kids.push(t.childNodes[i].tagName);
say(kids.join(','));
t.deleteTHead(); t.deleteCaption(); t.deleteTFoot(); t.deleteTFoot();
say(t.tHead, t.caption, t.tFoot, t.rows.length);
)");
  // insertRow(0) on a table with no body makes a TBODY; the foot is created first but placed after
  // the body and the caption first; a second deleteTFoot throws nothing; only the body row is
  // left.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "null null null 0 0",
                       "1 TBODY 1",
                       "true true true",
                       "3 THEAD TFOOT CHF",
                       "CAPTION,THEAD,TBODY,TFOOT",
                       "null null null 1",
                   }))
      << traces;
}

}  // namespace
}  // namespace vetra::web
