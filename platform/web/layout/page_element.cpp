/*
 * Supplies the quirks-mode height rules that the QuirksHeights template in page_element.h builds
 * on. RowHeight picks a table row's height from its own height and its cells' heights.
 * PercentHeightBasis finds the height that a percentage counts from by walking up the element's
 * ancestors.
 */
#include "platform/web/layout/page_element.h"

#include <litehtml/document.h>

namespace vetra::web {

bool IsTableCell(const litehtml::element& element) { return element.get_display() == litehtml::display_table_cell; }

litehtml::css_length RowHeight(const litehtml::element& row, const litehtml::css_length& own)
{
  // Example: with no height of its own and cells of 120px and 40%, the row gets 40%, because a
  // percentage replaces pixels. Cells of 30% and 50% give 50%.
  litehtml::css_length highest = own;
  const auto percent = [](const litehtml::css_length& height) { return height.units() == litehtml::css_units_percentage; };
  const auto higher = [&](const litehtml::css_length& height) {
    // A percentage of the table counts for more than pixels.
    if (highest.is_predefined() || (percent(height) && !percent(highest)) ||
        (percent(height) == percent(highest) && height.val() > highest.val()))
      highest = height;
  };
  for (std::size_t i = 0; i < row.get_children_count(); ++i) {
    const litehtml::element::ptr cell = row.get_child(static_cast<int>(i));
    // Cells that carry a rowspan attribute add nothing to this row's height, whatever their
    // height.
    if (!cell || !IsTableCell(*cell) || cell->get_attr("rowspan") != nullptr) continue;
    const litehtml::css_length height = cell->get_css_height();
    if (height.is_predefined()) continue;
    if (height.units() == litehtml::css_units_px || height.units() == litehtml::css_units_percentage) higher(height);
  }
  return highest;
}

// Starts at the container itself, not its child. The first ancestor with a set height answers
// through its own get_predefined_height.
bool PercentHeightBasis(const litehtml::element* container, int& height)
{
  for (const litehtml::element* up = container; up != nullptr; up = up->parent().get()) {
    if (!up->get_css_height().is_predefined()) return up->get_predefined_height(height);
    if (IsTableCell(*up)) return false;
    if (up->is_body() || !up->parent()) {
      litehtml::position view;
      up->get_document()->container()->get_client_rect(view);
      height = view.height;
      // Example: a 600px view, an 8px top and bottom body margin and no root margin give 600 - 16
      // = 584.
      for (const litehtml::element* filled = up; filled != nullptr; filled = filled->parent().get())
        height -= filled->content_margins_height();
      height = std::max(0, height);
      return true;
    }
  }
  return false;
}

}  // namespace vetra::web
