/*
 * Implements the native half of the page's document objects for the Duktape engine. Each native
 * call reads the node out of its argument object's hidden pointer and works on the document model
 * through the dom_edit calls. It pushes its result back, running its body inside GuardedCall.
 * InstallDomBindings runs the glue script with a table of these natives, the global object and the
 * document object, then keeps the glue's answer in the global stash. PushNode keeps one script
 * object per node in a stash map keyed by the node's address, and gives each new object the glue's
 * prototype and init. DispatchDomEvent hands an event to the glue's dispatch and reads the answer
 * back, so InstallDomBindings must run before PushNode, PushDomGlue or DispatchDomEvent.
 */
#include "platform/web/script/dom_bindings.h"

#include <duktape.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/script/dom_glue.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/script_engine.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {
namespace {

// The key the engine's own element objects keep their node under, shared with them.
constexpr const char* kNodeKey = DUK_HIDDEN_SYMBOL("node");
// Stash object that maps each node's address text (from KeyOf) to the node's script object, so
// pushing the same node twice yields the very same object.
constexpr const char* kNodeObjectsKey = DUK_HIDDEN_SYMBOL("nodeObjects");
// Stash slot for the object the glue script returned (prototype, init, dispatch, collection);
// PushGlue and PushDomGlue read members from it.
constexpr const char* kGlueKey = DUK_HIDDEN_SYMBOL("domGlue");

// The natives that change the document go through this, so a script running without a page ends
// its call with an exception instead of dereferencing null.
Document& PageOf(duk_context* ctx)
{
  Document* page = HostOf(ctx).Page();
  if (page == nullptr) throw std::runtime_error("the script has no page");
  return *page;
}

// The node's address printed with %p; 32 bytes hold any pointer's text. The same node always gives
// the same key, which makes it the property name in the node-object map.
std::string KeyOf(const Node& node)
{
  char key[32];
  std::snprintf(key, sizeof key, "%p", static_cast<const void*>(&node));
  return key;
}

// Returns null for non-objects and for objects that carry no hidden node pointer, since
// duk_get_pointer yields NULL for any non-pointer value; the pop leaves the stack as it was.
Node* NodeAt(duk_context* ctx, duk_idx_t index)
{
  if (!duk_is_object(ctx, index)) return nullptr;
  duk_get_prop_string(ctx, index, kNodeKey);
  auto* node = static_cast<Node*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  return node;
}

// Every native that takes a node goes through this, so a plain object or a number passed as a node
// ends the call with this message instead of a null dereference.
Node& NodeArgument(duk_context* ctx, duk_idx_t index)
{
  Node* node = NodeAt(ctx, index);
  if (node == nullptr) throw std::runtime_error("Invalid argument: not a node of the page");
  return *node;
}

// Stack goes stash, glue, member; the two removes leave only the member, so the caller sees
// exactly one new value.
void PushGlue(duk_context* ctx, const char* member)
{
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kGlueKey);
  duk_get_prop_string(ctx, -1, member);
  duk_remove(ctx, -2);
  duk_remove(ctx, -2);
}

// Depth-first and in document order, elements only: the start node itself is never added, and text
// and comment children are neither matched nor descended into. The tag comparison is exact, so
// callers pass it already lower-cased; "*" matches every element.
void CollectByTag(Node& node, const std::string& tag, std::vector<Node*>& out)
{
  for (auto& child : node.children) {
    if (child->type != Node::Type::Element) continue;
    if (tag == "*" || child->tag == tag) out.push_back(child.get());
    CollectByTag(*child, tag, out);
  }
}

