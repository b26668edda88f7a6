#pragma once
// The layout's elements for pictures: IMG and INPUT type=image, whose picture keeps its box and
// shows its ALT text when it cannot be shown, and the BACKGROUND attribute of BODY, TABLE, TD
// and TH as the background picture it asks for.

#include <litehtml/litehtml.h>
#include <litehtml/el_image.h>

#include <memory>
#include <string>

namespace vetra::web {

// An IMG element or image button.
class PictureTag : public litehtml::el_image {
public:
  explicit PictureTag(const std::shared_ptr<litehtml::document>& doc) : el_image(doc) {}
  int render(int x, int y, int maxWidth, bool secondPass = false) override;
  void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

private:
  // Whether the picture can be shown (the layout knows its size).
  bool Shows();
};

// The style text a BACKGROUND attribute stands for; empty when there is none it can say.
std::string BackgroundAttributeStyle(const char* attribute);

// A tag of `Base` whose BACKGROUND attribute is its background picture.
template <class Base>
class WithBackgroundAttribute : public Base {
public:
  using Base::Base;
  void parse_attributes() override
  {
    const std::string style = BackgroundAttributeStyle(this->get_attr("background"));
    if (!style.empty()) this->m_style.add_property("background-image", style.c_str(), nullptr, false, this);
    Base::parse_attributes();
  }
};

}  // namespace vetra::web
