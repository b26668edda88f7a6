/*
 * Connects litehtml to GDI and to the page's helpers. Container answers litehtml's calls for
 * fonts, pictures, drawing, clipping, the view size and new elements. PageLayout::Impl owns that
 * container and the parsed document. SetPage parses a page, and Layout renders it at a width and
 * records where objects, inline frames and field controls landed. Paint then draws the document
 * into a device context. The point queries walk from the element under a point up to its
 * ancestors. Element paths count only document elements below the root, so a path taken from one
 * layout finds the same element after another. ApplyAttribute and Hover change elements and report
 * whether only paint or a full layout is needed, and over which box.
 */
#include "platform/web/layout/page_layout.h"

#include <litehtml/litehtml.h>
#include <litehtml/el_table.h>
#include <litehtml/el_before_after.h>
#include <litehtml/el_break.h>
#include <litehtml/el_image.h>
#include <litehtml/el_script.h>
#include <litehtml/el_style.h>
#include <litehtml/el_td.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/base/end_request.h"
#include "platform/base/text.h"
#include "platform/gdi/gdi_types.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/forms/field_tag.h"
#include "platform/web/images/page_images.h"
#include "platform/web/images/picture_tags.h"
#include "platform/web/layout/hover_style.h"
#include "platform/web/layout/image_map.h"
#include "platform/web/layout/kept_table.h"
#include "platform/web/layout/page_element.h"
#include "platform/web/layout/page_fonts.h"
#include "platform/web/loading/address.h"
#include "platform/web/style/inherited_lookups.h"
#include "platform/web/style/page_style.h"
#include "platform/web/style/rule_declarations.h"