// "12" is an index, "" and "1a" are not; such names would collide with the array's numeric slots.
bool IsIndex(const std::string& key)
{
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An array of the nodes' objects that also finds each element by its id and name (the first of
// each), as that browser's lists do.
void PushNodes(duk_context* ctx, const std::vector<Node*>& nodes)
{
  // The first pass fills the numeric slots; the second pass adds names only after all of them
  // exist, so a named entry can copy the object already stored at its node's index.
  duk_push_array(ctx);
  duk_uarridx_t index = 0;
  for (Node* node : nodes) {
    PushNode(ctx, *node);
    duk_put_prop_index(ctx, -2, index++);
  }
  index = 0;
  for (Node* node : nodes) {
    for (const char* attribute : {"id", "name"}) {
      const std::string key = node->AttributeOr(attribute);
      // Skips names that would overwrite an index slot, the array's length, or the item, namedItem
      // and tags methods that the glue's collection() puts on the same array.
      if (key.empty() || IsIndex(key) || key == "length" || key == "item" || key == "namedItem" || key == "tags") continue;
      // The first element with a given id or name keeps it: for [a id="x", b name="x"], list.x is
      // a, and b's name is ignored.
      if (duk_has_prop_lstring(ctx, -1, key.data(), key.size())) continue;
      // index counts nodes whether or not their names were skipped, so it always points at this
      // node's own slot.
      duk_get_prop_index(ctx, -1, index);
      duk_put_prop_lstring(ctx, -2, key.data(), key.size());
    }
    // Advances once per node, after both its id and its name, keeping index in step with the first
    // loop.
    ++index;
  }
}

// ---- the native calls (N.name in the glue)

duk_ret_t NodeType(duk_context* ctx)
{
  // The numbers are the DOM's node type constants: 1 element, 3 text, 8 comment, 9 document; the
  // glue tests N.type(...) == 1 to tell elements apart.
  return GuardedCall(ctx, [ctx](std::string&) {
    switch (NodeArgument(ctx, 0).type) {
      case Node::Type::Element: duk_push_int(ctx, 1); break;
      case Node::Type::Text: duk_push_int(ctx, 3); break;
      case Node::Type::Comment: duk_push_int(ctx, 8); break;
      case Node::Type::Document: duk_push_int(ctx, 9); break;
    }
    return 1;
  });
}

duk_ret_t NodeTag(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const Node& node = NodeArgument(ctx, 0);
    switch (node.type) {
      // Upper-cased so that the glue's comparisons against 'A', 'AREA' and the tags() filter work
      // however the model stores the tag.
      case Node::Type::Element: PushString(ctx, ToUpperAscii(node.tag)); break;
      case Node::Type::Text: PushString(ctx, "#text"); break;
      case Node::Type::Comment: PushString(ctx, "#comment"); break;
      case Node::Type::Document: PushString(ctx, "#document"); break;
    }
    return 1;
  });
}

duk_ret_t NodeText(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const Node& node = NodeArgument(ctx, 0);
    // An element answers with the text of its whole subtree, while a text or comment node answers
    // with its own text.
    PushString(ctx, node.type == Node::Type::Element ? node.TextContent() : node.text);
    return 1;
  });
}

duk_ret_t SetNodeText(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    SetTextContent(PageOf(ctx), NodeArgument(ctx, 0), StringOf(ctx, 1), &error);
    return 0;
  });
}

duk_ret_t NodeHtml(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    PushString(ctx, InnerHtml(NodeArgument(ctx, 0)));
    return 1;
  });
}

duk_ret_t SetNodeHtml(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    SetInnerHtml(PageOf(ctx), NodeArgument(ctx, 0), StringOf(ctx, 1), &error);
    return 0;
  });
}

duk_ret_t NodeOuterHtml(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    PushString(ctx, OuterHtml(NodeArgument(ctx, 0)));
    return 1;
  });
}

// N.insertHtml(node, where, markup): where is that browser's "beforebegin", "afterbegin",
// "beforeend" or "afterend".
duk_ret_t InsertNodeHtml(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    Node& node = NodeArgument(ctx, 0);
    const std::string where = ToLowerAscii(StringOf(ctx, 1));
    const std::string html = StringOf(ctx, 2);
    Document& page = PageOf(ctx);
    // Both of these positions place the markup beside the node, so a node without a parent (the
    // document, or one not yet inserted) makes the call do nothing.
    if (where == "beforebegin" || where == "afterend") {
      if (node.parent == nullptr) return 0;
      // afterend goes through InsertHtmlAfter; beforebegin inserts into the parent with the node
      // itself as the reference, so the markup lands just before it.
      if (where == "afterend") InsertHtmlAfter(page, node, html, &error);
      else InsertHtml(page, *node.parent, &node, html, &error);
    } else if (where == "afterbegin" || where == "beforeend") {
      // afterbegin inserts before the current first child and beforeend passes no reference; on a
      // node with no children both pass null.
      Node* first = node.children.empty() ? nullptr : node.children.front().get();
      InsertHtml(page, node, where == "afterbegin" ? first : nullptr, html, &error);
    } else {
      // An unknown position changes nothing and is only reported through the error text.
      error = "Invalid argument: " + where;
    }
    return 0;
  });
}

