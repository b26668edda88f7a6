#pragma once
// Tables that keep what laying them out gave, for the width they were laid out at.
//
// The layout measures a table cell three times before it places it: laid out at one pixel (the
// narrowest the cell can be), at the width it is offered (the widest it would be) and at the
// width its column then takes. A table inside a cell is laid out once for each, and each of
// those lays out the tables inside it three times again: nested layout tables cost three times
// as much for every level (twenty levels, 400 bytes of page, are billions of layouts). Laid out
// again at a width it was already laid out at, a table comes out the same, as its cells hold
// whatever floats and lines they have and nothing outside them moves it: a KeptTable answers
// from what it kept, so each table is laid out in full once for each width it is offered.
//
// What it answers with is its size; what lies inside it stays as the last full layout left it.
// Once the page is laid out, SettleTables lays out again every table whose container last asked
// it for another width than the one its insides show.

#include <litehtml/litehtml.h>
#include <litehtml/el_table.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace vetra::web {

// One layout of a page (the view lays the page out again after each size change), with what it
// spent so far: the measure of how the layout's work grows with a page.
struct LayoutPass {
  std::uint64_t number = 0;
  std::size_t tableLayouts = 0;  // tables laid out in full
  std::size_t cellLayouts = 0;   // table cells laid out (each measured and placed)
  std::size_t keptAnswers = 0;   // tables that answered with a size they kept
};

class KeptTable : public litehtml::el_table {
public:
  KeptTable(const std::shared_ptr<litehtml::document>& doc, std::shared_ptr<LayoutPass> pass);

  int render(int x, int y, int max_width, bool second_pass = false) override;
  // Lays the table out at the width its container last asked for, where its insides show
  // another; its place stays where its container put it. True when it was laid out.
  bool Settle();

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

  int LayOut(int x, int y, const Key& key);

  std::shared_ptr<LayoutPass> m_pass;
  std::uint64_t m_passNumber = 0;
  std::map<Key, Kept> m_kept;
  Key m_shown{};   // the width its insides are laid out at
  Key m_wanted{};  // the width its container last asked for
  bool m_hasShown = false;
};

// Settles every table of the page, containers before what they contain. True when any was laid
// out again.
bool SettleTables(const litehtml::element::ptr& root);

}  // namespace vetra::web
