/*
 * Builds HTML text in the shape of report-server pages. RecordingListTable writes the rows,
 * RecordingListPage wraps that table in a titled page, and NestedTablesPage wraps any content,
 * such as that table, in tables nested one per cell. The functions share no state, and each
 * returns a new string.
 */
#include "platform/web/testing/report_pages.h"

namespace vetra::web::testing {

std::string RecordingListTable(int rows, int indent)
{
  // Every line written starts with this same run of blanks, so the output grows by indent times
  // its line count.
  const std::string blanks(static_cast<std::size_t>(indent), ' ');
  std::string table = blanks + "<table width=\"100%\" border=0 cellspacing=1 cellpadding=2 bgcolor=\"#C0C0C0\">\n";
  for (int row = 0; row < rows; ++row) {
    // Ids start at 100000. Row 3 gives 100003, which is used in both its view and its delete link.
    const std::string id = std::to_string(100000 + row);
    // Odd rows get the grey background: row 3 gives #F0F0F0 and row 4 gives #FFFFFF.
    table += blanks + "<tr bgcolor=\"" + std::string(row % 2 ? "#F0F0F0" : "#FFFFFF") + "\">\n";
    table += blanks + "<td><img src=\"img/osc.gif\" width=16 height=16 alt=\"\"></td>\n";
    table += blanks + "<td><a href=\"view.asp?id=" + id + "\">Car " + id + " engine.OSC</a></td>\n";
    table += blanks + "<td>2026-12-" + std::to_string(10 + row % 20) + " 07:" + std::to_string(10 + row % 50) + "</td>\n";
    // Sizes cycle from 100 to 999. Row 3 shows 103 KB, and row 900 shows 100 KB again.
    table += blanks + "<td align=right>" + std::to_string(100 + row % 900) + " KB</td>\n";
    table += blanks + "<td><a href=\"del.asp?id=" + id + "\">delete</a></td>\n";
    table += blanks + "</tr>\n";
  }
  return table + blanks + "</table>\n";
}

std::string RecordingListPage(int rows, int indent)
{
  return "<html><head><title>Saved recordings</title></head>\n<body>\n<h3>Saved recordings</h3>\n" +
         RecordingListTable(rows, indent) + "</body></html>\n";
}

std::string NestedTablesPage(int depth, const std::string& content)
{
  std::string page = "<html><head><title>Nested</title></head><body>";
  // The opening loop and the closing loop use the same depth, so the tags balance. A depth of zero
  // or less puts the content straight into the body.
  for (int level = 0; level < depth; ++level) page += "<table><tr><td>";
  page += content;
  for (int level = 0; level < depth; ++level) page += "</td></tr></table>";
  return page + "</body></html>";
}

}  // namespace vetra::web::testing
