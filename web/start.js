// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Starts Fudena in the page: the program's screen is the page's #screen element, and the
// Japanese face it draws its texts with is fetched beside it and handed to the program's file
// system before the program starts. The service worker keeps the page's files for use without a
// network.
'use strict';

(function () {
  const fontFile = 'fudena-ja.otf';

  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('service-worker.js').catch(() => {});

  // A missing face leaves the texts without Japanese glyphs, nothing worse: the program starts.
  const fetched = (name) =>
    fetch(name).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null);
  const font = fetched(fontFile);
  // A school's server may hold an administrator's fudena.ini beside the page: each pupil's
  // settings start from it until they have their own, as /etc/xdg/fudena/fudena.ini on Linux.
  const defaults = fetched('fudena.ini');

  const starting = document.getElementById('starting');
  const screen = document.getElementById('screen');
  // Quit closed the window, the settings are written: the program's picture starts it again.
  window.addEventListener('fudenaclosed', () => {
    screen.hidden = true;
    starting.hidden = false;
    starting.style.cursor = 'pointer';
    starting.addEventListener('click', () => location.reload());
  });
  createQtAppInstance({
    qtContainerElements: [screen],
    preRun: [function (module) {
      const put = (folder, name, bytes) => {
        if (bytes === null)
          return;
        module.FS.mkdirTree(folder);
        module.FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
      };
      module.addRunDependency('files');
      Promise.all([font, defaults]).then(([fontBytes, defaultBytes]) => {
        put('/usr/share/fonts/fudena', fontFile, fontBytes);
        put('/etc/xdg/fudena', 'fudena.ini', defaultBytes);
        module.removeRunDependency('files');
      });
    }],
    onRuntimeInitialized: function () { starting.hidden = true; },
  });
})();
