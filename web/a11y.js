// The page for screen readers and the keyboard alone: the picture's role
// and name (the program, and in the plotter its functions and view), a
// polite live region that says in words what the program shows as text
// (the texts it draws, which the web backend hands over as news, never
// read from pixels), Tab and Shift+Tab that leave the picture as they
// leave any element, and <html lang> following the program's language.
// Loaded after page.js, before the program.
var VelkorinWords = (function () {
  'use strict';
  var canvas = document.getElementById('screen');
  var region = document.getElementById('spoken');
  var program = document.body.getAttribute('data-program');
  var W = {log: []};  // every text the region has said, for the browser check

  // ---- the picture's role and name --------------------------------------------

  var TITLES = {plotter: 'plotter: graphs and calculus', duel: 'duel: a game for two'};

  function plotterName(functions, view) {
    var name = 'plotter: ';
    if (functions && functions.length > 0) {
      name += (functions.length === 1 ? 'the function ' : 'the functions ') + functions.join(', ');
    } else {
      name += 'no function yet (Function, Create adds one)';
    }
    if (view) {
      var v = String(view).split(',');
      if (v.length === 3) name += '; view centred on (' + v[0] + ', ' + v[1] + '), ' + v[2] + ' units a pixel';
    }
    return name;
  }

  function languageTag(lang) {
    return {en: 'en', ru: 'ru', lat: 'ru-Latn'}[lang];
  }
  W.languageTag = languageTag;

  function followLanguage(lang) {
    var tag = languageTag(lang);
    if (tag) document.documentElement.lang = tag;
  }

  if (canvas) {
    canvas.setAttribute('role', 'application');
    canvas.setAttribute('aria-roledescription', program === 'duel' ? 'game' : 'graph plotter');
    var start = new URLSearchParams(window.location.search);
    var functions = start.getAll('f').map(function (f) { return f.replace(/ /g, '+'); });
    canvas.setAttribute('aria-label', program === 'plotter' ? plotterName(functions, start.get('view'))
                                                            : (TITLES[program] || program));
  }
  // The session as the page keeps it, whenever it changes.
  document.addEventListener('velkorin-session', function (e) {
    var d = e.detail || {};
    if (canvas && program === 'plotter') canvas.setAttribute('aria-label', plotterName(d.functions, d.view));
    if (d.query) followLanguage(new URLSearchParams(d.query).get('lang'));
  });

  // ---- the live region ----------------------------------------------------------

  // The game's score panel as words: energy ("57%") and ammunition
  // ("12 M") of the player whose half of the screen it stands in.
  function gameWords(x, y, text) {
    if (y < 40 || y > 110) return text;
    var player = x < 320 ? 'Player 1' : 'Player 2';
    var m = /^(-?\d+)%$/.exec(text);
    if (m) return player + ' energy ' + m[1] + '%';
    m = /^(-?\d+) M$/.exec(text);
    if (m) return player + ' ammunition ' + m[1];
    return text;
  }

  var pending = [];
  var timer = null;
  var DEBOUNCE_MS = 300;
  var LONGEST_WAIT_MS = 1500;
  var KEPT_LINES = 8;
  var firstPending = -1;  // performance.now() of the oldest words not said yet

  function say() {
    timer = null;
    firstPending = -1;
    if (!region || pending.length === 0) return;
    var words = [];
    pending.forEach(function (p) { if (words[words.length - 1] !== p.text) words.push(p.text); });
    pending = [];
    var text = words.join('. ');
    W.log.push(text);
    // Each burst a line of its own: a reader says the new line (the same
    // words said again too), and the last few stay to be read again.
    var line = document.createElement('p');
    line.textContent = text;
    region.appendChild(line);
    while (region.childNodes.length > KEPT_LINES) region.removeChild(region.firstChild);
  }

  // One text a line: "X<tab>Y<tab>TEXT" (web backend's TakeScreenWords).
  Module['onScreenWords'] = function (lines) {
    lines.split('\n').forEach(function (line) {
      var parts = line.split('\t');
      if (parts.length < 3) return;
      var text = parts.slice(2).join('\t').trim();
      if (!text) return;
      // The latest text at a place (a box typed into) stands for the
      // earlier ones of the burst.
      var place = parts[0] + ',' + parts[1];
      pending = pending.filter(function (p) { return p.place !== place; });
      pending.push({place: place,
                    text: program === 'duel' ? gameWords(Number(parts[0]), Number(parts[1]), text) : text});
    });
    // Words come in bursts (a redraw, a dialog): said once it pauses, or
    // after a while of words without a pause (a game whose panel changes
    // every frame).
    var now = performance.now();
    if (firstPending < 0) firstPending = now;
    if (timer) clearTimeout(timer);
    timer = setTimeout(say, now - firstPending >= LONGEST_WAIT_MS ? 0 : DEBOUNCE_MS);
  };

  // ---- the keyboard -------------------------------------------------------------

  // Tab moves the focus through the page as everywhere: the program never
  // gets it (the listener is the window's first, in the capture phase).
  function passTab(e) {
    if (e.key === 'Tab') e.stopImmediatePropagation();
  }
  window.addEventListener('keydown', passTab, true);
  window.addEventListener('keyup', passTab, true);

  var params = new URLSearchParams(window.location.search);
  followLanguage(params.get('lang'));

  var ended = Module['onProgramEnd'];
  Module['onProgramEnd'] = function (code, output) {
    if (timer) {
      clearTimeout(timer);
      say();
    }
    if (ended) ended(code, output);
  };

  return W;
})();