duk_ret_t NodeParent(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    Node* parent = NodeArgument(ctx, 0).parent;
    if (parent == nullptr) duk_push_null(ctx);
    else PushNode(ctx, *parent);
    return 1;
  });
}

duk_ret_t NodeChildren(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    std::vector<Node*> children;
    // The list keeps text and comment children too; only the glue's children accessor filters it
    // down to elements.
    for (auto& child : NodeArgument(ctx, 0).children) children.push_back(child.get());
    PushNodes(ctx, children);
    return 1;
  });
}

duk_ret_t NodeAttribute(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const std::string* value = NodeArgument(ctx, 0).Attribute(StringOf(ctx, 1));
    if (value == nullptr) duk_push_null(ctx);
    else PushString(ctx, *value);
    return 1;
  });
}

duk_ret_t SetNodeAttribute(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    Node& node = NodeArgument(ctx, 0);
    // Attributes exist only on elements, so setting one on a text, comment or document node is
    // silently ignored.
    if (node.type != Node::Type::Element) return 0;
    const std::string value = StringOf(ctx, 2);
    // Only the value's size is checked against the page's text limit: with TextBytes at the limit
    // minus 3, a 4-byte value is refused and the attribute is left unchanged.
    if (PageOf(ctx).TextBytes() + value.size() > kMaxDocumentTextBytes) {
      error = "the page would hold too much text";
      return 0;
    }
    const std::string name = StringOf(ctx, 1);
    SetAttribute(PageOf(ctx), node, name, value);
    // A new src on an img asks the host for that picture; the name is compared ignoring case, so
    // "SRC" counts too.
    if (node.IsElement("img") && EqualsNoCase(name, "src")) HostOf(ctx).WantPicture(value);
    return 0;
  });
}

duk_ret_t RemoveNodeAttribute(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    RemoveAttribute(PageOf(ctx), NodeArgument(ctx, 0), StringOf(ctx, 1));
    return 0;
  });
}

duk_ret_t NodeAttributeNames(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const Node& node = NodeArgument(ctx, 0);
    duk_push_array(ctx);
    duk_uarridx_t index = 0;
    // Names come out in the order the node's attribute container keeps them; the glue's initNode
    // uses this list to find the on... handlers.
    for (const auto& [name, value] : node.attributes) {
      PushString(ctx, name);
      duk_put_prop_index(ctx, -2, index++);
    }
    return 1;
  });
}

duk_ret_t InsertNode(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    Node& parent = NodeArgument(ctx, 0);
    Node& child = NodeArgument(ctx, 1);
    // A null or undefined reference becomes nullptr, which is how appendChild asks for the end of
    // the list.
    Node* reference = duk_is_null_or_undefined(ctx, 2) ? nullptr : &NodeArgument(ctx, 2);
    // On success the child's own object is returned, as the DOM's insertBefore and appendChild
    // return their argument.
    if (InsertBefore(PageOf(ctx), parent, child, reference, &error)) duk_dup(ctx, 1);
    return 1;
  });
}

duk_ret_t RemoveNode(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    // The child's object is returned whether or not it was removed; a failed removal only sets the
    // error text.
    if (!RemoveChild(PageOf(ctx), NodeArgument(ctx, 0), NodeArgument(ctx, 1))) error = "the node is not a child of this one";
    duk_dup(ctx, 1);
    return 1;
  });
}

duk_ret_t CreateNode(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    std::string tag = StringOf(ctx, 0);
    // That browser also takes a whole tag ("<input type=radio>"): its name makes the element.
    if (!tag.empty() && tag.front() == '<') {
      // For "<input type=radio>" the first separator after index 1 is the space at 6, so substr(1,
      // 5) gives "input"; "<br/>" stops at '/' and gives "br".
      tag = tag.substr(1, tag.find_first_of(" \t\r\n/>", 1) - 1);
    }
    Node* node = CreateElement(PageOf(ctx), tag, &error);
    if (node != nullptr) PushNode(ctx, *node);
    // Returning 0 leaves the script with undefined when CreateElement refused the tag.
    return node != nullptr ? 1 : 0;
  });
}

duk_ret_t CreateText(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    Node* node = CreateTextNode(PageOf(ctx), StringOf(ctx, 0), &error);
    if (node != nullptr) PushNode(ctx, *node);
    return node != nullptr ? 1 : 0;
  });
}

