/*
 * Keeps the live state of form fields over the parsed Node tree. Markup gives each field's and
 * option's defaults. A FieldState, created on the first change, records a value, checked or
 * selected flag, with a matching Set flag that says it overrides the markup. Readers prefer the
 * set state and fall back to attributes. Setters keep radio groups and single-choice lists to one
 * choice, and ResetForm drops the states so that the markup rules again. Fields and options are
 * found by depth-first walks of element children.
 */
#include "platform/web/forms/form_fields.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/base/text.h"

namespace vetra::web {
namespace {

// Created only on the first write, so a field never changed reads from its markup alone.
FieldState& StateOf(Node& field)
{
  if (!field.field) field.field = std::make_shared<FieldState>();
  return *field.field;
}

// Preorder over element children; the starting node itself is never tested, and a match is still
// searched inside, so nested matches are listed too.
void Collect(Node& node, const std::function<bool(const Node&)>& keep, std::vector<Node*>& out)
{
  for (auto& child : node.children) {
    if (child->type != Node::Type::Element) continue;
    if (keep(*child)) out.push_back(child.get());
    Collect(*child, keep, out);
  }
}

// Drops leading and trailing blanks and turns each inner run into one space: " a \n b " gives "a
// b". The flag is set only once out holds text, and a trailing run is never followed by a
// character.
std::string CollapseBlanks(const std::string& text)
{
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Single-line values lose CR and LF entirely rather than turning them into spaces.
std::string WithoutLineBreaks(std::string text)
{
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

Node* SelectOf(Node& option)
{
  for (Node* up = option.parent; up != nullptr; up = up->parent)
    if (up->IsElement("select")) return up;
  return nullptr;
}

}  // namespace

bool IsFormField(const Node& element)
{
  return element.type == Node::Type::Element &&
         (element.tag == "input" || element.tag == "select" || element.tag == "textarea" || element.tag == "button");
}

// An absent or unknown input type reads as text, so type=EMAIL gives "text". A BUTTON is submit
// unless its type is reset or button.
std::string FieldType(const Node& field)
{
  if (field.tag == "select") return IsMultiple(field) ? "select-multiple" : "select-one";
  if (field.tag == "textarea") return "textarea";
  const std::string type = ToLowerAscii(field.AttributeOr("type"));
  if (field.tag == "button") return type == "reset" || type == "button" ? type : "submit";
  static constexpr const char* kKnown[] = {"text", "password", "checkbox", "radio", "hidden", "submit",
                                           "reset", "button", "image", "file"};
  for (const char* known : kKnown)
    if (type == known) return type;
  return "text";
}

bool IsTextField(const Node& field)
{
  if (!field.IsElement("input")) return false;
  const std::string type = FieldType(field);
  return type == "text" || type == "password";
}

bool IsButtonField(const Node& field)
{
  if (field.IsElement("button")) return true;
  if (!field.IsElement("input")) return false;
  const std::string type = FieldType(field);
  return type == "submit" || type == "reset" || type == "button" || type == "image";
}

bool IsDisabled(const Node& field)
{
  return field.Attribute("disabled") != nullptr;
}

Node* FormOf(const Node& element)
{
  for (Node* up = element.parent; up != nullptr; up = up->parent)
    if (up->IsElement("form")) return up;
  return nullptr;
}

// Image inputs are left out here, though PageFields still lists them.
std::vector<Node*> FormElements(Node& form)
{
  std::vector<Node*> out;
  Collect(form, [](const Node& n) { return IsFormField(n) && !(n.tag == "input" && FieldType(n) == "image"); }, out);
  return out;
}

std::vector<Node*> PageFields(Node& root)
{
  std::vector<Node*> out;
  Collect(root, [](const Node& n) { return IsFormField(n); }, out);
  return out;
}

// A select's value comes from its options, so it has no default of its own. A checkbox or radio
// without a value attribute defaults to "on".
std::string DefaultValue(const Node& field)
{
  if (field.tag == "textarea") {
    // The parser keeps the line break that follows the start tag out already.
    return field.TextContent();
  }
  if (field.tag == "select") return {};
  const std::string type = FieldType(field);
  if ((type == "checkbox" || type == "radio") && field.Attribute("value") == nullptr) return "on";
  return field.AttributeOr("value");
}

std::string Value(const Node& field)
{
  if (field.tag == "select") {
    // SelectedIndex and Options take a non-const node, but here they only read it.
    Node& select = const_cast<Node&>(field);
    const int index = SelectedIndex(select);
    return index < 0 ? std::string() : OptionValue(*Options(select)[static_cast<std::size_t>(index)]);
  }
  if (field.tag == "option") return OptionValue(field);
  if (field.field && field.field->valueSet) return field.field->value;
  return DefaultValue(field);
}

void SetValue(Node& field, std::string value)
{
  if (field.tag == "select") {
    const std::vector<Node*> options = Options(field);
    for (std::size_t i = 0; i < options.size(); ++i)
      if (OptionValue(*options[i]) == value) return SetSelectedIndex(field, static_cast<int>(i));
    return SetSelectedIndex(field, -1);
  }
  FieldState& state = StateOf(field);
  state.valueSet = true;
  state.value = field.tag == "textarea" ? std::move(value) : WithoutLineBreaks(std::move(value));
}

bool Checked(const Node& field)
{
  if (field.field && field.field->checkedSet) return field.field->checked;
  return field.Attribute("checked") != nullptr;
}

void SetChecked(Node& field, bool checked)
{
  FieldState& state = StateOf(field);
  state.checkedSet = true;
  state.checked = checked;
  // Unchecking, or checking anything but a radio, touches only this field. An unnamed radio
  // belongs to no group.
  if (!checked || FieldType(field) != "radio") return;
  const std::string name = field.AttributeOr("name");
  if (name.empty()) return;
  Node* form = FormOf(field);
  Node* scope = form;
  // Without a form, the group spans the whole tree from its root, but it holds only radios that
  // also have no form, since FormOf must equal form.
  if (scope == nullptr)
    for (scope = &field; scope->parent != nullptr;) scope = scope->parent;
  std::vector<Node*> group;
  Collect(*scope, [&](const Node& n) {
    return n.IsElement("input") && FieldType(n) == "radio" && n.AttributeOr("name") == name && FormOf(n) == form;
  }, group);
  for (Node* other : group) {
    if (other == &field) continue;
    FieldState& otherState = StateOf(*other);
    otherState.checkedSet = true;
    otherState.checked = false;
  }
}

std::vector<Node*> Options(Node& select)
{
  std::vector<Node*> out;
  Collect(select, [](const Node& n) { return n.tag == "option"; }, out);
  return out;
}

std::string OptionText(const Node& option)
{
  return CollapseBlanks(option.TextContent());
}

std::string OptionValue(const Node& option)
{
  if (const std::string* value = option.Attribute("value")) return *value;
  return OptionText(option);
}

bool OptionSelected(Node& option)
{
  // In a one-row single-choice list, the answer follows SelectedIndex, which falls back to the
  // first option.
  if (Node* select = SelectOf(option); select != nullptr && !IsMultiple(*select) && ListRows(*select) == 1) {
    // A drop-down list shows one option always: the first when none is chosen.
    const std::vector<Node*> options = Options(*select);
    const int index = SelectedIndex(*select);
    return index >= 0 && options[static_cast<std::size_t>(index)] == &option;
  }
  if (option.field && option.field->selectedSet) return option.field->selected;
  return option.Attribute("selected") != nullptr;
}

void SetOptionSelected(Node& option, bool selected)
{
  Node* select = SelectOf(option);
  // Selecting in a single-choice list first clears every option, this one included, and then sets
  // this one. Deselecting, or any change in a multiple list, touches only this option.
  if (selected && select != nullptr && !IsMultiple(*select)) {
    for (Node* other : Options(*select)) {
      FieldState& state = StateOf(*other);
      state.selectedSet = true;
      state.selected = false;
    }
  }
  FieldState& state = StateOf(option);
  state.selectedSet = true;
  state.selected = selected;
}

// A multiple list gives its first chosen option. A single list gives the first option set true by
// a setter; otherwise it gives the last one marked in markup, so marks on options 1 and 3 give 3.
// With none chosen, a drop-down gives 0 and a list box -1.
int SelectedIndex(Node& select)
{
  const std::vector<Node*> options = Options(select);
  int last = -1;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Node& option = *options[i];
    const bool chosen = option.field && option.field->selectedSet ? option.field->selected
                                                                 : option.Attribute("selected") != nullptr;
    if (!chosen) continue;
    // A single-choice list whose markup marks several keeps the last, as the parser of its time did.
    if (IsMultiple(select)) return static_cast<int>(i);
    if (option.field && option.field->selectedSet) return static_cast<int>(i);
    last = static_cast<int>(i);
  }
  if (last >= 0) return last;
  return !IsMultiple(select) && ListRows(select) == 1 && !options.empty() ? 0 : -1;
}

void SetSelectedIndex(Node& select, int index)
{
  // Every option gets a set flag, so an index out of range, such as -1, leaves none selected.
  const std::vector<Node*> options = Options(select);
  for (std::size_t i = 0; i < options.size(); ++i) {
    FieldState& state = StateOf(*options[i]);
    state.selectedSet = true;
    state.selected = static_cast<int>(i) == index;
  }
}

bool IsMultiple(const Node& select)
{
  return select.Attribute("multiple") != nullptr;
}

// Matches FieldBox's rows: size=1 with multiple gives 4, and size=500 gives 100.
int ListRows(const Node& select)
{
  const int size = std::atoi(select.AttributeOr("size").c_str());
  if (size > 1) return std::min(size, 100);
  return IsMultiple(select) ? 4 : 1;
}

// Options lose their state along with the fields, and the form node itself is untouched because
// Collect skips its starting node.
void ResetForm(Node& form)
{
  std::vector<Node*> nodes;
  Collect(form, [](const Node& n) { return IsFormField(n) || n.tag == "option"; }, nodes);
  for (Node* node : nodes) node->field.reset();
}

}  // namespace vetra::web
