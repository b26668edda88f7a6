/*
 * Script source for the page's document objects, run once as the engine starts: a function of the
 * natives N, the global object and the document object. Every node accessor calls N afresh on each
 * read, so script objects hold no copy of the page. Collections wrap arrays built by N in a
 * callable Proxy, and handler attributes become compiled functions. dispatch walks from the target
 * up to the document, calling the property handler and then the attached ones. The function
 * returns prototype, init, dispatch and collection, which the natives keep and use.
 */
#pragma once
// The script half of the page's document objects: a function of the native calls (N), the
// global object and the document object, run once as the engine starts. It makes the object
// every node's object inherits from, the document's collections and methods, the event objects
// and their delivery, navigator, screen and the window's questions.

#include <string_view>

namespace vetra::web {

// A numeric style value gains "px" unless its name is unitless: width = 10 sets "10px", zIndex = 3
// sets "3". attachEvent keeps its lists under a non-enumerable own property, and each function is
// added only once. dispatch sets global.event and restores the old one in finally. It stops at the
// document, on cancelBubble, or after the target for types in noBubble, and a handler returning
// false clears returnValue. The document's lists are cached until N.version() changes; the
// starting version -1 forces a first build. The outerHTML setter inserts the markup before the
// node, then removes the node.
inline constexpr std::string_view kDomGlue = R"JS((function (N, global, doc) {
  var P = {};
  function accessor(object, name, get, set) {
    Object.defineProperty(object, name, { get: get, set: set || function () {}, configurable: true });
  }
  function str(v) { return v === undefined || v === null ? '' : String(v); }

  // A list of nodes that also finds its elements by id and name, as that browser's lists do.
  function filterNodes(list, keep) {
    var out = [];
    for (var i = 0; i < list.length; ++i) if (keep(list[i])) out.push(list[i]);
    return N.list(out);
  }
  function collection(list) {
    // The natives made the list with its elements' ids and names (script/dom_bindings.cpp).
    function named(key) { return Object.prototype.hasOwnProperty.call(list, key) ? list[key] : null; }
    list.item = function (i) { return typeof i == 'number' || /^\d+$/.test(str(i)) ? (list[+i] || null) : named(str(i)); };
    list.namedItem = function (n) { return named(str(n)); };
    list.tags = function (t) {
      t = str(t).toUpperCase();
      return collection(filterNodes(list, function (e) { return N.tag(e) == t; }));
    };
    // That browser's lists are also called: document.all('id'), document.forms(0).
    return new Proxy(function () {}, {
      get: function (t, k) { return list[k]; },
      set: function (t, k, v) { list[k] = v; return true; },
      has: function (t, k) { return k in list; },
      apply: function (t, self, args) { return list.item(args[0]); }
    });
  }

  // A handler attribute is a function of the event that sees the element's, its form's and the
  // document's names before the window's, as that browser's handlers do (onmouseover="src='b.gif'").
  function compile(code, name) {
    try {
      return new Function('event', 'with (document) with (this.form || {}) with (this) {\n' + code + '\n}');
    } catch (e) {
      N.report(e, name);
      return null;
    }
  }

