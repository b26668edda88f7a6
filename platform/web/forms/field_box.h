#pragma once
// The room a form field takes on the page, as the browser of the pages' time gave it: a text
// field as wide as its size in average characters of the fields' font, a list as tall as its
// rows, a text area of its cols and rows, a button as wide as its text. The window puts the
// field's control over that room.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vetra::web {

// Whether an element (lower-case tag and type attribute as written) is shown as a control:
// INPUT (not hidden, not an image button, which shows its picture), SELECT, TEXTAREA, BUTTON.
bool ShowsFieldControl(std::string_view tag, std::string_view type);

struct FieldFont {
  std::function<int(const std::string& utf8)> textWidth;  // pixels of a text in the fields' font
  int lineHeight = 16;
};

struct FieldDescription {
  std::string tag;   // lower case
  std::string type;  // as written
  int size = 0;      // the size attribute, 0 when absent
  int cols = 0;
  int rows = 0;
  bool multiple = false;
  std::string label;                 // a button's text
  std::vector<std::string> options;  // a list's option texts
};

struct FieldBoxSize {
  int width = 0;
  int height = 0;
};

FieldBoxSize FieldBox(const FieldDescription& field, const FieldFont& font);

// What a button without a value says.
std::string DefaultButtonLabel(std::string_view type);

}  // namespace vetra::web
