// The plotter's session kept by the page: the program hands it over
// (web/sessionkeep.cpp) whenever it changes and when it ends; the page
// keeps it in the browser's storage, writes it into the page address (a
// link that starts the same session anywhere), and offers it back at the
// next start when the address holds no session of its own. The bar's
// buttons copy the link, save the session as a lesson file, open a lesson
// file (the program starts again on it) and start a new, empty session.
//
// Loaded after page.js (which makes Module) and before the program.
(function () {
  'use strict';
  if (document.body.getAttribute('data-program') !== 'plotter') return;

  // localStorage: { format: FORMAT, lesson: TEXT, query: TEXT, saved: MS }.
  // A record of another format is kept aside (KEY + '.unread') and the
  // page starts empty.
  var KEY = 'velkorin.plotter.session';
  var FORMAT = 1;
  // sessionStorage: a lesson file the user opened, for the start that
  // follows (the page loads again on it): { name: TEXT, text: TEXT }.
  var OPENED_KEY = 'velkorin.plotter.opened';
  var MAX_LESSON = 1 << 20;  // as a lesson file on the command line
  // The address's names that belong to the session (the rest stays).
  var SESSION_NAMES = ['f', 'view', 'lang', 'style', 'a', 'b', 'c', 'd', 'p', 'l', 'k', 'h', 'i', 't'];

  var S = {
    handed: null,      // the last session handed over: {lesson, query, functions, view}
    leaving: false,    // the page goes to another start: hand-overs no longer count
    storageSaid: false,
    opened: null,      // {name, text} for this start
    kept: null,        // the kept lesson text for this start
    keptRaw: null,     // its record as stored
    keptQuery: '',     // its session's query
    first: true        // no session handed over yet
  };

  function storage(name) {
    try {
      return window[name] || null;
    } catch (e) {
      return null;  // a browser that keeps nothing for this site throws here
    }
  }

  // ---- the note: one line (or a few) at the top of the stage -------------

  var noteBox = null, noteTimer = 0;
  // link, when given: {text, href}, a link after the text.
  function note(text, seconds, link) {
    if (!noteBox) {
      noteBox = document.createElement('div');
      noteBox.id = 'session-note';
      noteBox.setAttribute('role', 'status');
      noteBox.title = 'Click to close';
      noteBox.addEventListener('click', function () { noteBox.hidden = true; });
      document.body.appendChild(noteBox);
    }
    noteBox.textContent = text;
    if (link) {
      var a = document.createElement('a');
      a.href = link.href;
      a.textContent = link.text;
      noteBox.appendChild(document.createTextNode(' '));
      noteBox.appendChild(a);
    }
    noteBox.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { noteBox.hidden = true; }, (seconds || 12) * 1000);
  }

  // ---- what the start takes ----------------------------------------------

  function readOpened() {
    var store = storage('sessionStorage');
    if (!store) return;
    var raw = null;
    try {
      raw = store.getItem(OPENED_KEY);
      store.removeItem(OPENED_KEY);
    } catch (e) {}
    if (!raw) return;
    try {
      var o = JSON.parse(raw);
      if (o && typeof o.name === 'string' && typeof o.text === 'string') S.opened = o;
    } catch (e) {}
  }

  function readKept() {
    var store = storage('localStorage');
    var raw = null;
    try {
      raw = store ? store.getItem(KEY) : null;
    } catch (e) {}
    if (raw === null) return;
    var record = null;
    try {
      record = JSON.parse(raw);
    } catch (e) {}
    if (record && record.format === FORMAT && typeof record.lesson === 'string') {
      S.kept = record.lesson;
      S.keptRaw = raw;
      if (typeof record.query === 'string') S.keptQuery = record.query;
      return;
    }
    try {
      store.setItem(KEY + '.unread', raw);
    } catch (e) {}
    note(record && typeof record.format === 'number' && record.format !== FORMAT
           ? 'The session this browser kept is from another version of the site, so the plotter starts empty.'
           : 'The session this browser kept cannot be read, so the plotter starts empty.');
  }

  readOpened();
  readKept();
  // The address's own session (a shared link) wins over the kept one.
  var addressHoldsSession = false;
  new URLSearchParams(window.location.search).forEach(function (value, name) {
    if (SESSION_NAMES.indexOf(name) >= 0) addressHoldsSession = true;
  });

  // ---- the address --------------------------------------------------------

  // The page's address for a session's query: the session's settings
  // first, then the address's other options (scale=, fullscreen) as they were.
  function addressFor(query) {
    var others = [];
    new URLSearchParams(window.location.search).forEach(function (value, name) {
      if (SESSION_NAMES.indexOf(name) >= 0) return;
      others.push(encodeURIComponent(name) + (value === '' ? '' : '=' + encodeURIComponent(value)));
    });
    var all = (query ? [query] : []).concat(others).join('&');
    return window.location.pathname + (all ? '?' + all : '') + window.location.hash;
  }

  // ---- what the program calls ---------------------------------------------

  Module['keptSession'] = {
    // 0: the opened lesson's file name, 1: its text, 2: the kept lesson;
    // null for none.
    source: function (which) {
      if (which === 0) return S.opened ? S.opened.name : null;
      if (which === 1) return S.opened ? S.opened.text : null;
      if (which === 2) return S.kept;
      return null;
    },
    note: function (text) { note(text, 20); },
    changed: function (lesson, query, functions, view) {
      if (S.leaving) return;
      S.handed = {lesson: lesson, query: query, functions: functions === '' ? [] : functions.split('\n'),
                  view: view};
      var store = storage('localStorage');
      // A link's session or an opened lesson takes the kept session's
      // place: that one stays aside, and the page offers it back.
      var before = S.first && S.keptQuery !== '' && S.keptQuery !== query && (addressHoldsSession || S.opened);
      S.first = false;
      try {
        if (!store) throw new Error('no storage');
        if (before) {
          store.setItem(KEY + '.before', S.keptRaw);
          note('This page shows the session of its address; the one this browser kept before is still there:', 20,
               {text: 'open it', href: addressFor(S.keptQuery)});
        }
        store.setItem(KEY, JSON.stringify({format: FORMAT, lesson: lesson, query: query, saved: Date.now()}));
      } catch (e) {
        if (!S.storageSaid) {
          S.storageSaid = true;
          note('This browser cannot keep the session (its storage for this site is off or full): use Save lesson or Copy link to keep it.');
        }
      }
      try {
        history.replaceState(history.state, '', addressFor(query));
      } catch (e) {}
      enableButtons();
      document.dispatchEvent(new CustomEvent('velkorin-session', {detail: {
        functions: S.handed.functions.slice(), view: view, query: query, lesson: lesson}}));
    }
  };

  // ---- the buttons --------------------------------------------------------

  var BUTTONS = ['copy-link', 'save-lesson', 'open-lesson', 'new-session'];

  function enableButtons() {
    BUTTONS.forEach(function (id) {
      var b = document.getElementById(id);
      if (b) b.disabled = false;
    });
  }

  // The page disables the bar's buttons when the program ends; the
  // session's stay, so that an ended session can still be kept.
  var programEnd = Module['onProgramEnd'];
  Module['onProgramEnd'] = function (code, output) {
    if (programEnd) programEnd(code, output);
    if (S.handed) enableButtons();
  };

  function on(id, action) {
    var b = document.getElementById(id);
    if (!b) return;
    b.disabled = true;  // until the program hands over its first session
    b.addEventListener('click', action);
  }

  // The keys go back to the program after a button, as page.js's buttons do.
  function backToProgram() {
    var canvas = Module['canvas'];
    if (canvas && canvas.focus && !canvas.hidden) canvas.focus();
  }

  function stamp() {
    var d = new Date();
    function two(n) { return (n < 10 ? '0' : '') + n; }
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
           two(d.getMinutes()) + two(d.getSeconds());
  }

  function copyByHand(link) {
    var area = document.createElement('textarea');
    area.value = link;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    var done = false;
    try {
      done = document.execCommand('copy');
    } catch (e) {}
    area.remove();
    return done;
  }

  on('copy-link', function () {
    var link = window.location.href;
    var copied = function () { note('The link is copied: it opens this session in any browser.'); };
    var byHand = function () {
      if (copyByHand(link)) copied();
      else note('Copy this link: ' + link, 30);
      backToProgram();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(link).then(copied, byHand);
    else byHand();
    backToProgram();
  });

  on('save-lesson', function () {
    if (!S.handed) return;
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([S.handed.lesson], {type: 'text/plain'}));
    a.download = 'plotter-lesson-' + stamp() + '.txt';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
    backToProgram();
  });

  // Opening a lesson starts the plotter again on it: the page loads anew
  // with the file's text in this tab's storage, the program checks it as
  // --lesson does, and its faults leave the session as it was. The old
  // session's address stays in the history (Back brings it back).
  var picker = document.createElement('input');
  picker.type = 'file';
  // Any file name: a lesson is plain text whatever it is called.
  picker.hidden = true;
  picker.id = 'lesson-file';
  document.body.appendChild(picker);
  picker.addEventListener('change', function () {
    var file = picker.files && picker.files[0];
    picker.value = '';
    if (!file) return;
    if (file.size > MAX_LESSON) {
      note('plotter: cannot read ' + file.name + ': larger than a lesson file can be (1 MiB)', 20);
      return;
    }
    file.text().then(function (text) {
      var store = storage('sessionStorage');
      try {
        store.setItem(OPENED_KEY, JSON.stringify({name: file.name, text: text}));
      } catch (e) {
        note('plotter: cannot open ' + file.name + ' here: this browser keeps nothing for this site.', 20);
        return;
      }
      S.leaving = true;
      window.location.assign(addressFor(''));
    }, function () {
      note('plotter: cannot read ' + file.name, 20);
    });
  });
  on('open-lesson', function () { picker.click(); });

  // New asks first, in the page's own dialog; Back brings the old session
  // back (its address stays in the history).
  var ask = null;
  function askNew() {
    if (!ask) {
      ask = document.createElement('dialog');
      ask.id = 'new-session-dialog';
      ask.setAttribute('aria-labelledby', 'new-session-question');
      ask.innerHTML = '<p id="new-session-question">Start a new, empty session? The functions, parameters and view ' +
                      'of this one are forgotten here (Save lesson keeps them in a file).</p>' +
                      '<form method="dialog"><button value="new" type="submit">New session</button> ' +
                      '<button value="cancel" type="submit" autofocus>Cancel</button></form>';
      // The dialog's keys are the dialog's: none reaches the program (Esc
      // there would end it).
      ['keydown', 'keyup', 'keypress'].forEach(function (kind) {
        ask.addEventListener(kind, function (e) { e.stopPropagation(); });
      });
      ask.addEventListener('close', function () {
        if (ask.returnValue !== 'new') {
          backToProgram();
          return;
        }
        S.leaving = true;
        var store = storage('localStorage');
        try {
          if (store) store.removeItem(KEY);
        } catch (e) {}
        window.location.assign(addressFor(''));
      });
      document.body.appendChild(ask);
    }
    ask.returnValue = '';
    if (ask.showModal) ask.showModal();
    else if (window.confirm(ask.firstChild.textContent)) {
      ask.returnValue = 'new';
      ask.dispatchEvent(new Event('close'));
    }
  }
  on('new-session', askNew);

  // A page the browser brings back from its history as it was (Back after
  // New or Open lesson) keeps its session again.
  window.addEventListener('pageshow', function (e) {
    if (!e.persisted || !S.handed) return;
    S.leaving = false;
    var h = S.handed;
    S.handed = null;
    Module['keptSession'].changed(h.lesson, h.query, h.functions.join('\n'), h.view);
  });
})();
