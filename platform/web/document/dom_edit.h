#pragma once
// Changing a page's document as its script does: making nodes, moving them in and out of the tree,
// attributes, the markup and text inside an element, and an element's own style. Every change is
// noted in the document (Document::Changes) for the window that shows it. What a change would
// take past the document's bounds (kMaxDocumentElements, kMaxDocumentTextBytes, the nesting of
// kPageLimits) is refused, with `why` saying so, and changes nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/document/dom.h"

namespace vetra::web {

// New nodes, out of the tree and kept by the document until put in. nullptr past the bounds.
Node* CreateElement(Document& document, std::string_view tag, std::string* why = nullptr);
Node* CreateTextNode(Document& document, std::string_view text, std::string* why = nullptr);

// Puts `child` into `parent` before `reference` (at the end when nullptr), taking it from where it
// was. Refused when `reference` is not a child of `parent`, or `child` would hold itself.
bool InsertBefore(Document& document, Node& parent, Node& child, Node* reference, std::string* why = nullptr);
bool AppendChild(Document& document, Node& parent, Node& child, std::string* why = nullptr);
// Takes `child` out of `parent`: kept while a script holds it or anything inside it, else freed.
bool RemoveChild(Document& document, Node& parent, Node& child);

void SetAttribute(Document& document, Node& element, std::string_view name, std::string_view value);
void RemoveAttribute(Document& document, Node& element, std::string_view name);

// The markup of what the element holds, and the element's content replaced by markup read as
// the page's parser reads it (within the page's limits).
std::string InnerHtml(const Node& element);
bool SetInnerHtml(Document& document, Node& element, std::string_view html, std::string* why = nullptr);
// Markup read as SetInnerHtml does, put in right after `reference` (document.write); the nodes
// put in (none when refused, `why` then says why).
std::vector<Node*> InsertHtmlAfter(Document& document, Node& reference, std::string_view html, std::string* why = nullptr);
// The same into `parent` before its child `before` (at the end when nullptr).
std::vector<Node*> InsertHtml(Document& document, Node& parent, Node* before, std::string_view html,
                              std::string* why = nullptr);
// The element's own markup (itself and what it holds).
std::string OuterHtml(const Node& element);
// The element after `node` in document order (inside it first), or nullptr at the end.
Node* NextElement(Node& node);
// The declarations of a style attribute as written: name (lower case) and value.
std::vector<std::pair<std::string, std::string>> StyleDeclarations(std::string_view style);
// The element's content replaced by one piece of text.
bool SetTextContent(Document& document, Node& element, std::string_view text, std::string* why = nullptr);

// One property of the element's own style (its style attribute), by its CSS name; setting an
// empty value removes it.
std::string InlineStyle(const Node& element, std::string_view property);
void SetInlineStyle(Document& document, Node& element, std::string_view property, std::string_view value);

// True when the node is part of the document's tree.
bool InTree(const Node& node);
// Where an element lies below the HTML element: its place among each parent's elements, and the
// element at such a place (nullptr when none is).
std::vector<std::size_t> ElementPath(const Node& element);
Node* ElementAtPath(Document& document, const std::vector<std::size_t>& path);

}  // namespace vetra::web
