// Saved progress lives in IndexedDB: the data directory (SDL's preference path) is an IDBFS
// mount, filled from the browser's database before main() runs and written back by
// Module.brickspellSync() after the store's commits and when the page is hidden.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.brickspellDataDir = '/libsdl/Brickspell/brickspell';

// A few start options from the page's address (?scene=battle&lang=ru&seed=3), checked
// against what they may be: the address is outside input and becomes the command line.
(function () {
  var params = new URLSearchParams(window.location.search), args = [];
  var scene = params.get('scene'), lang = params.get('lang'), seed = params.get('seed');
  if (scene && /^(boot|menu|battle)$/.test(scene)) args.push('--scene', scene);
  if (lang && /^[a-z]{2}$/.test(lang)) args.push('--lang', lang);
  if (seed && /^[0-9]{1,9}$/.test(seed)) args.push('--seed', seed);
  Module.arguments = args;
})();

// The page's window into the running game: one driver `print` or `store` line.
Module.brickspellInspect = function (line) {
  return Module.ccall('brickspell_inspect', 'string', ['string'], [line]);
};

function brickspellStorageNotice(reason) {
  Module.brickspellStorageError = String(reason);
  console.warn('brickspell: progress cannot be saved in this browser: ' + reason);
  if (Module.brickspellShowNotice) Module.brickspellShowNotice(Module.brickspellWords('storage'), 'storage');
}
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = Module.brickspellDataDir;
  var path = '';
  dir.split('/').forEach(function (part) {
    if (!part) return;
    path += '/' + part;
    try { FS.mkdir(path); } catch (e) { /* exists */ }
  });
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    brickspellStorageNotice(e);
    return;
  }
  addRunDependency('brickspell-idbfs');
  FS.syncfs(true, function (err) {
    if (err) brickspellStorageNotice(err);
    removeRunDependency('brickspell-idbfs');
  });
});

// One write-back at a time; a request during a write-back runs once it is done. A tab that
// does not hold the game (another tab plays) never writes.
(function () {
  var syncing = false, again = false;
  Module.brickspellWrites = 0;
  Module.brickspellSync = function () {
    if (typeof FS === 'undefined' || Module.brickspellStorageError || !Module.brickspellOwnsStore) return;
    if (syncing) { again = true; return; }
    syncing = true;
    ++Module.brickspellWrites;
    var started = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) brickspellStorageNotice(err);
      else Module.brickspellSavedAt = started;  // everything written before `started` is saved
      if (again) { again = false; Module.brickspellSync(); }
    });
  };
})();
