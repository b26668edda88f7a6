/*
 * Carries out a script's changes to a Document's tree: making nodes, moving them in and out,
 * attributes, markup and text inside an element, and inline style. Each change first checks the
 * document's bounds (RoomFor and the nesting check) and refuses before anything moves. Ownership
 * then passes as unique_ptr between a parent's children and the document's detached list. The
 * document's element and text counts follow through Count(+1/-1), and a tree or attribute change
 * is noted only when the touched node lies under the Document node. Nodes are counted once when
 * made or read from markup and stay counted while detached; a node taken out for good is counted
 * out unless it holds something pinned, in which case the document keeps it.
 */
#include "platform/web/document/dom_edit.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/base/text.h"
#include "platform/web/document/html_writer.h"

namespace vetra::web {
namespace {

void Refuse(std::string* why, std::string reason)
{
  if (why != nullptr) *why = std::move(reason);
}

// The sums are checked against the caps, not the additions alone. With kMaxDocumentElements at
// 160,000, a document holding 159,999 elements may add one more, but not two.
bool RoomFor(const Document& document, std::size_t elements, std::size_t textBytes, std::string* why)
{
  if (document.Elements() + elements > kMaxDocumentElements) {
    Refuse(why, "the page would hold more than " + std::to_string(kMaxDocumentElements) + " elements");
    return false;
  }
  if (document.TextBytes() + textBytes > kMaxDocumentTextBytes) {
    Refuse(why, "the page would hold more than " + std::to_string(kMaxDocumentTextBytes / (1024 * 1024)) + " MB of text");
    return false;
  }
  return true;
}

// Searches the whole subtree, so a pinned grandchild keeps its removed ancestor alive too; Drop
// decides between keeping and freeing on this.
bool HoldsPinned(const Node& node)
{
  if (node.pinned) return true;
  return std::any_of(node.children.begin(), node.children.end(), [](const auto& child) { return HoldsPinned(*child); });
}

// Counts ancestors, the Document node included: BODY under HTML under the Document node has depth
// 2.
std::size_t DepthOf(const Node& node)
{
  std::size_t depth = 0;
  for (const Node* up = node.parent; up != nullptr; up = up->parent) ++depth;
  return depth;
}

// A leaf has height 1 and an element holding only text has height 2, so DepthOf(parent) +
// HeightOf(child) is the deepest level the subtree would reach once put in.
std::size_t HeightOf(const Node& node)
{
  std::size_t height = 0;
  for (const auto& child : node.children) height = std::max(height, HeightOf(*child));
  return height + 1;
}

// Changes to a subtree out of the tree are not reported, since the window does not show it.
void NoteTreeChange(Document& document, const Node& where)
{
  if (InTree(where)) document.TreeChanged();
}

// Takes the node out of wherever it is, for putting it in elsewhere.
std::unique_ptr<Node> Take(Document& document, Node& node)
{
  // A parentless node can only come from the document's detached list.
  if (node.parent == nullptr) return document.TakeDetached(node);
  Node& parent = *node.parent;
  auto& siblings = parent.children;
  const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == &node; });
  // The parent does not hold the node, so nothing is taken; InsertBefore turns this nullptr into a
  // refusal.
  if (found == siblings.end()) return nullptr;
  std::unique_ptr<Node> taken = std::move(*found);
  siblings.erase(found);
  taken->parent = nullptr;
  // The old parent is noted, so a node moved out of the tree is reported even when its new place
  // is detached.
  NoteTreeChange(document, parent);
  return taken;
}

// A node taken out for good: kept while a script holds something of it.
void Drop(Document& document, std::unique_ptr<Node> node)
{
  if (!node) return;
  if (HoldsPinned(*node)) {
    document.KeepDetached(std::move(node));
    return;
  }
  // Not pinned: counted out here and freed when `node` goes out of scope.
  document.Count(*node, -1);
}

void ReplaceChildren(Document& document, Node& element, std::vector<std::unique_ptr<Node>> children)
{
  // Moving out leaves the vector in an unspecified state, so it is cleared before the new children
  // go in.
  std::vector<std::unique_ptr<Node>> old = std::move(element.children);
  element.children.clear();
  for (auto& child : children) {
    child->parent = &element;
    element.children.push_back(std::move(child));
  }
  for (auto& child : old) {
    // Parent cleared first, so a kept child reads as detached (InTree false) and Take later looks
    // for it in the detached list.
    child->parent = nullptr;
    Drop(document, std::move(child));
  }
  NoteTreeChange(document, element);
}

