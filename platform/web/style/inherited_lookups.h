#pragma once
// Style values an element hands down, remembered while a page's elements are styled.
//
// Styling an element asks for some forty of its properties, and each one it inherits (its font,
// colour, white-space...) is asked again of its container, and of that one's container, up to
// the page's top: a cell's text asked every inherited property of every element around it.
// While the page is styled, top down, each element remembers what it answered for the elements
// inside it; what it answers cannot change until the next element around it is styled again.
// An element whose own style names a variable does not remember: reading its style looks
// properties up before the style has set them.
// Only the elements being styled remember (those around the one being styled: a stack as deep
// as the page's nesting), so the page keeps no more than it did.

#include <litehtml/litehtml.h>

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace vetra::web {

class InheritedLookups {
public:
  // An element's styling begins, inside those of the elements around it (it ends in End).
  void Begin(const litehtml::element* element);
  void End();
  // What `element` answered for an inherited property, if it is being styled and answered it
  // before; nullptr as an answer is an answer (the property is set nowhere up).
  bool Find(const litehtml::element* element, std::string_view name, const char** value) const;
  void Keep(const litehtml::element* element, std::string_view name, const char* value);

private:
  struct Answer {
    char name[40];
    std::size_t length;
    const char* value;
  };
  struct Styling {
    const litehtml::element* element;
    std::vector<Answer> answers;
  };
  const Styling* Of(const litehtml::element* element) const;
  std::vector<Styling> m_styling;  // the elements being styled, the page's top first
  std::size_t m_depth = 0;         // how many of m_styling are in use (the rest keep their room)
};

// The container of a page whose elements remember what they answer while styled.
class InheritedLookupsSource {
public:
  virtual InheritedLookups& Lookups() = 0;

protected:
  ~InheritedLookupsSource() = default;
};

template <class Base>
class RemembersInheritedStyle : public Base {
public:
  using Base::Base;

  void parse_styles(bool is_reparse) override
  {
    InheritedLookups* lookups = LookupsOfPage();
    // Its own style, read as its styling begins, may look up what it sets further on.
    const char* own = this->get_attr("style");
    if (lookups == nullptr || (own != nullptr && std::strstr(own, "var(") != nullptr)) return Base::parse_styles(is_reparse);
    lookups->Begin(this);
    try {
      Base::parse_styles(is_reparse);
    } catch (...) {
      lookups->End();
      throw;
    }
    lookups->End();
  }

  const litehtml::tchar_t* get_style_property(const litehtml::tchar_t* name, bool inherited,
                                              const litehtml::tchar_t* def = nullptr) const override
  {
    if (!inherited || name == nullptr || m_lookups == nullptr) return Base::get_style_property(name, inherited, def);
    const std::string_view key(name);
    const char* value = nullptr;
    if (!m_lookups->Find(this, key, &value)) {
      value = Base::get_style_property(name, inherited, nullptr);
      m_lookups->Keep(this, key, value);
    }
    return value != nullptr ? value : def;
  }

private:
  InheritedLookups* LookupsOfPage()
  {
    const std::shared_ptr<litehtml::document> document = this->get_document();
    auto* source = document ? dynamic_cast<InheritedLookupsSource*>(document->container()) : nullptr;
    m_lookups = source != nullptr ? &source->Lookups() : nullptr;
    return m_lookups;
  }
  InheritedLookups* m_lookups = nullptr;
};

}  // namespace vetra::web