namespace vetra::web {
namespace {

using litehtml::tchar_t;
using litehtml::uint_ptr;

// A page whose layout runs long is given up when the program is asked to end (SIGTERM, Ctrl+C),
// so that the program ends as its loops do: the layout looks at every table cell it lays out.
// (Reading the page is not given up this way: the reader does not let go of what it holds when
// an exception passes through it.)
struct LayoutGivenUp {};

// Called for each table cell laid out. The exception unwinds out of litehtml's render and is
// caught only in PageLayout::Layout.
void GiveUpIfEnding()
{
  if (EndRequestSignal() != 0) throw LayoutGivenUp{};
}

// OBJECT: a box of WIDTH by HEIGHT (style/presentational_attributes.cpp) that the control's own
// window covers.
class ObjectTag : public PageElement<litehtml::html_tag> {
public:
  using QuirksHeights::QuirksHeights;
  // Its PARAMs and any fallback content are not shown.
  void draw(uint_ptr, int, int, const litehtml::position*) override {}
};

// IFRAME: a box of WIDTH by HEIGHT (300 by 150 when not given) with a sunken border unless
// FRAMEBORDER says no; the frame's own window covers what is inside. What it holds is for
// browsers without frames: not shown.
class InlineFrameTag : public PageElement<litehtml::html_tag> {
public:
  using QuirksHeights::QuirksHeights;
  // Does not append the children the parser hands it and reports false, so the frame's fallback
  // content has no elements in the layout.
  bool appendChild(const litehtml::element::ptr&) override { return false; }
};

// BODY, with the page margins and colours of its attributes.
class BodyTag : public PageElement<litehtml::html_tag> {
public:
  using QuirksHeights::QuirksHeights;
  bool is_body() const override { return true; }
};

// TD and TH, with the padding and borders their table's attributes give them.
class CellTag : public KeptTable<PageElement<litehtml::el_td>> {
public:
  using KeptTable::KeptTable;
  // Checks for the end request before each cell, then counts it in the current pass. LastWork
  // reports that count.
  int render(int x, int y, int max_width, bool second_pass) override
  {
    GiveUpIfEnding();
    ++Pass().cellLayouts;
    return KeptTable::render(x, y, max_width, second_pass);
  }
};

// INPUT type=image: a picture that is a button.
bool IsImageButton(const litehtml::string_map& attributes)
{
  // The type attribute is compared case-blind: TYPE=IMAGE counts too.
  const auto type = attributes.find("type");
  return type != attributes.end() && EqualsNoCase(type->second, "image");
}

win::COLORREF ColorOf(const litehtml::web_color& color)
{
  return win::RGB(color.red, color.green, color.blue);
}

win::CRect RectOf(const litehtml::position& pos)
{
  return win::CRect(pos.x, pos.y, pos.x + pos.width, pos.y + pos.height);
}

class Container : public litehtml::document_container, public RuleDeclarationsSource,
                  public InheritedLookupsSource {
public:
  Container() = default;

  void SetViewport(int width, int height)
  {
    m_width = width;
    m_height = height;
  }

  // Drawing on a device context: clip changes are undone after each paint.
  void BeginPaint(win::CDC& dc) { m_savedState = dc.SaveDC(); }
  void EndPaint(win::CDC& dc)
  {
    // A zero saved state means no BeginPaint is pending, so no restore is made.
    if (m_savedState != 0) dc.RestoreDC(m_savedState);
    m_savedState = 0;
    m_clips.clear();
  }

  // Font metrics are filled only when litehtml passes fm. The x-height is taken as half the ascent
  // and at least 1: an ascent of 13 gives 6.
  uint_ptr create_font(const tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                       unsigned int decoration, litehtml::font_metrics* fm) override
  {
    PageFonts::Metrics metrics;
    const PageFonts::Handle handle =
        m_fonts.Create({faceName != nullptr ? faceName : "", size, weight, italic == litehtml::fontStyleItalic,
                        (decoration & litehtml::font_decoration_underline) != 0,
                        (decoration & litehtml::font_decoration_linethrough) != 0},
                       fm != nullptr ? &metrics : nullptr);
    if (fm != nullptr) {
      fm->ascent = metrics.ascent;
      fm->descent = metrics.descent;
      fm->height = metrics.height;
      fm->x_height = std::max<int>(1, metrics.ascent / 2);
      // Italic or decorated text draws its spaces, so underlines and strike-outs run across them.
      fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    return handle;
  }

  void delete_font(uint_ptr hFont) override { m_fonts.Delete(hFont); }
  int text_width(const tchar_t* text, uint_ptr hFont) override { return m_fonts.TextWidth(text, hFont); }
  void draw_text(uint_ptr hdc, const tchar_t* text, uint_ptr hFont, litehtml::web_color color,
                 const litehtml::position& pos) override
  {
    m_fonts.DrawText(DcOf(hdc), pos.x, pos.y, text, hFont, ColorOf(color));
  }

  // Points to pixels at 96 per inch: 12pt gives 16px.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const tchar_t* get_default_font_name() const override { return "굴림"; }

  void draw_list_marker(uint_ptr hdc, const litehtml::list_marker& marker) override
  {
    win::CDC& dc = DcOf(hdc);
    const litehtml::position& p = marker.pos;
    switch (marker.marker_type) {
      case litehtml::list_style_type_none: break;
      // A circle marker is drawn as an outlined square over the marker's box.
      case litehtml::list_style_type_circle: {
        win::CBrush frame(ColorOf(marker.color));
        const win::CRect r = RectOf(p);
        dc.FrameRect(&r, &frame);
        break;
      }
      case litehtml::list_style_type_disc:
      case litehtml::list_style_type_square: dc.FillSolidRect(p.x, p.y, p.width, p.height, ColorOf(marker.color)); break;
      // Every other type is drawn as the decimal index: item 3 shows "3.". Its right edge meets
      // the marker box's right edge, and its top sits one ascent above the box's bottom.
      default: {
        // Numbered markers: the number and a full stop, right before the item.
        const std::string number = std::to_string(marker.index) + ".";
        win::CFont* previous = dc.SelectObject(m_fonts.Font(marker.font));
        const int width = dc.GetTextExtent(number).cx;
        dc.SetTextColor(ColorOf(marker.color));
        dc.SetBkMode(win::TRANSPARENT);
        win::TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        dc.TextOut(p.x + p.width - width, p.y + p.height - tm.tmAscent, number);
        dc.SelectObject(previous);
        break;
      }
    }
  }

  // Loading only looks the picture up. Whether it arrived is known when get_image_size or a paint
  // asks.
  void load_image(const tchar_t* src, const tchar_t* baseurl, bool) override { Picture(src, baseurl); }
  void get_image_size(const tchar_t* src, const tchar_t* baseurl, litehtml::size& sz) override
  {
    const PagePicture* picture = Picture(src, baseurl);
    sz.width = picture != nullptr ? picture->Width() : 0;
    sz.height = picture != nullptr ? picture->Height() : 0;
  }

  void draw_background(uint_ptr hdc, const litehtml::background_paint& bg) override
  {
    // A fully transparent colour is not filled, but a background picture is still drawn.
    if (bg.color.alpha != 0) FillBackground(DcOf(hdc), bg);
    if (!bg.image.empty()) DrawPicture(DcOf(hdc), bg);
  }

  void FillBackground(win::CDC& dc, const litehtml::background_paint& bg)
  {
    win::CRect box = RectOf(bg.clip_box);
    if (bg.is_root) {
      // The page's own background fills the whole view, as far as the page reaches or not.
      box.left = std::min<int>(box.left, 0);
      // Only the root background grows. Other boxes fill their clip box exactly.
      box.top = std::min<int>(box.top, 0);
      box.right = std::max<int>(box.right, m_width);
      box.bottom = std::max<int>(box.bottom, m_height);
    }
    dc.FillSolidRect(&box, ColorOf(bg.color));
  }

  // A picture at its place, repeated across the box as the background asks, inside the box.
  void DrawPicture(win::CDC& dc, const litehtml::background_paint& bg)
  {
    const PagePicture* picture = Picture(bg.image.c_str(), bg.baseurl.c_str());
    // A size from the style wins over the picture's own. Without a picture or with a zero size,
    // nothing is drawn.
    const int width = bg.image_size.width > 0 ? bg.image_size.width : picture ? picture->Width() : 0;
    const int height = bg.image_size.height > 0 ? bg.image_size.height : picture ? picture->Height() : 0;
    if (picture == nullptr || width <= 0 || height <= 0) return;
    const litehtml::position& box = bg.clip_box;
    const std::size_t frame = m_pictures.FrameToPaint(*picture, RectOf(box));
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // The first tile at or before the box's edge, in step with the picture's position.
    const auto firstTile = [](int position, int edge, int size) {
      const int d = position - edge;
      // Example: position 30, edge 0, size 20 gives d = 30 and 2 steps, so the first tile is at
      // -10. Position -50 gives -2 steps and also -10. Either way the first tile covers the edge.
      const int steps = d >= 0 ? (d + size - 1) / size : -((-d) / size);
      return position - steps * size;
    };
    const int startX = repeatX ? firstTile(bg.position_x, box.x, width) : bg.position_x;
    const int startY = repeatY ? firstTile(bg.position_y, box.y, height) : bg.position_y;
    // The box clip is saved and restored around the tiles, so it does not stay on the DC for later
    // drawing.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(box.x, box.y, box.right(), box.bottom());
    // Without repeat on an axis, the loop runs once on that axis at the style's position.
    for (int y = startY; y < box.bottom() && (repeatY || y == startY); y += height) {
      for (int x = startX; x < box.right() && (repeatX || x == startX); x += width) picture->Draw(dc, frame, x, y, width, height);
    }
    dc.RestoreDC(saved);
  }

  void draw_borders(uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& pos,
                    bool) override
  {
    win::CDC& dc = DcOf(hdc);
    const auto shows = [](const litehtml::border& b) {
      return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    // Each visible side is filled as a solid strip inside pos, whatever its style. The side strips
    // are drawn last, over the corners.
    if (shows(borders.top)) dc.FillSolidRect(pos.x, pos.y, pos.width, borders.top.width, ColorOf(borders.top.color));
    if (shows(borders.bottom))
      dc.FillSolidRect(pos.x, pos.bottom() - borders.bottom.width, pos.width, borders.bottom.width,
                       ColorOf(borders.bottom.color));
    if (shows(borders.left)) dc.FillSolidRect(pos.x, pos.y, borders.left.width, pos.height, ColorOf(borders.left.color));
    if (shows(borders.right))
      dc.FillSolidRect(pos.right() - borders.right.width, pos.y, borders.right.width, pos.height,
                       ColorOf(borders.right.color));
  }

  void set_caption(const tchar_t*) override {}  // the page host reports the title
  void set_base_url(const tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const tchar_t*) override {}

  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override
  {
    if (tt == litehtml::text_transform_uppercase) text = ToUpperAscii(text);
    if (tt == litehtml::text_transform_lowercase) text = ToLowerAscii(text);
  }

  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}

  // The position is recorded even when no DC is set, so each del_clip still pairs with one
  // set_clip.
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override
  {
    m_clips.push_back(pos);
    if (m_dc != nullptr) {
      m_dc->SaveDC();
      m_dc->IntersectClipRect(pos.x, pos.y, pos.right(), pos.bottom());
    }
  }
  void del_clip() override
  {
    if (m_clips.empty()) return;
    m_clips.pop_back();
    // RestoreDC(-1) undoes the most recent SaveDC, which is the one set_clip made.
    if (m_dc != nullptr) m_dc->RestoreDC(-1);
  }

  void get_client_rect(litehtml::position& client) const override
  {
    // litehtml's view is the size given to SetViewport. Percent heights of the body and root count
    // from it.
    client = litehtml::position(0, 0, m_width, m_height);
  }

  // Tag names are compared in lower case. The order matters: an INPUT of type image is matched
  // before other INPUTs, so it becomes a picture element and not a field.
  std::shared_ptr<litehtml::element> create_element(const tchar_t* tag, const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override
  {
    const std::string name = ToLowerAscii(tag != nullptr ? tag : "");
    if (name == "object") return std::make_shared<ObjectTag>(doc);
    if (name == "iframe") return std::make_shared<InlineFrameTag>(doc);
    if (name == "img" || (name == "input" && IsImageButton(attributes))) return std::make_shared<SharesRuleDeclarations<PageElement<PictureTag>>>(doc);
    if (name == "br") return std::make_shared<PageElement<litehtml::el_break>>(doc);
    // The fields' font is created here on the first field element, if no field used it earlier.
    if (name == "input" || name == "select" || name == "textarea" || name == "button") return MakeFieldTag(doc, m_fonts.FieldFontOf());
    if (name == "body") return std::make_shared<BodyTag>(doc);
    // Cells share m_pass with the container, so their render counts land in the pass that Layout
    // reset.
    if (name == "td" || name == "th") return std::make_shared<CellTag>(doc, m_pass);
    return KeptElement(name, doc, m_pass);
  }

  // Media queries see the view as both the viewport and the device, at 96 dpi.
  void get_media_features(litehtml::media_features& media) const override
  {
    media.type = litehtml::media_type_screen;
    media.width = m_width;
    media.height = m_height;
    media.device_width = m_width;
    media.device_height = m_height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
  }

  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override
  {
    language = "ko";
    culture = "ko-KR";
  }

  void SetTarget(win::CDC* dc) { m_dc = dc; }
  PagePictures& Pictures() { return m_pictures; }
  LayoutPass& Pass() { return *m_pass; }
  RuleDeclarations& Declarations() override { return m_declarations; }
  InheritedLookups& Lookups() override { return m_lookups; }
  void SetReader(ResourceReader reader) { m_pictures.SetReader(std::move(reader)); }
  void SetBase(const std::string& address)
  {
    m_base = address;
    m_pictures.Clear();
  }

private:
  // A null or empty src has no picture. Otherwise the source is resolved against baseurl when one
  // is given, and against the page's address otherwise.
  const PagePicture* Picture(const tchar_t* src, const tchar_t* baseurl)
  {
    if (src == nullptr || *src == '\0') return nullptr;
    const std::string base = baseurl != nullptr && *baseurl != '\0' ? Cp949(baseurl) : m_base;
    return m_pictures.Find(CombineAddress(base, Cp949(src)));
  }

  // The hdc litehtml passes is the CDC pointer that Paint gave to document::draw.
  static win::CDC& DcOf(uint_ptr hdc) { return *reinterpret_cast<win::CDC*>(hdc); }

  PageFonts m_fonts;
  std::shared_ptr<LayoutPass> m_pass = std::make_shared<LayoutPass>();
  std::string m_base;  // the page's address, for the addresses of its pictures
  PagePictures m_pictures;
  InheritedLookups m_lookups;  // what the elements being styled answered
  RuleDeclarations m_declarations;  // what the page's rules declare, read once for its elements
  std::vector<litehtml::position> m_clips;
  win::CDC* m_dc = nullptr;
  int m_savedState = 0;
  int m_width = 0;
  int m_height = 0;
};

litehtml::context& SharedContext()
{
  // Initialised once per process: the master stylesheet is parsed for the first page and reused by
  // every later one.
  static litehtml::context* context = [] {
    auto* made = new litehtml::context;  // lives for the process: documents refer to it
    made->load_master_stylesheet(kDefaultPageStyle);
    return made;
  }();
  return *context;
}

// Depth first, in document order. Each list's order follows the page, and an element can land in
// more than one list.
void CollectObjects(const litehtml::element::ptr& element, std::vector<win::CRect>& places,
                    std::vector<win::CRect>& inlineFrames, std::vector<win::CRect>& fields)
{
  if (!element) return;
  const char* tag = element->get_tagName();
  // Tag names are compared case-blind, and the type attribute is lower-cased for
  // ShowsFieldControl.
  if (tag != nullptr && EqualsNoCase(tag, "object")) {
    places.push_back(RectOf(element->get_placement()));
  }
  if (tag != nullptr && EqualsNoCase(tag, "iframe")) {
    inlineFrames.push_back(RectOf(element->get_placement()));  // inside its border
  }
  if (tag != nullptr) {
    const char* type = element->get_attr("type");
    if (ShowsFieldControl(ToLowerAscii(tag), type != nullptr ? type : "")) fields.push_back(RectOf(element->get_placement()));
  }
  for (std::size_t i = 0; i < element->get_children_count(); ++i)
    CollectObjects(element->get_child(static_cast<int>(i)), places, inlineFrames, fields);
}

// An element the page's document has too (the document's own ElementPath counts these): not the
// layout's pieces of text, comments or generated content.
bool IsDocumentElement(const litehtml::element::ptr& element)
{
  // Scripts and styles count as document elements. Text pieces are not HTML tags, and
  // :before/:after content is skipped.
  const litehtml::element* e = element.get();
  if (dynamic_cast<const litehtml::el_script*>(e) != nullptr || dynamic_cast<const litehtml::el_style*>(e) != nullptr)
    return true;
  return dynamic_cast<const litehtml::html_tag*>(e) != nullptr &&
         dynamic_cast<const litehtml::el_before_after_base*>(e) == nullptr;
}

// The style properties that differ between two style attributes.
std::vector<std::string> ChangedProperties(std::string_view before, std::string_view after)
{
  // A name only on one side, or with a different value on the two sides, counts as changed.
  const auto old = StyleDeclarations(before);
  const auto now = StyleDeclarations(after);
  std::vector<std::string> changed;
  // When a name is declared more than once, its last declaration is the one compared.
  const auto valueIn = [](const auto& declarations, const std::string& name) -> std::optional<std::string> {
    std::optional<std::string> value;
    for (const auto& [key, text] : declarations)
      if (key == name) value = text;
    return value;
  };
  for (const auto& [name, value] : old)
    if (valueIn(now, name) != valueIn(old, name)) changed.push_back(name);
  for (const auto& [name, value] : now)
    if (valueIn(now, name) != valueIn(old, name)) changed.push_back(name);
  return changed;
}

}  // namespace

struct PageLayout::Impl {
  // The container outlives the document, which releases its fonts through it.
  Container container;
  // Declared after container, so it is destroyed first even without the destructor's explicit
  // reset.
  litehtml::document::ptr document;
  std::vector<win::CRect> objects;
  std::vector<win::CRect> inlineFrames;
  std::vector<win::CRect> fields;
  std::size_t layouts = 0;  // since the page was set
  HoverRules hoverRules;    // what the page's :hover rules ask for
  HoverState hover;
};

PageLayout::PageLayout() : m_impl(std::make_unique<Impl>()) {}

PageLayout::~PageLayout()
{
  m_impl->document.reset();
}

void PageLayout::SetPage(const std::string& utf8Source, const std::string& address)
{
  // SetBase also drops the previous page's pictures.
  m_impl->container.SetBase(address);
  m_impl->document.reset();
  m_impl->objects.clear();
  m_impl->fields.clear();
  // Cleared before the new document is created, because creating it styles the new page's
  // elements.
  m_impl->container.Declarations().Clear();
  m_impl->layouts = 0;
  m_impl->hoverRules = HoverRulesOf(utf8Source);
  m_impl->hover.Forget();
  m_impl->document = litehtml::document::createFromUTF8(utf8Source.c_str(), &m_impl->container, &SharedContext());
}

void PageLayout::SetResourceReader(ResourceReader reader)
{
  m_impl->container.SetReader(std::move(reader));
}

// The places are cleared and the layout counted even with no document, so the lists then stay
// empty.
void PageLayout::Layout(int width, int height)
{
  m_impl->container.SetViewport(width, height);
  m_impl->objects.clear();
  m_impl->fields.clear();
  m_impl->inlineFrames.clear();
  ++m_impl->layouts;
  if (!m_impl->document) return;
  try {
    m_impl->container.Pictures().ForgetBoxes();
    m_impl->document->media_changed();
    LayoutPass& pass = m_impl->container.Pass();
    // A fresh LayoutPass with the next number zeroes the pass's counters, so LastWork reports this
    // layout only.
    pass = LayoutPass{pass.number + 1};
    // A negative width is rendered as zero.
    m_impl->document->render(std::max(width, 0));
    // What a table answered from what it kept may leave its insides laid out at another width.
    const litehtml::element::ptr root = m_impl->document->root();
    // Tables are settled only when some table answered from what it kept. Positioned elements are
    // placed again only if SettleTables reports a change and the root has any.
    if (pass.keptAnswers > 0 && SettleTables(root) && root->fetch_positioned()) root->render_positioned();
  } catch (const LayoutGivenUp&) {
    // With the document gone, Paint, Height and the queries answer as for an empty page.
    m_impl->document.reset();  // the program is ending: the page, half laid out, shows nothing more
    return;
  }
  CollectObjects(m_impl->document->root(), m_impl->objects, m_impl->inlineFrames, m_impl->fields);
}

void PageLayout::Paint(win::CDC& dc, const win::RECT& clip) const
{
  if (!m_impl->document) return;
  Container& container = m_impl->container;
  // The DC state is saved before the target is set, so clips that set_clip adds during draw are
  // undone by EndPaint even if del_clip calls do not balance.
  container.BeginPaint(dc);
  container.SetTarget(&dc);
  // Converts the RECT's edges to litehtml's position of x, y, width and height.
  const litehtml::position area(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  m_impl->document->draw(reinterpret_cast<uint_ptr>(&dc), 0, 0, &area);
  container.SetTarget(nullptr);
  container.EndPaint(dc);
}

std::optional<std::uint64_t> PageLayout::NextFrameDueMs() const { return m_impl->container.Pictures().NextFrameDueMs(); }

std::vector<win::CRect> PageLayout::FramesDue(std::uint64_t nowMs) const { return m_impl->container.Pictures().FramesDue(nowMs); }
// Table and cell counts are from the last pass. Rule reads and the layout count run from SetPage.
PageLayout::Work PageLayout::LastWork() const
{
  const LayoutPass& pass = m_impl->container.Pass();
  return {pass.tableLayouts, pass.cellLayouts, m_impl->container.Declarations().Reads(), m_impl->layouts};
}

int PageLayout::Height() const { return m_impl->document ? m_impl->document->height() : 0; }

const std::vector<win::CRect>& PageLayout::ObjectPlaces() const { return m_impl->objects; }
const std::vector<win::CRect>& PageLayout::InlineFramePlaces() const { return m_impl->inlineFrames; }
const std::vector<win::CRect>& PageLayout::FieldPlaces() const { return m_impl->fields; }

std::optional<std::string> PageLayout::LinkAt(win::POINT point) const
{
  if (!m_impl->document || !m_impl->document->root()) return std::nullopt;
  // The nearest A or AREA ancestor decides alone. An outer link never answers for an inner anchor
  // without an HREF.
  litehtml::element::ptr element = ElementUnderPoint(m_impl->document, point);
  for (; element; element = element->parent()) {
    const char* tag = element->get_tagName();
    if (tag != nullptr && (EqualsNoCase(tag, "a") || EqualsNoCase(tag, "area"))) {
      // An area with NOHREF is no link: the picture under it is not one either.
      if (element->get_attr("nohref") != nullptr) return std::nullopt;
      // An empty HREF is treated like a missing one: no link.
      if (const char* href = element->get_attr("href"); href != nullptr && *href != '\0') return std::string(href);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Only the nearest A or AREA ancestor is read. Without one, or without TARGET, the result is
// empty.
std::string PageLayout::LinkTargetAt(win::POINT point) const
{
  if (!m_impl->document || !m_impl->document->root()) return {};
  litehtml::element::ptr element = ElementUnderPoint(m_impl->document, point);
  for (; element; element = element->parent()) {
    const char* tag = element->get_tagName();
    if (tag != nullptr && (EqualsNoCase(tag, "a") || EqualsNoCase(tag, "area"))) {
      const char* target = element->get_attr("target");
      return target != nullptr ? std::string(target) : std::string();
    }
  }
  return {};
}

// Example: {1, 0} is the root's second document child and then that child's first. The root itself
// has no entry.
std::optional<std::vector<std::size_t>> PageLayout::ElementPathAt(win::POINT point) const
{
  if (!m_impl->document || !m_impl->document->root()) return std::nullopt;
  litehtml::element::ptr element = ElementUnderPoint(m_impl->document, point);
  while (element && !IsDocumentElement(element)) element = element->parent();
  if (!element) return std::nullopt;
  std::vector<std::size_t> path;
  // Each index counts only document siblings before the element, so text and generated pieces do
  // not shift it.
  for (litehtml::element::ptr up = element->parent(); up; element = up, up = up->parent()) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < up->get_children_count(); ++i) {
      const litehtml::element::ptr child = up->get_child(static_cast<int>(i));
      if (child == element) break;
      if (IsDocumentElement(child)) ++index;
    }
    path.push_back(index);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

namespace {

// The element at a place below the HTML element, none when the layout has no such element.
litehtml::element::ptr ElementByPath(const litehtml::document::ptr& document, const std::vector<std::size_t>& path)
{
  // The inverse of ElementPathAt. An index past the last document child gives no element.
  if (!document || !document->root()) return {};
  litehtml::element::ptr element = document->root();
  for (std::size_t index : path) {
    litehtml::element::ptr next;
    std::size_t at = 0;
    for (std::size_t i = 0; i < element->get_children_count() && !next; ++i) {
      const litehtml::element::ptr child = element->get_child(static_cast<int>(i));
      if (IsDocumentElement(child) && at++ == index) next = child;
    }
    if (!next) return {};
    element = next;
  }
  return element;
}

}  // namespace

std::optional<win::CRect> PageLayout::ElementBox(const std::vector<std::size_t>& path) const
{
  const litehtml::element::ptr element = ElementByPath(m_impl->document, path);
  if (!element) return std::nullopt;
  return RectOf(element->get_placement());
}

// Where the page's part at an element begins (page coordinates). The layout places the text of
// an inline element, not the element: its place is its first text's, and an empty one's (an
// anchor, <a name=...></a>) that of what follows it.
std::optional<int> PageLayout::ElementTop(const std::vector<std::size_t>& path) const
{
  const litehtml::element::ptr element = ElementByPath(m_impl->document, path);
  if (!element) return std::nullopt;
  const auto inlineElement = [](const litehtml::element::ptr& e) { return e->get_display() == litehtml::display_inline; };
  // A block's own placement is its top. Only inline elements need a search.
  if (!inlineElement(element)) return element->get_placement().y;
  const auto nextSibling = [](const litehtml::element::ptr& e) -> litehtml::element::ptr {
    const litehtml::element::ptr up = e->parent();
    if (!up) return {};
    for (std::size_t i = 0; i + 1 < up->get_children_count(); ++i)
      if (up->get_child(static_cast<int>(i)) == e) return up->get_child(static_cast<int>(i + 1));
    return {};
  };
  // Depth-first from the element, then on past its end into what follows, until a leaf that
  // litehtml does not skip.
  litehtml::element::ptr at = element;
  while (at) {
    const bool leaf = at->get_children_count() == 0 || !inlineElement(at);
    if (at != element && leaf && !at->skip()) return at->get_placement().y;
    if (!leaf) {
      at = at->get_child(0);
      continue;
    }
    while (at && !nextSibling(at)) at = at->parent();
    // Climbs until an ancestor has a next sibling. At the root there is none, and the loop ends.
    if (at) at = nextSibling(at);
  }
  return element->get_placement().y;
}

namespace {

// The element whose box holds what `element` paints: a table's rows and row groups have no box of
// their own (their cells are placed in the table), so what they paint is painted with their table.
litehtml::element::ptr PaintedBoxOf(litehtml::element::ptr element)
{
  // Climbs past rows and row groups to the first ancestor, usually the table, that has its own
  // box.
  for (litehtml::element::ptr up = element; up; up = up->parent()) {
    const litehtml::style_display display = up->get_display();
    if (display != litehtml::display_table_row && display != litehtml::display_table_row_group &&
        display != litehtml::display_table_header_group && display != litehtml::display_table_footer_group)
      return up;
  }
  return element;
}

}  // namespace

PageLayout::AttributeUpdate PageLayout::ApplyAttribute(const std::vector<std::size_t>& path, const std::string& name,
                                                      const std::string& value)
{
  const litehtml::element::ptr element = ElementByPath(m_impl->document, path);
  if (!element) return {};
  auto* tag = dynamic_cast<litehtml::html_tag*>(element.get());
  // Selectors may name an element by its class or id: the page is read again for those.
  if (tag == nullptr || name == "class" || name == "id") return {};
  // The reported place is the painted box before the change. A full layout is assumed unless a
  // case below narrows it.
  AttributeUpdate result{Update::layout, RectOf(PaintedBoxOf(element)->get_placement())};
  // Event attributes are not stored. They only return the place with no update.
  if (name.starts_with("on")) return {Update::none, result.place};
  const char* previous = tag->get_attr(name.c_str());
  const std::string before = previous != nullptr ? previous : "";
  // A new picture needs only a repaint when both WIDTH and HEIGHT are set or the two pictures are
  // the same size. Example: 100 by 50 replaced by 100 by 50 repaints only.
  if (name == "src" && dynamic_cast<litehtml::el_image*>(tag) != nullptr) {
    litehtml::size was;
    litehtml::size now;
    m_impl->container.get_image_size(before.c_str(), nullptr, was);
    tag->set_attr("src", value.c_str());
    tag->parse_attributes();
    m_impl->container.get_image_size(value.c_str(), nullptr, now);
    const bool sized = tag->get_attr("width") != nullptr && tag->get_attr("height") != nullptr;
    result.update = sized || (was.width == now.width && was.height == now.height) ? Update::paint : Update::layout;
    return result;
  }
  // Other attributes are stored, then the element's style is rebuilt from the rules, its
  // attributes and its style attribute, in that order.
  tag->set_attr(name.c_str(), value.c_str());
  // The element's style again from the page's rules, its attributes and its own style.
  tag->refresh_styles();
  tag->parse_attributes();
  tag->parse_styles(true);
  // These colour and background attributes only change how the element is painted.
  bool paintOnly = name == "bgcolor" || name == "color" || name == "bordercolor" || name == "background";
  if (name == "style") {
    const std::vector<std::string> changed = ChangedProperties(before, value);
    // A style change with no changed property also counts as paint-only, because all_of is true
    // for an empty list.
    paintOnly = std::all_of(changed.begin(), changed.end(), [](const std::string& p) { return PaintsOnly(p); });
  }
  if (paintOnly) result.update = Update::paint;
  return result;
}

PageLayout::AttributeUpdate PageLayout::Hover(std::optional<win::POINT> point)
{
  // Without any :hover rules, nothing is tracked and nothing changes.
  if (!m_impl->hoverRules.any || !m_impl->document) return {Update::none, {}};
  // No point means the pointer left: hover moves to no element.
  const litehtml::element::ptr element = point ? ElementUnderPoint(m_impl->document, *point) : litehtml::element::ptr();
  AttributeUpdate result{Update::none, {}};
  for (const litehtml::element::ptr& changed : m_impl->hover.MoveTo(element)) {
    result.update = m_impl->hoverRules.paintOnly ? Update::paint : Update::layout;
    // The place is the union of the painted boxes of every element whose hover state changed.
    result.place.UnionRect(win::CRect(result.place), RectOf(PaintedBoxOf(changed)->get_placement()));
  }
  return result;
}

}  // namespace vetra::web