duk_ret_t NodesByTag(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    Node& root = NodeArgument(ctx, 0);
    std::vector<Node*> found;
    // Lower-cased before the exact match in CollectByTag, so byTag(x, 'IMG') finds the same
    // elements as byTag(x, 'img').
    CollectByTag(root, ToLowerAscii(StringOf(ctx, 1)), found);
    PushNodes(ctx, found);
    return 1;
  });
}

duk_ret_t NodeById(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    // Looks up the id across the whole page; no root node is taken.
    const Node* found = PageOf(ctx).FindById(StringOf(ctx, 0));
    if (found == nullptr) duk_push_null(ctx);
    else PushNode(ctx, const_cast<Node&>(*found));  // the script's page is its to change
    return 1;
  });
}

duk_ret_t NodesByName(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const std::string name = StringOf(ctx, 0);
    std::vector<Node*> all;
    // Gathers every element on the page, then keeps only those whose name attribute equals the
    // argument exactly.
    CollectByTag(PageOf(ctx).Root(), "*", all);
    std::erase_if(all, [&](const Node* node) { return node->AttributeOr("name") != name; });
    PushNodes(ctx, all);
    return 1;
  });
}

duk_ret_t NodeList(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    std::vector<Node*> nodes;
    // Argument 0 is a script array; entries that are not node objects are dropped. The glue's
    // filterNodes uses this to turn a filtered array back into a list with id and name entries.
    const auto length = duk_get_length(ctx, 0);
    for (duk_uarridx_t i = 0; i < length; ++i) {
      duk_get_prop_index(ctx, 0, i);
      if (Node* node = NodeAt(ctx, -1)) nodes.push_back(node);
      duk_pop(ctx);
    }
    PushNodes(ctx, nodes);
    return 1;
  });
}

duk_ret_t StyleOf(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    PushString(ctx, InlineStyle(NodeArgument(ctx, 0), StringOf(ctx, 1)));
    return 1;
  });
}

duk_ret_t SetStyle(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    SetInlineStyle(PageOf(ctx), NodeArgument(ctx, 0), StringOf(ctx, 1), StringOf(ctx, 2));
    return 0;
  });
}

duk_ret_t PageVersion(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    // The glue compares this number with its cached collections' version to know when to rebuild
    // them.
    duk_push_number(ctx, static_cast<double>(PageOf(ctx).Version()));
    return 1;
  });
}

duk_ret_t Write(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    HostOf(ctx).Write(StringOf(ctx, 0));
    return 0;
  });
}

duk_ret_t Confirm(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    ScriptEngine& engine = ScriptEngine::Of(ctx);
    const std::string text = StringOf(ctx, 0);
    bool answer = false;
    {
      // The host's dialog is asked while this HostCall is alive; the inner block ends it before
      // the answer goes onto the stack.
      const ScriptEngine::HostCall waiting(engine);
      answer = engine.Host().Confirm(text);
    }
    duk_push_boolean(ctx, answer);
    return 1;
  });
}

duk_ret_t Prompt(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    ScriptEngine& engine = ScriptEngine::Of(ctx);
    const std::string text = StringOf(ctx, 0);
    const std::string value = StringOf(ctx, 1);
    std::optional<std::string> answer;
    {
      const ScriptEngine::HostCall waiting(engine);
      answer = engine.Host().Prompt(text, value);
    }
    // A prompt with no answer (std::nullopt) comes back to the script as null.
    if (answer) PushString(ctx, *answer);
    else duk_push_null(ctx);
    return 1;
  });
}

duk_ret_t SetStatus(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    HostOf(ctx).SetStatus(StringOf(ctx, 0));
    return 0;
  });
}

duk_ret_t Screen(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const ScriptHost::ScreenSize size = HostOf(ctx).Screen();
    duk_push_array(ctx);
    // Pushed as [width, height]; the glue reads them as screenSize[0] and screenSize[1].
    duk_push_int(ctx, size.width);
    duk_put_prop_index(ctx, -2, 0);
    duk_push_int(ctx, size.height);
    duk_put_prop_index(ctx, -2, 1);
    return 1;
  });
}

// N.report(error, where): a handler's error in the trace, as the engine writes script errors.
duk_ret_t Report(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string&) {
    const std::string where = StringOf(ctx, 1);
    // ReportError is handed a copy of the error value on top of the stack, and the pop afterwards
    // leaves the stack as the call found it.
    duk_dup(ctx, 0);
    ScriptEngine::Of(ctx).ReportError(where);
    duk_pop(ctx);
    return 0;
  });
}

