/*
 * Sizes form fields for layout from their attributes and a font's measures. A text area is its
 * cols in average characters plus frames and a scroll bar, by its rows in lines. A list is as wide
 * as its widest option and as tall as its rows. A button fits its label, check boxes and radio
 * buttons are fixed squares, and other inputs are their size in average characters. Every width
 * follows the font's textWidth callback.
 */
#include "platform/web/forms/field_box.h"

#include <algorithm>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

// A field's frame and inner margin on each side, and the width of a list's scroll bar or a
// drop-down list's button.
constexpr int kFrame = 3;
constexpr int kBar = 17;
constexpr int kButtonMargin = 8;
constexpr int kCheckBox = 20;

// Divides the width of the 52 Latin letters by 52, rounding down, with 1 as the least: a font
// measuring the sample at 364 pixels gives 7.
int AverageCharWidth(const FieldFont& font)
{
  static const std::string sample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return std::max(1, font.textWidth(sample) / static_cast<int>(sample.size()));
}

}  // namespace

bool ShowsFieldControl(std::string_view tag, std::string_view type)
{
  if (tag == "select" || tag == "textarea" || tag == "button") return true;
  return tag == "input" && !EqualsNoCase(type, "hidden") && !EqualsNoCase(type, "image");
}

std::string DefaultButtonLabel(std::string_view type)
{
  return EqualsNoCase(type, "reset") ? "Reset" : EqualsNoCase(type, "button") ? "" : "Submit Query";
}

FieldBoxSize FieldBox(const FieldDescription& field, const FieldFont& font)
{
  const int line = std::max(1, font.lineHeight);
  if (field.tag == "textarea") {
    // A missing or non-positive cols or rows falls back to 20 by 2, and the 1000 cap bounds the
    // box whatever the attribute says.
    const int cols = field.cols > 0 ? std::min(field.cols, 1000) : 20;
    const int rows = field.rows > 0 ? std::min(field.rows, 1000) : 2;
    return {cols * AverageCharWidth(font) + 2 * kFrame + kBar, rows * line + 2 * kFrame};
  }
  if (field.tag == "select") {
    int widest = 0;
    for (const std::string& option : field.options) widest = std::max(widest, font.textWidth(option));
    // A size above 1 (capped at 100) sets the rows; otherwise a multiple list shows 4 rows and a
    // drop-down 1.
    const int rows = field.size > 1 ? std::min(field.size, 100) : field.multiple ? 4 : 1;
    const int width = std::max(widest, 2 * AverageCharWidth(font)) + 2 * kFrame + kBar;
    return {width, rows == 1 ? line + 2 * kFrame : rows * line + 2 * kFrame};
  }
  const std::string type = ToLowerAscii(field.type);
  if (field.tag == "button" || type == "submit" || type == "reset" || type == "button")
    return {std::max(font.textWidth(field.label) + 2 * kButtonMargin, 2 * kButtonMargin), line + 2 * kFrame + 2};
  if (type == "checkbox" || type == "radio") return {kCheckBox, kCheckBox};
  const int size = field.size > 0 ? std::min(field.size, 1000) : 20;
  return {size * AverageCharWidth(font) + 2 * kFrame, line + 2 * kFrame};
}

}  // namespace vetra::web
