// Runs inside the game's script before its main(): fetches the script a test
// page asks for, and gives the game its progress folder, backed by the
// browser's IndexedDB, once this tab is the only one of the game's.
(function () {
  'use strict';
  const LOCK = 'switchback-progress';
  const args = Module.arguments || [];
  const at = args.indexOf('--scenario');
  const scenario = at >= 0 ? args[at + 1] : null;
  const memoryOnly = scenario !== null && args.indexOf('--store-keep') < 0;
  let copying = false;
  let again = false;
  let refusedOnce = false;

  function say(text) {
    if (Module.notice) Module.notice(text);
    console.log(text);
  }

  // One copy at a time: IndexedDB takes the whole folder in one transaction,
  // so the store it holds is always one that SQLite committed.
  let waiting = [];
  function keepStore() {
    if (Module.switchbackStore !== 'kept') return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err && !refusedOnce) {
        refusedOnce = true;
        say('The browser refused to keep your progress (' + (err.message || err) +
            '): it lasts until this tab is closed.');
      }
      if (again) {
        again = false;
        keepStore();
        return;
      }
      const then = waiting;
      waiting = [];
      then.forEach(function (f) { f(); });
    });
  }
  // Calls back once what the game saved so far is in the browser's storage.
  Module.whenStoreKept = function (f) {
    if (copying) waiting.push(f);
    else f();
  };
  Module.keepStore = keepStore;
  addEventListener('pagehide', keepStore);
  addEventListener('visibilitychange', function () {
    const hidden = document.visibilityState === 'hidden';
    if (Module._switchback_visibility) Module._switchback_visibility(hidden ? 1 : 0);
    if (hidden) keepStore();
  });
  // Back (a phone's back gesture, the browser's button) is the game's back
  // key: the page keeps an entry of its own on top of the history for it.
  if (!scenario && window.history && history.pushState) {
    history.pushState({switchback: true}, '');
    addEventListener('popstate', function () {
      if (Module._switchback_back) Module._switchback_back();
      history.pushState({switchback: true}, '');
    });
  }
  // For tests and the curious: the game's state at a script path, read only.
  Module.read = function (path) {
    return Module.ccall('switchback_read', 'string', ['string'], [path]);
  };

  function mountProgress(done) {
    FS.mkdir('/progress');
    let idb = null;
    try {
      idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {
      idb = null;
    }
    if (!idb) {
      Module.switchbackStore = 'not-kept';
      say('This browser keeps no progress for Switchback here (private browsing?): ' +
          'it lasts until the tab is closed.');
      done();
      return;
    }
    FS.mount(IDBFS, {}, '/progress');
    FS.syncfs(true, function (err) {
      if (err) {
        Module.switchbackStore = 'not-kept';
        say('This browser keeps no progress for Switchback here (' + (err.message || err) +
            '): it lasts until the tab is closed.');
      } else {
        Module.switchbackStore = 'kept';
      }
      done();
    });
  }

  // Only one tab may write the progress: a second one waits, saying why,
  // and starts by itself once the first is closed.
  function withLock(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    navigator.locks.request(LOCK, {ifAvailable: true}, function (lock) {
      if (lock) {
        then();
        return new Promise(function () {});
      }
      Module.switchbackStore = 'other-tab';
      const line = 'Switchback is already open in another tab: close it to play here.';
      if (Module.blocked) Module.blocked(line);
      console.log(line);
      navigator.locks.request(LOCK, function () {
        if (Module.unblocked) Module.unblocked();
        then();
        return new Promise(function () {});
      });
    });
  }

  function fetchScenario(done) {
    fetch(scenario, {cache: 'no-store'})
      .then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      })
      .then(function (text) {
        const slash = scenario.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(scenario.slice(0, slash));
        FS.writeFile(scenario, text);
      })
      .catch(function (e) {
        // The game says it cannot read the file, and the run ends with exit 2.
        console.log(scenario + ': cannot fetch the scenario: ' + (e.message || e));
      })
      .then(done);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('switchback-start');
    const afterStore = function () {
      if (scenario) fetchScenario(function () { removeRunDependency('switchback-start'); });
      else removeRunDependency('switchback-start');
    };
    if (memoryOnly) {
      Module.switchbackStore = 'not-kept';
      afterStore();
    } else {
      withLock(function () { mountProgress(afterStore); });
    }
  });
})();
