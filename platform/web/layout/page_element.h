#pragma once
// What every element of a page is in the layout, whatever its tag: it takes the presentational
// style of its attributes (style/presentational_attributes.h), and its height as quirks mode
// takes it:
//
// - A percentage height counts from the nearest element around it whose height is set, past
//   those whose height their content gives; the body fills the view less its margins, and the
//   page the view. A table of HEIGHT=100% in a body of no height is as high as the view.
// - A table cell's height (its box's, padding and border included) is the height its row takes
//   at least: a row is as high as the highest of its own height and its cells' heights, and its
//   cells as high as their row, or higher where their content needs it.

#include <litehtml/litehtml.h>

#include "platform/web/style/presentational_attributes.h"

namespace vetra::web {

// The height a percentage height counts from for an element inside `container`; false when
// none is known before the page is laid out (a table cell's height is its row's).
bool PercentHeightBasis(const litehtml::element* container, int& height);

// Whether an element is laid out as a table cell.
bool IsTableCell(const litehtml::element& element);

// The height of a table row: its own, or that of the highest of its cells (in pixels or percent,
// the larger percentage first), as the table reads a row's height.
litehtml::css_length RowHeight(const litehtml::element& row, const litehtml::css_length& own);

template <class Base>
class QuirksHeights : public Base {
public:
  using Base::Base;

  litehtml::css_length get_css_height() const override
  {
    const litehtml::css_length own = Base::get_css_height();
    return this->get_display() == litehtml::display_table_row ? RowHeight(*this, own) : own;
  }

  bool get_predefined_height(int& height) const override
  {
    // A cell's own height is its row's (RowHeight): its content is as high as it needs.
    if (IsTableCell(*this)) {
      height = this->m_pos.height;
      return false;
    }
    const litehtml::css_length css = this->get_css_height();
    bool known = false;
    if (!css.is_predefined() && css.units() == litehtml::css_units_percentage) {
      int basis = 0;
      known = PercentHeightBasis(this->parent().get(), basis);
      height = known ? css.calc_percent(basis) : this->m_pos.height;
      if (known && this->is_body()) height -= this->content_margins_height();
    } else {
      known = Base::get_predefined_height(height);
    }
    return known;
  }
};

template <class Base>
using PageElement = QuirksHeights<WithPresentationalStyle<Base>>;

}  // namespace vetra::web
