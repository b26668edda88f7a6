/*
 * Holds a script that evaluates to a function that installs form behaviour on G.prototype, the
 * prototype shared by page objects. Every element therefore gets the same accessors, and each
 * getter chooses its behaviour by tagName or by asking F. Live state (value, checked, selected,
 * selectedIndex) goes through the natives, while default state and flags such as disabled are the
 * matching attributes. The function also wraps G.init, so each form initialised afterwards gets
 * its fields as named properties. It defines the page's forms by name on the document and adds the
 * Option constructor.
 */
#pragma once
// The script half of the page's form objects: run once after the page objects' own script
// (script/dom_glue.h), with the form natives (F), the page objects' script (G), the global object
// and the document. Fields get their live value, checked, selectedIndex, options, disabled,
// readOnly and form; forms their elements (also by name on the form itself), submit() and reset();
// new Option makes an option.

#include <string_view>

namespace vetra::web {

// optionsOf returns a Proxy over an empty function, so the options object can be both indexed and
// called as options(0). Every access re-reads the select's options through F.options, so the list
// never goes stale. Setting length only removes options from the end. A numeric index set to null
// removes that option, replaces an existing one, or appends. reset clears the form only if
// dispatching reset leaves props.allowed set. In fieldsNamed, one match gives the field, several
// give a collection, and none gives undefined. nameFields and the document loop skip names already
// present, so existing properties are not hidden.
inline constexpr std::string_view kFormGlue = R"JS((function (F, G, global, doc) {
  var P = G.prototype;
  function accessor(name, get, set) {
    Object.defineProperty(P, name, { get: get, set: set || function () {}, configurable: true });
  }
  function str(v) { return v === undefined || v === null ? '' : String(v); }
  function attr(el, name) { var v = el.getAttribute(name); return v === null ? '' : v; }
  function flag(name, attribute) {
    accessor(name, function () { return this.getAttribute(attribute) !== null; },
             function (v) { if (v) this.setAttribute(attribute, attribute); else this.removeAttribute(attribute); });
  }

  accessor('value', function () { return F.isField(this) ? F.value(this) : attr(this, 'value'); },
           function (v) { if (F.isField(this) && this.tagName != 'OPTION') F.setValue(this, str(v)); else this.setAttribute('value', str(v)); });
  accessor('defaultValue', function () { return F.defaultValue(this); },
           function (v) { if (this.tagName == 'TEXTAREA') this.innerText = str(v); else this.setAttribute('value', str(v)); });
  accessor('checked', function () { return F.checked(this); }, function (v) { F.setChecked(this, !!v); });
  flag('defaultChecked', 'checked');
  accessor('selected', function () { return F.selected(this); }, function (v) { F.setSelected(this, !!v); });
  flag('defaultSelected', 'selected');
  flag('disabled', 'disabled');
  flag('readOnly', 'readonly');
  flag('multiple', 'multiple');
  accessor('type', function () { return F.isField(this) ? F.type(this) : attr(this, 'type'); },
           function (v) { this.setAttribute('type', str(v)); });
  accessor('form', function () { return F.form(this); });
  accessor('text', function () { return this.tagName == 'OPTION' ? F.optionText(this) : this.innerText; },
           function (v) { this.innerText = str(v); });
  accessor('index', function () { return F.optionIndex(this); });
  accessor('elements', function () { return this.tagName == 'FORM' ? G.collection(F.elements(this)) : undefined; });
  accessor('selectedIndex', function () { return F.selectedIndex(this); }, function (v) { F.setSelectedIndex(this, +v); });

  function optionsOf(select) {
    function items() { return F.options(select); }
    function setLength(n) {
      var list = items();
      for (var i = list.length - 1; i >= n; --i) list[i].parentNode.removeChild(list[i]);
    }
    function add(option, before) {
      if (typeof before == 'number') before = items()[before] || null;
      if (before) before.parentNode.insertBefore(option, before); else select.appendChild(option);
    }
    function remove(i) { var o = items()[+i]; if (o) o.parentNode.removeChild(o); }
    return new Proxy(function () {}, {
      get: function (t, k) {
        if (k == 'length') return items().length;
        if (k == 'add') return add;
        if (k == 'remove') return remove;
        if (k == 'selectedIndex') return F.selectedIndex(select);
        if (k == 'item' || k == 'namedItem') return function (i) { return items()[i] || null; };
        return items()[k];
      },
      set: function (t, k, v) {
        if (k == 'length') setLength(+v);
        else if (k == 'selectedIndex') F.setSelectedIndex(select, +v);
        else if (/^\d+$/.test(str(k))) {
          var list = items(), old = list[+k];
          if (v === null || v === undefined) { if (old) old.parentNode.removeChild(old); }
          else if (old) old.parentNode.replaceChild(v, old);
          else select.appendChild(v);
        }
        return true;
      },
      has: function (t, k) { return k in items(); },
      apply: function (t, self, args) { return items()[args[0]] || null; }
    });
  }
  accessor('options', function () { return this.tagName == 'SELECT' ? optionsOf(this) : undefined; });
  accessor('length', function () {
    if (this.tagName == 'SELECT') return F.options(this).length;
    if (this.tagName == 'FORM') return F.elements(this).length;
    return undefined;
  }, function (v) { if (this.tagName == 'SELECT') optionsOf(this).length = v; });
  P.add = function (option, before) { optionsOf(this).add(option, before); };
  P.remove = function (i) { optionsOf(this).remove(i); };
  P.submit = function () { F.submit(this); };
  P.reset = function () {
    var props = {};
    G.dispatch(this, 'reset', props);
    if (props.allowed) F.reset(this);
  };
  var focus = P.focus;
  P.focus = function () { if (F.isField(this)) F.focus(this, false); else focus.call(this); };
  P.select = function () { if (F.isField(this)) F.focus(this, true); };

  // A form's fields by name on the form itself (form.user.value), a group of one name as a list.
  function fieldsNamed(form, name) {
    var all = F.elements(form), found = [];
    for (var i = 0; i < all.length; ++i)
      if (all[i].getAttribute('name') === name || all[i].getAttribute('id') === name) found.push(all[i]);
    return found.length == 1 ? found[0] : found.length ? G.collection(F.list(found)) : undefined;
  }
  function nameFields(form) {
    var all = F.elements(form);
    for (var i = 0; i < all.length; ++i) {
      [all[i].getAttribute('name'), all[i].getAttribute('id')].forEach(function (name) {
        if (!name || name in form) return;
        Object.defineProperty(form, name, { get: function () { return fieldsNamed(form, name); }, configurable: true });
      });
    }
  }
  var init = G.init;
  G.init = function (node) {
    init(node);
    if (node.tagName == 'FORM') nameFields(node);
  };
  // The page's forms by name on the document (document.login.user.value).
  F.formNames().forEach(function (name) {
    if (name in doc) return;
    Object.defineProperty(doc, name, { get: function () { return doc.forms[name]; }, configurable: true });
  });

  global.Option = function (text, value, defaultSelected, selected) {
    var option = doc.createElement('option');
    if (text !== undefined) option.text = text;
    if (value !== undefined) option.value = value;
    if (defaultSelected) option.defaultSelected = true;
    if (selected) option.selected = true;
    return option;
  };
}))JS";

}  // namespace vetra::web