// One native: the member name under N, the C function, and the argument count given to
// duk_push_c_function.
struct NativeCall {
  const char* name;
  duk_c_function function;
  duk_idx_t arguments;
};

// Duktape gives each function exactly its declared number of arguments, padding missing ones with
// undefined, so StringOf and NodeArgument can always read indices up to that count.
constexpr NativeCall kNatives[] = {
    {"type", &NodeType, 1},        {"tag", &NodeTag, 1},
    {"text", &NodeText, 1},        {"setText", &SetNodeText, 2},
    {"html", &NodeHtml, 1},        {"setHtml", &SetNodeHtml, 2},
    {"outer", &NodeOuterHtml, 1},  {"insertHtml", &InsertNodeHtml, 3},
    {"parent", &NodeParent, 1},    {"kids", &NodeChildren, 1},
    {"attr", &NodeAttribute, 2},   {"setAttr", &SetNodeAttribute, 3},
    {"removeAttr", &RemoveNodeAttribute, 2}, {"attrNames", &NodeAttributeNames, 1},
    {"insert", &InsertNode, 3},    {"remove", &RemoveNode, 2},
    {"create", &CreateNode, 1},    {"createText", &CreateText, 1},
    {"byTag", &NodesByTag, 2},     {"byId", &NodeById, 1},
    {"byName", &NodesByName, 1},   {"style", &StyleOf, 2},
    {"list", &NodeList, 1},
    {"setStyle", &SetStyle, 3},    {"version", &PageVersion, 0},
    {"write", &Write, 1},          {"confirm", &Confirm, 1},
    {"prompt", &Prompt, 2},        {"setStatus", &SetStatus, 1},
    {"screen", &Screen, 0},        {"report", &Report, 2},
};

// [glue function] -> the glue's result, called with the natives, the global and the document.
duk_ret_t RunGlue(duk_context* ctx, void*)
{
  // Builds N: one property per kNatives entry, each a C function.
  duk_push_object(ctx);
  for (const NativeCall& call : kNatives) {
    duk_push_c_function(ctx, call.function, call.arguments);
    duk_put_prop_string(ctx, -2, call.name);
  }
  // The glue function from the caller sits below; the global object and global.document follow N
  // as its second and third arguments.
  duk_push_global_object(ctx);
  duk_push_global_object(ctx);
  duk_get_prop_string(ctx, -1, "document");
  duk_remove(ctx, -2);
  // Calls the glue with three arguments; its return value replaces the function on the stack and
  // is RunGlue's single result.
  duk_call(ctx, 3);
  return 1;
}

// [object] -> kept as the node's object.
void Remember(duk_context* ctx, Node& node)
{
  node.pinned = true;
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kNodeObjectsKey);
  const std::string key = KeyOf(node);
  // The object to keep sits at -3, beneath the stash and the map; it is stored under the node's
  // key and stays on the stack after the two pops.
  duk_dup(ctx, -3);
  duk_put_prop_lstring(ctx, -2, key.data(), key.size());
  duk_pop_2(ctx);
}

}  // namespace

void InstallDomBindings(duk_context* ctx)
{
  // A fresh, empty node-object map exists before any node object is made.
  duk_push_global_stash(ctx);
  duk_push_object(ctx);
  duk_put_prop_string(ctx, -2, kNodeObjectsKey);
  duk_pop(ctx);
  // Compiles the glue source as eval code named "page objects"; running it yields the function
  // expression, which RunGlue then calls.
  duk_push_lstring(ctx, kDomGlue.data(), kDomGlue.size());
  duk_push_string(ctx, "page objects");
  if (duk_pcompile(ctx, DUK_COMPILE_EVAL) != DUK_EXEC_SUCCESS || duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS ||
      duk_safe_call(ctx, &RunGlue, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    // On any failure the error value is logged and popped, and no glue object is stored.
    win::OutputDebugStringA("Script engine: " + StringOf(ctx, -1) + "\r\n");
    duk_pop(ctx);
    return;
  }
  // Stores the glue's result object and pops it together with the stash.
  duk_push_global_stash(ctx);
  duk_dup(ctx, -2);
  duk_put_prop_string(ctx, -2, kGlueKey);
  duk_pop_2(ctx);
  if (Document* page = HostOf(ctx).Page()) {
    // The document object stands for the document's node.
    duk_push_global_object(ctx);
    duk_get_prop_string(ctx, -1, "document");
    // The existing global document object gets the root's pointer and becomes the root's
    // remembered object, so PushNode on the root yields that same object and the glue's `p !==
    // doc` checks hold.
    duk_push_pointer(ctx, &page->Root());
    duk_put_prop_string(ctx, -2, kNodeKey);
    Remember(ctx, page->Root());
    duk_pop_2(ctx);
  }
}

void PushNodeList(duk_context* ctx, const std::vector<Node*>& nodes)
{
  PushNodes(ctx, nodes);
}

Node* NodeOfObject(duk_context* ctx, int index)
{
  return NodeAt(ctx, index);
}

void PushDomGlue(duk_context* ctx)
{
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kGlueKey);
  duk_remove(ctx, -2);
}

