#pragma once
// The layout's elements for pictures: IMG and INPUT type=image, whose picture keeps its box and
// shows its ALT text when it cannot be shown.

#include <litehtml/litehtml.h>
#include <litehtml/el_image.h>

#include <memory>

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

}  // namespace vetra::web
