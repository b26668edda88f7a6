/*
 * Creates GDI fonts for page text and owns them in a map keyed by handle, so litehtml can refer to
 * each font by a plain integer until it deletes it. A memory device context made at construction
 * measures text and reads metrics. Each use selects a font into it and then selects the previous
 * one back. The fields' font is made lazily on first request and then reused.
 */
#include "platform/web/layout/page_fonts.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/base/utf16.h"
#include "platform/web/document/system_text.h"

namespace vetra::web {
namespace {

// The face the system draws a page's font family with: the first family named, generic
// families by the system's faces.
std::string FaceOf(std::string_view family)
{
  // Example: "'Verdana', sans-serif" gives Verdana once the quotes and spaces are stripped. An
  // empty name and the generic families map to fixed system faces, compared case-blind.
  std::string first(family.substr(0, family.find(',')));
  first.erase(std::remove_if(first.begin(), first.end(), [](char c) { return c == '"' || c == '\''; }), first.end());
  while (!first.empty() && first.front() == ' ') first.erase(first.begin());
  while (!first.empty() && first.back() == ' ') first.pop_back();
  const std::string lower = ToLowerAscii(first);
  if (lower.empty() || lower == "sans-serif") return Cp949("굴림");
  if (lower == "serif") return Cp949("바탕");
  if (lower == "monospace") return Cp949("굴림체");
  return Cp949(first);
}

}  // namespace

PageFonts::PageFonts()
{
  // A null argument makes the measuring DC compatible with the screen, so widths match what is
  // drawn there.
  m_measure.CreateCompatibleDC(nullptr);
}

PageFonts::Handle PageFonts::Create(const Request& request, Metrics* metrics)
{
  auto font = std::make_unique<win::CFont>();
  // A negative height asks GDI for a font by character height, so request.size is the em size in
  // pixels.
  font->CreateFont(-request.size, 0, 0, 0, request.weight, request.italic ? 1 : 0, request.underline ? 1 : 0,
                   request.strikeOut ? 1 : 0, win::HANGEUL_CHARSET, 0, 0, win::CLEARTYPE_QUALITY, 0,
                   FaceOf(request.family).c_str());
  // Metrics are read only when asked for, by briefly selecting the new font into the measuring DC.
  if (metrics != nullptr) {
    win::CFont* previous = m_measure.SelectObject(font.get());
    win::TEXTMETRIC tm;
    m_measure.GetTextMetrics(&tm);
    *metrics = {tm.tmAscent, tm.tmDescent, tm.tmHeight};
    m_measure.SelectObject(previous);
  }
  // The handle is the CFont's address. It stays valid while the map owns the font, and erasing it
  // in Delete destroys the font.
  const auto handle = reinterpret_cast<Handle>(font.get());
  m_fonts[handle] = std::move(font);
  return handle;
}

void PageFonts::Delete(Handle font)
{
  m_fonts.erase(font);
}

win::CFont* PageFonts::Font(Handle font) const
{
  const auto found = m_fonts.find(font);
  // Unknown handles give null. Selecting null into a DC is then left to the drawing layer.
  return found != m_fonts.end() ? found->second.get() : nullptr;
}

int PageFonts::TextWidth(std::string_view utf8, Handle font)
{
  win::CFont* previous = m_measure.SelectObject(Font(font));
  const int width = m_measure.GetTextExtentW(Utf16(utf8)).cx;
  m_measure.SelectObject(previous);
  return width;
}

void PageFonts::DrawText(win::CDC& dc, int x, int y, std::string_view utf8, Handle font, win::COLORREF color) const
{
  win::CFont* previous = dc.SelectObject(Font(font));
  dc.SetTextColor(color);
  dc.SetBkMode(win::TRANSPARENT);
  dc.TextOutW(x, y, Utf16(utf8));
  dc.SelectObject(previous);
}

const FieldFont& PageFonts::FieldFontOf()
{
  // Built once: later calls return the same FieldFont, whose lineHeight comes from the font's
  // metrics.
  if (m_fieldFontObject) return m_fieldFont;
  m_fieldFontObject = std::make_unique<win::CFont>();
  m_fieldFontObject->CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, win::HANGEUL_CHARSET, 0, 0, 0, 0, Cp949("굴림").c_str());
  win::CFont* previous = m_measure.SelectObject(m_fieldFontObject.get());
  win::TEXTMETRIC tm;
  m_measure.GetTextMetrics(&tm);
  m_measure.SelectObject(previous);
  m_fieldFont.lineHeight = tm.tmHeight;
  // The lambda captures this and measures with m_measure, so it works only while this PageFonts
  // lives. Unlike TextWidth, it measures the text converted with SystemText rather than UTF-16.
  m_fieldFont.textWidth = [this](const std::string& utf8) {
    win::CFont* before = m_measure.SelectObject(m_fieldFontObject.get());
    const int width = m_measure.GetTextExtent(SystemText(utf8)).cx;
    m_measure.SelectObject(before);
    return width;
  };
  return m_fieldFont;
}

}  // namespace vetra::web
