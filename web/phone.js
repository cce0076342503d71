// How the page behaves on a phone: sound from the first touch, the back gesture as the game's
// back key, one game per browser profile, the keyboard for text fields, saving when the page
// is hidden, fullscreen and portrait, vibration, and the page's own notices in the player's
// language. Runs before the game's own code (a pre-js); the game calls in through Module.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  // ---- words: the page's notices, in the languages the game has ----
  var WORDS = {
    en: {
      storage: 'Progress cannot be saved in this browser (private mode or no space).',
      secondTab: 'Brickspell is already open in another tab or window. Close it to play here: this tab starts by itself then.',
      turn: 'Turn your phone upright to play',
    },
    ru: {
      storage: 'В этом браузере прогресс не сохранится (приватный режим или нет места).',
      secondTab: 'Brickspell уже открыт в другой вкладке или окне. Закройте его, чтобы играть здесь: эта вкладка запустится сама.',
      turn: 'Поверните телефон вертикально, чтобы играть',
    },
  };
  var LANGUAGE_KEY = 'brickspell-language';

  // The game's language: the address's, else the one the game last showed (the game tells
  // the page), else the browser's first that the game has.
  function language() {
    var asked = new URLSearchParams(window.location.search).get('lang');
    if (asked && WORDS[asked]) return asked;
    try {
      var kept = window.localStorage.getItem(LANGUAGE_KEY);
      if (kept && WORDS[kept]) return kept;
    } catch (e) { /* storage off: fall through */ }
    var wanted = navigator.languages || [navigator.language || 'en'];
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).slice(0, 2).toLowerCase();
      if (WORDS[code]) return code;
    }
    return 'en';
  }
  Module.brickspellWords = function (key) { return (WORDS[language()] || WORDS.en)[key] || WORDS.en[key]; };
  Module.brickspellLanguage = function (code) {
    try { if (WORDS[code]) window.localStorage.setItem(LANGUAGE_KEY, code); } catch (e) { /* storage off */ }
    var hint = document.getElementById('turn-hint');
    if (hint && WORDS[code]) hint.textContent = WORDS[code].turn;
    if (Module.brickspellNoticeKey) notice(Module.brickspellWords(Module.brickspellNoticeKey));
  };

  // The page's own elements: a notice that stays once shown (over the loading line and the
  // game alike), and the hint to turn a phone held sideways (landscape on a screen only a
  // phone's height, where the play column would shrink to a strip).
  var style = document.createElement('style');
  style.textContent =
    '#brickspell-notice{position:fixed;left:8%;right:8%;bottom:44px;padding:10px 14px;border-radius:10px;' +
    'background:rgba(13,17,32,.9);color:#e8ecf8;font:16px sans-serif;text-align:center;z-index:4;' +
    'pointer-events:none;display:none}' +
    '#turn-hint{position:fixed;inset:0;display:none;align-items:center;justify-content:center;' +
    'flex-direction:column;gap:18px;background:#0d1120;color:#e8ecf8;font:20px sans-serif;text-align:center;' +
    'padding:0 12%;z-index:3}' +
    '#turn-hint::before{content:"";width:44px;height:76px;border:4px solid #f2c14e;border-radius:9px;' +
    'transform:rotate(-90deg);animation:brickspell-turn 2.4s ease-in-out infinite}' +
    '@keyframes brickspell-turn{0%,25%{transform:rotate(-90deg)}60%,100%{transform:rotate(0deg)}}' +
    '@media (orientation: landscape) and (max-height: 540px) and (pointer: coarse){#turn-hint{display:flex}}' +
    '@media (prefers-reduced-motion: reduce){#turn-hint::before{animation:none;transform:none}}';
  document.head.appendChild(style);
  var noticeBox = document.createElement('div');
  noticeBox.id = 'brickspell-notice';
  noticeBox.setAttribute('role', 'status');
  var turnHint = document.createElement('div');
  turnHint.id = 'turn-hint';
  turnHint.textContent = Module.brickspellWords('turn');
  document.body.appendChild(noticeBox);
  document.body.appendChild(turnHint);

  function notice(text, key) {
    if (key) Module.brickspellNoticeKey = key;
    Module.brickspellNotice = text;
    noticeBox.textContent = text;
    noticeBox.style.display = 'block';
  }
  Module.brickspellShowNotice = notice;

  function running() { return typeof Module.ccall === 'function' && Module.calledRun; }
  function call(name, types, args) { return running() ? Module.ccall(name, types ? 'number' : null, types || [], args || []) : 0; }

  // ---- one game per browser profile ----
  // Every tab of a profile shares the database: a second tab that wrote would overwrite the
  // first's progress with its own older copy. The tab that holds the lock plays; another one
  // says so, writes nothing, and reloads (reading the saved progress afresh) once the lock is
  // free. Without the Web Locks API (an old browser) there is nothing to ask: the tab plays.
  var LOCK = 'brickspell-game';
  Module.brickspellOwnsStore = !(navigator.locks && navigator.locks.request);
  Module.preRun = Module.preRun || [];
  Module.preRun.unshift(function () {
    if (Module.brickspellOwnsStore) return;
    addRunDependency('brickspell-lock');
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (!lock) {
        Module.brickspellSecondTab = true;
        // Nothing else will show on this page: the notice takes its middle, the loading line goes.
        var status = document.getElementById('status');
        if (status) status.style.visibility = 'hidden';
        noticeBox.style.bottom = '45%';
        notice(Module.brickspellWords('secondTab'), 'secondTab');
        navigator.locks.request(LOCK, function () { location.reload(); });
        return undefined;
      }
      Module.brickspellOwnsStore = true;
      removeRunDependency('brickspell-lock');
      return new Promise(function () { /* held for the page's lifetime */ });
    }).catch(function (e) {
      // A page that may not take locks (a sandboxed frame) plays without one, as in an old browser.
      console.warn('brickspell: no game lock: ' + e);
      Module.brickspellOwnsStore = true;
      removeRunDependency('brickspell-lock');
    });
  });

  // Stored data is precious: ask the browser not to clear it under storage pressure.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { Module.brickspellPersisted = granted; },
                                     function () { Module.brickspellPersisted = false; });
  }

  // ---- a hidden or closing page ----
  // Phones end pages they hide without asking: the quit callbacks run and the store is
  // committed at once, then the data directory goes to the database.
  function suspend() {
    if (Module.brickspellOwnsStore) call('brickspell_suspend');
    if (Module.brickspellSync) Module.brickspellSync();
  }
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') suspend(); });
  window.addEventListener('pagehide', suspend);

  // The game has quit. After an erase the page starts afresh (the first start); a player who
  // leaves goes back where they came from, or, in an app window that cannot close, gets a
  // fresh start as well.
  // A page on its way out (a reload, a new build taking over, another address) makes the
  // browser send the game a quit of its own: that one must not walk the history, or it
  // takes the player somewhere else instead of where the page was going.
  var pageLeaving = false;
  window.addEventListener('beforeunload', function () { pageLeaving = true; });
  window.addEventListener('pagehide', function () { pageLeaving = true; });
  window.addEventListener('pageshow', function () { pageLeaving = false; });
  Module.brickspellLeave = function (erased) {
    if (Module.brickspellSync) Module.brickspellSync();
    if (pageLeaving) return;
    setTimeout(function () {
      if (pageLeaving) return;
      if (erased) { location.reload(); return; }
      try { window.close(); } catch (e) { /* not ours to close */ }
      var depth = history.state && history.state.brickspell === 'top' ? 2 : 1;
      if (history.length > depth) history.go(-depth);
      setTimeout(function () { location.reload(); }, 500);
    }, 300);
  };

  // ---- the first gesture: sound, fullscreen, portrait, the back guard ----
  // Browsers start audio only inside a user activation: a touchend, pointerup, click or key,
  // not a touchstart. Every one of them resumes a context the browser has suspended (it does
  // so again when the page is hidden).
  function resumeAudio() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended' && ctx.resume) ctx.resume().catch(function () { /* next gesture */ });
  }

  var phone = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  function installed() {
    return !!(window.matchMedia && window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches);
  }
  function lockPortrait() {
    try {
      var p = screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait');
      if (p && p.catch) p.catch(function () { /* not here (a desktop, a page not fullscreen) */ });
    } catch (e) { /* not supported */ }
  }
  var firstDone = false;
  function firstGesture() {
    if (firstDone) return;
    firstDone = true;
    guardBack();
    if (!phone) return;
    var root = document.documentElement;
    if (!installed() && !document.fullscreenElement && root.requestFullscreen) {
      var p = root.requestFullscreen({ navigationUI: 'hide' });
      if (p && p.then) p.then(lockPortrait, function () { /* refused: the page stays as it is */ });
    } else {
      lockPortrait();
    }
  }

  // The back gesture walks the page's history. One entry of the game's own stays on top, so a
  // back lands in the page and reaches the game as its back key (the menu asks before
  // leaving, a battle pauses) instead of closing the app. It is pushed inside a gesture:
  // browsers skip history entries a page adds without one.
  var guarded = false;
  function guardBack() {
    if (guarded || !history.pushState) return;
    guarded = true;
    history.replaceState({ brickspell: 'base' }, '');
    history.pushState({ brickspell: 'top' }, '');
    window.addEventListener('popstate', function (e) {
      if (e.state && e.state.brickspell === 'top') return;  // a forward step back onto the guard
      history.pushState({ brickspell: 'top' }, '');
      call('brickspell_back');
    });
  }

  function gesture() {
    resumeAudio();
    firstGesture();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, { capture: true, passive: true });
  });

  // ---- motion ----
  // The system's wish for less motion: the game's default until the player chooses.
  Module.brickspellReducedMotion = !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);

  // ---- vibration ----
  // A pulse never cuts a longer one short (a knock of an explosion over a lost life or a
  // win), and a chain of explosions is felt as knocks with a pause between, not one buzz.
  var busyUntil = 0, busyLength = 0;
  Module.brickspellVibrate = function (pattern) {
    if (!navigator.vibrate || document.hidden) return;
    var total = [].concat(pattern).reduce(function (a, b) { return a + b; }, 0);
    var now = performance.now();
    if (now < busyUntil && total <= busyLength) return;
    busyUntil = now + total + 80;
    busyLength = total;
    navigator.vibrate(pattern);
  };

  // ---- text fields: a real input element that brings up the keyboard ----
  // A phone opens its keyboard only for an element focused inside the tap. The page's one
  // hidden input sits over the game's focused field; a tap on a field focuses it at once, and
  // whatever it holds (typing, suggestions, pastes) becomes the field's text.
  var field = null, fieldShown = false;
  function input() {
    if (field) return field;
    field = document.createElement('input');
    field.id = 'brickspell-field';
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'characters');
    field.setAttribute('autocorrect', 'off');
    field.spellcheck = false;
    field.setAttribute('enterkeyhint', 'done');
    field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
      'margin:0;font-size:16px;background:transparent;color:transparent;caret-color:transparent;outline:none;' +
      'pointer-events:none;z-index:2';
    // Keys typed here are the field's: the game's own key handling (on the window) must not
    // see them twice. Escape still goes through: it is the back key.
    function own(e) { if (e.key !== 'Escape') e.stopPropagation(); }
    field.addEventListener('keydown', function (e) {
      own(e);
      if (e.key === 'Enter') {
        e.preventDefault();
        call('brickspell_field_text', ['string'], [field.value]);
        call('brickspell_field_end');
        field.blur();
      }
    });
    field.addEventListener('keypress', own);
    field.addEventListener('keyup', own);
    field.addEventListener('input', function () { call('brickspell_field_text', ['string'], [field.value]); });
    document.body.appendChild(field);
    return field;
  }
  function canvasPoint(e) {
    var canvas = Module.canvas, r = canvas && canvas.getBoundingClientRect();
    var p = e.changedTouches && e.changedTouches.length ? e.changedTouches[0] : e;
    if (!r || !r.width || !r.height || p.clientX === undefined) return null;
    return [(p.clientX - r.left) * canvas.width / r.width, (p.clientY - r.top) * canvas.height / r.height];
  }
  function tapField(e) {
    var at = canvasPoint(e);
    if (!at || !call('brickspell_field_at', ['number', 'number'], at)) return;
    var f = input();
    if (document.activeElement !== f) f.focus({ preventScroll: true });
  }
  window.addEventListener('touchend', tapField, { capture: true, passive: true });
  window.addEventListener('mouseup', tapField, { capture: true, passive: true });

  // From the game after a frame when its focused field changed: where it is (canvas pixels),
  // what it holds and how many bytes it takes; w < 0 when no field is focused.
  Module.brickspellField = function (x, y, w, h, text, maxBytes) {
    var f = input();
    if (w < 0) {
      fieldShown = false;
      if (document.activeElement === f) f.blur();
      return;
    }
    var canvas = Module.canvas, r = canvas.getBoundingClientRect();
    var k = r.width / (canvas.width || 1);
    f.style.left = (r.left + x * k) + 'px';
    f.style.top = (r.top + y * k) + 'px';
    f.style.width = Math.max(1, w * k) + 'px';
    f.style.height = Math.max(1, h * k) + 'px';
    f.maxLength = maxBytes;  // characters, not bytes: the game cuts at its byte limit
    if (!fieldShown || f.value !== text) f.value = text;
    fieldShown = true;
    // A desktop click or a driver's focus arrives outside a tap: typing still goes here.
    if (document.activeElement !== f) f.focus({ preventScroll: true });
  };
})();
