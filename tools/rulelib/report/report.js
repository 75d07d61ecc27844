// SPDX-License-Identifier: MIT
// The script of rulelib report's page: renders the entries of the data
// element as catalogue trees and sortable, filterable tables, only as far
// as they are opened or paged to. It builds the DOM with textContent
// alone, so no value from a rule file is ever parsed as markup, and it
// decides nothing of its own: every mark, count and answer comes from the
// data the tool wrote.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('report-data').textContent);
  var S = data.strings;
  var PAGE = 100;      // rows of a table page
  var CHUNK = 200;     // entries of a tree child shown at a time
  var MARKS = [
    [1, 'wildcard', '*'], [2, 'catch-all', 'other'], [4, 'look-alike catch-all', '≈other'],
    [8, 'unreachable', '✕'], [16, 'duplicate key', '2×'], [32, 'longer keys only', '»']
  ];
  var files = {};
  data.files.forEach(function (f) { files[f.file] = f; });

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function markNames(m) {
    var out = [];
    MARKS.forEach(function (k) { if (m & k[0]) out.push(k[2] + ' ' + k[1]); });
    return out.join(', ');
  }
  function entryId(f, p) { return 'e-' + f.file + '-' + p; }
  function diagLink(f, d) {
    var diag = f.diagnostics[d];
    var a = el('a', 'mark diag');
    a.href = diag[2] > 0 && document.getElementById('file-' + f.file + '-source')
      ? '#file-' + f.file + '-src-' + diag[2] : '#file-' + f.file + '-d-' + d;
    a.textContent = S[diag[1]] + ' ' + S[diag[0]] + (diag[2] > 0 ? ' (line ' + diag[2] + ')' : '');
    return a;
  }
  function hits(f, e) {
    if (!f.covered) return '';
    return f.kind === 2 ? e[3] + ' matched, ' + e[4] + ' by the catch-all' : e[3] + ' matched';
  }

  // One entry as the tree shows it: its place, key, fields, marks, counts
  // and diagnostics, and the entries that keep keys from it.
  function entryNode(f, i) {
    var e = f.entries[i];
    var li = el('li', 'entry' + (e[2] & 8 ? ' unreachable' : ''));
    li.id = entryId(f, i + 1);
    li.tabIndex = -1;
    var head = el('div');
    head.appendChild(el('span', 'position', '#' + (i + 1) + ' '));
    head.appendChild(el('code', 'key', S[e[0]]));
    MARKS.forEach(function (k) {
      if (e[2] & k[0]) {
        var m = el('span', 'mark', k[2] + ' ' + k[1]);
        m.setAttribute('data-mark', k[1]);
        head.appendChild(m);
      }
    });
    if (f.covered) head.appendChild(el('span', 'mark hits', hits(f, e)));
    li.appendChild(head);
    var fields = el('div', 'fields');
    f.fields.forEach(function (name, j) {
      var s = el('span');
      s.appendChild(el('b', '', name + ': '));
      s.appendChild(document.createTextNode(S[e[1][j]]));
      fields.appendChild(s);
    });
    li.appendChild(fields);
    if (e[5].length) {
      var hid = el('div', 'hidden-by');
      hid.appendChild(document.createTextNode(e[2] & 8 ? 'Never answers: ' : 'Keys end at: '));
      e[5].forEach(function (h, n) {
        if (n) hid.appendChild(document.createTextNode(', '));
        var a = el('a', 'hider', '#' + h[0] + ' ' + S[f.entries[h[0] - 1][0]] + ' (' + S[h[1]] + ')');
        a.href = '#' + entryId(f, h[0]);
        a.addEventListener('click', function (ev) { ev.preventDefault(); reveal(f, h[0] - 1); });
        hid.appendChild(a);
      });
      li.appendChild(hid);
    }
    if (e[6].length) {
      var ds = el('div', 'diags');
      e[6].forEach(function (d) { ds.appendChild(diagLink(f, d)); });
      li.appendChild(ds);
    }
    return li;
  }

  // The tree of a file: parent -> child -> entries, the names in the order
  // of the Chinese collation and the entries in lookup order, each level
  // built when it is first opened.
  var collator = new Intl.Collator('zh-CN');
  function byName(a, b) { return collator.compare(S[a[0]], S[b[0]]) || a[0] - b[0]; }
  function groupsOf(f) {
    if (f.groups) return f.groups;
    var parents = new Map();
    f.entries.forEach(function (e, i) {
      var p = e[1][f.parent], c = e[1][f.child];
      if (!parents.has(p)) parents.set(p, new Map());
      var children = parents.get(p);
      if (!children.has(c)) children.set(c, []);
      children.get(c).push(i);
    });
    f.groups = Array.from(parents, function (pc) {
      return [pc[0], Array.from(pc[1]).sort(byName)];
    }).sort(byName);
    return f.groups;
  }
  function countText(f, list) {
    var text = list.length + (list.length === 1 ? ' entry' : ' entries');
    if (f.covered) {
      var n = 0;
      list.forEach(function (i) { n += f.entries[i][3] + f.entries[i][4]; });
      text += ', ' + n + (n === 1 ? ' key' : ' keys');
    }
    return text;
  }
  function branch(f, label, list, fill) {
    var li = el('li');
    var d = el('details');
    var s = el('summary');
    s.appendChild(el('span', 'name', label === '' ? '(empty)' : label));
    s.appendChild(document.createTextNode(' '));
    s.appendChild(el('span', 'count', '(' + countText(f, list) + ')'));
    d.appendChild(s);
    d.ensure = function () {
      if (!d.built) { d.built = true; fill(d); }
    };
    d.addEventListener('toggle', function () { if (d.open) d.ensure(); });
    li.appendChild(d);
    return li;
  }
  function fillEntries(f, list, into) {
    var ul = el('ul');
    into.appendChild(ul);
    var shown = 0;
    var more = el('button', 'more');
    more.type = 'button';
    function next() {
      var end = Math.min(list.length, shown + CHUNK);
      for (; shown < end; shown++) ul.appendChild(entryNode(f, list[shown]));
      if (shown < list.length) {
        more.textContent = 'Show ' + Math.min(CHUNK, list.length - shown) + ' more of ' + (list.length - shown);
        into.appendChild(more);
      } else if (more.parentNode) {
        more.parentNode.removeChild(more);
      }
    }
    more.addEventListener('click', next);
    next();
  }
  function buildTree(f, container) {
    var ul = el('ul');
    groupsOf(f).forEach(function (parent) {
      var all = [];
      parent[1].forEach(function (child) { all = all.concat(child[1]); });
      ul.appendChild(branch(f, S[parent[0]], all, function (d) {
        var cu = el('ul');
        parent[1].forEach(function (child) {
          cu.appendChild(branch(f, S[child[0]], child[1], function (cd) {
            fillEntries(f, child[1], cd);
          }));
        });
        d.appendChild(cu);
      }));
    });
    container.appendChild(ul);
  }
  // Opens the tree down to entry i of f and moves the focus to it.
  function reveal(f, i) {
    var tree = document.querySelector('.tree[data-file="' + f.file + '"]');
    var e = f.entries[i];
    var groups = groupsOf(f);
    var pi = groups.findIndex(function (p) { return p[0] === e[1][f.parent]; });
    var pd = tree.querySelectorAll(':scope > ul > li > details')[pi];
    pd.ensure();
    pd.open = true;
    var ci = groups[pi][1].findIndex(function (c) { return c[0] === e[1][f.child]; });
    var cd = pd.querySelectorAll(':scope > ul > li > details')[ci];
    cd.ensure();
    cd.open = true;
    var more;
    while (!document.getElementById(entryId(f, i + 1)) &&
           (more = cd.querySelector(':scope > button.more'))) more.click();
    var node = document.getElementById(entryId(f, i + 1));
    if (node) { node.scrollIntoView({ block: 'center' }); node.focus(); }
  }

  // The table of a file's entries in lookup order, a page at a time.
  function cellText(f, e, i, c) {
    var n = f.fields.length;
    if (c === 0) return String(i + 1);
    if (c === 1) return S[e[0]];
    if (c < n + 2) return S[e[1][c - 2]];
    if (c === n + 2) return markNames(e[2]);
    return String(c === n + 3 ? e[3] : e[4]);
  }
  function isNumeric(f, c) { return c === 0 || c > f.fields.length + 2; }
  function buildTable(f, box) {
    var table = box.querySelector('table');
    var tbody = table.querySelector('tbody');
    var heads = table.querySelectorAll('thead th');
    var columns = heads.length;
    var input = box.querySelector('input.filter');
    var status = box.querySelector('.status');
    var all = f.entries.map(function (e, i) { return i; });
    var order = all, rows = all, page = 0, texts = null, sortColumn = -1, ascending = true;
    function rowText(i) {
      if (!texts) texts = new Array(f.entries.length);
      if (texts[i] === undefined) {
        var parts = [];
        for (var c = 0; c < columns; c++) parts.push(cellText(f, f.entries[i], i, c));
        texts[i] = parts.join('\n');
      }
      return texts[i];
    }
    function render() {
      var pages = Math.max(1, Math.ceil(rows.length / PAGE));
      page = Math.min(page, pages - 1);
      var from = page * PAGE, to = Math.min(rows.length, from + PAGE);
      var fragment = document.createDocumentFragment();
      for (var r = from; r < to; r++) {
        var i = rows[r], e = f.entries[i], tr = el('tr');
        for (var c = 0; c < columns; c++) {
          var cell = el(c === 1 ? 'th' : 'td');
          if (c === 1) cell.scope = 'row';
          var text = cellText(f, e, i, c);
          if (c === 1) cell.appendChild(el('code', '', text)); else cell.textContent = text;
          if (c === f.fields.length + 2) {
            e[6].forEach(function (d) { cell.appendChild(document.createTextNode(' ')); cell.appendChild(diagLink(f, d)); });
            if (e[5].length) cell.appendChild(el('span', 'hider', ' hidden by ' + e[5].map(function (h) { return '#' + h[0]; }).join(', ')));
          }
          tr.appendChild(cell);
        }
        fragment.appendChild(tr);
      }
      tbody.textContent = '';
      tbody.appendChild(fragment);
      status.textContent = (rows.length ? 'Rows ' + (from + 1) + '–' + to + ' of ' + rows.length : 'No rows') +
        (rows.length !== f.entries.length ? ' (filtered from ' + f.entries.length + ')' : '') +
        ', page ' + (page + 1) + ' of ' + pages;
      box.querySelector('.first').disabled = box.querySelector('.previous').disabled = page === 0;
      box.querySelector('.next').disabled = box.querySelector('.last').disabled = page >= pages - 1;
    }
    function applyFilter() {
      var text = input.value;
      rows = text === '' ? order : order.filter(function (i) { return rowText(i).indexOf(text) >= 0; });
      page = 0;
      render();
    }
    function sortBy(c) {
      ascending = sortColumn === c ? !ascending : true;
      sortColumn = c;
      var keyed = all.map(function (i) { return [cellText(f, f.entries[i], i, c), i]; });
      var numeric = isNumeric(f, c);
      keyed.sort(function (a, b) {
        var d = numeric ? Number(a[0]) - Number(b[0]) : collator.compare(a[0], b[0]);
        return (ascending ? d : -d) || a[1] - b[1];
      });
      order = keyed.map(function (k) { return k[1]; });
      for (var h = 0; h < heads.length; h++)
        heads[h].setAttribute('aria-sort', h === c ? (ascending ? 'ascending' : 'descending') : 'none');
      applyFilter();
    }
    for (var h = 0; h < heads.length; h++) {
      (function (c) { heads[c].querySelector('button').addEventListener('click', function () { sortBy(c); }); })(h);
    }
    var timer = 0;
    input.addEventListener('input', function () {
      clearTimeout(timer);
      timer = setTimeout(applyFilter, f.entries.length > 5000 ? 150 : 0);
    });
    box.querySelector('.first').addEventListener('click', function () { page = 0; render(); });
    box.querySelector('.previous').addEventListener('click', function () { page--; render(); });
    box.querySelector('.next').addEventListener('click', function () { page++; render(); });
    box.querySelector('.last').addEventListener('click', function () { page = Infinity; render(); });
    render();
  }

  // The source view of file n: its lines, parsed from their data element
  // when the view is first shown and rendered a page at a time; the line a
  // link led to is marked and named as the current place.
  var SOURCE_PAGE = 500;
  var views = {};
  function sourceView(n) {
    if (views[n]) return views[n];
    var box = document.getElementById('file-' + n + '-source');
    if (!box) return null;
    var v = { box: box, lines: null, page: 0, target: 0, shown: false };
    var tbody = box.querySelector('tbody'), status = box.querySelector('.status');
    function pages() { return Math.max(1, Math.ceil(v.lines.length / SOURCE_PAGE)); }
    v.render = function () {
      if (!v.lines) v.lines = JSON.parse(document.getElementById('source-' + n).textContent);
      v.shown = true;
      v.page = Math.max(0, Math.min(v.page, pages() - 1));
      var from = v.page * SOURCE_PAGE, to = Math.min(v.lines.length, from + SOURCE_PAGE);
      var fragment = document.createDocumentFragment();
      for (var i = from; i < to; i++) {
        var tr = el('tr');
        tr.id = 'file-' + n + '-src-' + (i + 1);
        tr.tabIndex = -1;
        if (i + 1 === v.target) { tr.className = 'target'; tr.setAttribute('aria-current', 'location'); }
        var th = el('th', '', String(i + 1));
        th.scope = 'row';
        tr.appendChild(th);
        var td = el('td');
        td.appendChild(el('code', '', v.lines[i]));
        tr.appendChild(td);
        fragment.appendChild(tr);
      }
      tbody.textContent = '';
      tbody.appendChild(fragment);
      status.textContent = 'Lines ' + (from + 1) + '–' + to + ' of ' + v.lines.length +
        ', page ' + (v.page + 1) + ' of ' + pages();
      box.querySelector('.first').disabled = box.querySelector('.previous').disabled = v.page === 0;
      box.querySelector('.next').disabled = box.querySelector('.last').disabled = v.page >= pages() - 1;
    };
    box.addEventListener('toggle', function () {
      if (box.open && !v.shown && document.getElementById('source-' + n)) v.render();
    });
    box.querySelector('.first').addEventListener('click', function () { v.page = 0; v.render(); });
    box.querySelector('.previous').addEventListener('click', function () { v.page--; v.render(); });
    box.querySelector('.next').addEventListener('click', function () { v.page++; v.render(); });
    box.querySelector('.last').addEventListener('click', function () { v.page = Infinity; v.render(); });
    views[n] = v;
    return v;
  }
  // Opens the source view of file n at line, marks the line and moves the
  // focus to it; false when the file has no source view.
  function showLine(n, line) {
    var v = sourceView(n);
    if (!v || !document.getElementById('source-' + n)) return false;
    v.target = line;
    v.page = Math.floor((line - 1) / SOURCE_PAGE);
    v.render();
    v.box.open = true;
    var row = document.getElementById('file-' + n + '-src-' + line);
    if (row) { row.scrollIntoView({ block: 'center' }); row.focus(); }
    return true;
  }
  var SOURCE_LINK = /^#file-(\d+)-src-(\d+)$/;
  document.addEventListener('click', function (ev) {
    var a = ev.target.closest && ev.target.closest('a[href^="#file-"]');
    var m = a && SOURCE_LINK.exec(a.getAttribute('href'));
    if (m && showLine(m[1], Number(m[2]))) ev.preventDefault();
  });
  var sourceDetails = document.querySelectorAll('details.source');
  for (var sd = 0; sd < sourceDetails.length; sd++) sourceView(sourceDetails[sd].getAttribute('data-file'));

  function build(section) {
    if (section.built) return;
    section.built = true;
    var f = files[section.getAttribute('data-file')];
    if (!f) return;
    buildTree(f, section.querySelector('.tree'));
    buildTable(f, section.querySelector('.entries'));
  }
  var sections = document.querySelectorAll('section.category');
  for (var s = 0; s < sections.length; s++) {
    (function (section) {
      var folded = section.querySelector('details.folded');
      if (!folded) { build(section); return; }
      folded.addEventListener('toggle', function () { if (folded.open) build(section); });
    })(sections[s]);
  }
  // Printing shows the trees of small files whole.
  window.addEventListener('beforeprint', function () {
    data.files.forEach(function (f) {
      if (f.entries.length > 2000 || !f.hostGets) return;
      var tree = document.querySelector('.tree[data-file="' + f.file + '"]');
      for (;;) {
        var closed = tree.querySelectorAll('details:not([open])');
        var more = tree.querySelectorAll('button.more');
        if (!closed.length && !more.length) break;
        closed.forEach(function (d) { d.ensure(); d.open = true; });
        more.forEach(function (b) { b.click(); });
      }
    });
  });
  // The sources follow this script, so that the page takes input while
  // they are still read: a link to a line is followed once they are there.
  document.addEventListener('DOMContentLoaded', function () {
    var linked = SOURCE_LINK.exec(location.hash);
    if (linked) showLine(linked[1], Number(linked[2]));
    for (var n in views) if (views[n].box.open && !views[n].shown) views[n].render();
  });
  document.documentElement.setAttribute('data-ready', String(Math.round(performance.now())));
})();
