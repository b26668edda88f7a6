#include "platform/web/style/presentational_attributes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

using litehtml::element;

// The style text being written for one element.
class StyleText {
public:
  void Add(std::string_view property, std::string_view value)
  {
    if (value.empty()) return;
    m_text.append(property).append(": ").append(value).append("; ");
  }
  std::string Take() { return std::move(m_text); }

private:
  std::string m_text;
};

std::string Trimmed(std::string_view text)
{
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

std::string Lower(std::string_view text) { return ToLowerAscii(Trimmed(text)); }

bool IsTag(const element& e, std::string_view tag)
{
  const char* name = e.get_tagName();
  return name != nullptr && EqualsNoCase(name, tag);
}

// The nearest element around `e` that is a `tag`, none past a table (a table's cells belong to it
// alone, not to the tables around it).
element::ptr EnclosingTable(const element& e)
{
  for (element::ptr up = e.parent(); up; up = up->parent()) {
    if (IsTag(*up, "table")) return up;
  }
  return {};
}

// A length that is a number of pixels, no percentage ("2", "2px"); empty otherwise.
std::string PixelLength(const char* value)
{
  const std::string length = AttributeLength(value);
  return length.empty() || length.back() == '%' ? std::string() : length;
}

// Sizes of cells, rows and tables: zero says nothing.
std::string NonZeroLength(const char* value)
{
  const std::string length = AttributeLength(value);
  return length == "0px" || length == "0%" ? std::string() : length;
}

// A colour as those pages wrote it: a name or "#RRGGBB", and hex digits without their '#'.
std::string Color(const char* value)
{
  if (value == nullptr) return {};
  std::string text = Trimmed(value);
  if (text.empty() || text.find_first_of(";:{}\"'\\") != std::string::npos) return {};
  const bool bareHex = (text.size() == 6 || text.size() == 3) &&
                       std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  return bareHex ? "#" + text : text;
}

// A BACKGROUND attribute as the picture it names; empty where it names none it can say.
std::string PictureAddress(const char* value)
{
  const std::string address = Trimmed(value != nullptr ? value : "");
  if (address.empty() || address.find_first_of("\"\\") != std::string::npos) return {};
  return "url(\"" + address + "\")";
}

// FONT SIZE 1-7 as that browser drew them, and sizes relative to the page's base (3 unless a
// BASEFONT says otherwise).
constexpr int kFontPixels[] = {10, 13, 16, 18, 24, 32, 48};

int FontStep(const char* value, int base)
{
  const std::string text = Trimmed(value != nullptr ? value : "");
  if (text.empty()) return 0;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return 0;
  const long step = text.front() == '+' || text.front() == '-' ? base + number : number;
  return static_cast<int>(std::clamp<long>(step, 1, 7));
}

std::string FontSize(int step) { return step == 0 ? std::string() : std::to_string(kFontPixels[step - 1]) + "px"; }

// The page's BASEFONT, where pages wrote it: in the head or at the top level of the body.
element::ptr PageBaseFont(const element& e)
{
  element::ptr root;
  for (element::ptr up = e.parent(); up; up = up->parent()) root = up;
  if (!root) return {};
  for (std::size_t i = 0; i < root->get_children_count(); ++i) {
    const element::ptr part = root->get_child(static_cast<int>(i));
    for (std::size_t j = 0; part && j < part->get_children_count(); ++j) {
      const element::ptr child = part->get_child(static_cast<int>(j));
      if (child && IsTag(*child, "basefont")) return child;
    }
  }
  return {};
}

int PageBaseStep(const element& e)
{
  const element::ptr baseFont = PageBaseFont(e);
  const int step = baseFont ? FontStep(baseFont->get_attr("size"), 3) : 0;
  return step == 0 ? 3 : step;
}

// ALIGN of a block (P, DIV, headings, cells): its text's alignment.
std::string TextAlign(const char* value)
{
  const std::string align = Lower(value != nullptr ? value : "");
  if (align == "left" || align == "right" || align == "center" || align == "justify") return align;
  if (align == "middle") return "center";
  return {};
}

// Whether a table's container centres it (or puts it to the right): CENTER, or a block, cell or
// row of ALIGN=center, up to the cell the table is in.
std::string AlignedByContainer(const element& table)
{
  for (element::ptr up = table.parent(); up; up = up->parent()) {
    if (IsTag(*up, "center")) return "center";
    if (IsTag(*up, "table") || IsTag(*up, "body")) break;
    const std::string align = Lower(up->get_attr("align", ""));
    if (align == "center" || align == "middle") return "center";
    if (align == "right") return "right";
    if (align == "left" || IsTag(*up, "td") || IsTag(*up, "th")) break;
  }
  return {};
}

void TableAlign(const element& table, StyleText& out)
{
  const char* own = table.get_attr("align");
  const std::string align = own != nullptr ? Lower(own) : AlignedByContainer(table);
  if (align == "left" && own != nullptr) out.Add("float", "left");
  if (align == "right" && own != nullptr) out.Add("float", "right");
  if (align == "center" || align == "middle") {
    out.Add("margin-left", "auto");
    out.Add("margin-right", "auto");
  }
  if (align == "right" && own == nullptr) out.Add("margin-left", "auto");
}

// A table's frame: BORDER=n wide, raised, in BORDERCOLOR or its light and dark sides.
void TableBorder(const element& table, StyleText& out)
{
  const char* border = table.get_attr("border");
  if (border == nullptr) return;
  std::string width = PixelLength(border);
  if (width.empty()) width = Trimmed(border).empty() ? "1px" : std::string();  // BORDER alone is 1
  if (width.empty()) return;
  out.Add("border-width", width);
  out.Add("border-style", width == "0px" ? "none" : "outset");
  const std::string color = Color(table.get_attr("bordercolor"));
  const std::string light = Color(table.get_attr("bordercolorlight"));
  const std::string dark = Color(table.get_attr("bordercolordark"));
  if (!color.empty()) {
    out.Add("border-color", color);
    out.Add("border-style", width == "0px" ? "none" : "solid");
  }
  if (!light.empty()) {
    out.Add("border-top-color", light);
    out.Add("border-left-color", light);
  }
  if (!dark.empty()) {
    out.Add("border-bottom-color", dark);
    out.Add("border-right-color", dark);
  }
  if (color.empty() && light.empty() && dark.empty()) out.Add("border-color", "#808080");
}

// A cell of a table with a BORDER (but BORDER=0): one pixel, sunk, in the table's BORDERCOLOR
// (its light and dark sides the other way round), unless the cell names its own.
void CellBorder(const element& cell, const element& table, StyleText& out)
{
  const char* border = table.get_attr("border");
  if (border == nullptr || PixelLength(border) == "0px") return;
  const std::string own = Color(cell.get_attr("bordercolor"));
  const std::string color = !own.empty() ? own : Color(table.get_attr("bordercolor"));
  const std::string light = Color(table.get_attr("bordercolorlight"));
  const std::string dark = Color(table.get_attr("bordercolordark"));
  if (color.empty() && light.empty() && dark.empty()) {
    out.Add("border", "1px inset #808080");
    return;
  }
  out.Add("border-width", "1px");
  out.Add("border-style", color.empty() ? "inset" : "solid");
  out.Add("border-color", color.empty() ? "#808080" : color);
  if (!dark.empty()) {
    out.Add("border-top-color", dark);
    out.Add("border-left-color", dark);
  }
  if (!light.empty()) {
    out.Add("border-bottom-color", light);
    out.Add("border-right-color", light);
  }
}

// What a cell (TD, TH) takes from its table.
void CellFromTable(const element& cell, StyleText& out)
{
  const element::ptr table = EnclosingTable(cell);
  if (!table) return;
  out.Add("padding", PixelLength(table->get_attr("cellpadding")));
  CellBorder(cell, *table, out);
}

// HR: SIZE is its height; COLOR or NOSHADE make it a solid bar in place of the sunken line.
void RuleLook(const element& rule, StyleText& out)
{
  const std::string size = PixelLength(rule.get_attr("size"));
  const std::string color = Color(rule.get_attr("color"));
  const bool solid = !color.empty() || rule.get_attr("noshade") != nullptr;
  if (!size.empty()) {
    // The line is SIZE pixels high with its border, at least two.
    const int pixels = std::max(2, std::atoi(size.c_str()));
    out.Add("height", std::to_string(pixels - 2) + "px");
  }
  if (solid) {
    const std::string fill = color.empty() ? "#808080" : color;
    out.Add("border-style", "solid");
    out.Add("border-color", fill);
    out.Add("background-color", fill);
  }
}

void RuleAlign(const char* value, StyleText& out)
{
  const std::string align = Lower(value != nullptr ? value : "");
  if (align == "left") {
    out.Add("margin-left", "0");
    out.Add("margin-right", "auto");
  } else if (align == "right") {
    out.Add("margin-left", "auto");
    out.Add("margin-right", "0");
  }
}

// IMG ALIGN: left and right float with the text beside them; the others place the picture on
// its line.
void PictureAlign(const char* value, StyleText& out)
{
  const std::string align = Lower(value != nullptr ? value : "");
  if (align == "left" || align == "right") {
    out.Add("float", align);
    return;
  }
  static constexpr std::pair<std::string_view, std::string_view> kVertical[] = {
      {"top", "top"},       {"texttop", "text-top"}, {"middle", "middle"}, {"absmiddle", "middle"},
      {"center", "middle"}, {"bottom", "baseline"},  {"baseline", "baseline"}, {"absbottom", "bottom"},
  };
  for (const auto& [name, alignment] : kVertical)
    if (align == name) out.Add("vertical-align", alignment);
}

void Pair(StyleText& out, std::string_view first, std::string_view second, const std::string& value)
{
  out.Add(first, value);
  out.Add(second, value);
}

// The BODY's LINK colour for a link (A with HREF).
void LinkColor(const element& link, StyleText& out)
{
  for (element::ptr up = link.parent(); up; up = up->parent()) {
    if (IsTag(*up, "body")) {
      out.Add("color", Color(up->get_attr("link")));
      return;
    }
  }
}

// One row of the table: the tags (blank-separated) whose attribute gives style.
struct Mapping {
  std::string_view tags;
  const char* attribute;  // nullptr: the row applies to every such tag, attribute or not
  void (*write)(const element& e, const char* value, StyleText& out);
};

// The table. Rows are applied in order; a later row's property wins over an earlier one's.
constexpr Mapping kMappings[] = {
    // Sizes of tables, rows and cells, in pixels or percent of their container.
    {"table", "width", [](const element&, const char* v, StyleText& o) { o.Add("width", NonZeroLength(v)); }},
    {"table", "height", [](const element&, const char* v, StyleText& o) { o.Add("height", NonZeroLength(v)); }},
    {"tr", "height", [](const element&, const char* v, StyleText& o) { o.Add("height", NonZeroLength(v)); }},
    {"td th", "width", [](const element&, const char* v, StyleText& o) { o.Add("width", NonZeroLength(v)); }},
    {"td th", "height", [](const element&, const char* v, StyleText& o) { o.Add("height", NonZeroLength(v)); }},
    {"col colgroup", "width", [](const element&, const char* v, StyleText& o) { o.Add("width", NonZeroLength(v)); }},
    {"td th", "nowrap", [](const element&, const char*, StyleText& o) { o.Add("white-space", "nowrap"); }},
    // Tables: spacing, frame, placement; their cells' padding and borders.
    {"table", "cellspacing", [](const element&, const char* v, StyleText& o) { o.Add("border-spacing", PixelLength(v)); }},
    {"table", nullptr, [](const element& e, const char*, StyleText& o) { TableBorder(e, o); }},
    {"table", nullptr, [](const element& e, const char*, StyleText& o) { TableAlign(e, o); }},
    {"td th", nullptr, [](const element& e, const char*, StyleText& o) { CellFromTable(e, o); }},
    {"caption", "align",
     [](const element&, const char* v, StyleText& o) {
       const std::string align = Lower(v);
       if (align == "top" || align == "bottom") o.Add("caption-side", align);
       else o.Add("text-align", TextAlign(v));
     }},
    // Alignment of text in blocks and cells.
    {"td th tr tbody thead tfoot p div h1 h2 h3 h4 h5 h6", "align",
     [](const element&, const char* v, StyleText& o) { o.Add("text-align", TextAlign(v)); }},
    {"td th tr tbody thead tfoot", "valign",
     [](const element&, const char* v, StyleText& o) {
       const std::string align = Lower(v);
       if (align == "top" || align == "middle" || align == "bottom" || align == "baseline") o.Add("vertical-align", align);
     }},
    // Colours and pictures behind.
    {"body table tr td th", "bgcolor", [](const element&, const char* v, StyleText& o) { o.Add("background-color", Color(v)); }},
    {"body table td th", "background", [](const element&, const char* v, StyleText& o) { o.Add("background-image", PictureAddress(v)); }},
    {"body", "text", [](const element&, const char* v, StyleText& o) { o.Add("color", Color(v)); }},
    {"a", "href", [](const element& e, const char*, StyleText& o) { LinkColor(e, o); }},
    // The page's margins.
    {"body", "marginwidth", [](const element&, const char* v, StyleText& o) { Pair(o, "margin-left", "margin-right", PixelLength(v)); }},
    {"body", "marginheight", [](const element&, const char* v, StyleText& o) { Pair(o, "margin-top", "margin-bottom", PixelLength(v)); }},
    {"body", "leftmargin", [](const element&, const char* v, StyleText& o) { o.Add("margin-left", PixelLength(v)); }},
    {"body", "rightmargin", [](const element&, const char* v, StyleText& o) { o.Add("margin-right", PixelLength(v)); }},
    {"body", "topmargin", [](const element&, const char* v, StyleText& o) { o.Add("margin-top", PixelLength(v)); }},
    {"body", "bottommargin", [](const element&, const char* v, StyleText& o) { o.Add("margin-bottom", PixelLength(v)); }},
    // Fonts: FONT's SIZE 1-7 (or relative to the BASEFONT), COLOR and FACE; the BASEFONT's for the
    // whole body.
    {"font", "size", [](const element& e, const char* v, StyleText& o) { o.Add("font-size", FontSize(FontStep(v, PageBaseStep(e)))); }},
    {"font", "color", [](const element&, const char* v, StyleText& o) { o.Add("color", Color(v)); }},
    {"font", "face", [](const element&, const char* v, StyleText& o) { o.Add("font-family", Trimmed(v)); }},
    {"body", nullptr,
     [](const element& e, const char*, StyleText& o) {
       if (const element::ptr base = PageBaseFont(e)) {
         o.Add("font-size", FontSize(FontStep(base->get_attr("size"), 3)));
         o.Add("color", Color(base->get_attr("color")));
         if (const char* face = base->get_attr("face")) o.Add("font-family", Trimmed(face));
       }
     }},
    // Rules.
    {"hr", "width", [](const element&, const char* v, StyleText& o) { o.Add("width", NonZeroLength(v)); }},
    {"hr", "align", [](const element&, const char* v, StyleText& o) { RuleAlign(v, o); }},
    {"hr", nullptr, [](const element& e, const char*, StyleText& o) { RuleLook(e, o); }},
    // Pictures: placed by ALIGN, with room beside (HSPACE) and above and below (VSPACE), framed by BORDER.
    {"img", "align", [](const element&, const char* v, StyleText& o) { PictureAlign(v, o); }},
    {"img", "hspace", [](const element&, const char* v, StyleText& o) { Pair(o, "margin-left", "margin-right", PixelLength(v)); }},
    {"img", "vspace", [](const element&, const char* v, StyleText& o) { Pair(o, "margin-top", "margin-bottom", PixelLength(v)); }},
    {"img", "border",
     [](const element&, const char* v, StyleText& o) {
       const std::string width = PixelLength(v);
       o.Add("border-width", width);
       o.Add("border-style", width == "0px" ? "none" : "solid");
     }},
    // Line breaks that go below what floats beside them.
    {"br", "clear",
     [](const element&, const char* v, StyleText& o) {
       const std::string side = Lower(v);
       if (side == "left" || side == "right" || side == "both") o.Add("clear", side);
       if (side == "all") o.Add("clear", "both");
     }},
    // Boxes of controls and inline frames.
    {"object iframe", "width", [](const element&, const char* v, StyleText& o) { o.Add("width", AttributeLength(v)); }},
    {"object iframe", "height", [](const element&, const char* v, StyleText& o) { o.Add("height", AttributeLength(v)); }},
    {"iframe", "frameborder",
     [](const element&, const char* v, StyleText& o) {
       const std::string value = Lower(v);
       if (value == "0" || value == "no") o.Add("border", "0px none");
     }},
};

// The table's rows for each tag, in the table's order, found once.
const std::vector<const Mapping*>* MappingsOf(const std::string& tag)
{
  static const auto byTag = [] {
    std::unordered_map<std::string, std::vector<const Mapping*>> rows;
    for (const Mapping& mapping : kMappings) {
      std::string_view tags = mapping.tags;
      while (!tags.empty()) {
        const std::size_t blank = tags.find(' ');
        rows[std::string(tags.substr(0, blank))].push_back(&mapping);
        tags = blank == std::string_view::npos ? std::string_view() : tags.substr(blank + 1);
      }
    }
    return rows;
  }();
  const auto found = byTag.find(tag);
  return found != byTag.end() ? &found->second : nullptr;
}

}  // namespace

std::string AttributeLength(const char* value)
{
  if (value == nullptr) return {};
  const std::string text = Trimmed(value);
  if (text.empty()) return {};
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || number < 0) return {};
  // What follows the number: a percentage, or pixels whatever else is written.
  while (*end != '\0' && (std::isdigit(static_cast<unsigned char>(*end)) != 0 || *end == '.')) ++end;
  return std::to_string(number) + (*end == '%' ? "%" : "px");
}

std::string PresentationalStyle(const element& e)
{
  const char* name = e.get_tagName();
  if (name == nullptr || *name == '\0') return {};
  const std::vector<const Mapping*>* mappings = MappingsOf(ToLowerAscii(name));
  if (mappings == nullptr) return {};
  StyleText out;
  for (const Mapping* mapping : *mappings) {
    if (mapping->attribute == nullptr) {
      mapping->write(e, nullptr, out);
    } else if (const char* value = e.get_attr(mapping->attribute)) {
      mapping->write(e, value, out);
    }
  }
  return out.Take();
}

}  // namespace vetra::web
