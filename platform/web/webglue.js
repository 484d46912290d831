// The page's half of the web backend (linked into each program's
// JavaScript before the compiled code): the canvas, the input queue, the
// waits that hand the browser back its thread, the speaker and the end of
// a run. platform/web/webrun.cpp calls in through its EM_JS functions;
// the page (web/page.js) talks to Module.velkorin.
//
// Input is queued here as numbers and taken by the program on its own
// polls, so the program never runs inside an event handler. Whenever the
// program waits (for input, for a delay, or to let a long computation
// breathe) it gives the thread back to the browser: a MessageChannel
// message for a plain yield (no 4 ms timer clamp), a timer for a delay,
// an event or a timeout for an idle wait. While the page is hidden no
// wait ends, so a hidden tab pauses the program and showing it resumes.

var velkorin = Module['velkorin'] = (function () {
  'use strict';
  var V = {
    events: [],          // [kind, a, b, c] as WebEvent
    K: {},               // WebEvent's kinds and the modifier bits by name, from the program
    codeIndex: {},       // DOM code name -> index
    keyIndex: {},        // DOM key name -> index
    held: {},            // DOM code index -> true while down
    heldKeys: false,     // the program reads held keys rather than typed ones
    gathering: false,
    canvas: null,
    context: null,
    image: null,         // the canvas's ImageData over the program's picture
    imageAt: 0,
    screenW: 0,          // the picture's shown size; 0 while no screen is open
    screenH: 0,
    pictureW: 0,         // the canvas's size in device pixels (fit), which the program draws at
    pictureH: 0,
    scale: 0,            // a fixed scale from the page address, 0: the largest that fits
    fullScreenAsked: false,
    wake: null,          // ends an idle wait early
    audio: null,
    oscillator: null,
    gain: null,
    tone: 0,
    output: '',          // the program's standard output
    ended: false,
    // What the browser check reads: the program's state and counters.
    state: {
      waiting: false,    // in an idle wait or a wait for input, with nothing queued
      inDelay: false,
      delays: 0,         // delays begun
      delayClock: 0,     // the milliseconds of the delays before the current one
      delayMs: 0,        // the current (or last) delay's milliseconds
      presents: 0,
      firstFrameMs: -1,  // performance.now() at the first picture
      lastFrameMs: -1,   // performance.now() at the latest picture
      waitingSince: -1,  // performance.now() when the last wait for input began
      exitCode: -1
    }
  };

  // ---- waits ---------------------------------------------------------------

  var channel = typeof MessageChannel !== 'undefined' ? new MessageChannel() : null;
  var yieldQueue = [];
  if (channel) {
    channel.port1.onmessage = function () {
      var resume = yieldQueue.shift();
      if (resume) resume();
    };
  }

  function afterShown(resume) {
    if (typeof document === 'undefined' || !document.hidden) {
      resume();
      return;
    }
    var onChange = function () {
      if (document.hidden) return;
      document.removeEventListener('visibilitychange', onChange);
      resume();
    };
    document.addEventListener('visibilitychange', onChange);
  }

  // mode 0: yield; 1: until input or ms; 2: a delay of ms.
  V.sleep = function (mode, ms, wakeUp) {
    var done = false;
    var finish = function () {
      if (done) return;
      done = true;
      V.wake = null;
      V.state.waiting = false;
      V.state.inDelay = false;
      afterShown(wakeUp);
    };
    if (mode === 0) {
      if (channel) {
        yieldQueue.push(finish);
        channel.port2.postMessage(0);
      } else {
        setTimeout(finish, 0);
      }
    } else if (mode === 1) {
      if (V.events.length > 0 && !V.gathering) {
        setTimeout(finish, 0);
        return;
      }
      V.state.waiting = true;
      V.state.waitingSince = performance.now();
      V.wake = finish;
      setTimeout(finish, ms);
    } else {
      V.state.inDelay = true;
      V.state.delays++;
      V.state.delayClock += V.state.delayMs;
      V.state.delayMs = ms;
      setTimeout(finish, ms);
    }
  };

  function queue(kind, a, b, c) {
    V.events.push([kind, a, b, c]);
    if (V.gathering) return;
    V.state.waiting = false;
    if (V.wake) V.wake();
  }

  // Input that arrives while gathering reaches the program at once, in one
  // batch, when gathering ends (the browser check's steps that stand at
  // one instant, as a script of the headless backend has them).
  V.gather = function (on) {
    V.gathering = on;
    if (!on && V.events.length > 0) {
      V.state.waiting = false;
      if (V.wake) V.wake();
    }
  };

  // ---- input ---------------------------------------------------------------

  // The kinds and bits are the program's (WebConstants), read at start.
  var K = V.K;

  function modifiers(e) {
    var m = 0;
    if (e.shiftKey) m |= K.Shift;
    if (e.ctrlKey) m |= K.Ctrl;
    if (e.altKey) m |= K.Alt;
    if (e.metaKey) m |= K.Meta;
    if (e.getModifierState && e.getModifierState('AltGraph')) m |= K.AltGraph;
    if (e.repeat) m |= K.Repeat;
    return m;
  }

  function keyValue(e) {
    var named = V.keyIndex[e.key];
    if (named !== undefined) return -1 - named;
    if (typeof e.key === 'string') {
      var cp = e.key.codePointAt(0);
      // One character (one code point) types; names such as "Shift" do not.
      if (cp !== undefined && String.fromCodePoint(cp) === e.key) return cp;
    }
    return 0;
  }

  function codeOf(e) {
    var i = V.codeIndex[e.code];
    return i === undefined ? -1 : i;
  }

  function ownsKey(e) {
    // The page's own buttons and links keep their keys.
    var t = e.target;
    return !(t && (t.tagName === 'BUTTON' || t.tagName === 'A' || t.tagName === 'INPUT'));
  }

  function onKeyDown(e) {
    if (V.ended || !ownsKey(e)) return;
    resumeSound();
    askedFullScreen();
    var code = codeOf(e);
    if (code >= 0) V.held[code] = true;
    queue(K.KeyDown, code, keyValue(e), modifiers(e));
    // The browser keeps what it must (F11, Ctrl+W ...). While the program
    // reads typed keys, the browser's shortcuts with Ctrl or Meta stay
    // too; while it holds keys (the game: Ctrl fires) only Meta's do.
    var shortcut = e.metaKey || (e.ctrlKey && !V.heldKeys && e.key !== 'Control');
    if (!shortcut) e.preventDefault();
  }

  function onKeyUp(e) {
    if (V.ended) return;
    var code = codeOf(e);
    if (code >= 0) delete V.held[code];
    queue(K.KeyUp, code, keyValue(e), modifiers(e));
    if (ownsKey(e)) e.preventDefault();
  }

  // A key held while the page loses the keyboard never sends its key-up:
  // every held key goes up then.
  function releaseAll() {
    for (var code in V.held) queue(K.KeyUp, Number(code), 0, 0);
    V.held = {};
  }

  function canvasPoint(e) {
    var r = V.canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0 || V.screenW <= 0) return null;
    return [Math.floor((e.clientX - r.left) * V.screenW / r.width),
            Math.floor((e.clientY - r.top) * V.screenH / r.height)];
  }

  function onMouseMove(e) {
    if (V.ended) return;
    var p = canvasPoint(e);
    if (p) queue(K.MouseMove, p[0], p[1], 0);
  }

  function onMouseDown(e) {
    if (V.ended) return;
    resumeSound();
    askedFullScreen();
    if (V.canvas.focus) V.canvas.focus();
    var p = canvasPoint(e);
    if (p) queue(K.MouseMove, p[0], p[1], 0);
    queue(K.MouseButton, e.button, 1, 0);
    e.preventDefault();
  }

  function onMouseUp(e) {
    if (V.ended) return;
    queue(K.MouseButton, e.button, 0, 0);
  }

  // A key pressed or let go by the page's own controls, by its DOM code
  // name ('KeyW', 'ControlLeft', 'ArrowUp' ...) and, for a key that types
  // or has a name of its own, its DOM key ('w', 'Enter'): as the keyboard
  // would send it.
  V.queueKey = function (code, down, key) {
    if (V.ended) return;
    var i = V.codeIndex[code];
    var k = keyValue({key: key === undefined ? code : key});
    if (i !== undefined) {
      if (down) V.held[i] = true;
      else delete V.held[i];
    }
    queue(down ? K.KeyDown : K.KeyUp, i === undefined ? -1 : i, k, 0);
  };

  // The wheel over the picture is the program's, not the page's scroll.
  function onWheel(e) {
    if (V.ended) return;
    var p = canvasPoint(e);
    if (p) queue(K.MouseMove, p[0], p[1], 0);
    queue(K.Wheel, e.deltaMode, Math.round(Math.max(-1e6, Math.min(1e6, e.deltaY)) * 100), 0);
    e.preventDefault();
  }

  // Fingers (and pens) through pointer events; the mouse keeps its own
  // events. Taking the pointer's default away leaves out the mouse events
  // a browser makes from a touch, and the canvas's touch-action the
  // browser's own panning and zooming.
  function touchKind(e, kind) {
    if (V.ended || e.pointerType === 'mouse') return;
    var p = canvasPoint(e);
    if (!p) return;
    if (kind === K.TouchDown) {
      resumeSound();
      askedFullScreen();
      if (V.canvas.focus) V.canvas.focus();
      if (V.canvas.setPointerCapture) {
        try { V.canvas.setPointerCapture(e.pointerId); } catch (err) {}
      }
    }
    queue(kind, e.pointerId, p[0], p[1]);
    e.preventDefault();
  }

  // Gamepads have no events for their buttons: they are looked at every
  // 16 ms, and each change is queued.
  var pads = {};  // gamepad index -> {buttons: [], axes: []} as last queued
  function pollPads() {
    if (V.ended || typeof navigator === 'undefined' || !navigator.getGamepads) return;
    var list;
    try { list = navigator.getGamepads() || []; } catch (err) { return; }
    var seen = {};
    for (var i = 0; i < list.length; i++) {
      var g = list[i];
      if (!g || g.connected === false) continue;
      seen[g.index] = true;
      var p = pads[g.index];
      if (!p) {
        p = pads[g.index] = {buttons: [], axes: []};
        queue(K.PadAdded, g.index, 0, 0);
      }
      for (var b = 0; b < g.buttons.length && b < 17; b++) {
        var button = g.buttons[b];
        var pressed = typeof button === 'object' ? button.pressed : button > 0.5;
        var value = typeof button === 'object' ? button.value : button;
        var c = pressed ? Math.max(1, Math.round(value * 1000)) : 0;
        if (p.buttons[b] === c) continue;
        p.buttons[b] = c;
        queue(K.PadButton, g.index, b, c);
      }
      for (var a = 0; a < g.axes.length && a < 4; a++) {
        var q = Math.round(g.axes[a] * 64);
        if (p.axes[a] === q) continue;
        p.axes[a] = q;
        queue(K.PadAxis, g.index, a, Math.round(Math.max(-1, Math.min(1, g.axes[a])) * 32767));
      }
    }
    for (var index in pads) {
      if (seen[index]) continue;
      delete pads[index];
      queue(K.PadRemoved, Number(index), 0, 0);
    }
  }
  V.pollPads = pollPads;  // the browser check looks at its stub pads at once

  // ---- the picture ---------------------------------------------------------

  function stage() { return V.canvas.parentElement || document.body; }

  // The canvas as large as its stage (the page's free area, or the screen
  // in full screen) allows in the picture's shape, or at the page
  // address's scale. The canvas holds one pixel per device pixel, which
  // the program fills (a whole multiple repeats each picture pixel, sizes
  // between multiples mix neighbours as the window does), and stands at
  // whole device pixels: the picture stays sharp at any size.
  V.fit = function () {
    if (!V.canvas || V.screenW <= 0) return;
    var st = stage();
    var full = document.fullscreenElement === st;
    var areaW = full ? window.innerWidth : st.clientWidth;
    var areaH = full ? window.innerHeight : st.clientHeight;
    var ratio = window.devicePixelRatio || 1;
    var deviceW = Math.floor(areaW * ratio), deviceH = Math.floor(areaH * ratio);
    var w, h;
    if (V.scale > 0 && !full) {
      var s = V.scale * Math.max(1, Math.round(ratio));
      w = V.screenW * s;
      h = V.screenH * s;
    } else if (deviceW * V.screenH <= deviceH * V.screenW) {
      w = deviceW;
      h = Math.floor(deviceW * V.screenH / V.screenW);
    } else {
      h = deviceH;
      w = Math.floor(deviceH * V.screenW / V.screenH);
    }
    w = Math.max(1, w);
    h = Math.max(1, h);
    V.canvas.style.width = w / ratio + 'px';
    V.canvas.style.height = h / ratio + 'px';
    V.canvas.style.left = Math.max(0, Math.floor((deviceW - w) / 2)) / ratio + 'px';
    // In the page the picture stands right under the bar (a phone upright
    // keeps the room below it); full screen centres it.
    V.canvas.style.top = (full ? Math.max(0, Math.floor((deviceH - h) / 2)) : 0) / ratio + 'px';
    if (w !== V.pictureW || h !== V.pictureH) {
      V.pictureW = w;
      V.pictureH = h;
      queue(K.Repaint, 0, 0, 0);  // the program draws the picture at its new size
    }
  };

  V.openScreen = function (w, h) {
    V.screenW = w;
    V.screenH = h;
    V.canvas.hidden = false;
    V.fit();
  };

  V.closeScreen = function () {
    V.screenW = V.screenH = 0;
  };

  // The program's picture (RGBA, w x h, in its memory) onto the canvas:
  // the area x, y, areaW x areaH changed.
  V.present = function (pixels, w, h, x, y, areaW, areaH) {
    if (w !== V.canvas.width || h !== V.canvas.height) {
      V.canvas.width = w;
      V.canvas.height = h;
    }
    if (!V.image || V.image.width !== w || V.image.height !== h || V.imageAt !== pixels ||
        V.image.data.buffer !== HEAPU8.buffer) {
      V.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
      V.imageAt = pixels;
    }
    V.context.putImageData(V.image, 0, 0, x, y, areaW, areaH);
    V.state.presents++;
    V.state.lastFrameMs = performance.now();
    if (V.state.firstFrameMs < 0) V.state.firstFrameMs = V.state.lastFrameMs;
  };

  function download(blob, name) {
    if (!blob) return;
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }

  // The picture printed without the mouse arrow: what lies under it (RGBA,
  // w x h at x, y of the canvas) goes over it while the page prints.
  V.arrowPatch = null;
  V.underArrow = function (pixels, x, y, w, h) {
    if (w <= 0 || h <= 0) {
      V.arrowPatch = null;
      return;
    }
    var img = V.context.createImageData(w, h);
    img.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
    V.arrowPatch = {x: x, y: y, image: img};
  };
  function printing(on) {
    if (!V.arrowPatch || !V.context) return;
    if (on) {
      var p = V.arrowPatch;
      if (p.shown) return;  // told twice: the print event and the media change
      p.shown = V.context.getImageData(p.x, p.y, p.image.width, p.image.height);
      V.context.putImageData(p.image, p.x, p.y);
    } else if (V.arrowPatch.shown) {
      V.context.putImageData(V.arrowPatch.shown, V.arrowPatch.x, V.arrowPatch.y);
      V.arrowPatch.shown = null;
    }
  }
  if (typeof window !== 'undefined') {
    window.addEventListener('beforeprint', function () { printing(true); });
    window.addEventListener('afterprint', function () { printing(false); });
    if (window.matchMedia) {
      var print = window.matchMedia('print');
      if (print.addEventListener) print.addEventListener('change', function (e) { printing(e.matches); });
    }
  }

  // Saves a picture (RGBA, w x h, no mouse arrow) as name, each pixel a
  // scale x scale block.
  V.savePicture = function (pixels, w, h, name, scale) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    var ctx = c.getContext('2d');
    var img = ctx.createImageData(w, h);
    img.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
    ctx.putImageData(img, 0, 0);
    if (scale > 1) {
      var big = document.createElement('canvas');
      big.width = w * scale;
      big.height = h * scale;
      var bctx = big.getContext('2d');
      bctx.imageSmoothingEnabled = false;
      bctx.drawImage(c, 0, 0, w * scale, h * scale);
      c = big;
    }
    c.toBlob(function (blob) {
      download(blob, name);
      pictureSaved(name, !!blob);
    }, 'image/png');
  };
  // The page says what became of a save (Module.onPictureSaved).
  function pictureSaved(name, ok) {
    var f = Module['onPictureSaved'];
    if (f) f(name, ok);
  }

  // Saves a text file (the SVG picture) as name.
  V.saveText = function (text, name, type) {
    download(new Blob([text], {type: type}), name);
    pictureSaved(name, true);
  };

  // The page's buttons. kind: 0 the picture as shown, 1 four times larger,
  // 2 as SVG.
  V.requestSave = function (kind) { queue(K.SavePicture, kind || 0, 0, 0); };
  V.fullScreen = function () {
    var st = stage();
    if (document.fullscreenElement) document.exitFullscreen();
    else if (st.requestFullscreen) st.requestFullscreen().catch(function () {});
    if (V.canvas.focus) V.canvas.focus();
  };
  // A page address that asks for full screen gets it at the first click
  // or key: the browser allows it only then.
  function askedFullScreen() {
    if (!V.fullScreenAsked) return;
    V.fullScreenAsked = false;
    if (!document.fullscreenElement) V.fullScreen();
  }

  // ---- the speaker ---------------------------------------------------------

  var AMPLITUDE = 3000 / 32768;  // the window's square wave: about a tenth of full scale

  function resumeSound() {
    if (V.audio && V.audio.state === 'suspended') V.audio.resume();
  }

  V.setTone = function (hz) {
    V.tone = hz;
    if (!V.audio) {
      if (hz === 0) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        V.audio = new Context();
      } catch (e) {
        return;
      }
      V.gain = V.audio.createGain();
      V.gain.gain.value = AMPLITUDE;
      V.gain.connect(V.audio.destination);
    }
    if (hz === 0) {
      if (V.oscillator) {
        V.oscillator.stop();
        V.oscillator.disconnect();
        V.oscillator = null;
      }
      return;
    }
    if (!V.oscillator) {
      V.oscillator = V.audio.createOscillator();
      V.oscillator.type = 'square';
      V.oscillator.frequency.value = hz;
      V.oscillator.connect(V.gain);
      V.oscillator.start();
    } else {
      V.oscillator.frequency.setValueAtTime(hz, V.audio.currentTime);
    }
  };

  // ---- start and end -------------------------------------------------------

  V.start = function (constants, codeNames, keyNames, scale, fullScreen) {
    constants.split('\n').forEach(function (line) {
      var eq = line.indexOf('=');
      if (eq > 0) K[line.substring(0, eq)] = Number(line.substring(eq + 1));
    });
    codeNames.split('\n').forEach(function (n, i) { V.codeIndex[n] = i; });
    keyNames.split('\n').forEach(function (n, i) { V.keyIndex[n] = i; });
    V.scale = scale;
    V.fullScreenAsked = fullScreen;
    V.canvas = Module['canvas'] || document.getElementById('screen');
    V.context = V.canvas.getContext('2d', {alpha: false});
    V.canvas.style.cursor = 'none';  // the program draws its own arrow
    V.canvas.style.imageRendering = 'pixelated';
    if (!V.canvas.hasAttribute('tabindex')) V.canvas.tabIndex = 0;
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    V.canvas.addEventListener('mousemove', onMouseMove);
    V.canvas.addEventListener('mousedown', onMouseDown);
    window.addEventListener('mouseup', onMouseUp);
    V.canvas.addEventListener('wheel', onWheel, {passive: false});
    V.canvas.style.touchAction = 'none';
    V.canvas.addEventListener('pointerdown', function (e) { touchKind(e, K.TouchDown); });
    V.canvas.addEventListener('pointermove', function (e) { touchKind(e, K.TouchMove); });
    V.canvas.addEventListener('pointerup', function (e) { touchKind(e, K.TouchUp); });
    V.canvas.addEventListener('pointercancel', function (e) { touchKind(e, K.TouchCancel); });
    if (typeof navigator !== 'undefined' && navigator.getGamepads) setInterval(pollPads, 16);
    V.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('blur', releaseAll);
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        releaseAll();
        if (V.audio && V.audio.state === 'running') V.audio.suspend();
      } else {
        if (V.audio && V.tone !== 0) V.audio.resume();
        queue(K.Repaint, 0, 0, 0);
      }
    });
    window.addEventListener('resize', V.fit);
    document.addEventListener('fullscreenchange', V.fit);
    // The stage changes size with the page around it too (the bar, what
    // stands under the picture).
    if (typeof ResizeObserver !== 'undefined') new ResizeObserver(function () { V.fit(); }).observe(stage());
    if (V.canvas.focus) V.canvas.focus();
  };

  V.write = function (text) {
    V.output += text;
  };

  V.end = function (code) {
    V.ended = true;
    V.state.exitCode = code;
    V.setTone(0);
    if (V.audio) V.audio.close();
    var onEnd = Module['onProgramEnd'];
    if (onEnd) onEnd(code, V.output);
  };

  return V;
})();

// The C library's standard output and error go to the run's output too.
Module['print'] = function (text) { velkorin.write(text + '\n'); };
Module['printErr'] = function (text) { velkorin.write(text + '\n'); };
