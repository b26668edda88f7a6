#include "platform/web/script/table_bindings.h"

#include <duktape.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/document/table_edit.h"
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/guarded_call.h"
#include "platform/web/script/script_engine.h"
#include "platform/web/script/script_values.h"
#include "platform/web/script/table_glue.h"

namespace vetra::web {
namespace {

Document& PageOf(duk_context* ctx)
{
  Document* page = HostOf(ctx).Page();
  if (page == nullptr) throw std::runtime_error("the script has no page");
  return *page;
}

// The node an argument stands for; the table calls of an object that is no node of the page fail
// as that browser's did.
Node& NodeArgument(duk_context* ctx, duk_idx_t index)
{
  Node* node = NodeOfObject(ctx, index);
  if (node == nullptr) throw std::runtime_error("Invalid argument.");
  return *node;
}

TablePartList ListArgument(duk_context* ctx, duk_idx_t index)
{
  const std::string name = StringOf(ctx, index);
  if (name == "cells") return TablePartList::cells;
  if (name == "bodies") return TablePartList::bodies;
  return TablePartList::rows;
}

// A THEAD, TFOOT or CAPTION by its tag (lower case); nothing else is a part the calls make.
std::string PartArgument(duk_context* ctx, duk_idx_t index)
{
  std::string tag = ToLowerAscii(StringOf(ctx, index));
  if (tag != "thead" && tag != "tfoot" && tag != "caption") throw std::runtime_error("Invalid argument.");
  return tag;
}

void PushNodeOrNull(duk_context* ctx, Node* node)
{
  if (node == nullptr) duk_push_null(ctx);
  else PushNode(ctx, *node);
}

// T.kind(node): which of the table's kinds of object the node's is ("table", "section", "row",
// "cell"), "" for any other.
duk_ret_t Kind(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    const Node* node = NodeOfObject(ctx, 0);
    const char* kind = "";
    if (node != nullptr && node->IsElement("table")) kind = "table";
    else if (node != nullptr && IsTableSection(*node)) kind = "section";
    else if (node != nullptr && node->IsElement("tr")) kind = "row";
    else if (node != nullptr && (node->IsElement("td") || node->IsElement("th"))) kind = "cell";
    duk_push_string(ctx, kind);
    return 1;
  });
}

// T.list(owner, list): the whole list, also by id and name.
duk_ret_t List(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    PushNodeList(ctx, TableList(NodeArgument(ctx, 0), ListArgument(ctx, 1)));
    return 1;
  });
}

duk_ret_t Count(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    duk_push_int(ctx, static_cast<int>(TableList(NodeArgument(ctx, 0), ListArgument(ctx, 1)).size()));
    return 1;
  });
}

// T.at(owner, list, index): one item, null past the end.
duk_ret_t At(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    const std::vector<Node*> items = TableList(NodeArgument(ctx, 0), ListArgument(ctx, 1));
    const double index = duk_to_number(ctx, 2);
    PushNodeOrNull(ctx, index >= 0 && index < static_cast<double>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr);
    return 1;
  });
}

duk_ret_t Part(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    PushNodeOrNull(ctx, TablePart(NodeArgument(ctx, 0), PartArgument(ctx, 1)));
    return 1;
  });
}

// T.index(node, "row" | "section" | "cell").
duk_ret_t Index(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    const Node& node = NodeArgument(ctx, 0);
    const std::string which = StringOf(ctx, 1);
    duk_push_int(ctx, which == "cell" ? CellIndex(node) : which == "section" ? SectionRowIndex(node) : RowIndex(node));
    return 1;
  });
}

// T.insert(owner, index): a new row of a table or section, or a new cell of a row.
duk_ret_t Insert(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    Node* made = InsertTableItem(PageOf(ctx), NodeArgument(ctx, 0), duk_to_int(ctx, 1), &error);
    if (made == nullptr) return 0;
    PushNode(ctx, *made);
    return 1;
  });
}

duk_ret_t Remove(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    DeleteTableItem(PageOf(ctx), NodeArgument(ctx, 0), duk_to_int(ctx, 1), &error);
    return 0;
  });
}

duk_ret_t Create(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx](std::string& error) {
    Node* made = CreateTablePart(PageOf(ctx), NodeArgument(ctx, 0), PartArgument(ctx, 1), &error);
    if (made == nullptr) return 0;
    PushNode(ctx, *made);
    return 1;
  });
}

duk_ret_t Drop(duk_context* ctx)
{
  return GuardedCall(ctx, [ctx] {
    DeleteTablePart(PageOf(ctx), NodeArgument(ctx, 0), PartArgument(ctx, 1));
    return 0;
  });
}

struct TableNative {
  const char* name;
  duk_c_function function;
  duk_idx_t arguments;
};

constexpr TableNative kNatives[] = {
    {"list", &List, 2},     {"count", &Count, 2},     {"at", &At, 3},         {"part", &Part, 2},
    {"index", &Index, 2},   {"insert", &Insert, 2},   {"remove", &Remove, 2}, {"create", &Create, 2},
    {"drop", &Drop, 2},     {"kind", &Kind, 1},
};

// [glue function] -> called with the natives and the page objects' script.
duk_ret_t RunGlue(duk_context* ctx, void*)
{
  duk_push_object(ctx);
  for (const TableNative& call : kNatives) {
    duk_push_c_function(ctx, call.function, call.arguments);
    duk_put_prop_string(ctx, -2, call.name);
  }
  PushDomGlue(ctx);
  duk_call(ctx, 2);
  return 1;
}

}  // namespace

void InstallTableBindings(duk_context* ctx)
{
  duk_push_lstring(ctx, kTableGlue.data(), kTableGlue.size());
  duk_push_string(ctx, "table objects");
  if (duk_pcompile(ctx, DUK_COMPILE_EVAL) != DUK_EXEC_SUCCESS || duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS ||
      duk_safe_call(ctx, &RunGlue, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    win::OutputDebugStringA(std::string("Script engine: ") + duk_safe_to_string(ctx, -1) + "\r\n");
  }
  duk_pop(ctx);
}

}  // namespace vetra::web
