/*
 * Finds and edits a table's rows, cells and sections by reading element children directly, so rows
 * of a nested table never appear: only a table's own children and its sections' children are read.
 * Every list is rebuilt on each call, and an index is a position in that fresh list. New elements
 * are made with CreateElement and placed with InsertBefore; when placing fails, the made element
 * is taken back out of the document so nothing is left behind.
 */
#include "platform/web/document/table_edit.h"

#include <algorithm>
#include <memory>

#include "platform/web/document/dom_edit.h"

namespace vetra::web {
namespace {

constexpr const char* kInvalidArgument = "Invalid argument.";

// An index or element the table's calls do not take: false (or no node), `why` saying so.
bool Refuse(std::string* why)
{
  if (why != nullptr) *why = kInvalidArgument;
  return false;
}

Node* RefuseNode(std::string* why)
{
  Refuse(why);
  return nullptr;
}

void ChildrenTagged(Node& parent, std::string_view tag, std::vector<Node*>& out)
{
  for (auto& child : parent.children)
    if (child->IsElement(tag)) out.push_back(child.get());
}

// A new element not put in after all leaves nothing behind in what the document holds.
void Discard(Document& document, Node& made)
{
  if (std::unique_ptr<Node> node = document.TakeDetached(made)) document.Count(*node, -1);
}

// The element made and put into `parent` before `before`; nullptr (nothing changed) when refused.
Node* PutNew(Document& document, Node& parent, Node* before, std::string_view tag, std::string* why)
{
  Node* made = CreateElement(document, tag, why);
  if (made == nullptr) return nullptr;
  if (InsertBefore(document, parent, *made, before, why)) return made;
  Discard(document, *made);
  return nullptr;
}

int IndexIn(const std::vector<Node*>& list, const Node& node)
{
  const auto found = std::find(list.begin(), list.end(), &node);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

Node* TableOfRow(const Node& row)
{
  Node* parent = row.parent;
  // A row belongs to its section's table or to a table it sits in directly; a row anywhere else
  // has no table.
  if (parent != nullptr && IsTableSection(*parent)) parent = parent->parent;
  return parent != nullptr && parent->IsElement("table") ? parent : nullptr;
}

}  // namespace

bool IsTableSection(const Node& node)
{
  return node.IsElement("thead") || node.IsElement("tbody") || node.IsElement("tfoot");
}

std::vector<Node*> TableList(Node& owner, TablePartList list)
{
  std::vector<Node*> out;
  switch (list) {
    case TablePartList::rows:
      if (IsTableSection(owner)) {
        ChildrenTagged(owner, "tr", out);
      } else if (owner.IsElement("table")) {
        // The head's rows first and the foot's last, wherever the markup put them; rows of the
        // table itself and of its bodies in between, as they come.
        for (auto& child : owner.children)
          if (child->IsElement("thead")) ChildrenTagged(*child, "tr", out);
        for (auto& child : owner.children) {
          if (child->IsElement("tr")) out.push_back(child.get());
          else if (child->IsElement("tbody")) ChildrenTagged(*child, "tr", out);
        }
        for (auto& child : owner.children)
          if (child->IsElement("tfoot")) ChildrenTagged(*child, "tr", out);
      }
      break;
    case TablePartList::cells:
      if (owner.IsElement("tr"))
        for (auto& child : owner.children)
          if (child->IsElement("td") || child->IsElement("th")) out.push_back(child.get());
      break;
    case TablePartList::bodies:
      if (owner.IsElement("table")) ChildrenTagged(owner, "tbody", out);
      break;
  }
  return out;
}

Node* TablePart(Node& table, std::string_view tag)
{
  if (!table.IsElement("table")) return nullptr;
  for (auto& child : table.children)
    if (child->IsElement(tag)) return child.get();
  return nullptr;
}

int RowIndex(const Node& row)
{
  Node* table = row.IsElement("tr") ? TableOfRow(row) : nullptr;
  // The index is in the table's full list, head rows first, so a TFOOT written before the TBODY
  // still counts last.
  return table != nullptr ? IndexIn(TableList(*table, TablePartList::rows), row) : -1;
}

int SectionRowIndex(const Node& row)
{
  if (!row.IsElement("tr") || row.parent == nullptr) return -1;
  // The parent's own list: for a row directly in a table this is the table's whole list; any other
  // parent gives an empty list and so -1.
  return IndexIn(TableList(*row.parent, TablePartList::rows), row);
}

int CellIndex(const Node& cell)
{
  if (!(cell.IsElement("td") || cell.IsElement("th")) || cell.parent == nullptr) return -1;
  return IndexIn(TableList(*cell.parent, TablePartList::cells), cell);
}

Node* InsertTableItem(Document& document, Node& owner, int index, std::string* why)
{
  const bool row = owner.IsElement("table") || IsTableSection(owner);
  if (!row && !owner.IsElement("tr")) return RefuseNode(why);
  const std::vector<Node*> items = TableList(owner, row ? TablePartList::rows : TablePartList::cells);
  const int count = static_cast<int>(items.size());
  // Both -1 and count mean append: with 3 rows, 0 to 3 and -1 are taken and 4 is refused.
  if (index < -1 || index > count) return RefuseNode(why);
  const char* tag = row ? "tr" : "td";
  // Placed before the row or cell now at that index, in that item's own parent: on a table with
  // one head row and one body row, index 1 goes into the TBODY.
  if (index >= 0 && index < count) return PutNew(document, *items[index]->parent, items[index], tag, why);
  // A section or a row appends the new item to itself.
  if (!owner.IsElement("table")) return PutNew(document, owner, nullptr, tag, why);
  // A table's new last row goes into its last body; a table without one gets one.
  const std::vector<Node*> bodies = TableList(owner, TablePartList::bodies);
  if (!bodies.empty()) return PutNew(document, *bodies.back(), nullptr, tag, why);
  // The row is made before the TBODY, so a refused row adds no empty body; if the row then cannot
  // go in, the row is discarded and the body removed.
  Node* made = CreateElement(document, tag, why);
  if (made == nullptr) return nullptr;
  Node* body = PutNew(document, owner, nullptr, "tbody", why);
  if (body != nullptr && InsertBefore(document, *body, *made, nullptr, why)) return made;
  Discard(document, *made);
  if (body != nullptr) RemoveChild(document, owner, *body);
  return nullptr;
}

bool DeleteTableItem(Document& document, Node& owner, int index, std::string* why)
{
  const bool row = owner.IsElement("table") || IsTableSection(owner);
  if (!row && !owner.IsElement("tr")) return Refuse(why);
  const std::vector<Node*> items = TableList(owner, row ? TablePartList::rows : TablePartList::cells);
  const int count = static_cast<int>(items.size());
  if (index == -1) {
    if (count == 0) return true;  // nothing to take out: as that browser, no error either
    index = count - 1;
  }
  if (index < 0 || index >= count) return Refuse(why);
  Node& item = *items[index];
  // The item is taken from its own parent, which for a table's row may be a section.
  return RemoveChild(document, *item.parent, item);
}

Node* CreateTablePart(Document& document, Node& table, std::string_view tag, std::string* why)
{
  if (!table.IsElement("table")) return RefuseNode(why);
  // An existing part is returned unchanged, so a second call adds nothing.
  if (Node* found = TablePart(table, tag)) return found;
  Node* before = nullptr;
  if (tag == "caption") {
    before = table.children.empty() ? nullptr : table.children.front().get();
  } else if (tag == "thead") {
    for (auto& child : table.children) {
      // The head goes before the first element child that is not a caption or column; text nodes
      // are passed over, and a table with no such child gets it at the end.
      if (child->IsElement("caption") || child->IsElement("colgroup") || child->IsElement("col")) continue;
      if (child->type == Node::Type::Element) {
        before = child.get();
        break;
      }
    }
  }
  // A TFOOT, or any other tag, is appended because before stays null.
  return PutNew(document, table, before, tag, why);
}

void DeleteTablePart(Document& document, Node& table, std::string_view tag)
{
  // Only the first matching child is removed; a second THEAD stays.
  if (Node* found = TablePart(table, tag)) RemoveChild(document, table, *found);
}

}  // namespace vetra::web
