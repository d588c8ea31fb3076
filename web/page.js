// The page around the game: it checks that the game can run here (threads
// need cross-origin isolation; one tab per profile), shows the loading
// screen, fits the canvas to the window, turns the browser's back button
// into the game's back key, reads the clipboard and picks files for the
// game, and shows what is left when the game ends.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var typing = document.getElementById('typing');
  var recordFile = document.getElementById('record-file');
  // The game's limit for a record file: one byte more is enough for it to
  // refuse a larger file, which is never read whole.
  var RECORD_FILE_BYTES = 1 << 20;
  var debug = new URLSearchParams(location.search).has('debug');

  function show(id) {
    ['loading', 'closed', 'elsewhere', 'host'].forEach(function (page) {
      document.getElementById(page).hidden = page !== id;
    });
  }

  // The canvas's size in CSS pixels: all of the window inside its safe area.
  function canvasSize() {
    var box = canvas.getBoundingClientRect();
    return [Math.max(Math.round(box.width), 1), Math.max(Math.round(box.height), 1)];
  }

  var Module = window.Module = {
    canvas: canvas,
    xqCanvasSize: canvasSize,
    // The game's own log is for developers: shown with ?debug only.
    print: debug ? console.log.bind(console) : function () {},
    printErr: debug ? console.warn.bind(console) : function () {},
    setStatus: function (text) {
      var match = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (!match) return;
      var done = Number(match[1]), total = Number(match[3]);
      document.getElementById('fill').style.width = (100 * done / total) + '%';
      document.getElementById('status').textContent = '正在载入 Loading… ' +
        (done / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
    },
    xqStarted: function () {
      Module.xqFirstFrameSeconds = performance.now() / 1000;
      show(null);
      // The offline cache's worker fetches every file of the site, so it
      // starts after the first screens and the later files: then it finds
      // them in the browser's cache instead of competing for the link.
      if (window.crossOriginIsolated) fetchLaterFiles().then(registerWorker);
      // One history step is kept in hand for the back button and put back
      // each time it is used, so that steps never pile up.
      history.pushState({ xq: 1 }, '');
      addEventListener('popstate', back);
      canvas.focus();
    },
    xqEnded: function () {
      removeEventListener('popstate', back);
      show('closed');
      if (Module.xqSaveStorage) Module.xqSaveStorage();
    },
    // A text field of the game has the keyboard: an invisible input over
    // it raises the phone's on-screen keyboard, and what is typed there
    // goes to the field.
    xqTyping: function (open, left, top, width, height) {
      typing.hidden = !open;
      if (!open) { typing.blur(); canvas.focus(); return; }
      var box = canvas.getBoundingClientRect();
      typing.style.left = (box.left + left) + 'px';
      typing.style.top = (box.top + top) + 'px';
      typing.style.width = Math.max(width, 1) + 'px';
      typing.style.height = Math.max(height, 1) + 'px';
      typing.value = '';
      typing.focus();
    },
    // The library's Paste: the browser may ask the player first; its text
    // goes to the game through `path` of the memory file system.
    xqReadClipboard: function (path) {
      var answer = function (refused) { Module._xq_clipboard_read(refused ? 1 : 0); };
      if (!navigator.clipboard || !navigator.clipboard.readText) { answer(true); return; }
      navigator.clipboard.readText().then(function (text) {
        Module.FS.writeFile(path, text);
        answer(false);
      }, function (error) {
        if (debug) console.warn('the clipboard was not read', error);
        answer(true);
      });
    },
    // The library's Open File: the page's file picker, whose file goes to
    // the game at `path`. A file that cannot be read is not written, and
    // the game says it cannot read it.
    xqChooseFile: function (path) {
      recordFile.onchange = function () {
        var file = recordFile.files[0];
        recordFile.value = '';
        if (!file) return;
        file.slice(0, RECORD_FILE_BYTES + 1).arrayBuffer().then(function (bytes) {
          Module.FS.writeFile(path, new Uint8Array(bytes));
        }, function (error) {
          if (debug) console.warn('the chosen file was not read', error);
        }).then(function () { Module._xq_file_chosen(); });
      };
      recordFile.click();
    },
    onAbort: function (what) {
      show('loading');
      document.getElementById('status').textContent = '游戏停止了 · The game stopped: ' + what;
    },
  };

  // What the first screens do without: the sans face's common characters,
  // for texts from a server (the game falls back to it once it is there).
  function fetchLaterFiles() {
    return fetch('fonts/sans-common.ttf').then(function (answer) {
      if (!answer.ok) throw new Error('status ' + answer.status);
      return answer.arrayBuffer();
    }).then(function (bytes) {
      Module.FS.mkdirTree('/later');
      Module.FS.writeFile('/later/sans-common.ttf', new Uint8Array(bytes));
    }).catch(function (error) {
      if (debug) console.warn('the common characters could not be fetched', error);
    });
  }

  function back() {
    history.pushState({ xq: 1 }, '');
    Module._xq_back();
  }

  typing.addEventListener('input', function () {
    if (typing.value) Module.ccall('xq_type_text', null, ['string'], [typing.value]);
    typing.value = '';
  });
  typing.addEventListener('keydown', function (event) {
    if (event.key === 'Backspace') Module._xq_type_key(8);
    else if (event.key === 'Enter' || event.key === 'Escape') Module._xq_type_key(13);
    else return;
    event.preventDefault();
  });

  function refit() {
    if (Module._xq_resize) { var size = canvasSize(); Module._xq_resize(size[0], size[1]); }
  }
  addEventListener('resize', refit);
  if (window.screen && screen.orientation) screen.orientation.addEventListener('change', refit);

  // A lost drawing context takes every picture of the game with it; the
  // profile is saved and the page starts again with a new one.
  canvas.addEventListener('webglcontextlost', function (event) { event.preventDefault(); });
  canvas.addEventListener('webglcontextrestored', function () {
    if (Module.xqSaveStorage) Module.xqSaveStorage();
    var wait = setInterval(function () {
      if (!Module.xqSaving || !Module.xqSaving()) { clearInterval(wait); location.reload(); }
    }, 50);
  });

  function startGame() {
    var script = document.createElement('script');
    script.src = 'index.js';
    script.async = true;
    document.body.appendChild(script);
  }

  // One profile, one tab: the tab that holds the lock plays. Another tab
  // may take the game over: it asks on the channel and waits for the lock;
  // the playing tab saves, lets go (it reloads, into the page that says
  // where the game went) and the lock passes to the asking tab.
  var channel = 'BroadcastChannel' in window ? new BroadcastChannel('xiangqi-profile') : null;

  function inOneTabOnly(start) {
    if (!navigator.locks) { start(); return; }
    navigator.locks.request('xiangqi-profile', { ifAvailable: true }, function (lock) {
      if (!lock) { show('elsewhere'); return undefined; }
      return play(start);
    });
  }

  // Plays while the lock is held; the promise keeps it until handed over.
  function play(start) {
    start();
    return new Promise(function () {
      if (channel) channel.onmessage = function (event) { if (event.data === 'take-over') handOver(); };
    });
  }

  // The game saves as it does when sent to the background, the profile
  // goes to the browser's storage, and only then is the lock let go.
  function handOver() {
    channel.onmessage = null;
    if (Module._xq_hand_over) Module._xq_hand_over();
    if (Module.xqSaveStorage) Module.xqSaveStorage();
    var wait = setInterval(function () {
      if (!Module.xqSaving || !Module.xqSaving()) { clearInterval(wait); location.reload(); }
    }, 50);
  }

  document.getElementById('take-over').addEventListener('click', function () {
    show('loading');
    document.getElementById('status').textContent = '正在接管… Taking over from the other tab…';
    // Asked again each second: a third tab may hold the lock by then.
    var ask = function () { if (channel) channel.postMessage('take-over'); };
    var asking = setInterval(ask, 1000);
    navigator.locks.request('xiangqi-profile', function () { clearInterval(asking); return play(startGame); });
    ask();
  });

  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve(null);
    return navigator.serviceWorker.register('sw.js').catch(function (error) {
      if (debug) console.warn('offline cache unavailable', error);
      return null;
    });
  }

  if (window.crossOriginIsolated) {
    inOneTabOnly(startGame);
  } else {
    // A host without the isolation headers: the service worker adds them
    // once it is in charge of the page, which takes one reload.
    registerWorker().then(function (registration) {
      if (!registration || sessionStorage.getItem('xq-isolating')) { show('host'); return; }
      sessionStorage.setItem('xq-isolating', '1');
      navigator.serviceWorker.ready.then(function () { location.reload(); });
    });
  }
  if (window.crossOriginIsolated) sessionStorage.removeItem('xq-isolating');
})();
