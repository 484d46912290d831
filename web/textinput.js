// Typing on tablets and phones: while the program reads typed text (a box
// is open) a real text field over the box has the focus, so the on-screen
// keyboard comes up; what that keyboard sends becomes the program's typed
// keys, in order. Under the picture, on touch devices, a strip holds the
// keys such a keyboard lacks. Loaded after page.js, before the program.
//
// Keys reach the program as key events on the window, where the page's
// input (webglue.js) takes them, so they mean exactly what a real
// keyboard's keys mean. Keyboards that send key events with usable keys
// are passed on as they come; those that send text (input and composition
// events, with the key "Unidentified", as Android keyboards do) are
// compared with what was passed on so far: what changed becomes
// Backspaces and typed characters.
var VelkorinKeys = (function () {
  'use strict';
  var canvas = document.getElementById('screen');
  var field = document.getElementById('typing');
  var strip = document.getElementById('keystrip');
  var program = document.body.getAttribute('data-program');
  var K = {typing: false, sent: []};
  if (!canvas || !field) return K;

  // The field always holds one character besides what is being composed:
  // a Backspace then always has something to delete, so keyboards that
  // send it only as an edit still send it.
  var BASE = ' ';
  var shown = BASE;
  var composing = false;
  if (program === 'duel') field.setAttribute('inputmode', 'numeric');

  function send(type, key, code, from) {
    var init = {key: key, code: code || '', bubbles: true, cancelable: true};
    if (from) {
      init.shiftKey = from.shiftKey;
      init.ctrlKey = from.ctrlKey;
      init.altKey = from.altKey;
      init.metaKey = from.metaKey;
      init.repeat = from.repeat;
    }
    if (type === 'keydown') K.sent.push(key);
    window.dispatchEvent(new KeyboardEvent(type, init));
  }

  function press(key, code) {
    send('keydown', key, code);
    send('keyup', key, code);
  }
  K.press = press;
  K.send = send;

  function reset() {
    field.value = BASE;
    shown = BASE;
    try {
      field.setSelectionRange(BASE.length, BASE.length);
    } catch (e) { /* a field that is not shown */ }
  }

  // What the field holds now against what was passed on.
  function sync() {
    var now = Array.from(field.value), before = Array.from(shown);
    var same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) same++;
    for (var i = same; i < before.length; i++) press('Backspace', 'Backspace');
    for (var j = same; j < now.length; j++) {
      if (now[j] === '\n' || now[j] === '\r') press('Enter', 'Enter');
      else press(now[j], '');
    }
    shown = field.value;
    if (!composing) reset();
  }

  field.addEventListener('keydown', function (e) {
    // Keys without a usable key, and dead keys (a composed letter follows),
    // come as edits of the field.
    if (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' || e.key === 'Process' ||
        e.key === 'Dead') return;
    if (e.key === 'Tab') return;  // leaves the field, as everywhere
    // The browser's shortcuts (paste among them) stay the browser's; what
    // they insert comes as an edit.
    if (e.metaKey || (e.ctrlKey && e.key !== 'Control')) return;
    e.preventDefault();
    send('keydown', e.key, e.code, e);
    // The key's release comes to the window from the field itself.
  });
  field.addEventListener('beforeinput', function (e) {
    if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      e.preventDefault();
      press('Enter', 'Enter');
    }
  });
  field.addEventListener('input', function () { sync(); });
  field.addEventListener('compositionstart', function () { composing = true; });
  field.addEventListener('compositionend', function () {
    composing = false;
    sync();
  });

  // Where the program's box stands, in the stage's pixels.
  function place(area, frameW, frameH) {
    if (!(frameW > 0 && frameH > 0)) return;
    var sx = canvas.clientWidth / frameW, sy = canvas.clientHeight / frameH;
    field.style.left = (canvas.offsetLeft + area[0] * sx) + 'px';
    field.style.top = (canvas.offsetTop + area[1] * sy) + 'px';
    field.style.width = Math.max(1, (area[2] - area[0] + 1) * sx) + 'px';
    field.style.height = Math.max(1, (area[3] - area[1] + 1) * sy) + 'px';
  }

  // While a box reads typed text the field stands for the picture: every
  // focus the page gives the picture (a click on it, a button of the bar)
  // goes to the field, inside the user's gesture, as phones ask.
  var focusCanvas = HTMLElement.prototype.focus;
  canvas.focus = function (options) {
    if (K.typing) field.focus(options || {preventScroll: true});
    else focusCanvas.call(canvas, options);
  };

  Module['onTextInput'] = function (on, area, frameW, frameH) {
    K.typing = on;
    // The field takes the picture's place in the Tab order meanwhile.
    canvas.tabIndex = on ? -1 : 0;
    field.tabIndex = on ? 0 : -1;
    if (on) {
      place(area, frameW, frameH);
      reset();
      field.focus({preventScroll: true});
    } else {
      composing = false;
      if (document.activeElement === field) focusCanvas.call(canvas, {preventScroll: true});
      field.blur();
    }
  };

  var stage = document.getElementById('stage');
  if (stage) {
    stage.addEventListener('touchend', function () {
      if (K.typing && document.activeElement !== field) field.focus({preventScroll: true});
    });
  }

  // ---- the strip of keys ----------------------------------------------------

  K.touch = (navigator.maxTouchPoints || 0) > 0 ||
            (window.matchMedia && window.matchMedia('(any-pointer: coarse)').matches);

  // The keyboard key: the on-screen keyboard for a box, or for the keys of
  // the program's main loop (C, the digits...) until the picture is touched.
  function showKeyboard() {
    if (!K.typing) reset();
    field.focus({preventScroll: true});
  }

  function stripButton(b) {
    var key = b.getAttribute('data-key'), code = b.getAttribute('data-code');
    var pointers = 0;
    function down(e) {
      e.preventDefault();
      if (b.hasAttribute('data-keyboard')) {
        showKeyboard();
        return;
      }
      pointers++;
      if (pointers === 1) send('keydown', key, code);
      // The keyboard stays up while a box is open.
      if (K.typing) field.focus({preventScroll: true});
    }
    function up() {
      if (pointers === 0) return;
      pointers = 0;
      send('keyup', key, code);
    }
    b.addEventListener('pointerdown', down);
    b.addEventListener('pointerup', up);
    b.addEventListener('pointercancel', up);
    b.addEventListener('lostpointercapture', up);
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    b.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // A keyboard or an assistive technology presses the button with a
    // click of no pointer.
    b.addEventListener('click', function (e) {
      if (e.detail !== 0) return;
      if (b.hasAttribute('data-keyboard')) {
        showKeyboard();
        return;
      }
      press(key, code);
    });
  }

  function showStrip() {
    if (!strip || !strip.hidden || K.ended) return;
    strip.hidden = false;
    window.dispatchEvent(new Event('resize'));  // the stage is smaller now
  }

  if (strip) {
    strip.querySelectorAll('button').forEach(function (b) {
      var only = b.getAttribute('data-for');
      if (only && only !== program) b.remove();
      else stripButton(b);
    });
    if (K.touch) showStrip();
    window.addEventListener('touchstart', showStrip, {passive: true});
    // In full screen only the stage is shown: the strip goes into it, over
    // the picture's side (or below it, upright), and back after.
    document.addEventListener('fullscreenchange', function () {
      var full = document.fullscreenElement;
      if (full && full.contains(canvas) && !full.contains(strip)) {
        full.appendChild(strip);
        strip.classList.add('inside');
      } else if (!full && strip.classList.contains('inside')) {
        strip.classList.remove('inside');
        if (stage) stage.after(strip);
      }
    });
  }

  var ended = Module['onProgramEnd'];
  Module['onProgramEnd'] = function (code, output) {
    K.ended = true;
    K.typing = false;
    field.blur();
    field.hidden = true;
    if (strip) strip.hidden = true;
    if (ended) ended(code, output);
  };

  return K;
})();
