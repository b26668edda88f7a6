#pragma once
// The page's fonts and the text drawn in them. Page text (UTF-8, as the layout holds it) is
// measured and drawn as the characters it holds through the drawing layer's wide calls: each
// character from a font that has it, a blank that does not break as a blank. The page's fonts
// are of ClearType quality, hinted as browsers draw page text. The fields' font is the one the
// system's controls show the fields' texts in: it measures those texts as the controls show
// them, in the system's code page (document/system_text.h).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/web/forms/field_box.h"

namespace vetra::web {

class PageFonts {
public:
  using Handle = std::uintptr_t;
  struct Request {
    std::string_view family;  // as the page's style names it ("Verdana, sans-serif")
    int size = 16;            // pixels
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
  };
  struct Metrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
  };

  PageFonts();
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;

  Handle Create(const Request& request, Metrics* metrics);
  void Delete(Handle font);
  // Null for a handle not made here.
  win::CFont* Font(Handle font) const;

  // The width of page text in a font, and the text drawn at (x, y) (the top left of its line)
  // in a colour, with no background.
  int TextWidth(std::string_view utf8, Handle font);
  void DrawText(win::CDC& dc, int x, int y, std::string_view utf8, Handle font, win::COLORREF color) const;

  const FieldFont& FieldFontOf();

private:
  win::CDC m_measure;
  std::map<Handle, std::unique_ptr<win::CFont>> m_fonts;
  std::unique_ptr<win::CFont> m_fieldFontObject;
  FieldFont m_fieldFont;
};

}  // namespace vetra::web
