#include "platform/web/layout/page_element.h"

#include <litehtml/document.h>

namespace vetra::web {

bool IsTableCell(const litehtml::element& element) { return element.get_display() == litehtml::display_table_cell; }

bool PercentHeightBasis(const litehtml::element* container, int& height)
{
  for (const litehtml::element* up = container; up != nullptr; up = up->parent().get()) {
    if (!up->get_css_height().is_predefined()) return up->get_predefined_height(height);
    if (IsTableCell(*up)) return false;
    if (up->is_body() || !up->parent()) {
      litehtml::position view;
      up->get_document()->container()->get_client_rect(view);
      height = view.height;
      for (const litehtml::element* filled = up; filled != nullptr; filled = filled->parent().get())
        height -= filled->content_margins_height();
      height = std::max(0, height);
      return true;
    }
  }
  return false;
}

}  // namespace vetra::web
