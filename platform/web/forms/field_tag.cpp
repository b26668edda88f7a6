/*
 * Makes the litehtml element for form fields. While its attributes are parsed, it reads its tag
 * and attributes into a FieldDescription, keeps the text and option texts of its children, and
 * removes those children so that none of them is laid out. It then adds its FieldBox size to its
 * own style in pixels before litehtml's own attribute parsing runs. Drawing does nothing.
 */
#include "platform/web/forms/field_tag.h"

#include <cstdlib>
#include <string>

namespace vetra::web {
namespace {

class FieldTag : public litehtml::html_tag {
public:
  FieldTag(const std::shared_ptr<litehtml::document>& doc, FieldFont font) : html_tag(doc), m_font(std::move(font)) {}

  void parse_attributes() override
  {
    FieldDescription field;
    field.tag = get_tagName() != nullptr ? get_tagName() : "";
    for (char& c : field.tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    field.type = Attribute("type");
    field.size = std::atoi(Attribute("size").c_str());
    field.cols = std::atoi(Attribute("cols").c_str());
    field.rows = std::atoi(Attribute("rows").c_str());
    field.multiple = get_attr("multiple") != nullptr;
    // The control shows the field's content: nothing of it is laid out. (Read again when a
    // script changes an attribute, the field keeps what its content was.)
    if (!m_children.empty()) {
      get_text(m_content);
      CollectOptions(*this, m_options);
      m_children.clear();
    }
    field.options = m_options;
    if (field.tag == "button") {
      // Its text as it shows on the button: blanks and line breaks collapsed.
      std::string label;
      // Leading blanks are skipped and each inner run of blanks becomes one space, so "\n  Go
      // now\n" gives "Go now" once the trailing space is popped.
      for (const char c : m_content) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank && (label.empty() || label.back() == ' ')) continue;
        label += blank ? ' ' : c;
      }
      if (!label.empty() && label.back() == ' ') label.pop_back();
      field.label = label;
    } else {
      // For an input, a present value attribute is the label even when it is empty. Without one,
      // the type is already lower-cased by Attribute, so DefaultButtonLabel gives "Reset", "" or
      // "Submit Query".
      const char* value = get_attr("value");
      field.label = value != nullptr ? value : DefaultButtonLabel(field.type);
    }
    if (ShowsFieldControl(field.tag, field.type)) {
      const FieldBoxSize box = FieldBox(field, m_font);
      // Sizes are written as whole pixels: a box 158 wide gives "158px".
      m_style.add_property("width", (std::to_string(box.width) + "px").c_str(), nullptr, false, this);
      m_style.add_property("height", (std::to_string(box.height) + "px").c_str(), nullptr, false, this);
    } else if (field.tag == "input" && Attribute("type") == "hidden") {
      m_style.add_property("display", "none", nullptr, false, this);
    }
    html_tag::parse_attributes();
  }
  // The control's window covers the box.
  void draw(litehtml::uint_ptr, int, int, const litehtml::position*) override {}

private:
  // Only the type is lower-cased, so the comparisons with it see one case. Other attributes come
  // back as written, and an absent one as empty.
  std::string Attribute(const char* name) const
  {
    const char* value = get_attr(name);
    std::string out = value != nullptr ? value : "";
    if (std::string(name) == "type")
      for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }
  // A depth-first walk in document order that stops at each OPTION, so options wrapped in other
  // elements are still found. The tag is compared only in all-lower or all-upper case.
  static void CollectOptions(const litehtml::element& element, std::vector<std::string>& out)
  {
    for (std::size_t i = 0; i < element.get_children_count(); ++i) {
      const litehtml::element::ptr child = element.get_child(static_cast<int>(i));
      const char* tag = child->get_tagName();
      if (tag != nullptr && (std::string(tag) == "option" || std::string(tag) == "OPTION")) {
        std::string text;
        child->get_text(text);
        out.push_back(text);
      } else {
        CollectOptions(*child, out);
      }
    }
  }

  FieldFont m_font;
  std::string m_content;
  std::vector<std::string> m_options;
};

}  // namespace

std::shared_ptr<litehtml::element> MakeFieldTag(const std::shared_ptr<litehtml::document>& doc, const FieldFont& font)
{
  return std::make_shared<FieldTag>(doc, font);
}

}  // namespace vetra::web