  function cssName(p) { return p.replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); }); }
  var unitless = { 'z-index': 1, 'opacity': 1, 'font-weight': 1, 'zoom': 1, 'line-height': 1 };
  function styleOf(el) {
    return new Proxy({}, {
      get: function (t, k) {
        if (typeof k != 'string') return undefined;
        if (k == 'cssText') return N.attr(el, 'style') || '';
        if (k == 'styleFloat' || k == 'cssFloat') k = 'float';
        return N.style(el, cssName(k));
      },
      set: function (t, k, v) {
        k = String(k);
        if (k == 'cssText') { N.setAttr(el, 'style', str(v)); return true; }
        if (k == 'styleFloat' || k == 'cssFloat') k = 'float';
        var name = cssName(k);
        N.setStyle(el, name, typeof v == 'number' && !unitless[name] ? v + 'px' : str(v));
        return true;
      }
    });
  }

  accessor(P, 'nodeType', function () { return N.type(this); });
  accessor(P, 'nodeName', function () { return N.tag(this); });
  accessor(P, 'tagName', function () { return N.type(this) == 1 ? N.tag(this) : undefined; });
  var value = [function () { return N.type(this) == 1 ? null : N.text(this); },
               function (v) { if (N.type(this) != 1) N.setText(this, str(v)); }];
  accessor(P, 'nodeValue', value[0], value[1]);
  accessor(P, 'data', value[0], value[1]);
  accessor(P, 'innerHTML', function () { return N.html(this); }, function (v) { N.setHtml(this, str(v)); });
  accessor(P, 'innerText', function () { return N.text(this); }, function (v) { N.setText(this, str(v)); });
  accessor(P, 'outerHTML', function () { return N.outer(this); }, function (v) {
    var parent = N.parent(this);
    if (!parent) return;
    N.insertHtml(this, 'beforebegin', str(v));
    N.remove(parent, this);
  });
  accessor(P, 'textContent', function () { return N.text(this); }, function (v) { N.setText(this, str(v)); });
  accessor(P, 'parentNode', function () { return N.parent(this); });
  accessor(P, 'parentElement', function () { var p = N.parent(this); return p && p !== doc ? p : null; });
  accessor(P, 'childNodes', function () { return collection(N.kids(this)); });
  accessor(P, 'children', function () { return collection(filterNodes(N.kids(this), function (n) { return N.type(n) == 1; })); });
  accessor(P, 'firstChild', function () { var k = N.kids(this); return k.length ? k[0] : null; });
  accessor(P, 'lastChild', function () { var k = N.kids(this); return k.length ? k[k.length - 1] : null; });
  function sibling(node, step) {
    var p = N.parent(node);
    if (!p) return null;
    var k = N.kids(p);
    for (var i = 0; i < k.length; ++i) if (k[i] === node) return k[i + step] || null;
    return null;
  }
  accessor(P, 'nextSibling', function () { return sibling(this, 1); });
  accessor(P, 'previousSibling', function () { return sibling(this, -1); });
  accessor(P, 'ownerDocument', function () { return doc; });
  accessor(P, 'document', function () { return doc; });
  accessor(P, 'all', function () { return collection(N.byTag(this, '*')); });
  accessor(P, 'style', function () { return styleOf(this); });
  accessor(P, 'className', function () { return N.attr(this, 'class') || ''; }, function (v) { N.setAttr(this, 'class', str(v)); });
  ['id', 'src', 'href', 'name', 'title', 'alt', 'width', 'height', 'border', 'align', 'vAlign', 'bgColor', 'color',
   'face', 'size', 'type', 'value', 'target', 'action', 'method', 'colSpan', 'rowSpan', 'background', 'lang', 'dir',
   'hspace', 'vspace', 'useMap', 'cellPadding', 'cellSpacing', 'lowsrc', 'rel', 'content', 'httpEquiv', 'htmlFor']
    .forEach(function (name) {
      var attribute = name == 'httpEquiv' ? 'http-equiv' : name == 'htmlFor' ? 'for' : name.toLowerCase();
      accessor(P, name, function () { var v = N.attr(this, attribute); return v === null ? '' : v; },
               function (v) { N.setAttr(this, attribute, str(v)); });
    });

  P.getAttribute = function (n) {
    n = str(n);
    if (n == 'className') n = 'class';
    return N.attr(this, n);
  };
  P.setAttribute = function (n, v) {
    n = str(n);
    if (n == 'className') n = 'class';
    N.setAttr(this, n, str(v));
    if (/^on/i.test(n)) this[n.toLowerCase()] = compile(str(v), n);
  };
  P.removeAttribute = function (n) { N.removeAttr(this, str(n) == 'className' ? 'class' : str(n)); };
  P.hasAttribute = function (n) { return N.attr(this, str(n)) !== null; };
  P.appendChild = function (c) { return N.insert(this, c, null); };
  P.insertBefore = function (c, r) { return N.insert(this, c, r || null); };
  P.removeChild = function (c) { return N.remove(this, c); };
  P.replaceChild = function (n, o) { N.insert(this, n, o); return N.remove(this, o); };
  P.insertAdjacentHTML = function (where, html) { N.insertHtml(this, str(where), str(html)); };
  P.insertAdjacentText = function (where, text) {
    N.insertHtml(this, str(where), str(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;'));
  };
  P.hasChildNodes = function () { return N.kids(this).length > 0; };
  P.getElementsByTagName = function (t) { return collection(N.byTag(this, str(t))); };
  P.contains = function (o) { for (; o; o = o.parentNode) if (o === this) return true; return false; };
  P.click = function () { dispatch(this, 'click', {}); };
  P.focus = function () {};
  P.blur = function () {};
  var attached = '\u00ffattached';
  P.attachEvent = function (name, f) {
    if (!Object.prototype.hasOwnProperty.call(this, attached))
      Object.defineProperty(this, attached, { value: {}, enumerable: false });
    var list = this[attached][str(name).toLowerCase()] = this[attached][str(name).toLowerCase()] || [];
    if (list.indexOf(f) < 0) list.push(f);
    return true;
  };
  P.detachEvent = function (name, f) {
    var list = this[attached] && this[attached][str(name).toLowerCase()];
    if (list && list.indexOf(f) >= 0) list.splice(list.indexOf(f), 1);
  };
  P.addEventListener = function (type, f) { P.attachEvent.call(this, 'on' + type, f); };
  P.removeEventListener = function (type, f) { P.detachEvent.call(this, 'on' + type, f); };

  // Each element's handler attributes become its functions as it gets its object.
  function initNode(node) {
    if (N.type(node) != 1) return;
    var names = N.attrNames(node);
    for (var i = 0; i < names.length; ++i) {
      if (/^on/.test(names[i])) node[names[i]] = compile(N.attr(node, names[i]), names[i]);
    }
  }

  var noBubble = { focus: 1, blur: 1, load: 1, unload: 1, error: 1, change: 1, mouseenter: 1, mouseleave: 1 };
  function dispatch(target, type, props) {
    var ev = {
      type: type, srcElement: target, target: target, currentTarget: target, returnValue: true, cancelBubble: false,
      keyCode: props.keyCode || 0, which: props.keyCode || 0, charCode: type == 'keypress' ? props.keyCode || 0 : 0,
      clientX: props.clientX || 0, clientY: props.clientY || 0, x: props.clientX || 0, y: props.clientY || 0,
      button: props.button || 0, shiftKey: !!props.shift, ctrlKey: !!props.ctrl, altKey: !!props.alt,
      fromElement: type == 'mouseover' ? props.related || null : type == 'mouseout' ? target : null,
      toElement: type == 'mouseout' ? props.related || null : type == 'mouseover' ? target : null,
      relatedTarget: props.related || null
    };
    ev.preventDefault = function () { ev.returnValue = false; };
    ev.stopPropagation = function () { ev.cancelBubble = true; };
    var saved = global.event;
    global.event = ev;
    try {
      for (var el = target; el; el = el === doc ? null : N.parent(el)) {
        ev.currentTarget = el;
        var handlers = [];
        if (typeof el['on' + type] == 'function') handlers.push(el['on' + type]);
        var list = el[attached] && el[attached]['on' + type];
        if (list) handlers = handlers.concat(list);
        for (var i = 0; i < handlers.length; ++i) {
          var r;
          try { r = handlers[i].call(el, ev); } catch (e) { N.report(e, 'on' + type); }
          if (r === false) ev.returnValue = false;
        }
        if (ev.cancelBubble || noBubble[type]) break;
      }
    } finally {
      global.event = saved;
    }
    props.allowed = ev.returnValue !== false;
  }

  var cache = { version: -1 };
  function cached(name, make) {
    if (cache.version !== N.version()) cache = { version: N.version() };
    if (!cache[name]) cache[name] = make();
    return cache[name];
  }
  function elementsWhere(tag, keep) { return collection(filterNodes(N.byTag(doc, tag), keep)); }
  accessor(doc, 'all', function () { return cached('all', function () { return collection(N.byTag(doc, '*')); }); });
  accessor(doc, 'images', function () { return cached('images', function () { return collection(N.byTag(doc, 'img')); }); });
  accessor(doc, 'forms', function () { return cached('forms', function () { return collection(N.byTag(doc, 'form')); }); });
  accessor(doc, 'links', function () {
    return cached('links', function () {
      return elementsWhere('*', function (e) { var t = N.tag(e); return (t == 'A' || t == 'AREA') && N.attr(e, 'href') !== null; });
    });
  });
  accessor(doc, 'anchors', function () {
    return cached('anchors', function () { return elementsWhere('a', function (e) { return N.attr(e, 'name') !== null; }); });
  });
  accessor(doc, 'body', function () { return N.byTag(doc, 'body')[0] || null; });
  accessor(doc, 'documentElement', function () { return N.byTag(doc, 'html')[0] || null; });
  accessor(doc, 'childNodes', function () { return collection(N.kids(doc)); });
  accessor(doc, 'nodeType', function () { return 9; });
  accessor(doc, 'parentWindow', function () { return global; });
  accessor(doc, 'defaultView', function () { return global; });
  doc.getElementById = function (id) { return N.byId(str(id)); };
  doc.getElementsByTagName = function (t) { return collection(N.byTag(doc, str(t))); };
  doc.getElementsByName = function (n) { return collection(N.byName(str(n))); };
  doc.createElement = function (t) { return N.create(str(t)); };
  doc.createTextNode = function (t) { return N.createText(str(t)); };
  doc.write = function () { N.write(Array.prototype.join.call(arguments, '')); };
  doc.writeln = function () { N.write(Array.prototype.join.call(arguments, '') + '\n'); };
  doc.open = function () { return doc; };
  doc.close = function () {};
  doc.attachEvent = P.attachEvent;
  doc.detachEvent = P.detachEvent;
  doc.addEventListener = P.addEventListener;
  doc.removeEventListener = P.removeEventListener;

  // new Image(width, height): a picture made ahead, so that its address is fetched before it shows.
  global.Image = function (width, height) {
    var picture = doc.createElement('img');
    if (width !== undefined) picture.width = width;
    if (height !== undefined) picture.height = height;
    return picture;
  };
  global.event = null;
  global.navigator = {
    appName: 'Microsoft Internet Explorer', appCodeName: 'Mozilla',
    appVersion: '4.0 (compatible; MSIE 6.0; Windows NT 5.1)',
    userAgent: 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)',
    platform: 'Win32', cpuClass: 'x86', cookieEnabled: true, onLine: true,
    language: 'ko', userLanguage: 'ko', browserLanguage: 'ko', systemLanguage: 'ko',
    javaEnabled: function () { return false; }
  };
  var screenSize = N.screen();
  global.screen = { width: screenSize[0], height: screenSize[1], availWidth: screenSize[0], availHeight: screenSize[1],
                    colorDepth: 32, pixelDepth: 32 };
  var status = '', defaultStatus = '';
  accessor(global, 'status', function () { return status; }, function (v) { status = str(v); N.setStatus(status); });
  accessor(global, 'defaultStatus', function () { return defaultStatus; },
           function (v) { defaultStatus = str(v); if (!status) N.setStatus(defaultStatus); });
  global.confirm = function (text) { return N.confirm(str(text)); };
  global.prompt = function (text, value) { return N.prompt(str(text), value === undefined ? '' : str(value)); };

  return { prototype: P, init: initNode, dispatch: dispatch, collection: collection };
}))JS";

}  // namespace vetra::web
