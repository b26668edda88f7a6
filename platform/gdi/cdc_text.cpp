// Text output of win::CDC: code-page texts (CP949) and wide ones (UTF-16), both drawn as the
// characters they hold; sizes follow the selected font, scaled by the mapping mode.
#include <algorithm>

#include "platform/base/utf16.h"
#include "platform/gdi/cdc_impl.h"
#include "platform/gdi/font_engine.h"

namespace win {

using namespace vetra::gdi;

namespace {

// The selected font at the DC's device size (null when no font file can be had).
std::shared_ptr<FontFace> DeviceFace(const CDC::Impl& impl)
{
  if (!impl.state.font) return nullptr;
  if (impl.state.mapMode == MM_TEXT) return impl.state.font->Face();
  LOGFONT font = impl.state.font->logFont;
  const int height = impl.ScaleLength(font.lfHeight);
  font.lfHeight = font.lfHeight < 0 ? -height : height;
  font.lfWidth = impl.ScaleLength(font.lfWidth);
  return FontFace::Open(font);
}

// Draws the characters at the device point of logical (x, y), placed by the DC's text alignment,
// in its text colour over its background mode; moves the current position when the alignment
// says so. Shared by the code-page and the wide calls.
void DrawCharacters(CDC::Impl& impl, int x, int y, std::u32string_view characters)
{
  const auto face = DeviceFace(impl);
  if (!face) return;
  const CDC::State& s = impl.state;
  const int width = face->TextWidth(characters);
  const POINT at = impl.Map(POINT{x, y});
  int left = at.x;
  switch (s.textAlign & TA_CENTER) {
    case TA_CENTER: left -= width / 2; break;
    case TA_RIGHT: left -= width; break;
    default: break;
  }
  int top = at.y;
  switch (s.textAlign & TA_BASELINE) {
    case TA_BASELINE: top -= face->Ascent(); break;
    case TA_BOTTOM: top -= face->CellHeight(); break;
    default: break;
  }
  if ((s.textAlign & TA_UPDATECP) != 0 && (s.textAlign & TA_CENTER) == TA_LEFT) {
    impl.state.current.x = impl.UnmapX(static_cast<long long>(at.x) + width);
  }
  const Pixel color = PixelFromColorref(s.textColor);
  const Pixel background = PixelFromColorref(s.bkColor);
  const bool opaque = s.bkMode == OPAQUE;
  const Surface target = impl.Target();
  if (!target.bitmap || target.bitmap->Empty()) return;
  Painter painter(*target.bitmap, target.origin, impl.DeviceClip());
  if (opaque) painter.FillRect({left, top, left + width, top + face->CellHeight()}, background);
  const int baseline = top + face->Ascent();
  int pen = left;
  for (const GlyphImage* glyph : face->Render(characters)) {
    painter.BlendMask(pen + glyph->left, baseline - glyph->top, glyph->width, glyph->height, glyph->coverage, color);
    pen += glyph->advance;
  }
  // Underline just below the baseline, strike-out through the middle of the lower-case letters.
  const int thickness = std::max(1, face->CellHeight() / 14);
  if (s.font && s.font->logFont.lfUnderline) {
    const int y = baseline + std::max(1, face->Descent() / 3);
    painter.FillRect({left, y, left + width, y + thickness}, color);
  }
  if (s.font && s.font->logFont.lfStrikeOut) {
    const int y = baseline - face->Ascent() / 3;
    painter.FillRect({left, y, left + width, y + thickness}, color);
  }
}

// The logical point a text is drawn at: the current position when the alignment says so.
POINT TextOrigin(const CDC::Impl& impl, int x, int y)
{
  if ((impl.state.textAlign & TA_UPDATECP) != 0) return impl.state.current;
  return {x, y};
}

CSize Extent(const CDC::Impl& impl, std::u32string_view characters)
{
  const auto face = DeviceFace(impl);
  if (!face) return {};
  return {impl.UnscaleLength(face->TextWidth(characters)), impl.UnscaleLength(face->CellHeight())};
}

std::u16string_view WideView(LPCWSTR text, int count)
{
  return text && count > 0 ? std::u16string_view(text, static_cast<std::size_t>(count)) : std::u16string_view();
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
  if (!m_hDC) return FALSE;
  const std::string_view string = text && count > 0 ? std::string_view(text, static_cast<std::size_t>(count)) : std::string_view();
  const POINT at = TextOrigin(*m_impl, x, y);
  m_impl->Log("TextOut", {at.x, at.y}, std::string(string));
  DrawCharacters(*m_impl, at.x, at.y, CharactersOfCp949(string));
  return TRUE;
}

BOOL CDC::TextOutW(int x, int y, LPCWSTR text, int count)
{
  if (!m_hDC) return FALSE;
  const std::u16string_view string = WideView(text, count);
  const POINT at = TextOrigin(*m_impl, x, y);
  if (m_impl->Logging()) m_impl->Log("TextOutW", {at.x, at.y}, vetra::Utf8(string));
  DrawCharacters(*m_impl, at.x, at.y, vetra::Characters(string));
  return TRUE;
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
  const std::string_view string = text && count > 0 ? std::string_view(text, static_cast<std::size_t>(count)) : std::string_view();
  return Extent(*m_impl, CharactersOfCp949(string));
}

CSize CDC::GetTextExtentW(LPCWSTR text, int count) const
{
  return Extent(*m_impl, vetra::Characters(WideView(text, count)));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
  if (!metrics) return FALSE;
  const auto face = DeviceFace(*m_impl);
  if (!face) return FALSE;
  *metrics = TEXTMETRIC{};
  metrics->tmAscent = m_impl->UnscaleLength(face->Ascent());
  metrics->tmDescent = m_impl->UnscaleLength(face->Descent());
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  metrics->tmInternalLeading = m_impl->UnscaleLength(face->InternalLeading());
  metrics->tmAveCharWidth = m_impl->UnscaleLength(face->AverageCharWidth());
  metrics->tmMaxCharWidth = m_impl->UnscaleLength(face->MaxCharWidth());
  if (m_impl->state.font) {
    const LOGFONT& font = m_impl->state.font->logFont;
    metrics->tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
    metrics->tmItalic = font.lfItalic;
    metrics->tmCharSet = font.lfCharSet;
    // As on the original platform, the low bit set means a variable pitch.
    metrics->tmPitchAndFamily = static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH ? 0 : 1));
  }
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFF;
  metrics->tmDefaultChar = 0x1F;
  metrics->tmBreakChar = 0x20;
  metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = m_impl->device.dpi;
  return TRUE;
}

int CDC::DrawText(std::string_view text, RECT* rect, UINT format)
{
  if (!m_hDC || !rect) return 0;
  const CSize extent = GetTextExtent(text);
  if (format & DT_CALCRECT) {
    rect->right = rect->left + extent.cx;
    rect->bottom = rect->top + extent.cy;
    return extent.cy;
  }
  m_impl->Log("DrawText", {rect->left, rect->top, rect->right, rect->bottom, format}, std::string(text));
  int x = rect->left;
  if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - extent.cx) / 2;
  else if (format & DT_RIGHT) x = rect->right - extent.cx;
  int y = rect->top;
  if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - extent.cy) / 2;
  else if (format & DT_BOTTOM) y = rect->bottom - extent.cy;
  auto log = std::move(m_impl->log);
  {
    ScopedDrawLog quiet;  // the calls below belong to this DrawText entry
    const int saved = SaveDC();
    if (!(format & DT_NOCLIP)) IntersectClipRect(rect);
    SetTextAlign(TA_LEFT | TA_TOP);
    TextOut(x, y, text);
    RestoreDC(saved);
  }
  m_impl->log = std::move(log);
  return extent.cy;
}

}  // namespace win
