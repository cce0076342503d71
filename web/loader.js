// The page's loader: the game's loading screen (its logo, "Loading...", the bar and the
// percentage) over every download the game needs, then the game itself; the service worker
// that keeps the game for offline play; a waiting new version taking over at the next start.
// BRICKSPELL_SITE (written above by the site build): {build, sizes: {file: bytes}, texts:
// {language: {loading, failed}}}. The sizes are the files' own, so the bar counts what has
// arrived after any transfer compression is undone.
(function () {
  'use strict';
  var site = BRICKSPELL_SITE;
  Module.brickspellBuild = site.build;
  var languageKey = 'brickspell-language';

  // The language the game will start in: the address's, else the one the game last ran in,
  // else the browser's first that the game has texts for.
  function language() {
    var have = Object.keys(site.texts);
    var asked = new URLSearchParams(location.search).get('lang');
    if (asked && have.indexOf(asked) >= 0) return asked;
    try {
      var kept = localStorage.getItem(languageKey);
      if (kept && have.indexOf(kept) >= 0) return kept;
    } catch (e) { /* storage off: the browser's choice */ }
    var wanted = navigator.languages || [navigator.language || 'en'];
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).slice(0, 2).toLowerCase();
      if (have.indexOf(code) >= 0) return code;
    }
    return 'en';
  }
  var texts = site.texts[language()] || site.texts.en;

  // ------------------------------------------------------------------ the loading screen
  // Laid out as the game's own loading panel on its 1080 x 1920 design screen, letterboxed.
  var style = document.createElement('style');
  style.textContent =
    '#loading{position:fixed;inset:0;z-index:5;background:linear-gradient(#3a2f6b,#141a2e);' +
    'transition:opacity .25s;font-family:"DejaVu Sans",Verdana,sans-serif}' +
    '#loading .box{position:absolute;left:50%;top:50%;transform:translate(-50%,-50%)}' +
    '#loading .at{position:absolute;transform:translate(-50%,-50%);text-align:center;white-space:nowrap}' +
    '#loading .logo{background:url(logo.png) center/contain no-repeat}' +
    '#loading .back{background:#141a2e;box-shadow:inset 0 0 0 1px #1b2238}' +
    '#loading .fill{position:absolute;left:0;top:0;bottom:0;width:0;background:linear-gradient(#ffd23f 65%,#e09a1a 65%)}' +
    '#loading .text{color:#bfd4ff}#loading .percent{color:#fff}';
  document.head.appendChild(style);
  var screen = document.createElement('div');
  screen.id = 'loading';
  screen.innerHTML = '<div class="box"><div class="at logo"></div><div class="at text"></div>' +
    '<div class="at back"><div class="fill"></div></div><div class="at percent">0%</div></div>';
  document.body.appendChild(screen);
  var box = screen.querySelector('.box'), fill = screen.querySelector('.fill');
  var text = screen.querySelector('.text'), percent = screen.querySelector('.percent');
  var back = screen.querySelector('.back');
  text.textContent = texts.loading;
  // [centre x, centre y (y up), width, height, letter height] in design units.
  var layout = [[screen.querySelector('.logo'), 540, 1200, 800, 340, 0], [text, 540, 820, 800, 80, 52],
                [back, 540, 700, 760, 60, 0], [percent, 540, 610, 300, 70, 48]];
  function place() {
    var u = Math.min(window.innerWidth / 1080, window.innerHeight / 1920);
    box.style.width = 1080 * u + 'px';
    box.style.height = 1920 * u + 'px';
    layout.forEach(function (l) {
      var s = l[0].style;
      s.left = l[1] * u + 'px';
      s.top = (1920 - l[2]) * u + 'px';
      s.width = l[3] * u + 'px';
      s.height = l[4] * u + 'px';
      if (l[5]) { s.fontSize = l[5] * u + 'px'; s.lineHeight = l[4] * u + 'px'; }
    });
    back.style.borderRadius = 30 * u + 'px';
    back.style.overflow = 'hidden';
  }
  place();
  window.addEventListener('resize', place);

  var total = 0, arrived = {};
  Object.keys(site.sizes).forEach(function (name) { total += site.sizes[name]; arrived[name] = 0; });
  function progress(name, bytes) {
    arrived[name] = Math.min(bytes, site.sizes[name]);
    var sum = 0;
    Object.keys(arrived).forEach(function (n) { sum += arrived[n]; });
    var p = total > 0 ? sum / total : 1;
    if (p >= 1 && !Module.brickspellDownloadedMs) Module.brickspellDownloadedMs = performance.now();
    fill.style.width = (p * 100).toFixed(2) + '%';
    percent.textContent = Math.round(p * 100) + '%';
    Module.brickspellLoaded = p;
  }

  var failed = false;
  function fail(reason) {
    if (failed) return;
    failed = true;
    Module.brickspellLoadError = String(reason);
    console.warn('brickspell: ' + reason);
    text.textContent = texts.failed;
    text.style.whiteSpace = 'normal';
  }

  // Emscripten's own progress lines would only repeat the bar while it is up.
  var shownStatus = Module.setStatus;
  var loadingUp = true;
  Module.setStatus = function (t) { if (!loadingUp || !t) shownStatus(t); };

  // ------------------------------------------------------------------ the downloads
  // A response whose body counts what arrives.
  function counted(name, response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    if (!response.body || !window.ReadableStream) {
      return response.arrayBuffer().then(function (b) { progress(name, b.byteLength); return new Response(b, response); });
    }
    var reader = response.body.getReader(), seen = 0;
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (step) {
          if (step.done) { controller.close(); return; }
          seen += step.value.byteLength;
          progress(name, seen);
          controller.enqueue(step.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); }
    });
    return new Response(stream, { headers: response.headers, status: response.status });
  }
  function download(name) {
    return fetch(name).then(function (r) { return counted(name, r); });
  }

  var wasmName = 'brickspell.wasm', dataName = 'brickspell.data', jsName = 'brickspell.js';
  function begin() {
    // The code compiles while it downloads.
    var compiled = download(wasmName).then(function (r) {
      var copy = r.clone();
      return WebAssembly.compileStreaming(r).catch(function () {
        return copy.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
      });
    });
    var data = download(dataName).then(function (r) { return r.arrayBuffer(); });
    var code = download(jsName).then(function (r) { return r.text(); });
    Module.instantiateWasm = function (imports, ready) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { ready(instance, module); });
      }).catch(fail);
      return {};
    };
    Promise.all([code, data]).then(function (parts) {
      var package_ = parts[1];
      Module.getPreloadedPackage = function () { return package_; };
      var script = document.createElement('script');
      script.textContent = parts[0];
      document.body.appendChild(script);
    }).catch(fail);
    compiled.catch(fail);
    requestAnimationFrame(running);
  }

  // ------------------------------------------------------------------ the first frame
  function running() {
    if ((Module.brickspellFrames || 0) < 1) { if (!failed) requestAnimationFrame(running); return; }
    loadingUp = false;
    screen.style.opacity = '0';
    setTimeout(function () { screen.remove(); window.removeEventListener('resize', place); }, 300);
    rememberLanguage();
    startWorker();
  }

  // The next start's loading screen speaks the language the game runs in.
  function rememberLanguage() {
    try {
      var line = Module.brickspellInspect('print store Language');
      var m = /= text "([a-z]{2})"$/.exec(line || '');
      if (m && site.texts[m[1]]) localStorage.setItem(languageKey, m[1]);
    } catch (e) { /* not saved: the browser's choice next time */ }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && !loadingUp) rememberLanguage();
  });

  // ------------------------------------------------------------------ offline and updates
  function startWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      Module.brickspellWorker = 'registered';
    }).catch(function (e) { console.warn('brickspell: no offline play: ' + e); });
  }
  // A new build found on an earlier visit has waited for this start: before anything is
  // downloaded it takes over, and the page starts again on it.
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting || !reg.active) {
        // Asked now, while the page is light: a page that draws every frame can hold the
        // browser's update check back until it is hidden.
        if (reg) reg.update().catch(function () { /* offline: this build plays on */ });
        begin();
        return;
      }
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      reg.waiting.postMessage('take-over');
      // A new build that cannot take over (it failed, another tab holds it) leaves this one.
      setTimeout(function () { if (!Module.instantiateWasm) begin(); }, 3000);
    }, begin);
  } else {
    begin();
  }
})();
