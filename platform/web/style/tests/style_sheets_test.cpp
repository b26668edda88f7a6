// Linked and imported style sheets, as a page of a report server or a local page uses them: what
// the page host fetches, what the layout is given to read, and how the page then looks.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/image/tests/picture_writers.h"
#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/gdi/bitmap32.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/page_host_fixture.h"
#include "platform/web/tests/painted_layout.h"

namespace vetra::web {
namespace {

using gdi::MakePixel;
using gdi::Pixel;

constexpr Pixel kRed = MakePixel(255, 0, 0);
constexpr Pixel kBlue = MakePixel(0, 0, 255);
constexpr Pixel kWhite = MakePixel(255, 255, 255);

// Eight blocks of 10 pixels, one under the other, each named by a letter: their colour is what
// the sheets give them.
constexpr const char* kBlocks = "<body leftmargin=0 topmargin=0>"
                                "<div id=a style=\"height:10px\"></div><div id=b style=\"height:10px\"></div>"
                                "<div id=c style=\"height:10px\"></div><div id=d style=\"height:10px\"></div>"
                                "<div id=e style=\"height:10px\"></div><div id=f style=\"height:10px\"></div>"
                                "<div id=g style=\"height:10px\"></div><div id=h style=\"height:10px\"></div></body>";

class StyleSheetsTest : public testing::PageHostFixture {
protected:
  StyleSheetsTest()
  {
    UseVirtualClock(true);
    callbacks.navigateError = [this](const std::string&, FetchFailure reason) { errors.push_back(reason); };
  }
  ~StyleSheetsTest() override { UseVirtualClock(false); }

  // Loads the page and waits until it and what it names are in.
  static bool Load(PageHost& host, const std::string& address)
  {
    if (!host.Navigate(address)) return false;
    for (int turn = 0; turn < 5000 && host.Loading(); ++turn) host.Pump();
    return !host.Loading();
  }

  // The colour of each block (a to h) as the page is drawn.
  static std::vector<Pixel> BlockColours(PageHost& host)
  {
    PageLayout layout;
    layout.SetResourceReader([&](const std::string& address) { return host.Resource(address); });
    layout.SetPage(host.LayoutSource(), host.Address());
    layout.Layout(200, 100);
    const auto pixels = testing::PaintedOnWhite(layout, 200, 100);
    std::vector<Pixel> colours;
    for (int block = 0; block < 8; ++block) colours.push_back(pixels->Get(5, block * 10 + 5));
    return colours;
  }

