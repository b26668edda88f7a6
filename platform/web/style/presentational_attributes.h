#pragma once
// Presentational attributes as the browser of the report server's pages read them in quirks mode:
// one table from tag and attribute to style (presentational_attributes.cpp), given to each element
// as its presentational style: stronger than the style every page starts from, weaker than the
// page's own style sheets and style attributes.
//
// Some attributes speak for other elements than their own, and are read there: a table's
// CELLPADDING, BORDER and BORDERCOLOR give its cells their padding and borders, a BODY's LINK its
// links' colour, a BASEFONT the size relative FONT sizes count from; a table inside CENTER or a
// block of ALIGN=center is centred.

#include <litehtml/litehtml.h>

#include <string>

#include "platform/web/style/rule_declarations.h"

namespace vetra::web {

// The presentational style of an element as style text ("property: value; ..."); empty when its
// attributes ask for none.
std::string PresentationalStyle(const litehtml::element& element);

// A number of pixels or a percentage as an attribute writes it ("708", "100%", " 20 ") as a style
// length ("708px", "100%"); empty when it is none.
std::string AttributeLength(const char* value);

// The layout's element of class Base with the presentational style of its attributes. Elements
// with the same attributes share what their style text gives (RuleDeclarations), as a long
// list's cells all say the same.
template <class Base>
class WithPresentationalStyle : public Base {
public:
  using Base::Base;

  void parse_attributes() override
  {
    Base::parse_attributes();
    const std::string text = PresentationalStyle(*this);
    if (text.empty()) return;
    const std::shared_ptr<litehtml::document> document = this->get_document();
    auto* source = document ? dynamic_cast<RuleDeclarationsSource*>(document->container()) : nullptr;
    if (source != nullptr) {
      if (const litehtml::style* read = source->Declarations().Find(text, {})) {
        this->m_style.combine(*read);
        return;
      }
    }
    this->m_style.add(text.c_str(), nullptr, this);
  }
};

}  // namespace vetra::web
