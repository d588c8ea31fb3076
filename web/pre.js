// Runs before the game starts: the player's folder on the browser's
// persistent storage (IndexedDB), loaded before main() and saved whenever
// the game commits a write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // ?server=/server/ points the game at a game server of the page's own
  // origin (web/serve.py forwards it); other origins are not taken.
  var server = new URLSearchParams(location.search).get('server');
  if (server) {
    var address = new URL(server, location.href);
    if (address.origin === location.origin) ENV.XQ_GAME_SERVER_URL = address.href;
    else console.warn('server: only the page\'s own origin is used, not ' + address.origin);
  }
  FS.mkdir('/profile');
  FS.mount(IDBFS, {}, '/profile');
  addRunDependency('xq-profile');
  FS.syncfs(true, function (error) {
    if (error) console.warn('profile: the saved data could not be read', error);
    else Module.xqProfileLoaded = true;
    removeRunDependency('xq-profile');
  });
});

(function () {
  var saving = false;
  var again = false;
  // One save at a time; writes during a save are taken by one more. Until
  // the saved profile has been read there is nothing to save: a save then
  // would write the empty folder over it (a page left or handed to another
  // tab while it loads).
  Module.xqSaveStorage = function () {
    if (!Module.xqProfileLoaded) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('profile: the data could not be saved', error);
      if (again) {
        again = false;
        Module.xqSaveStorage();
      }
    });
  };
  Module.xqSaving = function () {
    return saving || again;
  };
  // Files the host writes between settings commits go with the page.
  addEventListener('pagehide', function () {
    Module.xqSaveStorage();
  });
})();