// The style attribute's declarations, as written, name (lower case) and value.
std::vector<std::pair<std::string, std::string>> Declarations(std::string_view style)
{
  // Splits at every ';' and then at the first ':'. For example "Color : red;;x" gives only
  // ("color", "red"): the empty piece and "x", which has no colon, are skipped.
  std::vector<std::pair<std::string, std::string>> out;
  const auto trim = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
      text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
      text.remove_suffix(1);
    return text;
  };
  while (!style.empty()) {
    // find gives npos when no ';' is left; the min turns that into the whole rest, and the min
    // below keeps remove_prefix within the text.
    const std::size_t end = std::min(style.find(';'), style.size());
    const std::string_view declaration = style.substr(0, end);
    style.remove_prefix(std::min(end + 1, style.size()));
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = trim(declaration.substr(0, colon));
    if (!name.empty()) out.emplace_back(ToLowerAscii(name), std::string(trim(declaration.substr(colon + 1))));
  }
  return out;
}

}  // namespace

bool InTree(const Node& node)
{
  const Node* top = &node;
  while (top->parent != nullptr) top = top->parent;
  return top->type == Node::Type::Document;
}

Node* CreateElement(Document& document, std::string_view tag, std::string* why)
{
  // The new element counts against the caps at once, although it starts out detached.
  if (!RoomFor(document, 1, 0, why)) return nullptr;
  auto node = std::make_unique<Node>();
  node->type = Node::Type::Element;
  node->tag = ToLowerAscii(tag);
  document.Count(*node, 1);
  return &document.KeepDetached(std::move(node));
}

Node* CreateTextNode(Document& document, std::string_view text, std::string* why)
{
  if (!RoomFor(document, 0, text.size(), why)) return nullptr;
  auto node = std::make_unique<Node>();
  node->type = Node::Type::Text;
  node->text = text;
  document.Count(*node, 1);
  return &document.KeepDetached(std::move(node));
}

bool InsertBefore(Document& document, Node& parent, Node& child, Node* reference, std::string* why)
{
  // Text and comments hold no children, and a Document node is never put inside anything.
  if (parent.type == Node::Type::Text || parent.type == Node::Type::Comment || child.type == Node::Type::Document) {
    Refuse(why, "this node cannot hold that one");
    return false;
  }
  // Walks up from `parent`; meeting `child` means `child` is `parent` or one of its ancestors, and
  // the move would make a cycle.
  for (const Node* up = &parent; up != nullptr; up = up->parent) {
    if (up == &child) {
      Refuse(why, "a node cannot hold itself");
      return false;
    }
  }
  if (reference != nullptr && reference->parent != &parent) {
    Refuse(why, "the node to insert before is not a child of this one");
    return false;
  }
  // The reference is already a child of `parent`, so a child placed before itself stays where it
  // is, and no change is noted.
  if (reference == &child) return true;
  if (DepthOf(parent) + HeightOf(child) > kPageLimits.depth) {
    Refuse(why, "the page would be nested more than " + std::to_string(kPageLimits.depth) + " deep");
    return false;
  }
  // The child is taken out before the place is looked up, because erasing from the same sibling
  // list would spoil an iterator found earlier. Counts are not touched: the node stays counted
  // whether it is detached or in the tree.
  std::unique_ptr<Node> taken = Take(document, child);
  if (!taken) {
    Refuse(why, "the node is not one of this page's");
    return false;
  }
  taken->parent = &parent;
  auto& siblings = parent.children;
  const auto at = reference == nullptr ? siblings.end()
                                       : std::find_if(siblings.begin(), siblings.end(),
                                                      [&](const auto& sibling) { return sibling.get() == reference; });
  siblings.insert(at, std::move(taken));
  NoteTreeChange(document, parent);
  return true;
}

bool AppendChild(Document& document, Node& parent, Node& child, std::string* why)
{
  return InsertBefore(document, parent, child, nullptr, why);
}

bool RemoveChild(Document& document, Node& parent, Node& child)
{
  if (child.parent != &parent) return false;
  Drop(document, Take(document, child));
  return true;
}

void SetAttribute(Document& document, Node& element, std::string_view name, std::string_view value)
{
  const std::string key = ToLowerAscii(name);
  auto found = std::find_if(element.attributes.begin(), element.attributes.end(),
                            [&](const auto& attribute) { return attribute.first == key; });
  if (found == element.attributes.end()) {
    element.attributes.emplace_back(key, std::string(value));
  } else {
    // An equal value is left alone and no change is noted.
    if (found->second == value) return;
    found->second = value;
  }
  if (InTree(element)) document.AttributeChanged(element, key);
}

