#include "platform/web/images/picture_tags.h"

#include <litehtml/document.h>

#include <algorithm>

namespace vetra::web {
namespace {

// Room around the ALT text of a picture that cannot be shown, inside its frame.
constexpr int kAltPadding = 3;
// The box of a picture that cannot be shown and says nothing of its size or text.
constexpr int kEmptyBoxSide = 24;

}  // namespace

bool PictureTag::Shows()
{
  const char* source = get_attr("src");
  if (source == nullptr || *source == '\0') return false;
  litehtml::size size;
  get_document()->container()->get_image_size(source, nullptr, size);
  return size.width > 0 && size.height > 0;
}

int PictureTag::render(int x, int y, int maxWidth, bool secondPass)
{
  const int taken = el_image::render(x, y, maxWidth, secondPass);
  if (Shows()) return taken;
  // The box the size attributes give; where they say nothing, the room of the ALT text.
  const int width = m_pos.width;
  const std::string alt = get_attr("alt", "");
  litehtml::font_metrics metrics;
  const litehtml::uint_ptr font = get_font(&metrics);
  if (m_pos.width <= 0)
    m_pos.width = alt.empty() ? kEmptyBoxSide : get_document()->container()->text_width(alt.c_str(), font) + 2 * kAltPadding;
  if (m_pos.height <= 0) m_pos.height = alt.empty() ? kEmptyBoxSide : metrics.height + 2 * kAltPadding;
  return taken + m_pos.width - width;
}

void PictureTag::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip)
{
  if (Shows()) {
    el_image::draw(hdc, x, y, clip);
    return;
  }
  litehtml::position box = m_pos;
  box.x += x;
  box.y += y;
  if (clip != nullptr && !box.does_intersect(clip)) return;
  litehtml::document_container* container = get_document()->container();
  // A thin grey frame and the ALT text inside it, cut at the frame.
  litehtml::borders frame;
  for (litehtml::border* side : {&frame.left, &frame.top, &frame.right, &frame.bottom}) {
    side->width = 1;
    side->style = litehtml::border_style_solid;
    side->color = litehtml::web_color(0x80, 0x80, 0x80);
  }
  container->draw_borders(hdc, frame, box, false);
  const std::string alt = get_attr("alt", "");
  if (alt.empty()) return;
  container->set_clip(box, litehtml::border_radiuses(), true, true);
  litehtml::position text = box;
  text.x += kAltPadding;
  text.y += kAltPadding;
  text.width = std::max(0, text.width - 2 * kAltPadding);
  text.height = std::max(0, text.height - 2 * kAltPadding);
  container->draw_text(hdc, alt.c_str(), get_font(), get_color("color", true), text);
  container->del_clip();
}

}  // namespace vetra::web
