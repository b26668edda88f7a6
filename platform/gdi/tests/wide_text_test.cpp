// Wide (UTF-16) text: drawn as the characters it holds, from the fonts that have them, and
// logged in UTF-8 beside the code-page calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/base/utf16.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/draw_log.h"
#include "platform/gdi/tests/canvas.h"

namespace vetra::gdi {
namespace {

using testing::Canvas;
using testing::kPaper;

struct Face {
  const char* name;
  int height;
  int weight = win::FW_NORMAL;
};

// The faces pages and the controls are drawn in.
const Face kFaces[] = {{"굴림", -12}, {"굴림", -16, win::FW_BOLD}, {"굴림체", 16}, {"돋움", -13}, {"바탕", -15}, {"Arial", -16}, {"System", 16}};

std::string Named(const Face& face)
{
  return std::string(face.name) + " " + std::to_string(face.height) + (face.weight == win::FW_BOLD ? " bold" : "");
}

// A canvas with the face selected, drawing transparently in black.
struct TextCanvas : Canvas {
  TextCanvas(const Face& face, int width = 400, int height = 60) : Canvas(width, height)
  {
    font.CreateFont(face.height, 0, 0, 0, face.weight, 0, 0, 0, win::HANGUL_CHARSET, 0, 0, 0, 0, Cp949(face.name).c_str());
    dc.SelectObject(&font);
    dc.SetBkMode(win::TRANSPARENT);
  }
  ~TextCanvas() { dc.SelectStockObject(win::SYSTEM_FONT); }
  std::vector<Pixel> All() const { return {pixels->Pixels().begin(), pixels->Pixels().end()}; }

