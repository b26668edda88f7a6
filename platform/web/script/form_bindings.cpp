/*
 * Builds the native half of the page's form objects. A table of C functions, each taking a page
 * node first, is gathered into one object and handed to the form glue script, together with the
 * page objects' script, the global object and the document. The glue wraps the natives in
 * properties. The natives read and write field state through the form fields' model, and ask the
 * script host to submit a form or focus a field. When a native gets a wrong kind of node, it
 * answers undefined, false, -1 or an empty list, or changes nothing.
 */
#include "platform/web/script/form_bindings.h"

#include <duktape.h>

#include <algorithm>

#include "platform/base/trace.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/form_glue.h"
#include "platform/web/script/script_engine.h"
#include "platform/web/script/script_values.h"

namespace vetra::web {
namespace {

// Every native takes the node first; an object that is no node of the page answers undefined.
Node* NodeArg(duk_context* ctx) { return NodeOfObject(ctx, 0); }

// FieldValue reads through this test, so an option's value comes from the model. SetFieldValue
// only accepts nodes that pass IsFormField.
bool IsFieldOrOption(const Node& node) { return IsFormField(node) || node.IsElement("option"); }

duk_ret_t IsField(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  duk_push_boolean(ctx, node != nullptr && IsFieldOrOption(*node));
  return 1;
}

duk_ret_t FieldValue(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  if (node == nullptr || !IsFieldOrOption(*node)) return 0;
  PushString(ctx, Value(*node));
  return 1;
}

duk_ret_t SetFieldValue(duk_context* ctx)
{
  if (Node* node = NodeArg(ctx); node != nullptr && IsFormField(*node)) SetValue(*node, StringOf(ctx, 1));
  return 0;
}

duk_ret_t FieldDefaultValue(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  if (node == nullptr) return 0;
  // A node that is not a form field falls back to its value attribute.
  PushString(ctx, IsFormField(*node) ? DefaultValue(*node) : node->AttributeOr("value"));
  return 1;
}

// A yes/no state that one kind of element keeps (an input's check, an option's selection): any
// other node reads as false, and setting it there does nothing.
constexpr char kInput[] = "input";
constexpr char kOption[] = "option";

// The tag and the accessor are template arguments, so each table entry below is its own function.
// A tag used as a template argument needs linkage, which is why kInput and kOption are named
// arrays rather than literals.
template <const char* Tag, auto Get>
duk_ret_t ElementFlag(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  duk_push_boolean(ctx, node != nullptr && node->IsElement(Tag) && Get(*node));
  return 1;
}

template <const char* Tag, auto Set>
duk_ret_t SetElementFlag(duk_context* ctx)
{
  if (Node* node = NodeArg(ctx); node != nullptr && node->IsElement(Tag)) Set(*node, duk_to_boolean(ctx, 1));
  return 0;
}

duk_ret_t FieldType(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  if (node == nullptr) return 0;
  // The namespace prefix calls the model's FieldType rather than this native of the same name.
  PushString(ctx, IsFormField(*node) ? vetra::web::FieldType(*node) : node->AttributeOr("type"));
  return 1;
}

duk_ret_t FieldForm(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  // Only element nodes are passed to FormOf. Anything else, or an element outside any form, gives
  // null rather than undefined.
  Node* form = node != nullptr && node->type == Node::Type::Element ? FormOf(*node) : nullptr;
  if (form == nullptr) duk_push_null(ctx);
  else PushNode(ctx, *form);
  return 1;
}

duk_ret_t OptionTextOf(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  if (node == nullptr) return 0;
  PushString(ctx, OptionText(*node));
  return 1;
}

duk_ret_t OptionIndex(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  int index = 0;
  // Walks up to the nearest select ancestor and takes the node's position in that select's
  // Options. With no select above, the index stays 0. If the node is not in the list, find returns
  // end and the index equals the list's length.
  for (Node* up = node != nullptr ? node->parent : nullptr; up != nullptr; up = up->parent) {
    if (!up->IsElement("select")) continue;
    const std::vector<Node*> options = Options(*up);
    index = static_cast<int>(std::find(options.begin(), options.end(), node) - options.begin());
    break;
  }
  duk_push_int(ctx, index);
  return 1;
}

duk_ret_t FormElementsOf(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  PushNodeList(ctx, node != nullptr && node->IsElement("form") ? FormElements(*node) : std::vector<Node*>{});
  return 1;
}

duk_ret_t SelectOptions(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  PushNodeList(ctx, node != nullptr && node->IsElement("select") ? Options(*node) : std::vector<Node*>{});
  return 1;
}

// Turns a script array of node objects into a node list, dropping each entry that is not a page
// node. The glue uses this to group fields that share a name.
duk_ret_t ListOf(duk_context* ctx)
{
  std::vector<Node*> nodes;
  const auto length = duk_get_length(ctx, 0);
  for (duk_uarridx_t i = 0; i < length; ++i) {
    duk_get_prop_index(ctx, 0, i);
    if (Node* node = NodeOfObject(ctx, -1)) nodes.push_back(node);
    duk_pop(ctx);
  }
  PushNodeList(ctx, nodes);
  return 1;
}

duk_ret_t SelectIndex(duk_context* ctx)
{
  Node* node = NodeArg(ctx);
  duk_push_int(ctx, node != nullptr && node->IsElement("select") ? SelectedIndex(*node) : -1);
  return 1;
}

duk_ret_t SetSelectIndex(duk_context* ctx)
{
  if (Node* node = NodeArg(ctx); node != nullptr && node->IsElement("select")) SetSelectedIndex(*node, duk_to_int(ctx, 1));
  return 0;
}

duk_ret_t SubmitFormOf(duk_context* ctx)
{
  if (Node* node = NodeArg(ctx); node != nullptr && node->IsElement("form")) HostOf(ctx).SubmitForm(*node);
  return 0;
}

duk_ret_t ResetFormOf(duk_context* ctx)
{
  if (Node* node = NodeArg(ctx); node != nullptr && node->IsElement("form")) ResetForm(*node);
  return 0;
}

duk_ret_t FocusFieldOf(duk_context* ctx)
{
  if (Node* node = NodeArg(ctx); node != nullptr && IsFormField(*node))
    HostOf(ctx).FocusField(*node, duk_to_boolean(ctx, 1));
  return 0;
}

// Collects the name attribute of each form on the page, in the order ForEachElement visits them,
// skipping unnamed forms. A name used by two forms appears twice. With no page, the array is
// empty.
duk_ret_t FormNames(duk_context* ctx)
{
  duk_push_array(ctx);
  duk_uarridx_t index = 0;
  if (Document* page = HostOf(ctx).Page()) {
    page->ForEachElement([&](const Node& element) {
      if (!element.IsElement("form")) return;
      const std::string name = element.AttributeOr("name");
      if (name.empty()) return;
      PushString(ctx, name);
      duk_put_prop_index(ctx, -2, index++);
    });
  }
  return 1;
}

struct FormNative {
  const char* name;
  duk_c_function function;
  duk_idx_t arguments;
};

// Each arguments count is the number of stack arguments Duktape gives that native. The glue
// reaches each native as a property of F under the name given here.
constexpr FormNative kNatives[] = {
    {"isField", &IsField, 1},          {"value", &FieldValue, 1},
    {"setValue", &SetFieldValue, 2},   {"defaultValue", &FieldDefaultValue, 1},
    {"checked", &ElementFlag<kInput, &Checked>, 1},
    {"setChecked", &SetElementFlag<kInput, &SetChecked>, 2},
    {"selected", &ElementFlag<kOption, &OptionSelected>, 1},
    {"setSelected", &SetElementFlag<kOption, &SetOptionSelected>, 2},
    {"type", &FieldType, 1},           {"form", &FieldForm, 1},
    {"optionText", &OptionTextOf, 1},  {"optionIndex", &OptionIndex, 1},
    {"elements", &FormElementsOf, 1},  {"options", &SelectOptions, 1},
    {"list", &ListOf, 1},              {"selectedIndex", &SelectIndex, 1},
    {"setSelectedIndex", &SetSelectIndex, 2}, {"submit", &SubmitFormOf, 1},
    {"reset", &ResetFormOf, 1},        {"formNames", &FormNames, 0},
    {"focus", &FocusFieldOf, 2},
};

// [glue function] -> called with the natives, the page objects' script, the global, the document.
duk_ret_t RunGlue(duk_context* ctx, void*)
{
  // On entry the glue function is on top. Above it go the natives object, the page objects' script
  // from PushDomGlue, the global object and the global's document. The extra global copy is
  // removed so exactly four arguments remain for duk_call.
  duk_push_object(ctx);
  for (const FormNative& call : kNatives) {
    duk_push_c_function(ctx, call.function, call.arguments);
    duk_put_prop_string(ctx, -2, call.name);
  }
  PushDomGlue(ctx);
  duk_push_global_object(ctx);
  duk_push_global_object(ctx);
  duk_get_prop_string(ctx, -1, "document");
  duk_remove(ctx, -2);
  duk_call(ctx, 4);
  return 1;
}

}  // namespace

void InstallFormBindings(duk_context* ctx)
{
  duk_push_lstring(ctx, kFormGlue.data(), kFormGlue.size());
  duk_push_string(ctx, "form objects");
  // pcompile in eval mode compiles the glue source, the pcall evaluates it to the glue function,
  // and the safe call passes that function to RunGlue. Whichever step fails leaves its error on
  // top, where it is printed.
  if (duk_pcompile(ctx, DUK_COMPILE_EVAL) != DUK_EXEC_SUCCESS || duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS ||
      duk_safe_call(ctx, &RunGlue, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    win::OutputDebugStringA(std::string("Script engine: ") + duk_safe_to_string(ctx, -1) + "\r\n");
  }
  // Each path leaves exactly one value, the glue's result or the error, and this pops it.
  duk_pop(ctx);
}

}  // namespace vetra::web
