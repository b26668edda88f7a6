/*
 * Tells whether a page's :hover rules exist and what they change, and keeps :hover set on the
 * element under the pointer and its ancestors. HoverRulesOf scans the raw source's STYLE blocks
 * and judges each declaration of a :hover rule with PaintsOnly. HoverState holds the last chain
 * weakly, so MoveTo sees only elements still alive, flips the pseudo-class on those that left or
 * joined, and restyles from the outermost of each group.
 */
#include "platform/web/layout/hover_style.h"

#include <algorithm>
#include <string>

#include "platform/base/text.h"
#include "platform/web/document/dom_edit.h"

namespace vetra::web {

bool PaintsOnly(std::string_view property)
{
  // Names match exactly, so any property not listed, such as border or border-top-style, counts as
  // moving boxes.
  static constexpr std::string_view kPaintOnly[] = {
      "color", "background-color", "background", "background-image", "background-position", "background-repeat",
      "visibility", "border-color", "border-top-color", "border-bottom-color", "border-left-color",
      "border-right-color", "cursor", "text-decoration", "outline", "outline-color", "filter", "opacity"};
  return std::find(std::begin(kPaintOnly), std::end(kPaintOnly), property) != std::end(kPaintOnly);
}

HoverRules HoverRulesOf(std::string_view utf8Source)
{
  HoverRules rules;
  // Lowercasing once lets "<STYLE", ":HOVER" and property names match in whatever case the page
  // wrote them.
  const std::string lower = ToLowerAscii(utf8Source);
  for (std::size_t open = lower.find("<style"); open != std::string::npos; open = lower.find("<style", open + 1)) {
    const std::size_t begin = lower.find('>', open);
    if (begin == std::string::npos) break;
    std::size_t end = lower.find("</style", begin);
    // A STYLE with no end tag runs to the end of the source.
    if (end == std::string::npos) end = lower.size();
    // Each rule: its selectors up to "{", its declarations up to "}".
    std::size_t at = begin + 1;
    while (at < end) {
      const std::size_t brace = lower.find('{', at);
      if (brace == std::string::npos || brace >= end) break;
      // A rule missing its closing brace ends where its STYLE block ends.
      const std::size_t close = std::min(lower.find('}', brace), end);
      if (lower.substr(at, brace - at).find(":hover") != std::string::npos) {
        rules.any = true;
        for (const auto& [name, value] : StyleDeclarations(std::string_view(lower).substr(brace + 1, close - brace - 1)))
          if (!PaintsOnly(name)) rules.paintOnly = false;
      }
      at = close + 1;
    }
  }
  return rules;
}

std::vector<litehtml::element::ptr> HoverState::MoveTo(const litehtml::element::ptr& element)
{
  std::vector<litehtml::element::ptr> before;
  for (const auto& weak : m_chain)
    if (auto held = weak.lock()) before.push_back(held);
  std::vector<litehtml::element::ptr> now;
  for (litehtml::element::ptr up = element; up; up = up->parent()) now.push_back(up);
  m_chain.assign(now.begin(), now.end());
  const auto in = [](const std::vector<litehtml::element::ptr>& chain, const litehtml::element::ptr& e) {
    return std::find(chain.begin(), chain.end(), e) != chain.end();
  };
  // The outermost of those whose state changes: what they hold is restyled with them.
  std::vector<litehtml::element::ptr> roots;
  // Chains run innermost first, so the last element not found in the other chain is the outermost
  // that changes. Example: moving from a cell of row A to a cell of row B in one table, cellA and
  // rowA lose :hover with rowA as a root, and cellB and rowB gain it with rowB as a root; the
  // table and everything above it are left alone.
  const auto change = [&](const std::vector<litehtml::element::ptr>& chain, const std::vector<litehtml::element::ptr>& other,
                          bool hovered) {
    litehtml::element::ptr outermost;
    for (const auto& e : chain) {
      if (in(other, e)) continue;
      e->set_pseudo_class("hover", hovered);
      outermost = e;
    }
    if (outermost) roots.push_back(outermost);
  };
  change(before, now, false);
  change(now, before, true);
  std::vector<litehtml::element::ptr> changed;
  for (const auto& root : roots) {
    litehtml::position::vector boxes;
    const litehtml::element::ptr parent = root->parent();
    const litehtml::position place = parent ? parent->get_placement() : litehtml::position();
    // A root whose style comes out the same is neither reparsed nor returned.
    if (!root->find_styles_changes(boxes, place.x, place.y)) continue;
    // Restyling takes back what the elements' attributes give their style (BGCOLOR, WIDTH, ...).
    root->parse_attributes();
    root->parse_styles();
    changed.push_back(root);
  }
  return changed;
}

}  // namespace vetra::web
