/*
 * Tests pictures from file to screen. Files written on a temporary drive are laid out and painted
 * by PageLayout onto a white bitmap, and single pixels are probed for the expected colours. The
 * tests cover each file kind, size attributes, see-through parts, backgrounds, failed pictures
 * with their ALT boxes, and animation timing under a virtual clock. They also check the pixel
 * bounds of PagePictures and PagePicture, and a full view that fetches a server's pictures and
 * animates on its timer. Setting PIC_DUMP saves each painted surface as a PNG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/image/tests/picture_writers.h"
#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/gdi/bitmap32.h"
#include "platform/gdi/draw_log.h"
#include "platform/gdi/png_writer.h"
#include "platform/ui/frame.h"
#include "platform/ui/paint.h"
#include "platform/ui/testing.h"
#include "platform/web/html_view.h"
#include "platform/web/images/page_images.h"
#include "platform/web/layout/page_layout.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/painted_layout.h"

namespace {

using vetra::gdi::MakePixel;
using vetra::gdi::Pixel;
using vetra::image::testing::GifImage;
using vetra::image::testing::Rgba;
using vetra::web::PageLayout;
using win::CRect;

constexpr Pixel kWhite = MakePixel(255, 255, 255);
constexpr Pixel kRed = MakePixel(255, 0, 0);
constexpr Pixel kGreen = MakePixel(0, 255, 0);
constexpr Pixel kBlue = MakePixel(0, 0, 255);
constexpr Pixel kGrey = MakePixel(0x80, 0x80, 0x80);

// Red, green, blue, white: indices 0 to 3 of the tests' GIFs.
const std::vector<std::uint8_t> kPalette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// Returns the same colour at every pixel, for the test file writers.
vetra::image::testing::PixelColour Solid(Rgba colour)
{
  return [colour](int, int) { return colour; };
}

// Near enough for a JPEG's colours.
bool Near(Pixel a, Pixel b)
{
  // Each of the three channels may differ by up to 40, since JPEG compression shifts colours.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40) return false;
  return true;
}

// A GIF of 10 by 10 whose frames are each of one colour index, with their delays.
std::string AnimatedGif(const std::vector<std::pair<std::uint8_t, int>>& frames, std::optional<int> repeats)
{
  std::vector<GifImage> images;
  // Each frame covers the whole 10 by 10 screen. Delays are in hundredths of a second, so 10 means
  // 100 ms.
  for (const auto& [index, delay] : frames) images.push_back(vetra::image::testing::SolidGifImage(10, 10, index, delay));
  return vetra::image::testing::GifFile(10, 10, kPalette, images, repeats);
}

// A page laid out and painted on a white bitmap of its own.
struct PaintedPage {
  explicit PaintedPage(const std::string& html, const std::string& address = "c:\\Vetra\\TempE\\page.html", int width = 200,
                       int height = 100)
      : width(width), height(height)
  {
    layout.SetPage(html, address);
    layout.Layout(width, height);
    Paint();
  }
  void Paint()
  {
    // Each paint reads the animation frames at the current clock and records their boxes for
    // FramesDue.
    pixels = *vetra::web::testing::PaintedOnWhite(layout, width, height);
    // With PIC_DUMP set, each paint is saved under that prefix with a running number shared by all
    // pages.
    if (const char* dump = std::getenv("PIC_DUMP")) vetra::gdi::WritePng(pixels, std::string(dump) + std::to_string(++dumps) + ".png");
  }
  static inline int dumps = 0;
  Pixel At(int x, int y) const { return pixels.Get(x, y); }

  int width;
  int height;
  PageLayout layout;
  vetra::gdi::Bitmap32 pixels;
};

struct Probe {
  int x;
  int y;
  Pixel colour;
};

void ExpectProbes(const PaintedPage& page, const std::vector<Probe>& probes, bool near = false)
{
  for (const Probe& p : probes) {
    const Pixel seen = page.At(p.x, p.y);
    // The near comparison uses Near's tolerance, for JPEG colours.
    EXPECT_TRUE(near ? Near(seen, p.colour) : seen == p.colour)
        << "at " << p.x << "," << p.y << ": " << std::hex << seen << " for " << p.colour;
  }
}

class PagePicturesTest : public ::testing::Test {
protected:
  PagePicturesTest()
  {
    // Four 10 by 10 solid pictures, one of each kind, are written beside the default page address.
    Write("red.gif", vetra::image::testing::GifFile(10, 10, kPalette, {vetra::image::testing::SolidGifImage(10, 10, 0)}));
    Write("green.jpg", vetra::image::testing::JpegFile(10, 10, Solid({0, 255, 0})));
    Write("blue.png", vetra::image::testing::PngFile(10, 10, Solid({0, 0, 255})));
    Write("red.bmp", vetra::image::testing::BmpFile(10, 10, Solid({255, 0, 0})));
  }
  void Write(const std::string& name, const std::string& bytes) { drive.WriteFile("Vetra/TempE/" + name, bytes); }

  vetra::testing::TempDrive drive;
};

TEST_F(PagePicturesTest, EveryKindOfPictureShowsInItsBoxAndTheSizeAttributesScaleIt)
{
  const PaintedPage page("<body leftmargin=0 topmargin=0>"
                         "<img style=\"display:block\" src=\"red.gif\"><img style=\"display:block\" src=\"green.jpg\">"
                         "<img style=\"display:block\" src=\"blue.png\"><img style=\"display:block\" src=\"red.bmp\">"
                         "<img style=\"display:block\" src=\"blue.png\" width=30 height=20>"
                         "<input type=image style=\"display:block\" src=\"red.gif\" width=20></body>");
  // The blocks stack at y 0, 10, 20 and 30: red GIF, green JPEG, blue PNG and red BMP, each 10
  // wide. The PNG sized 30 by 20 fills x 0 to 29 and y 40 to 59. A width of 20 alone scales the
  // button to 20 by 20, at y 60 to 79.
  ExpectProbes(page, {{5, 5, kRed}, {12, 5, kWhite}, {5, 25, kBlue}, {9, 35, kRed}, {12, 35, kWhite},
                      {1, 41, kBlue}, {29, 59, kBlue}, {30, 50, kWhite}, {19, 79, kRed}, {20, 70, kWhite},
                      {5, 81, kWhite}});
  // The JPEG is probed with the near comparison.
  ExpectProbes(page, {{5, 15, kGreen}}, true);
}

TEST_F(PagePicturesTest, SeeThroughPartsShowWhatIsBehind)
{
  GifImage half = vetra::image::testing::SolidGifImage(10, 10, 0);
  half.transparent = 3;
  // The left five columns of each row use the transparent index 3.
  for (int y = 0; y < 10; ++y) std::fill_n(half.indices.begin() + y * 10, 5, 3);
  Write("half.gif", vetra::image::testing::GifFile(10, 10, kPalette, {half}));
  // The see-through half is white with alpha 0, so a wrongly painted colour would show white
  // instead of the green background.
  Write("half.png", vetra::image::testing::PngFile(10, 10, [](int x, int) {
          return x < 5 ? Rgba{255, 255, 255, 0} : Rgba{0, 0, 255, 255};
        }));
  const PaintedPage page("<body leftmargin=0 topmargin=0 bgcolor=#00FF00>"
                         "<img style=\"display:block\" src=\"half.gif\"><img style=\"display:block\" src=\"half.png\" width=20></body>");
  // The GIF shows at natural size at y 0 to 9. The PNG at width 20 scales to 20 by 20, so its
  // see-through half spans x 0 to 9: green at x 8, blue at x 12.
  ExpectProbes(page, {{2, 5, kGreen}, {7, 5, kRed}, {2, 15, kGreen}, {8, 15, kGreen}, {12, 15, kBlue}});
}

TEST_F(PagePicturesTest, BackgroundsOfStylesAndAttributesRepeatAndSitWhereTheySay)
{
  const PaintedPage page(
      "<body leftmargin=0 topmargin=0>"
      "<div style=\"width:40px;height:20px;background:url(blue.png) repeat-x\"></div>"
      "<div style=\"width:40px;height:20px;background-image:url('red.gif');background-repeat:no-repeat;"
      "background-position:20px 5px\"></div>"
      "<table background=\"red.gif\" cellspacing=0 cellpadding=0><tr><td><div style=\"width:30px;height:10px\"></div></td></tr></table>"
      "<table cellspacing=0 cellpadding=0><tr><td background=\"blue.png\"><div style=\"width:20px;height:10px\"></div></td></tr></table>"
      "</body>");
  // The first div repeats blue along y 0 to 9 only. The red GIF sits at x 20 to 29, y 25 to 34.
  // The first table fills 30 by 10 at y 40, and the second cell fills 20 by 10 at y 50.
  ExpectProbes(page, {{35, 5, kBlue}, {35, 15, kWhite}, {25, 30, kRed}, {5, 25, kWhite}, {35, 30, kWhite},
                      {25, 45, kRed}, {35, 45, kWhite}, {15, 55, kBlue}, {25, 55, kWhite}});
  const PaintedPage body("<body background=\"red.gif\"><p>text</p></body>");
  // The body's background repeats over the whole painted area, margins included.
  ExpectProbes(body, {{150, 80, kRed}, {3, 3, kRed}});
}

// A picture that cannot be shown keeps the box its size attributes give, or a box of its ALT
// text, framed, with the text in it.
TEST_F(PagePicturesTest, APictureThatFailsKeepsItsBoxAndShowsItsAltText)
{
  // Only the first 60 bytes of the PNG are written, so the file ends partway.
  Write("cut.png", vetra::image::testing::PngFile(10, 10, Solid({0, 0, 255})).substr(0, 60));
  std::string huge = vetra::image::testing::GifFile(10, 10, kPalette, {vetra::image::testing::SolidGifImage(10, 10, 0)});
  // The screen's area is then far past kMaxPicturePixels, so the file yields no picture.
  huge[6] = huge[7] = huge[8] = huge[9] = '\xFF';  // a screen of 65535 by 65535
  Write("huge.gif", huge);
  // This text starts with the GIF magic, so it reaches the GIF reader, but nothing after it is a
  // picture.
  Write("noise.gif", "GIF89a and nothing a picture has");
  const std::string start = "<body leftmargin=0 topmargin=0>";
  // cut.png keeps its 40 by 30 box. The blue picture follows at x 40 to 49, bottom-aligned at y 20
  // to 29.
  const PaintedPage sized(start + "<img src=\"cut.png\" width=40 height=30 alt=\"Cut\"><img src=\"blue.png\">");
  // Framed, and the blue picture after the box, bottom-aligned with it.
  ExpectProbes(sized, {{0, 0, kGrey}, {39, 29, kGrey}, {30, 25, kWhite}, {45, 25, kBlue}, {45, 15, kWhite}});

  // The log records drawing calls during painting, so the test can see that only the ALT text was
  // written.
  vetra::gdi::ScopedDrawLog log;
  const PaintedPage alt(start + "<img src=\"missing.png\" alt=\"Engine list\"><img src=\"red.gif\">");
  std::vector<std::string> texts;
  for (const auto& call : log.Log().Find("TextOutW")) texts.push_back(call.text);
  EXPECT_EQ(texts, std::vector<std::string>{"Engine list"});
  // The red picture must start past the ALT box, which is the text width plus 6, but within the
  // page.
  int redAt = -1;  // after the box of the text
  for (int x = 0; x < 200 && redAt < 0; ++x)
    for (int y = 0; y < 40 && redAt < 0; ++y)
      if (alt.At(x, y) == kRed) redAt = x;
  EXPECT_GT(redAt, 40);
  EXPECT_LT(redAt, 150);

  // Damaged past reading: the box of the size attributes, or of the one given and a small width.
  const PaintedPage damaged(start + "<img src=\"huge.gif\" width=20 height=20><img src=\"noise.gif\" height=20><img src=\"red.gif\">");
  // huge.gif keeps its 20 by 20 box. noise.gif has a height but no width or ALT, so its width
  // falls back to 24 and it spans x 20 to 43. Red follows at x 44, bottom-aligned.
  ExpectProbes(damaged, {{0, 0, kGrey}, {19, 19, kGrey}, {10, 10, kWhite}, {20, 10, kGrey}, {30, 10, kWhite},
                         {43, 10, kGrey}, {48, 15, kRed}});
}

TEST_F(PagePicturesTest, AnimatedGifsChangeFrameWithTheClockAndTellWhenAndWhere)
{
  // Time is advanced by hand, so frame changes are exact.
  vetra::UseVirtualClock(true);
  // loop.gif shows 100 ms then 200 ms and loops for ever. once.gif shows 100 + 100 ms for one
  // round. fast.gif has two zero delays.
  Write("loop.gif", AnimatedGif({{0, 10}, {2, 20}}, 0));
  Write("once.gif", AnimatedGif({{0, 10}, {2, 10}}, std::nullopt));
  Write("fast.gif", AnimatedGif({{0, 0}, {2, 0}}, 0));
  {
    PaintedPage page("<body leftmargin=0 topmargin=0><img src=\"loop.gif\" style=\"display:block\">"
                     "<img src=\"loop.gif\" style=\"display:block\" width=20></body>");
    const std::uint64_t start = vetra::MonotonicMs();
    // Both images share one decoded picture and so one animation, whose first change is at 100 ms.
    EXPECT_EQ(page.layout.NextFrameDueMs(), start + 100);
    // At 99 ms frame 0 still shows, so no box is due.
    EXPECT_TRUE(page.layout.FramesDue(start + 99).empty());
    ExpectProbes(page, {{5, 5, kRed}, {15, 15, kRed}});
    vetra::AdvanceVirtualClock(100);
    // Both boxes the picture was painted into are due: the natural one, and the one 20 wide below
    // it, scaled to 20 by 20.
    EXPECT_EQ(page.layout.FramesDue(vetra::MonotonicMs()), (std::vector<CRect>{CRect(0, 0, 10, 10), CRect(0, 10, 20, 30)}));
    EXPECT_EQ(page.layout.NextFrameDueMs(), vetra::MonotonicMs());  // painted in the old frame
    page.Paint();
    ExpectProbes(page, {{5, 5, kBlue}, {15, 15, kBlue}});
    // Frame 1 lasts 200 ms, from 100 to 300.
    EXPECT_EQ(page.layout.NextFrameDueMs(), start + 300);
    vetra::AdvanceVirtualClock(200);
    // At 300 ms, 300 % 300 = 0, so the loop is back on frame 0.
    page.Paint();
    ExpectProbes(page, {{5, 5, kRed}});  // for ever round
  }
  {
    PaintedPage page("<body leftmargin=0 topmargin=0><img src=\"once.gif\"></body>");
    // At 250 ms, 250 / 200 = 1 completed round, which is the only round, so the last frame stays.
    vetra::AdvanceVirtualClock(250);
    page.Paint();
    ExpectProbes(page, {{5, 5, kBlue}});  // played once, it stays on its last frame
    EXPECT_FALSE(page.layout.NextFrameDueMs().has_value());
  }
  {
    // Frames of no delay show for the shortest time a frame shows.
    PaintedPage page("<body leftmargin=0 topmargin=0><img src=\"fast.gif\"></body>");
    // The two zero delays each become 10 ms.
    EXPECT_EQ(page.layout.NextFrameDueMs(), vetra::MonotonicMs() + vetra::web::kMinFrameDelayMs);
  }
  // A page with no animation, or none painted, wants no time.
  PageLayout still;
  still.SetPage("<img src=\"red.gif\">", "c:\\Vetra\\TempE\\page.html");
  still.Layout(100, 100);
  // The page was laid out but never painted, and its picture is still, so no animation has any
  // boxes.
  EXPECT_FALSE(still.NextFrameDueMs().has_value());
  vetra::UseVirtualClock(false);
}

TEST(PagePictureBounds, ThePicturesOfAPageStopAtThePagesPixels)
{
  // The page allows 25,000 pixels. Each opaque 100 by 100 PNG costs 10,000 + 32, so two fit and
  // 4,936 remain.
  vetra::web::PagePictures pictures(25'000);
  const std::string png = vetra::image::testing::PngFile(100, 100, Solid({0, 0, 255}));
  pictures.SetReader([&](const std::string&) { vetra::web::FetchedPage page;
    page.ok = true;
    page.bytes = png;
    return page;
  });
  EXPECT_NE(pictures.Find("a.png"), nullptr);
  EXPECT_NE(pictures.Find("b.png"), nullptr);
  EXPECT_EQ(pictures.Find("c.png"), nullptr);  // 10,000 pixels more than the 5,000 left
  // a.png is answered from the map, with no new charge.
  EXPECT_NE(pictures.Find("a.png"), nullptr);  // read once
  pictures.Clear();
  // Clear restores the full 25,000, so c.png now fits.
  EXPECT_NE(pictures.Find("c.png"), nullptr);
}

// A GIF of a hundred thousand tiny frames decodes in the time its bytes take, within its bound.
TEST(PagePictureBounds, AnAnimationOfEndlessTinyFramesIsReadInItsTime)
{
  const std::string one = vetra::image::testing::GifFile(1, 1, kPalette, {vetra::image::testing::SolidGifImage(1, 1, 2)});
  constexpr std::size_t kHeader = 13 + 12;  // then each frame: its control extension and image
  std::string many = one.substr(0, kHeader);
  // Each copy appends one frame of the one-frame file without its final trailer byte, giving one
  // header followed by 100,000 frames of one pixel.
  for (int i = 0; i < 100'000; ++i) many.append(one, kHeader, one.size() - 1 - kHeader);
  many += ';';
  // Each 1 by 1 frame costs 1 + 32 = 33, so 100,000 frames cost 3,300,000, within the picture
  // bound.
  const auto picture = vetra::web::PagePicture::Decode(many);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->FrameCount(), 100'000u);
  EXPECT_LE(picture->Pixels(), vetra::web::kMaxPicturePixels);
  // Each frame shows for 10 ms, so one round is 1,000,000 ms. At 1,000,005 ms the single round is
  // over and the last frame stays.
  EXPECT_EQ(picture->FrameAt(1'000'005).frame, 100'000u - 1);  // played once, at 10 ms a frame
}

// The view: a server's page with its pictures, and an animation on screen.
class PicturesInTheViewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    vetra::ui::ResetForTests();
    ASSERT_TRUE(frame.Create(nullptr, "Pages", win::WS_POPUP | win::WS_VISIBLE, CRect(0, 0, 300, 200)));
    ASSERT_TRUE(view.Create(&frame));
    frame.SetActiveView(&view);
  }
  void TearDown() override { vetra::ui::ResetForTests(); }

  void Load(const std::string& address)
  {
    view.Navigate2(address);
    // The test clock advances in 10 ms steps, at most 1000 times, until loading ends.
    for (int turn = 0; turn < 1000 && view.PageHost()->Loading(); ++turn) vetra::ui::AdvanceClock(10);
    ASSERT_FALSE(view.PageHost()->Loading());
    vetra::ui::Pump();
  }
  // A pixel of the view as the screen shows it.
  Pixel ViewPixel(int x, int y)
  {
    // All pending windows are painted first, so the surface holds what the screen would show.
    win::detail::PaintAll();
    const auto surface = win::detail::TopLevelSurface(frame.GetSafeHwnd());
    win::CPoint point(x, y);
    view.ClientToScreen(&point);
    CRect place;
    frame.GetWindowRect(&place);
    if (const char* dump = std::getenv("PIC_DUMP"); dump && surface) vetra::gdi::WritePng(*surface, std::string(dump) + "view" + std::to_string(x) + "_" + std::to_string(y) + ".png");
    // The view's client point is converted to a position on the frame's surface; the result is 0
    // when there is no surface.
    return surface ? surface->Get(point.x - place.left, point.y - place.top) : 0;
  }

  vetra::testing::TempDrive drive;
  win::CFrameWnd frame;
  win::CHtmlView view;
};

TEST_F(PicturesInTheViewTest, AServersPictureOfEveryKindIsFetchedWithThePageAndNoLocalOne)
{
  drive.WriteFile("Vetra/TempE/local.png", vetra::image::testing::PngFile(10, 10, Solid({0, 255, 0})));
  vetra::web::testing::LoopbackServer server;
  const auto picture = [&](const std::string& path, std::string bytes) {
    // The pictures are served as octet-stream, so only their magic bytes decide the kind.
    server.Serve(path, {.contentType = "application/octet-stream", .body = std::move(bytes)});
  };
  picture("/img/a.gif", vetra::image::testing::GifFile(10, 10, kPalette, {vetra::image::testing::SolidGifImage(10, 10, 0)}));
  picture("/img/b.png", vetra::image::testing::PngFile(10, 10, Solid({0, 0, 255})));
  picture("/img/c.jpg", vetra::image::testing::JpegFile(10, 10, Solid({255, 0, 0})));
  picture("/img/d.bmp", vetra::image::testing::BmpFile(10, 10, Solid({0, 0, 255})));
  picture("/img/e.png", vetra::image::testing::PngFile(10, 10, Solid({255, 0, 0})));
  picture("/img/f.gif", vetra::image::testing::GifFile(10, 10, kPalette, {vetra::image::testing::SolidGifImage(10, 10, 2)}));
  // ../img/ resolves against /report/, and the body's /img/f.gif against the host root. The url()
  // inside the style comment must cause no request.
  server.Serve("/report/page.html",
               {.body = "<html><head><style>/* url(comment.png) */ .band { background: url('../img/c.jpg') repeat-x; }"
                        "</style></head><body leftmargin=0 topmargin=0 background=\"/img/f.gif\">"
                        "<img src=\"../img/a.gif\" style=\"display:block\">"
                        "<div style=\"width:30px;height:10px;background-image:url(../img/b.png)\"></div>"
                        "<div class=band style=\"width:30px;height:10px\"></div>"
                        "<table cellspacing=0 cellpadding=0><tr><td background=\"../img/d.bmp\"><div style=\"width:30px;height:10px\"></div></td></tr></table>"
                        "<input type=image src=\"../img/e.png\" style=\"display:block\">"
                        "<img src=\"file:///" + (drive / "Vetra/TempE/local.png").generic_string().substr(1) +
                        "\" alt=\"local\" style=\"display:block\" width=10 height=10>"
                        "</body></html>"});
  Load(server.Url("/report/page.html"));
  for (const char* path : {"/img/a.gif", "/img/b.png", "/img/c.jpg", "/img/d.bmp", "/img/e.png", "/img/f.gif"})
    EXPECT_FALSE(server.LastRequest(path).empty()) << path;
  // The address inside the style comment is never requested.
  EXPECT_TRUE(server.LastRequest("/report/comment.png").empty());
  // From the top: a.gif red, the b.png div blue, the JPEG band near red, d.bmp blue, and e.png
  // red, each 10 tall.
  EXPECT_EQ(ViewPixel(5, 5), kRed);
  EXPECT_EQ(ViewPixel(25, 15), kBlue);
  EXPECT_TRUE(Near(ViewPixel(25, 25), kRed));
  EXPECT_EQ(ViewPixel(25, 35), kBlue);
  EXPECT_EQ(ViewPixel(5, 45), kRed);
  // f.gif uses palette index 2, which is blue.
  EXPECT_EQ(ViewPixel(200, 150), kBlue);  // the body's background
  // The local picture is not read for a server's page: its box shows the page's background.
  EXPECT_NE(ViewPixel(5, 55), kGreen);
}

TEST_F(PicturesInTheViewTest, AnAnimationRepaintsOnlyItsBoxOnTheViewsTimer)
{
  drive.WriteFile("Vetra/TempE/loop.gif", AnimatedGif({{0, 10}, {2, 10}}, 0));
  drive.WriteFile("Vetra/TempE/page.html",
                  "<body leftmargin=0 topmargin=0><img src=\"loop.gif\" style=\"display:block\"><p>Elsewhere</p></body>");
  Load("c:\\Vetra\\TempE\\page.html");
  EXPECT_EQ(ViewPixel(5, 5), kRed);
  vetra::gdi::ScopedDrawLog log;
  // After 100 ms the view's timer repaints the picture's box: its pixels turn blue and an image is
  // drawn, but the paragraph's text is not drawn again.
  vetra::ui::AdvanceClock(100);
  EXPECT_EQ(ViewPixel(5, 5), kBlue);
  EXPECT_FALSE(log.Log().Find("StretchDIBits").empty());
  for (const auto& call : log.Log().Find("TextOutW")) EXPECT_NE(call.text, "Elsewhere");
  vetra::ui::AdvanceClock(100);
  EXPECT_EQ(ViewPixel(5, 5), kRed);
}

}  // namespace
