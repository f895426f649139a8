// The page around the game: checks that the browser can run it, downloads the game's three
// files with one honest loading bar, passes the page's size, safe area and options to the game,
// holds the game under a card while a phone is turned sideways, keeps the site for offline play
// and offers a new build on the level selection, and says clearly when anything fails.
(function () {
  "use strict";
  var site = window.aqSite;
  var cover = document.getElementById("cover");
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var canvas = document.getElementById("canvas");
  var probe = document.getElementById("safe-probe");
  var failed = false;

  // Options from the address, for sharing a language or driving the page in tests:
  // ?lang=German, ?test-report=1.
  var query = new URLSearchParams(location.search);

  // The page speaks the player's language, as the game does.
  var LANGUAGES = { en: "English", ru: "Russian", de: "German", fr: "French", es: "Spanish", it: "Italian", pt: "Portuguese", uk: "Ukrainian" };
  function pageLanguage() {
    var asked = query.get("lang");
    if (asked && site.texts[asked]) return asked;
    var tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    for (var i = 0; i < tags.length; i++) {
      var name = LANGUAGES[String(tags[i]).toLowerCase().split(/[-_]/)[0]];
      if (name && site.texts[name]) return name;
    }
    return "English";
  }
  var texts = site.texts[pageLanguage()] || site.texts.English;
  function text(id) { return texts[id] || site.texts.English[id] || id; }
  message.textContent = text("loading");

  function fail(why) {
    if (failed) return;
    failed = true;
    cover.classList.remove("gone");
    cover.classList.add("failed");
    message.textContent = why;
    window.aqFailure = why;
  }

  function hasWebGL() {
    try {
      var test = document.createElement("canvas");
      return !!(test.getContext("webgl") || test.getContext("experimental-webgl"));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function" || !window.fetch) {
    fail("Aqueduct cannot run in this browser: it needs WebAssembly. Please open it in a current browser.");
    return;
  }
  if (!hasWebGL()) {
    fail("Aqueduct cannot run in this browser: it needs WebGL, which is missing or turned off.");
    return;
  }

  function safeInsets() {
    var style = getComputedStyle(probe);
    return { top: parseFloat(style.paddingTop) || 0, bottom: parseFloat(style.paddingBottom) || 0 };
  }

  // --- the download ----------------------------------------------------------------------
  // The game's three files are fetched at once and counted together; the bar shows their
  // bytes, then "Starting…" while the game compiles and sets itself up.
  var total = site.sizes.js + site.sizes.wasm + site.sizes.data;
  var received = { js: 0, wasm: 0, data: 0 };
  function progress() {
    if (failed) return;
    var got = received.js + received.wasm + received.data;
    var share = Math.min(1, got / total);
    fill.style.width = Math.round(share * 100) + "%";
    message.textContent = got >= total ? text("starting") : text("loading") + " " + Math.round(share * 100) + "%";
  }
  function downloadFailed(e) {
    console.warn("aqueduct: download failed:", e);
    fail(text("download_failed"));
    throw e;
  }

  // A response whose body is counted into `part` as it arrives; the same bytes still stream on.
  function counted(part, response) {
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    if (!response.body || !window.ReadableStream) {
      return response.arrayBuffer().then(function (bytes) {
        received[part] = site.sizes[part];
        progress();
        return new Response(bytes, { headers: response.headers });
      });
    }
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            received[part] = site.sizes[part];
            progress();
            controller.close();
            return;
          }
          received[part] += chunk.value.byteLength;
          progress();
          controller.enqueue(chunk.value);
        });
      }
    });
    return new Response(stream, { headers: response.headers });
  }
  function get(part) {
    return fetch(site.files[part]).then(function (r) { return counted(part, r); }).catch(downloadFailed);
  }
  var wasm = get("wasm");
  var data = get("data").then(function (r) { return r.arrayBuffer(); });
  var js = get("js").then(function (r) { return r.text(); });

  var args = ["--data-dir", "/save", "--renderer", "gpu"];
  var width = Math.max(100, Math.round(canvas.clientWidth || innerWidth));
  var height = Math.max(100, Math.round(canvas.clientHeight || innerHeight));
  args.push("--size", width + "x" + height);
  var insets = safeInsets();
  args.push("--safe-area", Math.round(insets.top) + "," + Math.round(insets.bottom));
  if (query.get("lang")) args.push("--lang", query.get("lang"));
  if (query.get("test-report")) args.push("--test-report", "/tmp/test-report.jsonl");
  if (query.get("verbose")) args.push("--verbose");

  var started = performance.now();
  var packageBytes = null;
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    locateFile: function (name) {
      var parts = { "aqueduct.wasm": "wasm", "aqueduct.data": "data" };
      return parts[name] ? site.files[parts[name]] : name;
    },
    // The data package, already downloaded and counted.
    getPreloadedPackage: function () { return packageBytes; },
    // The wasm compiles while it downloads where the browser can.
    instantiateWasm: function (imports, done) {
      wasm.then(function (response) {
        var streamed = WebAssembly.instantiateStreaming && response.headers.get("Content-Type") === "application/wasm";
        var made = streamed
          ? WebAssembly.instantiateStreaming(response, imports)
          : response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
        return made.then(function (result) { done(result.instance, result.module); });
      }).catch(function (e) {
        if (!failed) fail("Aqueduct could not start: " + (e && e.message ? e.message : e) + ". Reload the page to try again.");
      });
      return {};
    },
    aqSafeInsets: safeInsets,
    aqFirstFrame: function () {
      window.aqFirstFrameAt = performance.now();
      window.aqStartedAt = started;
      fill.style.width = "100%";
      cover.classList.add("gone");
      canvas.focus();
      keepOffline();
    },
    aqGameEnded: function () {
      failed = false;
      fail("Thanks for playing Aqueduct. Reload the page to play again.");
      window.aqEnded = true;
    },
    aqScreen: function (name) {
      window.aqScreenName = name;
      offerUpdate();
    },
    onAbort: function (what) {
      fail("Aqueduct stopped with an error (" + what + "). Reload the page to try again.");
    },
    // Also how an error that escaped the game's code ends it.
    quit: function (status, error) {
      if (status === 0) return;
      if (error) console.warn("aqueduct: stopped by", error && error.stack ? error.stack : error);
      fail("Aqueduct stopped (" + (error && error.message ? error.message : "exit status " + status) + "). Reload the page to try again.");
    }
  };

  window.addEventListener("error", function (e) {
    fail("Aqueduct stopped with an error: " + (e.message || "unknown") + ". Reload the page to try again.");
  });
  window.addEventListener("unhandledrejection", function (e) {
    fail("Aqueduct stopped with an error: " + ((e.reason && e.reason.message) || e.reason) + ". Reload the page to try again.");
  });

  // The script runs once it and the data are here (the data packager wants its bytes at once).
  Promise.all([js, data]).then(function (got) {
    packageBytes = got[1];
    var script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([got[0]], { type: "text/javascript" }));
    document.body.appendChild(script);
  }).catch(function () {});

  // --- the page's size, and phones turned sideways -----------------------------------------
  // A phone or tablet played sideways would get an unreadable column: a card asks to turn it
  // back and the game waits under it. A desktop window that is wide keeps its stage.
  var turn = document.getElementById("turn");
  document.getElementById("turn-text").textContent = text("turn_upright");
  function touchOnly() {
    var m = function (q) { return window.matchMedia && window.matchMedia(q).matches; };
    return (navigator.maxTouchPoints > 0 || m("(pointer: coarse)")) && !m("(any-pointer: fine)");
  }
  function followShape() {
    var sideways = touchOnly() && innerWidth > innerHeight;
    if (turn.hidden === !sideways) return;
    turn.hidden = !sideways;
    window.Module.aqHeld = sideways;
    // An installed or full-screen page may keep itself upright.
    if (sideways && screen.orientation && screen.orientation.lock) {
      screen.orientation.lock("portrait").catch(function () {});
    }
  }
  // The phone turned or the window changed: the game reads the insets again next frame (SDL
  // follows the canvas size itself).
  function shapeChanged() {
    window.Module.aqInsetsChanged = true;
    followShape();
  }
  window.addEventListener("resize", shapeChanged, true);
  window.addEventListener("orientationchange", shapeChanged, true);
  followShape();

  // Touch play: the page never scrolls, zooms or shows a menu under a finger.
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  // --- offline play and new builds -------------------------------------------------------
  // The worker is registered once the game runs, so that its copy of the site comes from the
  // browser's cache rather than a second download. A new build found while the game runs is
  // offered on the level selection, never during a level; otherwise the next visit takes it.
  var waiting = null;
  var updateBox = document.getElementById("update");
  document.getElementById("update-text").textContent = text("update_ready");
  var updateNow = document.getElementById("update-now");
  var updateLater = document.getElementById("update-later");
  updateNow.textContent = text("update_now");
  updateLater.textContent = text("update_later");
  var declined = false;
  function offerUpdate() {
    updateBox.hidden = !(waiting && !declined && window.aqScreenName === "selection");
    window.aqUpdateOffered = !updateBox.hidden;
  }
  updateNow.addEventListener("click", function () {
    if (!waiting) return;
    navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
    waiting.postMessage("take-update");
  });
  updateLater.addEventListener("click", function () {
    declined = true;
    offerUpdate();
  });
  function watchForUpdates(registration) {
    function found(worker) {
      if (!worker) return;
      var ready = function () {
        if (worker.state === "installed" && navigator.serviceWorker.controller) {
          waiting = worker;
          offerUpdate();
        }
      };
      worker.addEventListener("statechange", ready);
      ready();
    }
    // One left waiting by an earlier visit takes over now, before any level runs; this page
    // came from the server's current copy already.
    if (registration.waiting) registration.waiting.postMessage("take-update");
    registration.addEventListener("updatefound", function () { found(registration.installing); });
    window.aqCheckForUpdate = function () { return registration.update(); };
  }
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").then(watchForUpdates).catch(function (e) {
      console.warn("aqueduct: offline play unavailable:", e);
    });
  }
})();
