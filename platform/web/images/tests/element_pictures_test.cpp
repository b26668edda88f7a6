/*
 * Tests how page pictures are gathered. PicturesOfStyle is checked against style text with
 * imports, comments, and empty or unclosed url(). PicturesOfElement is checked on each kind of
 * element, in document order. PagePictureCollector is checked for dropping repeated addresses and
 * for its cap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/document/dom.h"
#include "platform/web/images/element_pictures.h"

namespace vetra::web {
namespace {

TEST(ElementPictures, StyleTextNamesPicturesButNotTheSheetsItImports)
{
  const struct {
    const char* css;
    std::vector<std::string> pictures;
  } cases[] = {
      {"td { background: url(a.gif) } div{background-image:URL( 'b c.png' )}", {"a.gif", "b c.png"}},
      {"@import url(sheet.css); p { background: url(\"p.jpg\") }", {"p.jpg"}},
      {"@import 'x.css'; /* url(comment.png) */ body{background:url(body.bmp)}", {"body.bmp"}},
      {"div { background: url() }", {}},
      {"div { background: url(open", {}},
  };
  // Each failure is followed by its case's text, so the failing input shows.
  for (const auto& c : cases) EXPECT_EQ(PicturesOfStyle(c.css), c.pictures) << c.css;
}

TEST(ElementPictures, EachKindOfElementNamesItsPictures)
{
  // The input without type=image names nothing, and the type is matched in any case. The IMG
  // source's surrounding spaces do not appear in the expected address.
  const auto page = ParseHtml(
      "<body background=\"b.gif\"><img src=\" i.png \"><input type=\"IMAGE\" src=\"button.gif\"><input src=\"no.gif\">"
      "<div style=\"background:url(s.jpg)\"></div><style>p{background:url(sheet.bmp)}</style></body>");
  ASSERT_TRUE(page.has_value());
  std::vector<std::string> named;
  page->ForEachElement([&](const Node& element) {
    for (const std::string& address : PicturesOfElement(element)) named.push_back(address);
  });
  EXPECT_EQ(named, (std::vector<std::string>{"b.gif", "i.png", "button.gif", "s.jpg", "sheet.bmp"}));
}

// A page cannot make the viewer open connections without end: past kMaxPagePictures addresses
// its pictures are left out.
TEST(ElementPictures, APageNamesEachPictureOnceAndAtMostItsNumber)
{
  std::string html;
  // Each new address is followed by a repeat of p0.gif, so only 520 distinct addresses compete for
  // the cap; p500 to p519 are left out.
  for (std::size_t i = 0; i < kMaxPagePictures + 20; ++i) html += "<img src=\"p" + std::to_string(i) + ".gif\"><img src=\"p0.gif\">";
  const auto page = ParseHtml(html);
  ASSERT_TRUE(page.has_value());
  // The resolver adds a host prefix, so the results show that the collector returns resolved
  // addresses.
  PagePictureCollector collector([](const std::string& written) { return "http://host/" + written; });
  std::vector<std::string> addresses;
  page->ForEachElement([&](const Node& element) {
    for (std::string& address : collector.Add(element)) addresses.push_back(std::move(address));
  });
  ASSERT_EQ(addresses.size(), kMaxPagePictures);
  EXPECT_EQ(addresses.front(), "http://host/p0.gif");
  // The last address kept is p499, the 500th distinct one in document order.
  EXPECT_EQ(addresses.back(), "http://host/p" + std::to_string(kMaxPagePictures - 1) + ".gif");
  EXPECT_TRUE(collector.LeftOut());
}

}  // namespace
}  // namespace vetra::web
