#pragma once
// Tables that keep what laying them out gave, for the width they were laid out at.
//
// The layout measures a table cell three times before it places it: laid out at one pixel (the
// narrowest the cell can be), at the width it is offered (the widest it would be) and at the
// width its column then takes. A table inside a cell is laid out once for each, and each of
// those lays out the tables inside it three times again: nested layout tables cost three times
// as much for every level (twenty levels, 400 bytes of page, are billions of layouts). Laid out
// again at a width it was already laid out at, a table comes out the same, as its cells hold
// whatever floats and lines they have and nothing outside them moves it: a kept table answers
// from what it kept, so each table is laid out in full once for each width it is offered.
//
// What it answers with is its size; what lies inside it stays as the last full layout left it.
// Once the page is laid out, SettleTables lays out again every table whose container last asked
// it for another width than the one its insides show.
//
// Any element may be a table (TABLE, or any element a style sheet makes one): KeptTable<Base> is
// the layout's element of class Base that keeps what it gave whenever it is laid out as a table.

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/web/style/inherited_lookups.h"
#include "platform/web/style/rule_declarations.h"

namespace vetra::web {

// One layout of a page (the view lays the page out again after each size change), with what it
// spent so far: the measure of how the layout's work grows with a page.
struct LayoutPass {
  std::uint64_t number = 0;
  std::size_t tableLayouts = 0;  // tables laid out in full
  std::size_t cellLayouts = 0;   // table cells laid out (each measured and placed)
  std::size_t keptAnswers = 0;   // tables that answered with a size they kept
};

class SettlingTable {
public:
  virtual ~SettlingTable() = default;
  // Lays the table out at the width its container last asked for, where its insides show
  // another; its place stays where its container put it. True when it was laid out.
  virtual bool Settle() = 0;
};

template <class Base>
class KeptTable : public SharesRuleDeclarations<RemembersInheritedStyle<Base>>, public SettlingTable {
public:
  KeptTable(const std::shared_ptr<litehtml::document>& doc, std::shared_ptr<LayoutPass> pass)
      : SharesRuleDeclarations<RemembersInheritedStyle<Base>>(doc), m_pass(std::move(pass))
  {
  }

  int render(int x, int y, int max_width, bool second_pass = false) override
  {
    // Only an element laid out as a table keeps what it gave: a block lines its text up with
    // the floats around it (a floating table is made a block).
    if (this->m_display != litehtml::display_table && this->m_display != litehtml::display_inline_table)
      return Base::render(x, y, max_width, second_pass);
    if (m_passNumber != m_pass->number) {
      // The page may have changed since (the view's size, its pictures): nothing kept holds.
      m_kept.clear();
      m_hasShown = false;
      m_passNumber = m_pass->number;
    }
    // Offered no room at all (a cell measured at its narrowest offers one pixel less its
    // padding, and the tables inside it less again at every level), a table is laid out at its
    // narrowest, however little less than nothing it was offered.
    const Key key{std::max(max_width, 1), second_pass};
    m_wanted = key;
    const auto found = m_kept.find(key);
    if (found == m_kept.end()) return LayOut(x, y, key);
    ++m_pass->keptAnswers;
    const Kept& kept = found->second;
    this->m_margins = kept.margins;
    this->m_padding = kept.padding;
    this->m_borders = kept.borders;
    this->m_pos.x = x + this->content_margins_left();
    this->m_pos.y = y + this->content_margins_top();
    this->m_pos.width = kept.width;
    this->m_pos.height = kept.height;
    return kept.returned;
  }

  bool Settle() override
  {
    if (m_passNumber != m_pass->number || !m_hasShown || m_wanted == m_shown) return false;
    // Its container may have moved it since it asked (lines aligned, cells aligned vertically).
    const litehtml::position place = this->m_pos;
    LayOut(place.x - this->content_margins_left(), place.y - this->content_margins_top(), m_wanted);
    this->m_pos.x = place.x;
    this->m_pos.y = place.y;
    return true;
  }

protected:
  LayoutPass& Pass() { return *m_pass; }

private:
  struct Kept {
    int returned = 0;
    int width = 0;
    int height = 0;
    litehtml::margins margins;
    litehtml::margins padding;
    litehtml::margins borders;
  };
  using Key = std::pair<int, bool>;  // the width offered; a second pass for floats

  int LayOut(int x, int y, const Key& key)
  {
    ++m_pass->tableLayouts;
    const int returned = Base::render(x, y, key.first, key.second);
    m_kept[key] = {returned, this->m_pos.width, this->m_pos.height, this->m_margins, this->m_padding, this->m_borders};
    m_shown = key;
    m_hasShown = true;
    return returned;
  }

  std::shared_ptr<LayoutPass> m_pass;
  std::uint64_t m_passNumber = 0;
  std::map<Key, Kept> m_kept;
  Key m_shown{};   // the width its insides are laid out at
  Key m_wanted{};  // the width its container last asked for
  bool m_hasShown = false;
};

// The layout's element for a tag, kept as a table when laid out as one; nullptr for the few the
// layout makes itself (pictures, line breaks, the head's elements), which are never tables.
std::shared_ptr<litehtml::element> KeptElement(const std::string& tag, const std::shared_ptr<litehtml::document>& doc,
                                               const std::shared_ptr<LayoutPass>& pass);

// Settles every table of the page, containers before what they contain. True when any was laid
// out again.
bool SettleTables(const litehtml::element::ptr& root);

}  // namespace vetra::web
