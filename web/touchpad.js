// The duel by touch: on touch devices, for each player a direction pad and
// a fire button at that player's side of the stage. A button holds its key
// while a finger is on it (several fingers, both players at once); a
// finger that slides onto another button of the pad holds that one
// instead. The keys are the keyboard's (W/A/S/D and left Ctrl, the arrows
// and right Ctrl), sent as key events on the window, so the game sees the
// same held keys a keyboard gives. Loaded after textinput.js.
(function () {
  'use strict';
  if (document.body.getAttribute('data-program') !== 'duel') return;
  var stage = document.getElementById('stage');
  var keys = window.VelkorinKeys;
  if (!stage || !keys || !keys.send) return;

  var PLAYERS = [
    {n: 1, up: ['w', 'KeyW'], down: ['s', 'KeyS'], left: ['a', 'KeyA'], right: ['d', 'KeyD'],
     fire: ['Control', 'ControlLeft']},
    {n: 2, up: ['ArrowUp', 'ArrowUp'], down: ['ArrowDown', 'ArrowDown'], left: ['ArrowLeft', 'ArrowLeft'],
     right: ['ArrowRight', 'ArrowRight'], fire: ['Control', 'ControlRight']}
  ];
  var SIGNS = {up: '\u25B2', down: '\u25BC', left: '\u25C0', right: '\u25B6', fire: 'Fire'};
  var buttons = [];

  function holdButton(b, key, code) {
    var on = {};  // pointer ids on the button
    function count() { return Object.keys(on).length; }
    function press(id) {
      if (on[id]) return;
      on[id] = true;
      if (count() === 1) {
        b.classList.add('held');
        keys.send('keydown', key, code, {ctrlKey: key === 'Control'});
      }
    }
    function release(id) {
      if (!on[id]) return;
      delete on[id];
      if (count() === 0) {
        b.classList.remove('held');
        keys.send('keyup', key, code);
      }
    }
    b.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      // A touch keeps to the element it began on unless let go: let go, so
      // that a finger sliding to another button moves the press there.
      if (b.hasPointerCapture && b.hasPointerCapture(e.pointerId)) b.releasePointerCapture(e.pointerId);
      press(e.pointerId);
    });
    b.addEventListener('pointerenter', function (e) {
      if (e.buttons || e.pointerType === 'touch' && e.pressure > 0) press(e.pointerId);
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (kind) {
      b.addEventListener(kind, function (e) { release(e.pointerId); });
    });
    b.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    // A keyboard or an assistive technology: a press held for a frame of
    // the design's pace, so that the game sees it.
    b.addEventListener('click', function (e) {
      if (e.detail !== 0) return;
      press('click');
      setTimeout(function () { release('click'); }, 450);
    });
    b.releaseAll = function () {
      Object.keys(on).forEach(release);
    };
  }

  PLAYERS.forEach(function (p) {
    var pad = document.createElement('div');
    pad.className = 'touchpad touchpad-' + p.n;
    pad.setAttribute('role', 'group');
    pad.setAttribute('aria-label', 'Player ' + p.n + ' controls');
    pad.hidden = true;
    ['up', 'left', 'right', 'down', 'fire'].forEach(function (action) {
      var b = document.createElement('button');
      b.type = 'button';
      b.className = 'pad-' + action;
      b.textContent = SIGNS[action];
      b.setAttribute('aria-label', 'Player ' + p.n + ' ' + action);
      holdButton(b, p[action][0], p[action][1]);
      pad.appendChild(b);
      buttons.push(b);
    });
    stage.appendChild(pad);
  });

  function pads() { return stage.querySelectorAll('.touchpad'); }
  function show() {
    if (keys.ended) return;
    pads().forEach(function (pad) { pad.hidden = false; });
  }
  if (keys.touch) show();
  window.addEventListener('touchstart', show, {passive: true});
  // The page losing the keyboard lets go of every key (webglue.js): the
  // buttons let go too.
  window.addEventListener('blur', function () { buttons.forEach(function (b) { b.releaseAll(); }); });

  var ended = Module['onProgramEnd'];
  Module['onProgramEnd'] = function (code, output) {
    pads().forEach(function (pad) { pad.hidden = true; });
    if (ended) ended(code, output);
  };
})();
