#pragma once
// :hover under the pointer: the element under the pointer and its ancestors match :hover, the
// others not. Only a page whose style has :hover rules pays for it; the pointer moving among the
// rows of a long list restyles the rows it left and entered, not the page.

#include <litehtml/litehtml.h>

#include <string_view>
#include <vector>

namespace vetra::web {

// Whether a style property's change leaves every box where it was: the box is painted again, no more.
bool PaintsOnly(std::string_view property);

// What a page's :hover rules (in its STYLE elements) ask for as the pointer moves.
struct HoverRules {
  bool any = false;        // the page has some
  bool paintOnly = true;   // they change only what is painted, no box's size or place
};
HoverRules HoverRulesOf(std::string_view utf8Source);

class HoverState {
public:
  // The page was read again: nothing is under the pointer.
  void Forget() { m_chain.clear(); }
  // The pointer is over `element` (none: off the page). Returns the elements whose style changed
  // for it, each with what it holds restyled.
  std::vector<litehtml::element::ptr> MoveTo(const litehtml::element::ptr& element);

private:
  std::vector<std::weak_ptr<litehtml::element>> m_chain;  // innermost first
};

}  // namespace vetra::web