  std::vector<FetchFailure> errors;
};

// The sheets of one page, wherever it comes from: linked ones (whatever the case of "stylesheet"),
// imported ones read against their own sheet's address, the media they are for, and the ones that
// are no sheet of the page (an alternate one, one of another type).
void WriteSheets(const std::function<void(const std::string& path, const std::string& bytes)>& write)
{
  write("page.html", std::string("<html><head>"
                                 "<link rel=\"STYLESHEET\" href=\"css/main.css\">"
                                 "<link rel=\"alternate stylesheet\" href=\"css/alt.css\">"
                                 "<link rel=\"stylesheet\" type=\"text/plain\" href=\"css/alt.css\">"
                                 "<link rel=\"stylesheet\" media=\"print\" href=\"css/alt.css\">"
                                 "<link rel=\"stylesheet\" media=\"screen, print\" type=\"text/css\" href=\"css/both.css\">"
                                 "<link rel=\"stylesheet\" href=\"css/open.css\">"
                                 "<style><!--\n@import url(\"css/inline.css\");\n--></style>"
                                 // Markup comment marks around a page's own style, for browsers that knew no STYLE.
                                 "<style>\n<!--\n#h { background-color: #ff0000 }\n-->\n</style>"
                                 "<style media=\"print\">#e { background-color: #0000ff }</style>"
                                 "</head>") + kBlocks + "</html>");
  write("css/main.css", "@charset \"euc-kr\";\n@import \"parts/b.css\";\n@IMPORT url('parts/print.css') print;\n"
                        "#a { background-color: #ff0000 }\n"
                        "@media print { #d { background-color: #0000ff } }\n"
                        "@media screen { #d { background-color: #ff0000 } }\n"
                        "#c { background: url(img/red.bmp) }\n");
  write("css/parts/b.css", "#b { background-color: #ff0000 }");
  write("css/parts/print.css", "#a { background-color: #0000ff !important } #f { background-color: #0000ff }");
  write("css/alt.css", "#f { background-color: #0000ff }");
  write("css/both.css", "#e { background-color: #ff0000 }");
  write("css/open.css", " /*");  // a comment left open at the sheet's second character
  write("css/inline.css", "#g { background-color: #ff0000 }");
  write("css/img/red.bmp", image::testing::SolidBmpFile(4, 4, {255, 0, 0}));
}

const std::vector<Pixel> kSheetColours = {kRed, kRed, kRed, kRed, kRed, kWhite, kRed, kRed};

TEST_F(StyleSheetsTest, ALocalPageReadsItsLinkedAndImportedSheetsForTheScreen)
{
  WriteSheets([&](const std::string& path, const std::string& bytes) { WritePage(path, bytes); });
  PageHost host(callbacks);
  ASSERT_TRUE(Load(host, "c:\\Vetra\\TempE\\page.html"));
  EXPECT_EQ(BlockColours(host), kSheetColours);
  EXPECT_TRUE(errors.empty());
}

TEST_F(StyleSheetsTest, AServerPageFetchesItsSheetsAndTheirPicturesFromItsServerAndNothingLocal)
{
  testing::LoopbackServer server;
  WriteSheets([&](const std::string& path, const std::string& bytes) {
    server.Serve("/report/" + path, {.contentType = path.ends_with(".css") ? "text/css" : "text/html", .body = bytes});
  });
  // The same sheets as local files, and a page that names them.
  const std::string fileUrl = "file://" + (drive / "Vetra/TempE").string() + "/";
  WritePage("local.css", "#f { background-color: #0000ff }");
  server.Serve("/report/local.html",
               {.body = "<link rel=stylesheet href=\"" + fileUrl + "local.css\">"
                        "<link rel=stylesheet href=\"c:\\Vetra\\TempE\\local.css\">"
                        "<style>@import url(" + fileUrl + "local.css);</style>" + kBlocks});

  PageHost host(callbacks);
  ASSERT_TRUE(Load(host, server.Url("/report/page.html")));
  EXPECT_EQ(BlockColours(host), kSheetColours);
  for (const char* path : {"/report/css/main.css", "/report/css/parts/b.css", "/report/css/inline.css",
                           "/report/css/img/red.bmp"})
    EXPECT_FALSE(server.LastRequest(path).empty()) << path;
  // The picture's address is the sheet's, in the page the layout reads.
  EXPECT_NE(host.LayoutSource().find(server.Url("/report/css/img/red.bmp")), std::string::npos) << host.LayoutSource();

  ASSERT_TRUE(Load(host, server.Url("/report/local.html")));
  EXPECT_EQ(BlockColours(host)[5], kWhite);
  EXPECT_NE(traces.find("local.css"), std::string::npos) << traces;
  EXPECT_TRUE(errors.empty());
}

TEST_F(StyleSheetsTest, APageWaitsForTheSheetsItsSheetsImportAndStopShowsItWithoutThem)
{
  testing::LoopbackServer server;
  server.Serve("/page.html", {.body = "<link rel=stylesheet href=\"main.css\">" + std::string(kBlocks)});
  server.Serve("/main.css", {.contentType = "text/css", .body = "@import url(slow.css);\n#a { background-color: #ff0000 }"});
  server.Serve("/slow.css", {.stall = true});
  std::vector<std::string> completed;
  callbacks.documentComplete = [&](const std::string& address) { completed.push_back(address); };
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/page.html")));
  for (int turn = 0; turn < 5000 && server.LastRequest("/slow.css").empty(); ++turn) host.Pump();
  EXPECT_FALSE(server.LastRequest("/slow.css").empty());
  EXPECT_TRUE(host.Loading());
  EXPECT_TRUE(completed.empty());

  host.Stop();
  EXPECT_FALSE(host.Loading());
  EXPECT_EQ(completed, std::vector<std::string>{server.Url("/page.html")});
  EXPECT_EQ(BlockColours(host)[0], kRed);
  for (int turn = 0; turn < 5000 && !server.Dropped("/slow.css"); ++turn)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(server.Dropped("/slow.css"));
}

TEST_F(StyleSheetsTest, ASheetIsReadInItsOwnCharsetOrElseInItsReferrersOne)
{
  const std::string korean = "굴림체";  // UTF-8 here; the sheets carry it as their charset writes it
  const std::string cp949 = Cp949(korean);
  const std::string utf8Page = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
  const struct {
    const char* name;
    std::string page;       // what comes before the link
    std::string sheet;      // the linked sheet
    std::string imported;   // a sheet it imports, when not empty
    std::string header;     // the sheet's Content-Type over http
  } cases[] = {
      {"the page's code page 949", "", "#a { font-family: \"" + cp949 + "\" }", "", "text/css"},
      {"the page's UTF-8", utf8Page, "#a { font-family: \"" + korean + "\" }", "", "text/css"},
      {"its own @charset over the page's", utf8Page, "@charset \"euc-kr\";\n#a { font-family: \"" + cp949 + "\" }", "",
       "text/css"},
      {"the answer's charset over the page's", utf8Page, "#a { font-family: \"" + cp949 + "\" }", "",
       "text/css; charset=EUC-KR"},
      {"the answer's charset over its own @charset", "",
       "@charset \"euc-kr\";\n#a { font-family: \"" + korean + "\" }", "", "text/css; charset=utf-8"},
      {"an imported sheet in its importer's", utf8Page, "@charset \"euc-kr\";\n@import url(more.css);",
       "#a { font-family: \"" + cp949 + "\" }", "text/css"},
  };
  testing::LoopbackServer server;
  PageHost host(callbacks);
  for (const auto& c : cases) {
    server.Serve("/page.html", {.body = c.page + "<link rel=stylesheet href=\"sheet.css\">" + kBlocks});
    server.Serve("/sheet.css", {.contentType = c.header, .body = c.sheet});
    server.Serve("/more.css", {.contentType = "text/css", .body = c.imported});
    ASSERT_TRUE(Load(host, server.Url("/page.html"))) << c.name;
    EXPECT_NE(host.LayoutSource().find("font-family: \"" + korean + "\""), std::string::npos)
        << c.name << "\n" << host.LayoutSource();
  }
  // And a local page with a local sheet in code page 949, as the system writes its files.
  WritePage("local.html", "<link rel=stylesheet href=\"local.css\">" + std::string(kBlocks));
  WritePage("local.css", "#a { font-family: \"" + cp949 + "\" }");
  ASSERT_TRUE(Load(host, "c:\\Vetra\\TempE\\local.html"));
  EXPECT_NE(host.LayoutSource().find(korean), std::string::npos) << host.LayoutSource();
}

TEST_F(StyleSheetsTest, ImportsEndAtACycleAndAtTheirDepth)
{
  testing::LoopbackServer server;
  server.Serve("/page.html", {.body = "<link rel=stylesheet href=\"s0.css\">" + std::string(kBlocks)});
  // s0 imports s1, s1 imports s2 ... s5: each colours its own block; s2 also imports s0 again.
  const char* blocks = "abcdef";
  for (int level = 0; level <= 5; ++level) {
    std::string sheet = level < 5 ? "@import url(s" + std::to_string(level + 1) + ".css);\n" : "";
    if (level == 2) sheet += "@import url(s0.css);\n";
    sheet += std::string("#") + blocks[level] + " { background-color: #ff0000 }";
    server.Serve("/s" + std::to_string(level) + ".css", {.contentType = "text/css", .body = sheet});
  }
  PageHost host(callbacks);
  ASSERT_TRUE(Load(host, server.Url("/page.html")));
  // Four levels of imports below the linked sheet are read; the fifth is never asked for.
  EXPECT_EQ(BlockColours(host), (std::vector<Pixel>{kRed, kRed, kRed, kRed, kRed, kWhite, kWhite, kWhite}));
  EXPECT_TRUE(server.LastRequest("/s5.css").empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(StyleSheetsTest, ASheetImportedOverAndOverIsReadNoMoreThanAPageReadsSheets)
{
  // Forty imports of a sheet that imports another forty times: 1641 readings asked for.
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "@import url(c.css);\n";
  std::string fortyB;
  for (int i = 0; i < 40; ++i) fortyB += "@import url(b.css);\n";
  testing::LoopbackServer server;
  server.Serve("/page.html", {.body = "<link rel=stylesheet href=\"a.css\">" + std::string(kBlocks)});
  server.Serve("/a.css", {.contentType = "text/css", .body = fortyB});
  server.Serve("/b.css", {.contentType = "text/css", .body = forty});
  server.Serve("/c.css", {.contentType = "text/css", .body = "#a { background-color: #ff0000 }"});
  PageHost host(callbacks);
  ASSERT_TRUE(Load(host, server.Url("/page.html")));
  EXPECT_EQ(BlockColours(host)[0], kRed);
  EXPECT_TRUE(errors.empty());
  EXPECT_NE(traces.find("more than " + std::to_string(kMaxSheetReadings) + " style sheets"), std::string::npos);
  std::size_t rules = 0;
  for (std::size_t at = host.LayoutSource().find("#a {"); at != std::string::npos; at = host.LayoutSource().find("#a {", at + 1))
    ++rules;
  EXPECT_LT(rules, kMaxSheetReadings);
}

TEST_F(StyleSheetsTest, ALinkedOrImportedSheetPastWhatTheLayoutMayReadMakesThePageTooLarge)
{
  std::string nested = "<body>";
  for (int i = 0; i < 100; ++i) nested += "<div>";
  const std::string bigSheet(1024 * 1024 + 16, ' ');
  const struct {
    const char* name;
    std::string page;
    std::string sheet;
  } cases[] = {
      {"a linked sheet of more than the page's style", "<link rel=stylesheet href=\"big.css\">" + std::string(kBlocks),
       bigSheet + "#a { color: red }"},
      {"an imported one", "<style>@import url(big.css);</style>" + std::string(kBlocks), bigSheet + "#a { color: red }"},
      // Six compounds over a hundred nested elements: billions of selector tests.
      {"a linked sheet too costly to match", "<link rel=stylesheet href=\"big.css\">" + nested,
       "div div div div div div { color: red }"},
  };
  testing::LoopbackServer server;
  PageHost host(callbacks);
  for (const auto& c : cases) {
    errors.clear();
    server.Serve("/page.html", {.body = c.page});
    server.Serve("/big.css", {.contentType = "text/css", .body = c.sheet});
    Load(host, server.Url("/page.html"));
    EXPECT_EQ(errors, std::vector<FetchFailure>{FetchFailure::tooLarge}) << c.name;
    EXPECT_EQ(host.LayoutSource(), "") << c.name;
    // The same as a local page with a local sheet: refused at once.
    WritePage("big.html", c.page);
    WritePage("big.css", c.sheet);
    errors.clear();
    EXPECT_FALSE(host.Navigate("c:\\Vetra\\TempE\\big.html")) << c.name;
    EXPECT_EQ(errors, std::vector<FetchFailure>{FetchFailure::tooLarge}) << c.name;
  }
}

}  // namespace
}  // namespace vetra::web
