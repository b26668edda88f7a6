#pragma once
// The page's form fields as a model without a window: what each field holds now (typed, checked,
// chosen) beside what its markup says (the default a reset goes back to), radio groups, the
// options of a list, and the fields of a form in document order. The window's controls and the
// page's script both read and change fields through these. Texts are UTF-8.

#include <string>
#include <vector>

#include "platform/web/document/dom.h"

namespace vetra::web {

// What a field holds once the user or a script has changed it; unset parts follow the markup.
struct FieldState {
  bool valueSet = false;
  std::string value;
  bool checkedSet = false;
  bool checked = false;
  bool selectedSet = false;  // an OPTION's own choice
  bool selected = false;
};

// INPUT, SELECT, TEXTAREA or BUTTON.
bool IsFormField(const Node& element);
// The field's kind as the page's script reads it: "text", "password", "checkbox", "radio",
// "hidden", "submit", "reset", "button", "image", "file", "select-one", "select-multiple",
// "textarea"; an INPUT of an unknown type is a text field.
std::string FieldType(const Node& field);
bool IsTextField(const Node& field);    // text and password INPUTs
bool IsButtonField(const Node& field);  // submit, reset, button and image INPUTs, and BUTTON
bool IsDisabled(const Node& field);

// The FORM the element lies in, none outside a form.
Node* FormOf(const Node& element);
// The form's fields in document order (the image buttons left out, as form.elements has them).
std::vector<Node*> FormElements(Node& form);
// Every field of the page in document order: the order the keys go through them.
std::vector<Node*> PageFields(Node& root);

std::string DefaultValue(const Node& field);
std::string Value(const Node& field);
// What the user typed or the script set; line breaks of a single-line field are dropped.
void SetValue(Node& field, std::string value);
bool Checked(const Node& field);
// Checking a radio button unchecks the others of its group (same name, same form).
void SetChecked(Node& field, bool checked);

// The OPTIONs of a SELECT (those in OPTGROUPs too), in order.
std::vector<Node*> Options(Node& select);
std::string OptionText(const Node& option);   // its text, blanks collapsed
std::string OptionValue(const Node& option);  // its value attribute, else its text
bool OptionSelected(Node& option);
void SetOptionSelected(Node& option, bool selected);
// The first chosen option (-1 when none); a drop-down list always shows one.
int SelectedIndex(Node& select);
void SetSelectedIndex(Node& select, int index);
bool IsMultiple(const Node& select);
// Rows a SELECT shows: 1 for a drop-down list, its size (4 for a multiple one without size).
int ListRows(const Node& select);

// Every field of the form back to what its markup says.
void ResetForm(Node& form);

}  // namespace vetra::web
