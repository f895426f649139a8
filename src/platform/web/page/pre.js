// Runs inside the game's module before main(): keeps the data folder in the browser's
// persistent storage. The folder is loaded from IndexedDB before the game starts, and every
// change to a file in it (a committed store write, an analytics line, the log) is written back
// at once, so that a star is kept even when the tab is closed right after the level.
(function () {
  var DATA = "/save";
  var syncing = false;
  var again = false;

  function inData(path) {
    return typeof path === "string" && (path === DATA || path.indexOf(DATA + "/") === 0);
  }

  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    var startedAt = performance.now();
    FS.syncfs(false, function (error) {
      syncing = false;
      // Everything changed before this sync started is now in browser storage.
      if (!error) Module.aqSavedUpTo = startedAt;
      if (error) {
        console.warn("aqueduct: saving to browser storage failed:", error);
      }
      Module.aqSyncs = (Module.aqSyncs || 0) + 1;
      if (again) {
        again = false;
        sync();
      }
    });
  }

  // Writes of one commit (a journal, the file, the journal's removal) arrive in one go from
  // the game's frame; one sync after them is enough.
  var scheduled = false;
  function changed() {
    Module.aqLastChange = performance.now();
    Module.aqPendingSync = true;
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      Module.aqPendingSync = false;
      sync();
    }, 0);
  }

  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (inData(pathOf.apply(null, arguments))) changed();
      return result;
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency("aqueduct-save");
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn("aqueduct: browser storage unavailable, progress is kept for this visit only:", error);
      }
      function abs(p) { return typeof p === "string" ? PATH_FS.resolve(p) : p && p.path; }
      watch("write", function (stream) { return stream && stream.path; });
      watch("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
      ["unlink", "rename", "truncate", "mkdir", "rmdir"].forEach(function (name) {
        watch(name, abs);
      });
      removeRunDependency("aqueduct-save");
    });
  });

  // A tab being hidden may be the last moment the page runs.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") sync();
  });
  window.addEventListener("pagehide", sync);

  // For the page and its tests: the game's files as text.
  Module.aqReadFile = function (path) {
    try {
      return FS.readFile(path, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  };
  Module.aqDataFolder = DATA;
})();
