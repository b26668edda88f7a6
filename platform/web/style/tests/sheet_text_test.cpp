// How a style sheet's text is read for what it names: its @import rules, its url() and the links
// that give a page a sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/style/sheet_imports.h"
#include "platform/web/style/sheet_link.h"

namespace vetra::web {
namespace {

TEST(SheetText, OnlyTheImportsThatOpenASheetImport)
{
  const struct {
    const char* sheet;
    std::vector<std::string> urls;  // with their media after a blank, when they have any
  } cases[] = {
      {"@import url(a.css);@import 'b.css' print, screen;@import \"c.css\";", {"a.css", "b.css print, screen", "c.css"}},
      {"@charset \"euc-kr\";\n<!-- @IMPORT URL( \"a b.css\" ); -->", {"a b.css"}},
      // After a rule or another at-rule, or inside a block, nothing is imported.
      {"p { color: red }\n@import url(late.css);", {}},
      {"@media screen { @import url(inner.css); }\n@import url(late.css);", {}},
      // A rule that names nothing readable is still an import rule: it is taken out, unread.
      {"@import nothing;\n@import url(next.css)", {"", "next.css"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> urls;
    for (const SheetImport& import : LeadingImports(c.sheet))
      urls.push_back(import.media.empty() ? import.url : import.url + " " + import.media);
    EXPECT_EQ(urls, c.urls) << c.sheet;
  }
}

TEST(SheetText, UrlsAreReadAgainstTheSheetsAddressAndStayInsideTheirRule)
{
  const std::string base = "http://server/report/css/main.css";
  const struct {
    const char* sheet;
    const char* resolved;
  } cases[] = {
      {"a { background: url(img/x.gif) no-repeat }", "a { background: url(\"http://server/report/css/img/x.gif\") no-repeat }"},
      {"a{background-image:URL( '/top.png' )}", "a{background-image:url(\"http://server/top.png\")}"},
      {"a { content: \"url(not.png)\" }", "a { content: \"url(not.png)\" }"},
      // An address the sheet could not hold whole shows nothing: the rule after it stays a rule.
      {"a { background: url(\"x);b{color:red\") } c { color: blue }", "a { background: url(\"\") } c { color: blue }"},
      {"a { background: url(\"x/*y\") }", "a { background: url(\"\") }"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveSheetUrls(c.sheet, base), c.resolved) << c.sheet;
  EXPECT_EQ(WithoutCommentMarks("<!--\np { content: \"<!--\" }\n-->"), "\np { content: \"<!--\" }\n");
}

TEST(SheetText, ALinkGivesASheetWhenItIsTheStyleSheetOfThePage)
{
  const struct {
    const char* rel;
    const char* type;
    bool sheet;
  } cases[] = {
      {"stylesheet", "", true},          {"StyleSheet", "text/css", true}, {" STYLESHEET ", " TEXT/CSS; charset=euc-kr", true},
      {"alternate stylesheet", "", false}, {"stylesheet", "text/plain", false}, {"icon", "", false},
      {"stylesheets", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStyleSheetLink(c.rel, c.type), c.sheet) << c.rel << " / " << c.type;
}

}  // namespace
}  // namespace vetra::web
