#pragma once
// A table's parts as its script reaches them: its rows (those of its head, its bodies and its
// foot, in that order, never those of a table inside it), a row's cells, where a row or cell
// stands, and rows, cells, heads, feet and captions put in and taken out. Changes go through the
// tree's own edits (dom_edit.h): they keep within the document's bounds and show like any other.
//
// An index given by the script runs from 0; -1 names the end (insert: append, delete: the last).
// An index out of range is refused with that browser's words for it ("Invalid argument.").

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/document/dom.h"

namespace vetra::web {

// What one of the table's lists holds.
enum class TablePartList {
  rows,    // a table's rows, or a head's, body's or foot's own
  cells,   // a row's TD and TH
  bodies,  // a table's TBODY elements
};

// THEAD, TBODY or TFOOT.
bool IsTableSection(const Node& node);
// The list of `owner` (empty when `owner` holds no such list).
std::vector<Node*> TableList(Node& owner, TablePartList list);
// The table's first THEAD, TFOOT or CAPTION (by its tag, lower case), or nullptr.
Node* TablePart(Node& table, std::string_view tag);

// Where the row stands among its table's rows (rowIndex) and its own section's (sectionRowIndex),
// where the cell stands among its row's cells (cellIndex): -1 outside a table (a row), or a row.
int RowIndex(const Node& row);
int SectionRowIndex(const Node& row);
int CellIndex(const Node& cell);

// A new row in a table or section before its row number `index` (a table's new last row goes
// into its last TBODY, made when it has none), or a new TD in a row before its cell `index`.
// nullptr when refused (`why` says why).
Node* InsertTableItem(Document& document, Node& owner, int index, std::string* why);
// Takes out the table's or section's row number `index`, or the row's cell number `index`.
bool DeleteTableItem(Document& document, Node& owner, int index, std::string* why);

// The table's THEAD, TFOOT or CAPTION: the first it has, else a new one (a head after the
// caption and columns, a foot at the end, a caption first). nullptr when refused.
Node* CreateTablePart(Document& document, Node& table, std::string_view tag, std::string* why);
// Takes out the table's first THEAD, TFOOT or CAPTION, if it has one.
void DeleteTablePart(Document& document, Node& table, std::string_view tag);

}  // namespace vetra::web
