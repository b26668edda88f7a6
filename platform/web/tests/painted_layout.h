#pragma once
// A laid-out page painted over white into a bitmap of its own, for tests that look at its pixels.

#include <memory>

#include "platform/gdi/bitmap32.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_wrappers.h"
#include "platform/gdi/geometry.h"
#include "platform/web/layout/page_layout.h"

namespace vetra::web::testing {

inline std::shared_ptr<gdi::Bitmap32> PaintedOnWhite(const PageLayout& layout, int width, int height)
{
  win::CDC screen;
  screen.CreateCompatibleDC(nullptr);
  win::CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, width, height);
  win::CDC dc;
  dc.CreateCompatibleDC(&screen);
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, width, height, win::RGB(255, 255, 255));
  layout.Paint(dc, win::CRect(0, 0, width, height));
  return bitmap.Pixels();
}

}  // namespace vetra::web::testing
