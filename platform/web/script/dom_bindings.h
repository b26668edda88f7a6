#pragma once
// The page's document as its script sees it: elements as objects (attributes, markup and text,
// style, the tree and changing it), document.all, images, forms, links and anchors,
// getElementsByTagName and ByName, document.write, events with both browsers' event objects,
// navigator, screen, window.status, confirm and prompt. A thin layer over the document model
// (dom_edit.h), which knows nothing of the script engine.

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/document/dom.h"

struct duk_hthread;

namespace vetra::web {

class ScriptEngine;

// Installs the objects into the engine's globals (once, as the engine starts).
void InstallDomBindings(duk_hthread* ctx);

// Pushes the script's object for the node: the same object each time for the same node.
void PushNode(duk_hthread* ctx, Node& node);
// An array of the nodes' objects that also finds each by its id and name.
void PushNodeList(duk_hthread* ctx, const std::vector<Node*>& nodes);
// The node an object of the page stands for, or nullptr.
Node* NodeOfObject(duk_hthread* ctx, int index);
// The object the page objects' script made (its prototype, init, dispatch, collection).
void PushDomGlue(duk_hthread* ctx);

// [object] -> becomes the node's object (an OBJECT element's control stands for its element).
void RememberNodeObject(duk_hthread* ctx, Node& node);

// What the window tells of an event: where the pointer is (view coordinates), which button, which
// key.
struct DomEvent {
  std::string type;  // "click", "mouseover", ...
  int clientX = 0;
  int clientY = 0;
  int button = 0;  // the pressed buttons as that browser counts them: 1 left, 2 right, 4 middle
  int keyCode = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  Node* related = nullptr;  // the element the pointer came from (mouseover) or goes to (mouseout)
};

// Delivers the event to the element's handlers and up through its parents, each as a function of
// the element (`this`) with the event. False when a handler cancelled what the event does
// by default (it returned false, set returnValue to false or called preventDefault).
bool DispatchDomEvent(ScriptEngine& engine, duk_hthread* ctx, Node& target, const DomEvent& event);

}  // namespace vetra::web
