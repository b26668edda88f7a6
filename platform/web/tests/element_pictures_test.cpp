/*
 * Checks which picture addresses are found. PicturesOfStyle is run on bare style text, and
 * PicturesOfElement on each element of a parsed page, which is walked in document order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/dom.h"
#include "platform/web/images/element_pictures.h"

namespace vetra::web {
namespace {

TEST(ElementPictures, StyleTextNamesPicturesButNotTheSheetsItImports)
{
  // Each case pairs style text with the pictures it must yield. Addresses named by @import, url()
  // inside a comment, an empty url() and an unclosed url( must yield nothing.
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
  for (const auto& c : cases) EXPECT_EQ(PicturesOfStyle(c.css), c.pictures) << c.css;
}

TEST(ElementPictures, EachKindOfElementNamesItsPictures)
{
  // Only the input whose type is IMAGE, in any letter case, names its src, so no.gif must not
  // appear. The blanks around the img's src are dropped.
  const auto page = ParseHtml(
      "<body background=\"b.gif\"><img src=\" i.png \"><input type=\"IMAGE\" src=\"button.gif\"><input src=\"no.gif\">"
      "<div style=\"background:url(s.jpg)\"></div><style>p{background:url(sheet.bmp)}</style></body>");
  ASSERT_TRUE(page.has_value());
  std::vector<std::string> named;
  page->ForEachElement([&](const Node& element) {
    for (const std::string& address : PicturesOfElement(element)) named.push_back(address);
  });
  // The expected order follows the order of the elements in the document, so the STYLE element's
  // sheet picture comes last.
  EXPECT_EQ(named, (std::vector<std::string>{"b.gif", "i.png", "button.gif", "s.jpg", "sheet.bmp"}));
}

}  // namespace
}  // namespace vetra::web
