// The site without a network: every page registers the site's service
// worker (sw.js), which keeps all of the site's files at the first visit
// so that both programs start offline, and takes a new version of the
// site at the next visit. When a newer version has taken over an open
// page, the page says so in one line.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var hadWorker = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(function () {});
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (!hadWorker) {
      hadWorker = true;  // the first visit: the worker has just begun
      return;
    }
    if (document.getElementById('site-update')) return;
    var line = document.createElement('div');
    line.id = 'site-update';
    line.setAttribute('role', 'status');
    line.appendChild(document.createTextNode('A new version of this site is ready: '));
    var reload = document.createElement('a');
    reload.href = window.location.href;
    reload.textContent = 'reload the page';
    line.appendChild(reload);
    line.appendChild(document.createTextNode(' to use it.'));
    document.body.appendChild(line);
  });
})();
