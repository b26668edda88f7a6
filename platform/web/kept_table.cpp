#include "platform/web/kept_table.h"

#include <algorithm>

namespace vetra::web {

KeptTable::KeptTable(const std::shared_ptr<litehtml::document>& doc, std::shared_ptr<LayoutPass> pass)
    : el_table(doc), m_pass(std::move(pass))
{
}

int KeptTable::render(int x, int y, int max_width, bool second_pass)
{
  // Only a table laid out as a table keeps what it gave: one the page's style makes a block (a
  // floating one is made a block) lines its text up with the floats around it.
  if (m_display != litehtml::display_table && m_display != litehtml::display_inline_table)
    return el_table::render(x, y, max_width, second_pass);
  if (m_passNumber != m_pass->number) {
    // The page may have changed since (the view's size, its pictures): nothing kept holds.
    m_kept.clear();
    m_hasShown = false;
    m_passNumber = m_pass->number;
  }
  // Offered no room at all (a cell measured at its narrowest offers one pixel less its padding,
  // and the tables inside it less again at every level), a table is laid out at its narrowest,
  // however little less than nothing it was offered.
  const Key key{std::max(max_width, 1), second_pass};
  m_wanted = key;
  const auto found = m_kept.find(key);
  if (found == m_kept.end()) return LayOut(x, y, key);
  ++m_pass->keptAnswers;
  const Kept& kept = found->second;
  m_margins = kept.margins;
  m_padding = kept.padding;
  m_borders = kept.borders;
  m_pos.x = x + content_margins_left();
  m_pos.y = y + content_margins_top();
  m_pos.width = kept.width;
  m_pos.height = kept.height;
  return kept.returned;
}

int KeptTable::LayOut(int x, int y, const Key& key)
{
  ++m_pass->tableLayouts;
  const int returned = el_table::render(x, y, key.first, key.second);
  m_kept[key] = {returned, m_pos.width, m_pos.height, m_margins, m_padding, m_borders};
  m_shown = key;
  m_hasShown = true;
  return returned;
}

bool KeptTable::Settle()
{
  if (m_passNumber != m_pass->number || !m_hasShown || m_wanted == m_shown) return false;
  // Its container may have moved it since it asked (lines aligned, cells aligned vertically).
  const litehtml::position place = m_pos;
  LayOut(place.x - content_margins_left(), place.y - content_margins_top(), m_wanted);
  m_pos.x = place.x;
  m_pos.y = place.y;
  return true;
}

bool SettleTables(const litehtml::element::ptr& root)
{
  if (!root) return false;
  bool settled = false;
  if (auto* table = dynamic_cast<KeptTable*>(root.get())) settled = table->Settle();
  for (std::size_t i = 0; i < root->get_children_count(); ++i) {
    if (SettleTables(root->get_child(static_cast<int>(i)))) settled = true;
  }
  return settled;
}

}  // namespace vetra::web
