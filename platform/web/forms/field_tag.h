#pragma once
// A form field in the page's layout: a box of the field's own size (field_box.h) that the window
// covers with the field's control; its options and text are the control's, never laid out.

#include <litehtml/litehtml.h>

#include <memory>

#include "platform/web/forms/field_box.h"

namespace vetra::web {

std::shared_ptr<litehtml::element> MakeFieldTag(const std::shared_ptr<litehtml::document>& doc, const FieldFont& font);

}  // namespace vetra::web