void RememberNodeObject(duk_context* ctx, Node& node)
{
  Remember(ctx, node);
}

// A node already in the map returns its stored object; on a hit the two removes leave only that
// object on the stack.
void PushNode(duk_context* ctx, Node& node)
{
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kNodeObjectsKey);
  const std::string key = KeyOf(node);
  if (duk_get_prop_lstring(ctx, -1, key.data(), key.size())) {
    duk_remove(ctx, -2);
    duk_remove(ctx, -2);
    return;
  }
  // On a miss this pops the undefined lookup result, the map and the stash.
  duk_pop_3(ctx);
  duk_push_object(ctx);
  // The new object gets the glue's prototype and the node pointer, and is remembered before init
  // runs, so any PushNode of this node made during init finds it instead of making a second
  // object.
  PushGlue(ctx, "prototype");
  duk_set_prototype(ctx, -2);
  duk_push_pointer(ctx, &node);
  duk_put_prop_string(ctx, -2, kNodeKey);
  Remember(ctx, node);
  PushGlue(ctx, "init");
  duk_dup(ctx, -2);
  // A throwing init is reported, not rethrown; the object stays remembered either way.
  if (duk_pcall(ctx, 1) != DUK_EXEC_SUCCESS) ScriptEngine::Of(ctx).ReportError("page objects");
  // Drops init's result, leaving the node's object as the one value pushed.
  duk_pop(ctx);
}

bool DispatchDomEvent(ScriptEngine& engine, duk_context* ctx, Node& target, const DomEvent& event)
{
  // Used as the origin name when the call is reported, e.g. "onclick" for a click.
  const std::string origin = "on" + event.type;
  const ScriptEngine::Turn turn(engine);
  // The props object stays at the bottom of this call's stack until the end; the glue's dispatch
  // writes its answer onto it.
  duk_push_object(ctx);  // what the window tells; the glue answers in .allowed
  duk_push_int(ctx, event.clientX);
  duk_put_prop_string(ctx, -2, "clientX");
  duk_push_int(ctx, event.clientY);
  duk_put_prop_string(ctx, -2, "clientY");
  duk_push_int(ctx, event.button);
  duk_put_prop_string(ctx, -2, "button");
  duk_push_int(ctx, event.keyCode);
  duk_put_prop_string(ctx, -2, "keyCode");
  duk_push_boolean(ctx, event.shift);
  duk_put_prop_string(ctx, -2, "shift");
  duk_push_boolean(ctx, event.ctrl);
  duk_put_prop_string(ctx, -2, "ctrl");
  duk_push_boolean(ctx, event.alt);
  duk_put_prop_string(ctx, -2, "alt");
  if (event.related != nullptr) {
    // related is set only when the window gave a node, so dispatch sees it as missing and falls
    // back to null.
    PushNode(ctx, *event.related);
    duk_put_prop_string(ctx, -2, "related");
  }
  PushGlue(ctx, "dispatch");
  duk_push_undefined(ctx);
  PushNode(ctx, target);
  PushString(ctx, event.type);
  // Stack is props, dispatch, undefined, target, type, so -5 is props: dispatch is called with no
  // `this` and the arguments target, type and props.
  duk_dup(ctx, -5);
  engine.CallProtected(3, origin);
  // The answer is read from props.allowed; a missing or non-boolean value counts as allowed, so
  // only an explicit false cancels the default.
  duk_get_prop_string(ctx, -1, "allowed");
  const bool allowed = !duk_is_boolean(ctx, -1) || duk_get_boolean(ctx, -1);
  duk_pop_2(ctx);
  return allowed;
}

}  // namespace vetra::web
