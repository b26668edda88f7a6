#pragma once
// The page's document tree, as far as the page host needs it: elements with their attributes,
// text, and lookups by id. Text is UTF-8 (the parser's and the script engine's encoding).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vetra::web {

struct FieldState;  // forms/form_fields.h

struct Node {
  enum class Type { Document, Element, Text, Comment };

  Type type = Type::Element;
  std::string tag;  // lower case
  std::vector<std::pair<std::string, std::string>> attributes;  // names lower case
  std::string text;  // Text and Comment nodes
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;
  // An SVG or MathML element: whatever its name, its text is read as markup, never as it stands.
  bool foreign = false;
  // A script or the page host holds the node: taken out of the tree, it is kept, not freed.
  bool pinned = false;
  // A form field's live state (what was typed, checked or chosen), kept with its element.
  std::shared_ptr<FieldState> field;

  bool IsElement(std::string_view name) const { return type == Type::Element && tag == name; }
  // The attribute's value, or nullptr; names compare without regard to case.
  const std::string* Attribute(std::string_view name) const;
  std::string AttributeOr(std::string_view name, std::string fallback = {}) const;
  // All text below the node, in document order.
  std::string TextContent() const;
};

class Document {
public:
  Document();
  explicit Document(std::unique_ptr<Node> root);

  const Node& Root() const { return *m_root; }
  Node& Root() { return *m_root; }
  // Elements in document order.
  void ForEachElement(const std::function<void(const Node&)>& visit) const;
  const Node* FindById(std::string_view id) const;
  const Node* FindFirst(std::string_view tag) const;
  // The TITLE element's text with blanks stripped at both ends and runs collapsed.
  std::string Title() const;

  // What changed since the window last looked (dom_edit.h makes the changes): the tree itself, or
  // only attributes of elements in it, which the layout can apply in place.
  struct Changes {
    bool tree = false;
    std::vector<std::pair<const Node*, std::string>> attributes;  // element, attribute name
  };
  bool Changed() const { return m_changes.tree || !m_changes.attributes.empty(); }
  // Goes up with every change, for what a script keeps of the tree (its collections).
  std::uint64_t Version() const { return m_version; }
  Changes TakeChanges() { return std::exchange(m_changes, {}); }
  void TreeChanged();
  void AttributeChanged(const Node& element, std::string name);

  // Nodes out of the tree that a script may still hold (made and not yet put in, or taken out).
  Node& KeepDetached(std::unique_ptr<Node> node);
  std::unique_ptr<Node> TakeDetached(const Node& node);
  // Elements and bytes of text the document holds, kept ones included: what script may add is
  // bounded by these (kMaxDocumentElements, kMaxDocumentTextBytes).
  std::size_t Elements() const { return m_elements; }
  std::size_t TextBytes() const { return m_textBytes; }
  // Counts a subtree in (+1) or out (-1) of what the document holds.
  void Count(const Node& subtree, int sign);

private:
  std::unique_ptr<Node> m_root;
  std::vector<std::unique_ptr<Node>> m_detached;
  Changes m_changes;
  std::uint64_t m_version = 0;
  std::size_t m_elements = 0;
  std::size_t m_textBytes = 0;
};

// What one page may be for the viewer to lay it out, counted on what the layout is given (text
// with its blanks as they show, no comments, no markup inside scripts). The layout keeps 2.5 to
// 7 KB for every element, some 400 bytes for every word and blank of the text and some 25 bytes
// for every byte of style, and works down the nesting on the stack: past these a page would take
// the memory and time the page asks for. A report server's list of 3000 recordings (27,000
// elements, 63,000 boxes) passes at half of them; the largest page accepted takes some 360 MB
// and a few seconds. Browsers stop nesting at the same depth.
struct PageLimits {
  std::size_t elements;    // elements and comments (and start tags outside comments, scripts and styles)
  std::size_t depth;       // elements inside one another, HTML and BODY included
  // Characters of the text between the tags (scripts and styles aside) as the layout is given
  // them (shown_text.h): a run of blanks that collapses is one.
  std::size_t textChars;
  std::size_t styleBytes;  // STYLE elements and style attributes together
  // What the parser may take while it reads the page: a page whose markup makes it build far
  // more than the page writes, or work long on little, is stopped there.
  std::size_t parserBytes;
  std::chrono::milliseconds parseTime;
  // What matching the page's style against its elements may take: selector compounds times the
  // elements each selector is tried at (what bounding the rest takes), elements a selector may
  // match (the layout keeps a record of each, some 32 bytes), and selector tests in all, some
  // 25 nanoseconds each (a combinator that looks at every ancestor or earlier sibling makes
  // these grow as a power of the page's depth): a few seconds at most.
  std::size_t styleCompoundsAtElements;
  std::size_t styleMatches;
  double styleTests;
  // The boxes the layout makes and lays out: elements, and the words and blanks of their text
  // (shown_text.h), some 0.5 to 7 KB each.
  std::size_t layoutBoxes;
};
inline constexpr PageLimits kPageLimits{
    80'000, 512, 512 * 1024, 1024 * 1024, 64 * 1024 * 1024, std::chrono::seconds(5), 50'000'000, 4'000'000, 100'000'000,
    150'000,
};

// What a page's document may hold while its script changes it: the page's limits are checked
// again when the layout reads the changed page; these bound the memory before that.
inline constexpr std::size_t kMaxDocumentElements = 2 * kPageLimits.elements;
inline constexpr std::size_t kMaxDocumentTextBytes = 16 * 1024 * 1024;

// Parses HTML (UTF-8) as a browser does: a broken page still gives a document. A page past
// `limits` gives none, and `why` (when given) says which limit it passed. What matching its style
// would cost is the style's to bound (style/page_parse.h).
std::optional<Document> ParseHtml(std::string_view utf8, std::string* why = nullptr,
                                  const PageLimits& limits = kPageLimits);

}  // namespace vetra::web
