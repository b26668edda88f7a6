#pragma once
// The script half of the page's table objects: run once after the page objects' own script
// (script/dom_glue.h), with the table natives (T) and the page objects' script (G). Tables,
// their heads, bodies and feet, rows and cells get objects of their own kind
// (each inheriting every element's): rows, tBodies, tHead, tFoot, caption, cells, rowIndex,
// sectionRowIndex, cellIndex, and insertRow, deleteRow, insertCell, deleteCell, create... and
// delete... for the head, foot and caption. The lists are live: they look at the table each time.

#include <string_view>

namespace vetra::web {

inline constexpr std::string_view kTableGlue = R"JS((function (T, G) {
  var P = G.prototype;
  function str(v) { return v === undefined || v === null ? '' : String(v); }
  // The engine may hand a proxy an index as a number or as its text.
  function isIndex(k) { return typeof k == 'number' ? k >= 0 && k % 1 === 0 : typeof k == 'string' && /^\d+$/.test(k); }
  // What the script gave as an index; none at all is the end, as in that browser.
  function indexOf(i) { return i === undefined ? -1 : i; }

  // A list of the table that follows it as it changes: its length and its items are asked for
  // when read, one at a time, so that numbering a long list's rows stays quick.
  function live(owner, kind) {
    function all() { return T.list(owner, kind); }
    function named(k) { var l = all(); return Object.prototype.hasOwnProperty.call(l, k) ? l[k] : null; }
    var methods = {
      item: function (i) { return isIndex(i) || isIndex(str(i)) ? T.at(owner, kind, +i) : named(str(i)); },
      namedItem: function (n) { return named(str(n)); },
      tags: function (t) { return G.collection(all()).tags(t); }
    };
    return new Proxy(function () {}, {
      get: function (t, k) {
        if (k == 'length') return T.count(owner, kind);
        if (isIndex(k)) return T.at(owner, kind, +k) || undefined;
        if (Object.prototype.hasOwnProperty.call(methods, k)) return methods[k];
        if (typeof k != 'string') return undefined;
        var found = named(k);
        return found === null ? undefined : found;
      },
      set: function () { return true; },
      has: function (t, k) {
        if (k == 'length' || Object.prototype.hasOwnProperty.call(methods, k)) return true;
        return isIndex(k) ? +k < T.count(owner, kind) : typeof k == 'string' && named(k) !== null;
      },
      apply: function (t, self, args) { return methods.item(args[0]); }
    });
  }

  function kind(base) { return Object.create(base || P); }
  function accessor(object, name, get) {
    Object.defineProperty(object, name, { get: get, set: function () {}, configurable: true });
  }
  var table = kind(), section = kind(), row = kind(), cell = kind();

  [table, section].forEach(function (owner) {
    accessor(owner, 'rows', function () { return live(this, 'rows'); });
    owner.insertRow = function (i) { return T.insert(this, indexOf(i)); };
    owner.deleteRow = function (i) { T.remove(this, indexOf(i)); };
  });
  accessor(table, 'tBodies', function () { return live(this, 'bodies'); });
  [['tHead', 'THead', 'thead'], ['tFoot', 'TFoot', 'tfoot'], ['caption', 'Caption', 'caption']].forEach(function (part) {
    accessor(table, part[0], function () { return T.part(this, part[2]); });
    table['create' + part[1]] = function () { return T.create(this, part[2]); };
    table['delete' + part[1]] = function () { T.drop(this, part[2]); };
  });

  accessor(row, 'cells', function () { return live(this, 'cells'); });
  accessor(row, 'rowIndex', function () { return T.index(this, 'row'); });
  accessor(row, 'sectionRowIndex', function () { return T.index(this, 'section'); });
  row.insertCell = function (i) { return T.insert(this, indexOf(i)); };
  row.deleteCell = function (i) { T.remove(this, indexOf(i)); };
  accessor(cell, 'cellIndex', function () { return T.index(this, 'cell'); });

  var kinds = { table: table, section: section, row: row, cell: cell };
  var init = G.init;
  G.init = function (node) {
    var own = kinds[T.kind(node)];
    if (own) Object.setPrototypeOf(node, own);
    init(node);
  };
}))JS";

}  // namespace vetra::web