void RemoveAttribute(Document& document, Node& element, std::string_view name)
{
  const std::string key = ToLowerAscii(name);
  // Removes every attribute of that name, duplicates included; a change is noted only if something
  // was removed.
  const auto removed = std::erase_if(element.attributes, [&](const auto& attribute) { return attribute.first == key; });
  if (removed > 0 && InTree(element)) document.AttributeChanged(element, key);
}

std::string InnerHtml(const Node& element)
{
  return WriteChildren(element);
}

namespace {

// Markup read as the content of an element at `depth`, within what the document may hold.
std::optional<std::vector<std::unique_ptr<Node>>> ReadFragment(const Document& document, std::string_view html,
                                                              std::size_t depth, std::string* why)
{
  // Read as a page whose body holds the markup: what the parser puts in the head (a leading
  // style or script) comes first, as written.
  std::optional<Document> parsed = ParseHtml(std::string("<body>") + std::string(html), why);
  if (!parsed) return std::nullopt;
  std::vector<std::unique_ptr<Node>> children;
  // Only what the parser put under HTML's HEAD and BODY is lifted out, HEAD's first, so a leading
  // style or script keeps its place before the rest.
  for (auto& top : parsed->Root().children) {
    if (!top->IsElement("html")) continue;
    for (auto& part : top->children) {
      if (!part->IsElement("head") && !part->IsElement("body")) continue;
      for (auto& child : part->children) children.push_back(std::move(child));
      part->children.clear();
    }
  }
  std::size_t elements = 0;
  std::size_t bytes = 0;
  std::size_t height = 0;
  // Bytes cover text and comment nodes alike.
  const std::function<void(const Node&)> count = [&](const Node& node) {
    if (node.type == Node::Type::Element) ++elements;
    bytes += node.text.size();
    for (const auto& child : node.children) count(*child);
  };
  for (const auto& child : children) {
    count(*child);
    height = std::max(height, HeightOf(*child));
  }
  // The element's present children are still counted at this point, so room must exist for them
  // and the fragment together.
  if (!RoomFor(document, elements, bytes, why)) return std::nullopt;
  // The fragment's top nodes sit one level below `depth`; an element at depth 10 takes a fragment
  // of height 3 to 13.
  if (depth + height > kPageLimits.depth) {
    Refuse(why, "the page would be nested more than " + std::to_string(kPageLimits.depth) + " deep");
    return std::nullopt;
  }
  return children;
}

}  // namespace

bool SetInnerHtml(Document& document, Node& element, std::string_view html, std::string* why)
{
  // Nodes other than elements take the markup as plain text.
  if (element.type != Node::Type::Element) return SetTextContent(document, element, html, why);
  auto children = ReadFragment(document, html, DepthOf(element), why);
  if (!children) return false;
  // The fragment is counted in before ReplaceChildren counts the old children out.
  for (const auto& child : *children) document.Count(*child, 1);
  ReplaceChildren(document, element, std::move(*children));
  return true;
}

std::vector<Node*> InsertHtml(Document& document, Node& parent, Node* before, std::string_view html, std::string* why)
{
  // These refusals return nothing and leave `why` unset.
  if (parent.type != Node::Type::Element && parent.type != Node::Type::Document) return {};
  if (before != nullptr && before->parent != &parent) return {};
  auto children = ReadFragment(document, html, DepthOf(parent), why);
  if (!children || children->empty()) return {};
  auto& siblings = parent.children;
  auto at = before == nullptr ? siblings.end()
                              : std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == before; });
  std::vector<Node*> inserted;
  for (auto& child : *children) {
    document.Count(*child, 1);
    child->parent = &parent;
    inserted.push_back(child.get());
    // Each insert returns the new node's place, and stepping past it keeps the fragment's order:
    // a, b before X gives [a, X] and then [a, b, X].
    at = std::next(siblings.insert(at, std::move(child)));
  }
  NoteTreeChange(document, parent);
  return inserted;
}

std::vector<Node*> InsertHtmlAfter(Document& document, Node& reference, std::string_view html, std::string* why)
{
  Node* parent = reference.parent;
  if (parent == nullptr) return {};
  auto& siblings = parent->children;
  auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == &reference; });
  // The following sibling, or nullptr when `reference` is last, so the markup is appended.
  Node* before = at != siblings.end() && std::next(at) != siblings.end() ? std::next(at)->get() : nullptr;
  return InsertHtml(document, *parent, before, html, why);
}

