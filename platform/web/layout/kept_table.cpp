/*
 * Builds the layout's elements for a page so that any of them laid out as a table keeps its
 * layouts, and settles those tables once the page is laid out. KeptElement picks the layout class
 * by tag; SettleTables walks the finished tree and lays out again each table whose last asked
 * width differs from the one it shows.
 */
#include "platform/web/layout/kept_table.h"

#include <litehtml/el_anchor.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_para.h>
#include <litehtml/el_table.h>
#include <litehtml/el_tr.h>

#include <string>

#include "platform/web/layout/page_element.h"

namespace vetra::web {

std::shared_ptr<litehtml::element> KeptElement(const std::string& tag, const std::shared_ptr<litehtml::document>& doc,
                                               const std::shared_ptr<LayoutPass>& pass)
{
  // The layout's own classes for these tags, kept, each a page's element (page_element.h).
  if (tag == "table") return std::make_shared<KeptTable<PageElement<litehtml::el_table>>>(doc, pass);
  if (tag == "div") return std::make_shared<KeptTable<PageElement<litehtml::el_div>>>(doc, pass);
  if (tag == "p") return std::make_shared<KeptTable<PageElement<litehtml::el_para>>>(doc, pass);
  if (tag == "a") return std::make_shared<KeptTable<PageElement<litehtml::el_anchor>>>(doc, pass);
  if (tag == "font") return std::make_shared<KeptTable<PageElement<litehtml::el_font>>>(doc, pass);
  if (tag == "tr") return std::make_shared<KeptTable<PageElement<litehtml::el_tr>>>(doc, pass);
  // Those it makes itself: a picture, a line break, and what the page's head holds.
  for (const char* own : {"img", "br", "link", "title", "style", "script", "base"}) {
    if (tag == own) return nullptr;
  }
  // Every other tag, known or not, gets the plain html_tag base.
  return std::make_shared<KeptTable<PageElement<litehtml::html_tag>>>(doc, pass);
}

bool SettleTables(const litehtml::element::ptr& root)
{
  if (!root) return false;
  bool settled = false;
  // The cast picks out every KeptTable whatever its Base; a container is settled before its
  // children, so the widths it asks of them while laid out again are the ones they then settle to.
  if (auto* table = dynamic_cast<SettlingTable*>(root.get())) settled = table->Settle();
  for (std::size_t i = 0; i < root->get_children_count(); ++i) {
    if (SettleTables(root->get_child(static_cast<int>(i)))) settled = true;
  }
  return settled;
}

}  // namespace vetra::web
