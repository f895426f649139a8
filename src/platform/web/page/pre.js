// Runs inside the game's module before main(). Three duties of the page towards the game:
// - the data folder lives in the browser's persistent storage: loaded from IndexedDB before the
//   game starts and written back as soon as anything in it changes, so that a star is kept even
//   when the tab is closed right after the level. Where the browser refuses that storage, the
//   folder stays in memory, the game starts all the same and tells the player (aqStorageRefused);
// - the sound output is resumed inside the player's own gestures, which browsers require;
// - a sleeping frame loop is woken by input and by the page's own events.
(function () {
  var DATA = "/save";
  // Whether the folder is mirrored in browser storage; false until it was loaded from there.
  var lasting = false;
  var syncing = false;
  var again = false;
  var dirty = false;

  function inData(path) {
    return typeof path === "string" && (path === DATA || path.indexOf(DATA + "/") === 0);
  }

  // The game's loop, when it sleeps, wakes for this.
  function wake() {
    if (Module.aqAsleep && typeof _aq_wake === "function") _aq_wake();
  }

  function sync() {
    if (!lasting) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    dirty = false;
    changedPaths = {};
    var startedAt = performance.now();
    FS.syncfs(false, function (error) {
      syncing = false;
      // Everything changed before this sync started is now in browser storage.
      if (!error) Module.aqSavedUpTo = startedAt;
      if (error) {
        console.warn("aqueduct: saving to browser storage failed:", error);
      }
      Module.aqSyncs = (Module.aqSyncs || 0) + 1;
      (Module.aqSynced || (Module.aqSynced = [])).push([startedAt, performance.now()]);
      if (again || dirty) {
        again = false;
        sync();
      }
      wake();
    });
  }
  // The game calls this as each store transaction commits. The files changed since the last
  // copy go to browser storage at once, in one transaction of their own, started within the
  // commit's own task: a full sync first reads what the browser holds, and a later turn of the
  // event loop may be held back after touch input, each long enough to lose a star to a quick
  // close. A full sync follows for anything else.
  var changedPaths = {};
  function storeChanged() {
    var db = IDBFS.dbs[DATA];
    var paths = Object.keys(changedPaths);
    if (!lasting || !db || !paths.length) return false;
    changedPaths = {};
    var startedAt = performance.now();
    try {
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (p) {
        IDBFS.loadLocalEntry(p, function (error, entry) {
          if (error) {
            IDBFS.removeRemoteEntry(store, p, function () {});
          } else {
            IDBFS.storeRemoteEntry(store, p, entry, function () {});
          }
        });
      });
      // Asked now, the commit goes ahead even if the page is gone before it ends.
      if (transaction.commit) transaction.commit();
      transaction.oncomplete = function () {
        Module.aqSavedUpTo = Math.max(Module.aqSavedUpTo || 0, startedAt);
        (Module.aqStored || (Module.aqStored = [])).push([startedAt, performance.now()]);
      };
      transaction.onerror = function (e) {
        e.preventDefault();
        console.warn("aqueduct: saving to browser storage failed:", transaction.error);
      };
      return true;
    } catch (e) {
      return false;
    }
  }
  Module.aqSyncNow = function () {
    (Module.aqCommits || (Module.aqCommits = [])).push(performance.now());
    storeChanged();
    // The full sync still runs, for folders and whatever the quick copy missed.
    dirty = true;
    Promise.resolve().then(function () {
      if (dirty) sync();
    });
  };

  // Other writes (an analytics line, the log) are copied once the task that made them ends.
  function changed() {
    Module.aqLastChange = performance.now();
    if (dirty) return;
    dirty = true;
    Promise.resolve().then(function () {
      if (dirty) sync();
    });
  }

  function watch(name, pathOf, secondPathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      var paths = [pathOf.apply(null, arguments)];
      if (secondPathOf) paths.push(secondPathOf.apply(null, arguments));
      paths.forEach(function (p) {
        if (inData(p)) {
          changedPaths[p] = true;
          changed();
        }
      });
      return result;
    };
  }

  function hasIndexedDB() {
    try {
      return typeof indexedDB !== "undefined" && !!indexedDB;
    } catch (e) {
      return false;  // some browsers throw on the very name when site data is blocked
    }
  }

  function refused(why) {
    Module.aqStorageRefused = String(why || "refused");
    console.warn("aqueduct: browser storage unavailable, progress is kept for this visit only:", why);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    if (!hasIndexedDB()) {
      refused("this browser has no IndexedDB");
      return;
    }
    FS.mount(IDBFS, {}, DATA);
    addRunDependency("aqueduct-save");
    var done = false;
    function loaded(error) {
      if (done) return;
      done = true;
      if (error) {
        refused(error && error.message ? error.message : error);
      } else {
        lasting = true;
      }
      function abs(p) { return typeof p === "string" ? PATH_FS.resolve(p) : p && p.path; }
      watch("write", function (stream) { return stream && stream.path; });
      watch("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
      ["unlink", "truncate", "mkdir", "rmdir"].forEach(function (name) {
        watch(name, abs);
      });
      watch("rename", abs, function (from, to) { return abs(to); });
      removeRunDependency("aqueduct-save");
    }
    // A browser that never answers (storage blocked in some private modes) must not keep
    // the game from starting.
    setTimeout(function () { loaded("browser storage did not answer"); }, 5000);
    try {
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
  });

  // A tab being hidden may be the last moment the page runs: what is not yet copied goes now,
  // alongside a copy already under way.
  function leaving() {
    if (!lasting) return;
    if (syncing && dirty) {
      FS.syncfs(false, function () {});
      dirty = false;
    } else {
      sync();
    }
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") leaving();
  });
  window.addEventListener("pagehide", leaving);

  // --- sound ---------------------------------------------------------------------------------
  // SDL makes the audio context at start-up, when the browser holds it suspended, and resumes
  // it only on touchstart, which browsers do not count as a gesture. These events count.
  function audioContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }

  // Counts the output blocks that carried sound, for the page's tests. After a while of silence
  // the context is suspended: its processor would otherwise wake the page's thread forty times
  // a second to mix nothing. A new sound or the player's next gesture resumes it.
  var QUIET_BLOCKS = 80;  // about two seconds
  var quiet = 0;
  var hushed = false;
  function watchOutput() {
    var node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    if (!node || node.aqWatched || typeof node.onaudioprocess !== "function") return;
    node.aqWatched = true;
    var play = node.onaudioprocess;
    node.onaudioprocess = function (e) {
      play(e);
      if (!Module.aqAudioRanAt) Module.aqAudioRanAt = performance.now();
      var data = e.outputBuffer.getChannelData(0);
      for (var i = 0; i < data.length; i += 4) {
        if (data[i] !== 0) {
          Module.aqAudibleBlocks = (Module.aqAudibleBlocks || 0) + 1;
          quiet = 0;
          return;
        }
      }
      var context = audioContext();
      if (++quiet >= QUIET_BLOCKS && context && context.state === "running") {
        hushed = true;
        context.suspend().catch(function () {});
      }
    };
  }

  function resumeAudio() {
    var context = audioContext();
    if (!context) return;
    watchOutput();
    quiet = 0;
    if (context.state !== "running" && context.state !== "closed") {
      var resumed = context.resume();
      if (resumed && resumed.then) {
        resumed.then(function () { hushed = false; }, function () {});
      }
    }
  }
  Module.aqAudioHushed = function () { return hushed; };
  Module.aqSoundStarted = resumeAudio;
  Module.aqAudioState = function () {
    var context = audioContext();
    return context ? context.state : "none";
  };

  // iOS gives motion events (the game's tilt) only once the player allows them, which it asks
  // inside a gesture; asked at the first tap, once.
  var askedForMotion = false;
  function askForMotion() {
    if (askedForMotion) return;
    askedForMotion = true;
    if (typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function") {
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
  }

  ["pointerup", "touchend", "click", "keydown", "mouseup"].forEach(function (type) {
    window.addEventListener(type, function () {
      resumeAudio();
      askForMotion();
    }, true);
  });

  // --- waking the loop -----------------------------------------------------------------------
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove",
   "touchend", "touchcancel", "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup",
   "resize", "orientationchange", "focus", "blur"].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  // A release (the end of a tap, a key) is handled at once rather than at the next display
  // frame, which a busy phone may hold back by a tenth of a second: what it changes (a star)
  // is then stored within the gesture's own task. Listened for after SDL's own listeners, from
  // the first frame on, so that SDL has queued the event by then.
  Module.aqListenForInput = function () {
    ["touchend", "pointerup", "mouseup", "keydown"].forEach(function (type) {
      window.addEventListener(type, function () {
        if (typeof _aq_input_now === "function") _aq_input_now();
      }, { passive: true });
    });
  };
  document.addEventListener("visibilitychange", function () {
    wake();
    // A phone may suspend the sound while the page is in the background.
    if (document.visibilityState === "visible") resumeAudio();
  });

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
