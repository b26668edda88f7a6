// What the viewer refuses to lay out is counted on what the layout would spend: the elements it
// lays out and the text it is given, not markup inside scripts and comments, nor blanks that
// collapse. Ordinary pages of a report server pass by a wide margin (they pass at half the
// limits); hostile ones stay refused (dom_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/testing/temp_drive.h"
#include "platform/web/document/dom.h"
#include "platform/web/document/html_writer.h"
#include "platform/web/page_host.h"
#include "platform/web/testing/report_pages.h"

namespace vetra::web {
namespace {

using testing::RecordingListPage;

std::string Repeat(const std::string& piece, std::size_t times)
{
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(ParseHtml, OrdinaryPagesOfAReportServerAreReadWithinHalfTheLimits)
{
  PageLimits half = kPageLimits;
  half.elements /= 2;
  half.textChars /= 2;
  half.layoutBoxes /= 2;
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"a list of 3000 recordings", RecordingListPage(3000)},
      {"a list of 1800 indented 16 blanks", RecordingListPage(1800, 16)},
      {"rows a script writes", "<script>var s='';\n" + Repeat("s+='<tr><td><a href=x>row</a></td></tr>';\n", 20'000) +
                                   "</script><table id=list></table>"},
      {"rows left in a comment", "<table><!--" + Repeat("<tr><td><a href=x>row</a></td></tr>\n", 20'000) + "--></table>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_TRUE(ParseHtml(c.page, &why, half)) << why;
  }
}

TEST(PageHost, AListOf3000RecordingsIsShownAndTheLayoutIsGivenItsBlanksAsTheyShow)
{
  vetra::testing::TempDrive drive;
  drive.WriteFile("Vetra/TempE/list.html", RecordingListPage(3000, 16));
  std::vector<FetchFailure> errors;
  PageHostCallbacks callbacks;
  callbacks.navigateError = [&](const std::string&, FetchFailure reason) { errors.push_back(reason); };
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate("c:\\Vetra\\TempE\\list.html"));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(host.Title(), "Saved recordings");
  EXPECT_EQ(host.LayoutSource().find("  "), std::string::npos);
}

TEST(ParseHtml, BlanksCountAsTheLayoutIsGivenThem)
{
  const std::string blanks(kPageLimits.textChars + 1, ' ');
  const struct {
    const char* name;
    std::string page;
    bool read;
  } cases[] = {
      {"a run of blanks shows as one", "<p>a" + blanks + "b", true},
      {"blanks between rows and cells show not at all", "<table><tr>" + blanks + "<td>x</td>" + blanks + "</tr></table>", true},
      {"preformatted blanks all show", "<pre>" + blanks + "</pre>", false},
      {"nor in a cell of a preformatted table", "<pre><table><tr><td>" + blanks + "</td></tr></table></pre>", false},
      {"blanks a style may keep", "<style>p{white-space:pre}</style><p>" + blanks, false},
      {"blanks an element's style may keep", "<p style=\"WHITE-SPACE: pre-wrap\">" + blanks, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(ParseHtml(c.page, &why).has_value(), c.read) << why;
    if (!c.read) {
      EXPECT_NE(why.find("words"), std::string::npos) << why;  // each blank is a box of the layout
    }
  }
}

// The layout makes a box of every word and blank (and Chinese character): a page of one-letter
// words costs it a box for every character.
TEST(ParseHtml, ThePageIsRefusedPastTheBoxesTheLayoutWouldMake)
{
  const std::size_t boxes = kPageLimits.layoutBoxes;
  const struct {
    const char* name;
    std::string page;
    bool read;
  } cases[] = {
      {"as many words as a page may hold", "<p>" + Repeat("a ", boxes / 2 - 3), true},
      {"one more", "<p>" + Repeat("a ", boxes / 2 - 2) + "a", false},
      {"blanks that collapse are one box", "<p>" + Repeat("a   \n ", boxes / 2 - 3), true},
      {"preformatted blanks are a box each", "<pre>" + Repeat("a  ", boxes / 3), false},
      {"Chinese characters are a box each", "<p>" + Repeat("\xE4\xB8\xAD", boxes), false},
      {"elements and words together", Repeat("<p>a b", boxes / 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(ParseHtml(c.page, &why).has_value(), c.read) << why;
    if (!c.read) {
      EXPECT_NE(why.find("words"), std::string::npos) << why;
    }
  }
}

TEST(WriteHtml, TheLayoutIsGivenBlanksAsTheyShow)
{
  const struct {
    const char* page;
    const char* written;  // the BODY's content as the layout reads it
  } cases[] = {
      {"<p>a \n\t b</p>", "<p>a b</p>"},
      {"<table>\n <tr>\n  <td> x  y </td>\n </tr>\n</table>", "<table><tbody><tr><td> x y </td></tr></tbody></table>"},
      {"<pre> a\n\n  b</pre>", "<pre> a\n\n  b</pre>"},
      {"<textarea>a  b</textarea>", "<textarea>a  b</textarea>"},
      {"<p style=\"white-space:pre\">a  b</p>", "<p style=\"white-space:pre\">a  b</p>"},
  };
  for (const auto& c : cases) {
    const std::string written = WriteHtml(*ParseHtml(c.page));
    const std::size_t body = written.find("<body>") + 6;
    EXPECT_EQ(written.substr(body, written.rfind("</body>") - body), c.written) << c.page;
  }
}

}  // namespace
}  // namespace vetra::web
