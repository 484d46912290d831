// One-line notes of the program pages, under the bar: in the plotter how to
// begin (while the function list is empty), in the duel that the browser
// keeps Ctrl+W, with full screen offered, where the keyboard is locked to
// the game. Loaded after page.js, before the program.
(function () {
  'use strict';
  var program = document.body.getAttribute('data-program');
  var bar = document.querySelector('.bar');
  if (!bar) return;

  function line(id, parts) {
    var p = document.createElement('p');
    p.id = id;
    p.className = 'pageline';
    parts.forEach(function (part) {
      p.appendChild(typeof part === 'string' ? document.createTextNode(part) : part);
    });
    bar.parentNode.insertBefore(p, bar.nextSibling);
    window.dispatchEvent(new Event('resize'));  // the stage is smaller now
    return p;
  }

  function link(text, href) {
    var a = document.createElement('a');
    a.href = href;
    a.textContent = text;
    return a;
  }

  function remove(p) {
    if (!p || !p.parentNode) return;
    p.remove();
    window.dispatchEvent(new Event('resize'));
  }

  var note = null;
  if (program === 'plotter') {
    var params = new URLSearchParams(window.location.search);
    if (params.getAll('f').length === 0) {
      note = line('howto', [
        'To begin: choose Function, then Create, type an expression such as sin(x)*3 and press Enter. Examples: ',
        link('a sine wave', 'plotter.html?f=sin(x)*3'), ', ',
        link('a parabola and a line', 'plotter.html?f=sqr(x,2)/2&f=x%2B1'), '.']);
    }
    // Once the session has a function the note has done its work.
    document.addEventListener('velkorin-session', function (e) {
      if (e.detail && e.detail.functions && e.detail.functions.length > 0) {
        remove(note);
        note = null;
      }
    });
  } else if (program === 'duel' && !(window.matchMedia && window.matchMedia('(pointer: coarse)').matches)) {
    // The note is for keyboards: a phone or a tablet plays with the pads.
    var offer = document.createElement('button');
    offer.type = 'button';
    offer.textContent = 'Play in full screen';
    offer.addEventListener('click', function () {
      var full = document.getElementById('fullscreen');
      if (full) full.click();
    });
    note = line('keyhint', ['The browser keeps Ctrl+W (player 1 firing while going forward) and closes the tab: ',
                            offer, ' where the keys reach the game.']);
  }
  if (program === 'duel') {
    // In full screen the keyboard is the game's: Ctrl+W and the other
    // browser keys reach it (holding Esc leaves full screen). The lock is
    // asked for with full screen itself (the button's click) or once it
    // has come (an address's fullscreen), and given back after.
    var locked = false;
    var lock = function () {
      var keyboard = navigator.keyboard;
      if (locked || !keyboard || !keyboard.lock) return;
      locked = true;
      var asked = keyboard.lock();
      if (asked && asked.catch) asked.catch(function () { locked = false; });
    };
    var full = document.getElementById('fullscreen');
    if (full) full.addEventListener('click', function () { if (!document.fullscreenElement) lock(); });
    document.addEventListener('fullscreenchange', function () {
      if (document.fullscreenElement) {
        lock();
      } else if (locked) {
        locked = false;
        if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      }
    });
  }

  var ended = Module['onProgramEnd'];
  Module['onProgramEnd'] = function (code, output) {
    remove(note);
    note = null;
    if (ended) ended(code, output);
  };
})();