  win::CFont font;
};

std::vector<Pixel> WideDrawn(const Face& face, std::u16string_view text)
{
  TextCanvas canvas(face);
  canvas.dc.TextOutW(5, 5, text);
  return canvas.All();
}

std::vector<Pixel> NarrowDrawn(const Face& face, const std::string& cp949)
{
  TextCanvas canvas(face);
  canvas.dc.TextOut(5, 5, cp949);
  return canvas.All();
}

TEST(WideText, IsLoggedInUtf8WhereTheCodePageCallKeepsItsBytes)
{
  TextCanvas canvas(kFaces[0]);
  ScopedDrawLog log;
  canvas.dc.TextOutW(10, 5, u"\u00A9 2004 \uD55C\u00A0\u00BB");
  canvas.dc.TextOut(10, 25, Cp949("한"));
  canvas.dc.SetTextAlign(win::TA_UPDATECP);
  canvas.dc.MoveTo(40, 30);
  canvas.dc.TextOutW(0, 0, u"\u2022");  // at the current position
  ASSERT_EQ(log.Calls().size(), 5u);  // with the MoveTo
  EXPECT_EQ(log.Calls()[0].ToString(), "TextOutW(10,5,\"\u00A9 2004 \uD55C\u00A0\u00BB\")");
  EXPECT_EQ(log.Calls()[1].ToString(), "TextOut(10,25,\"\xC7\xD1\")");
  EXPECT_EQ(log.Calls()[4].ToString(), "TextOutW(40,30,\"\u2022\")");
  EXPECT_GT(canvas.dc.GetCurrentPosition().x, 40);
}

TEST(WideText, ACodePageTextDrawsAndMeasuresTheSameBothWays)
{
  // Whatever the call, the same characters make the same pixels, the same extent and the same
  // current position, in every alignment and at a printer's scale.
  const std::string utf8 = "전압 12.5V 가힣 \u00B0C";
  const win::UINT aligns[] = {win::TA_LEFT | win::TA_TOP, win::TA_CENTER | win::TA_BASELINE,
                              win::TA_RIGHT | win::TA_BOTTOM, win::TA_UPDATECP};
  for (const Face& face : kFaces) {
    for (const win::UINT align : aligns) {
      for (const int mapMode : {win::MM_TEXT, win::MM_LOMETRIC}) {
        SCOPED_TRACE(Named(face) + " align " + std::to_string(align) + " map " + std::to_string(mapMode));
        auto draw = [&](bool wide) {
          TextCanvas canvas(face);
          canvas.dc.SetMapMode(mapMode);
          canvas.dc.SetTextAlign(align);
          canvas.dc.SetBkMode(win::OPAQUE);
          canvas.dc.SetBkColor(win::RGB(0, 0, 255));
          canvas.dc.MoveTo(200, mapMode == win::MM_TEXT ? 30 : -80);
          const int y = mapMode == win::MM_TEXT ? 30 : -80;
          if (wide) canvas.dc.TextOutW(200, y, Utf16(utf8));
          else canvas.dc.TextOut(200, y, Cp949(utf8));
          const win::CSize extent = wide ? canvas.dc.GetTextExtentW(Utf16(utf8)) : canvas.dc.GetTextExtent(Cp949(utf8));
          return std::make_tuple(canvas.All(), extent.cx, extent.cy, canvas.dc.GetCurrentPosition().x);
        };
        const auto narrow = draw(false);
        EXPECT_GT(std::get<1>(narrow), 0);
        EXPECT_TRUE(draw(true) == narrow);
      }
    }
  }
}

TEST(WideText, ABlankThatDoesNotBreakIsDrawnAndMeasuredAsABlank)
{
  for (const Face& face : kFaces) {
    SCOPED_TRACE(Named(face));
    TextCanvas canvas(face);
    EXPECT_EQ(canvas.dc.GetTextExtentW(u"a\u00A0b").cx, canvas.dc.GetTextExtentW(u"a b").cx);
    EXPECT_EQ(canvas.dc.GetTextExtentW(u"\u00A0").cx, canvas.dc.GetTextExtent(" ").cx);
    EXPECT_GT(canvas.dc.GetTextExtentW(u"\u00A0").cx, 0);
    EXPECT_EQ(WideDrawn(face, u"a\u00A0\u00A0b"), WideDrawn(face, u"a  b"));
    EXPECT_EQ(WideDrawn(face, u"\u00A0"), TextCanvas(face).All());  // no ink at all
  }
}

// Columns [left, right) that hold ink.
std::pair<int, int> InkedColumns(const Canvas& canvas)
{
  int left = canvas.pixels->Width();
  int right = -1;
  for (int y = 0; y < canvas.pixels->Height(); ++y) {
    for (int x = 0; x < canvas.pixels->Width(); ++x) {
      if (canvas.At(x, y) == kPaper) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  return {left, right};
}

TEST(WideText, SignsTheCodePageLacksAreDrawnAsThemselves)
{
  // A report server's signs: none of them is the question mark the code page would make of it,
  // each has ink of its own, and each is measured as the glyph drawn: its ink stands on the width
  // measured for it (a row of them ends where their width says).
  const std::u16string signs[] = {u"\u00A9", u"\u00AB", u"\u00BB", u"\u2013", u"\u2014", u"\u2022", u"\u00B0"};
  for (const Face& face : kFaces) {
    SCOPED_TRACE(Named(face));
    const std::vector<Pixel> question = NarrowDrawn(face, "?");
    const std::vector<Pixel> paper = TextCanvas(face).All();
    std::vector<std::vector<Pixel>> seen;
    for (const std::u16string& sign : signs) {
      const std::vector<Pixel> drawn = WideDrawn(face, sign);
      EXPECT_NE(drawn, question) << Utf8(sign);
      EXPECT_NE(drawn, paper) << Utf8(sign);
      for (const auto& other : seen) EXPECT_NE(drawn, other) << Utf8(sign);
      seen.push_back(drawn);

      TextCanvas canvas(face);
      const std::u16string row = sign + sign + sign + sign;
      const int width = canvas.dc.GetTextExtentW(row).cx;
      canvas.dc.TextOutW(5, 5, row);
      const auto [left, right] = InkedColumns(canvas);
      EXPECT_GE(left, 5 - 1) << Utf8(sign);
      EXPECT_LE(right, 5 + width + 1) << Utf8(sign);
      EXPECT_GE(right, 5 + width - width / 4) << Utf8(sign);  // the last of them ends near the end
    }
  }
}

TEST(WideText, ACharacterTheKoreanFacesLackComesFromAFontThatHasIt)
{
  // Neither the gothic face nor the fixed-pitch one has a check mark or a smiling face; the
  // glyph of a character no font has (the face's empty box) is not what is drawn for them.
  for (const Face& face : {kFaces[0], kFaces[2]}) {
    SCOPED_TRACE(Named(face));
    const std::vector<Pixel> missing = WideDrawn(face, u"\U0010FFFD");
    const std::vector<Pixel> paper = TextCanvas(face).All();
    for (const std::u16string sign : {u"\u2713", u"\u263A"}) {
      const std::vector<Pixel> drawn = WideDrawn(face, sign);
      EXPECT_NE(drawn, missing) << Utf8(sign);
      EXPECT_NE(drawn, paper) << Utf8(sign);
      TextCanvas canvas(face);
      EXPECT_GT(canvas.dc.GetTextExtentW(sign).cx, 0);
    }
  }
}

// Whether the top and the bottom row of a small sign's ink are closed: inked between the
// sign's outer columns, as a ring is and two upright strokes are not.
bool ClosedAtTopAndBottom(const Canvas& canvas)
{
  const auto [left, right] = InkedColumns(canvas);
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < canvas.pixels->Height(); ++y) {
    for (int x = left; x < right; ++x) {
      if (canvas.At(x, y) == kPaper) continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  const auto inkedInside = [&](int y) {
    for (int x = left + 1; x < right - 1; ++x) {
      if ((canvas.At(x, y) & 0xFF) < 0xD0) return true;  // more than a faint shade
    }
    return false;
  };
  return top >= 0 && right - left >= 3 && inkedInside(top) && inkedInside(bottom);
}

TEST(WideText, AFontOfClearTypeQualityKeepsTheShapeOfSmallSigns)
{
  // Hinted across as well as up and down, the gothic face's ring of degrees falls apart at the
  // sizes of page text into two strokes, a quotation mark; hinted only up and down (as a
  // font of ClearType quality is drawn) it stays a ring.
  for (const int height : {-12, -13, -16}) {
    SCOPED_TRACE(height);
    Canvas canvas(40, 30);
    win::CFont font;
    font.CreateFont(height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::HANGUL_CHARSET, 0, 0, win::CLEARTYPE_QUALITY, 0, Cp949("굴림").c_str());
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(win::TRANSPARENT);
    canvas.dc.TextOutW(5, 5, u"\u00B0");
    EXPECT_TRUE(ClosedAtTopAndBottom(canvas));
    // Its measure is still the width of the glyph drawn.
    EXPECT_GT(canvas.dc.GetTextExtentW(u"\u00B0").cx, InkedColumns(canvas).second - 5 - 1);
    canvas.dc.SelectStockObject(win::SYSTEM_FONT);
  }
}

}  // namespace
}  // namespace vetra::gdi
