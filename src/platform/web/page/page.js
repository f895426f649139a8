// The page around the game: checks that the browser can run it, shows the download, passes
// the page's size, safe area and options to the game, and says clearly when anything fails.
(function () {
  "use strict";
  var cover = document.getElementById("cover");
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var canvas = document.getElementById("canvas");
  var probe = document.getElementById("safe-probe");
  var failed = false;

  function fail(text) {
    if (failed) return;
    failed = true;
    cover.classList.remove("gone");
    cover.classList.add("failed");
    message.textContent = text;
    window.aqFailure = text;
  }

  function hasWebGL() {
    try {
      var test = document.createElement("canvas");
      return !!(test.getContext("webgl") || test.getContext("experimental-webgl"));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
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

  // Options from the address, for sharing a language or driving the page in tests:
  // ?lang=German, ?test-report=1.
  var query = new URLSearchParams(location.search);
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
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)"
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) {
        var share = Number(m[1]) / Math.max(1, Number(m[2]));
        fill.style.width = Math.round(share * 100) + "%";
        message.textContent = "Loading… " + Math.round(share * 100) + "%";
      }
    },
    aqSafeInsets: safeInsets,
    aqFirstFrame: function () {
      window.aqFirstFrameAt = performance.now();
      window.aqStartedAt = started;
      fill.style.width = "100%";
      cover.classList.add("gone");
      canvas.focus();
    },
    aqGameEnded: function () {
      failed = false;
      fail("Thanks for playing Aqueduct. Reload the page to play again.");
      window.aqEnded = true;
    },
    onAbort: function (what) {
      fail("Aqueduct stopped with an error (" + what + "). Reload the page to try again.");
    },
    quit: function (status) {
      if (status !== 0) fail("Aqueduct could not start (exit status " + status + "). Reload the page to try again.");
    }
  };

  window.addEventListener("error", function (e) {
    fail("Aqueduct stopped with an error: " + (e.message || "unknown") + ". Reload the page to try again.");
  });
  window.addEventListener("unhandledrejection", function (e) {
    fail("Aqueduct stopped with an error: " + ((e.reason && e.reason.message) || e.reason) + ". Reload the page to try again.");
  });

  // The phone turned or the window changed: the game reads the insets again next frame
  // (SDL follows the canvas size itself).
  function insetsMayHaveChanged() { window.Module.aqInsetsChanged = true; }
  window.addEventListener("resize", insetsMayHaveChanged);
  window.addEventListener("orientationchange", insetsMayHaveChanged);

  // Touch play: the page never scrolls, zooms or shows a menu under a finger.
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("aqueduct: offline play unavailable:", e);
    });
  }

  var script = document.createElement("script");
  script.src = "aqueduct.js";
  script.onerror = function () {
    fail("Aqueduct could not be downloaded. Check the connection and reload the page.");
  };
  document.body.appendChild(script);
})();