std::string OuterHtml(const Node& element)
{
  return WriteNode(element);
}

// Only direct children are searched first: text and comments hold no children, so the first
// element child is the first element below in document order.
Node* NextElement(Node& node)
{
  for (auto& child : node.children) {
    if (child->type == Node::Type::Element) return child.get();
  }
  // Climbs one ancestor at a time, looking at the siblings after each node on the way up.
  for (Node* at = &node; at->parent != nullptr; at = at->parent) {
    auto& siblings = at->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == at; });
    for (++it; it != siblings.end(); ++it) {
      if ((*it)->type == Node::Type::Element) return it->get();
    }
  }
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> StyleDeclarations(std::string_view style)
{
  return Declarations(style);
}

bool SetTextContent(Document& document, Node& element, std::string_view text, std::string* why)
{
  if (element.type == Node::Type::Text || element.type == Node::Type::Comment) {
    // Checks the new length without taking the old one off; counting the node out and in again
    // makes the text bytes follow the new length.
    if (!RoomFor(document, 0, text.size(), why)) return false;
    document.Count(element, -1);
    element.text = text;
    document.Count(element, 1);
    NoteTreeChange(document, element);
    return true;
  }
  std::vector<std::unique_ptr<Node>> children;
  // Empty text leaves the element with no children at all.
  if (!text.empty()) {
    if (!RoomFor(document, 0, text.size(), why)) return false;
    auto node = std::make_unique<Node>();
    node->type = Node::Type::Text;
    node->text = text;
    document.Count(*node, 1);
    children.push_back(std::move(node));
  }
  ReplaceChildren(document, element, std::move(children));
  return true;
}

// A missing property gives an empty string.
std::string InlineStyle(const Node& element, std::string_view property)
{
  const std::string name = ToLowerAscii(property);
  std::string value;
  for (auto& [key, text] : Declarations(element.AttributeOr("style"))) {
    if (key == name) value = text;  // the last one holds
  }
  return value;
}

// Rewrites the whole attribute as "name: value; " pairs. With "color:red; margin:0; color:blue",
// setting color to green gives "color: green; margin: 0": the first match is replaced in place and
// later ones dropped. An empty value drops every match.
void SetInlineStyle(Document& document, Node& element, std::string_view property, std::string_view value)
{
  const std::string name = ToLowerAscii(property);
  std::string style;
  bool placed = false;
  for (auto& [key, text] : Declarations(element.AttributeOr("style"))) {
    if (key == name) {
      if (placed || value.empty()) continue;
      text = value;
      placed = true;
    }
    style += key + ": " + text + "; ";
  }
  if (!placed && !value.empty()) style += name + ": " + std::string(value) + "; ";
  if (!style.empty()) style.resize(style.size() - 2);  // the last "; "
  // With every declaration removed, the attribute stays, holding an empty value.
  SetAttribute(document, element, "style", style);
}

// Counts only the elements before each node among its siblings, and stops below the Document node,
// so HTML itself has no entry. A P that is BODY's third element gives [1, 2], BODY following HEAD.
// For a detached node the path runs from its detached top.
std::vector<std::size_t> ElementPath(const Node& element)
{
  std::vector<std::size_t> path;
  for (const Node* node = &element; node->parent != nullptr && node->parent->type != Node::Type::Document;
       node = node->parent) {
    std::size_t index = 0;
    for (const auto& sibling : node->parent->children) {
      if (sibling.get() == node) break;
      if (sibling->type == Node::Type::Element) ++index;
    }
    path.push_back(index);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Starts at the root's first element child; an empty path gives that element, and an index past a
// parent's elements gives nullptr.
Node* ElementAtPath(Document& document, const std::vector<std::size_t>& path)
{
  Node* node = nullptr;
  for (auto& top : document.Root().children) {
    if (top->type == Node::Type::Element) {
      node = top.get();
      break;
    }
  }
  for (std::size_t index : path) {
    if (node == nullptr) return nullptr;
    Node* next = nullptr;
    std::size_t at = 0;
    for (auto& child : node->children) {
      if (child->type != Node::Type::Element) continue;
      if (at++ == index) {
        next = child.get();
        break;
      }
    }
    node = next;
  }
  return node;
}

}  // namespace vetra::web
