#pragma once
// Style rules' declarations read once per page.
//
// The layout reads the declarations of a style rule from the rule's text at every element the
// rule matches: a long table's cells read "display: table-cell; vertical-align: inherit;
// padding: 1px" thousands of times over, which was most of what styling a long list cost. The
// page's elements ask RuleDeclarations instead, which reads each rule's text once for the page
// and gives every element what it read. Where what the text gives may differ from element to
// element, each element reads it itself, as before: a value naming a variable (var(), looked up
// at the element) and the background shorthand (whose position tokens add to a position the
// element already has).

#include <litehtml/litehtml.h>

#include <cstddef>
#include <string>
#include <unordered_map>

namespace vetra::web {

class RuleDeclarations {
public:
  // The declarations of a rule's text, its pictures' addresses against `baseUrl`; nullptr where
  // the element is to read the text itself.
  const litehtml::style* Find(const std::string& text, const std::string& baseUrl);
  // One rule's text was read at an element.
  void CountRead() { ++m_reads; }
  // Rules' texts read since the page was begun: once for each rule that matched, where the
  // elements could share what was read.
  std::size_t Reads() const { return m_reads; }
  // A new page: nothing read for the last one holds.
  void Clear();

private:
  std::unordered_map<std::string, litehtml::style> m_read;  // by base address and text
  std::size_t m_reads = 0;
};

// The container of a page whose elements share what its rules' texts give.
class RuleDeclarationsSource {
public:
  virtual RuleDeclarations& Declarations() = 0;

protected:
  ~RuleDeclarationsSource() = default;
};

// The layout's element of class Base, taking a matched rule's declarations from its page's
// RuleDeclarations.
template <class Base>
class SharesRuleDeclarations : public Base {
public:
  using Base::Base;

  void add_style(const litehtml::tstring& text, const litehtml::tstring& baseUrl) override
  {
    RuleDeclarations* declarations = DeclarationsOfPage();
    if (declarations != nullptr) {
      if (const litehtml::style* read = declarations->Find(text, baseUrl)) {
        this->m_style.combine(*read);
        return;
      }
      declarations->CountRead();
    }
    Base::add_style(text, baseUrl);
  }

private:
  RuleDeclarations* DeclarationsOfPage() const
  {
    const std::shared_ptr<litehtml::document> document = this->get_document();
    auto* source = document ? dynamic_cast<RuleDeclarationsSource*>(document->container()) : nullptr;
    return source != nullptr ? &source->Declarations() : nullptr;
  }
};

}  // namespace vetra::web
