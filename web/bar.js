// The bar above the canvas on one line at every width: when its content
// does not fit, the note goes first, then the page's buttons fold into a
// menu (a column under the bar that the Menu button opens and closes).
// It measures rather than guessing widths, so any number of buttons folds.
(function () {
  'use strict';
  var bar = document.getElementById('bar');
  var menu = document.getElementById('menu');
  var actions = document.getElementById('actions');
  if (!bar || !menu || !actions) return;

  // A page button put straight into the bar folds too.
  Array.prototype.forEach.call(bar.querySelectorAll(':scope > button:not(#menu)'), function (b) {
    actions.appendChild(b);
  });

  function setOpen(open) {
    bar.classList.toggle('open', open);
    menu.setAttribute('aria-expanded', open ? 'true' : 'false');
  }

  function fits() { return bar.scrollWidth <= bar.clientWidth; }

  function layout() {
    var wasOpen = bar.classList.contains('open');
    bar.classList.remove('folded', 'no-note', 'open');
    menu.hidden = true;
    if (!fits()) bar.classList.add('no-note');
    if (!fits()) {
      bar.classList.add('folded');
      menu.hidden = false;
      setOpen(wasOpen);
    } else {
      setOpen(false);
    }
  }

  menu.addEventListener('click', function () { setOpen(!bar.classList.contains('open')); });
  // Choosing a button, a key Esc or a click elsewhere closes the menu.
  actions.addEventListener('click', function (e) {
    if (e.target.closest('button') && bar.classList.contains('folded')) setOpen(false);
  });
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && bar.classList.contains('open')) {
      e.stopPropagation();  // the program does not see the Esc that closed the menu
      e.preventDefault();
      setOpen(false);
      menu.focus();
    }
  }, true);
  document.addEventListener('pointerdown', function (e) {
    if (bar.classList.contains('open') && !bar.contains(e.target)) setOpen(false);
  });

  window.addEventListener('resize', layout);
  if (typeof ResizeObserver !== 'undefined') new ResizeObserver(layout).observe(bar);
  layout();
})();
