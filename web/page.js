// The page around a program: its command line from the page address, the
// page's buttons, and what the page shows when the program has ended.
// Loaded before the program's own script, which reads Module.
//
// plotter.html?f=sin(x)&f=x*x&lang=ru  gives  --lang=ru -- sin(x) x*x
// duel.html?size=20&seed=7             gives  --size=20 --seed=7
//
// Every name=value becomes --name=value (a name alone, --name), and each
// f=TEXT an expression after "--", in the order given; the program checks
// them as its command line does. Nothing from the address reaches
// anything but the program's arguments.
var Module = (function () {
  'use strict';
  var program = document.body.getAttribute('data-program');
  var canvas = document.getElementById('screen');
  var message = document.getElementById('message');

  function argumentsFromAddress(search) {
    var options = [], expressions = [];
    new URLSearchParams(search).forEach(function (value, name) {
      // Expressions have no blanks: a blank in one is a + that the
      // address's decoding turned into a blank (f=x+1).
      if (name === 'f') expressions.push(value.replace(/ /g, '+'));
      else options.push(value === '' ? '--' + name : '--' + name + '=' + value);
    });
    return expressions.length > 0 ? options.concat(['--'], expressions) : options;
  }

  function show(paragraph, output) {
    canvas.hidden = true;
    message.textContent = '';
    if (paragraph) {
      var p = document.createElement('p');
      p.textContent = paragraph;
      message.appendChild(p);
    }
    if (output) {
      var pre = document.createElement('pre');
      pre.textContent = output;
      message.appendChild(pre);
    }
    message.hidden = false;
    document.querySelectorAll('.bar button, .bar select').forEach(function (b) { b.disabled = true; });
    if (document.fullscreenElement) document.exitFullscreen();
  }

  function button(id, action) {
    var b = document.getElementById(id);
    if (!b) return;
    b.addEventListener('click', function () {
      if (Module.velkorin) action(Module.velkorin);
      canvas.focus();
    });
  }
  button('fullscreen', function (v) { v.fullScreen(); });
  button('save', function (v) { v.requestSave(0); });
  // The plotter's pictures also go to worksheets: four times larger, or as
  // SVG (the program records its drawing for that).
  var saveAs = document.getElementById('saveas');
  if (saveAs && program === 'plotter') {
    saveAs.hidden = false;
    saveAs.addEventListener('change', function () {
      var kind = Number(saveAs.value);
      saveAs.value = '';
      if (kind > 0 && Module.velkorin) Module.velkorin.requestSave(kind);
      canvas.focus();
    });
  }

  // What became of a saved picture, in a line under the bar for three
  // seconds; a later save replaces it.
  var sign = document.getElementById('sign');
  var signTimer = 0;
  function showSign(text, failed) {
    if (!sign) return;
    sign.textContent = text;
    sign.className = failed ? 'failed' : '';
    sign.hidden = false;
    clearTimeout(signTimer);
    signTimer = setTimeout(function () { sign.hidden = true; }, 3000);
  }

  return {
    arguments: argumentsFromAddress(window.location.search),
    thisProgram: program,
    canvas: canvas,
    // A program that never showed a picture (a bad option, the help, the
    // version) leaves only its text.
    onProgramEnd: function (code, output) {
      var ran = Module.velkorin.state.presents > 0;
      show(ran || !output ? 'The program has ended. Reload to start again.' : '', output);
    },
    onPictureSaved: function (name, ok) {
      showSign(ok ? 'Saved ' + name + ' into the browser\'s downloads.'
                  : 'The picture could not be saved.', !ok);
    },
    onAbort: function (what) {
      show('The program could not run in this browser: ' + what, '');
    }
  };
})();
