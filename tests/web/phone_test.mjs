// The browser build played as a player on a phone would: headless Chromium set up as a phone
// (390 x 844 CSS pixels, pixel ratio 3, touch), the site from a local server. It answers the
// first-launch windows by touch, solves level 1 by touch, sees the completion window, reloads
// and finds the progress and the answers kept, solves level 2 and closes the tab at once and
// finds that record kept too, then reloads with the network off and the game still starts. The game's test report (the same one the desktop end-to-end tests read) says
// what is on screen and where to tap.
//
//   node tests/web/phone_test.mjs [SITE_DIR]      (default build/web/site)
// AQ_WEB_SHOTS=DIR also copies the screenshots there (that is how docs/screenshots is made);
// CHROMIUM=path picks the browser (default: chromium on PATH).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serveSite } from "../../scripts/serve-web.mjs";

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, "../..");
const site = path.resolve(process.argv[2] || path.join(root, "build/web/site"));
const work = fs.mkdtempSync(path.join(os.tmpdir(), "aqueduct-web-"));
const shots = process.env.AQ_WEB_SHOTS;

// Controls of other parts of the game between a new player and the levels.
const DISMISS = ["Agree", "Accept", "Close", "Later"];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures++;
  return ok;
}
function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// The newest report lines, parsed.
async function reportLines(page) {
  const text = await page.evaluate(() => (window.Module && Module.aqReadFile ? Module.aqReadFile("/tmp/test-report.jsonl") : null));
  if (!text) return [];
  return text.split("\n").filter(Boolean).map((l) => { try { return JSON.parse(l); } catch { return null; } }).filter(Boolean);
}

// Canvas pixels per CSS pixel: the report counts the canvas's pixels.
async function scaleOf(page) {
  return page.evaluate(() => { const c = document.getElementById("canvas"); return c.width / c.clientWidth; });
}

async function tapAt(page, at) {
  const k = await scaleOf(page);
  await page.touchscreen.tap(at[0] / k, at[1] / k);
}

// Waits for the report to hold still and `want` to be true of its newest line, answering the
// windows of other parts of the game on the way. Returns that line, or null on timeout.
async function settle(page, want, { seconds = 40, quiet = 800, answered = [] } = {}) {
  let count = -1;
  let stillSince = Date.now();
  let lastAnswer = -1;
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const lines = await reportLines(page);
    if (lines.length !== count) {
      count = lines.length;
      stillSince = Date.now();
    } else if (count > 0 && Date.now() - stillSince >= quiet) {
      const newest = lines[lines.length - 1];
      if (want(newest)) return newest;
      const reachable = newest.reachable || {};
      const name = DISMISS.find((n) => reachable[n]);
      if (name && lastAnswer !== count) {
        lastAnswer = count;
        answered.push(name);
        await tapAt(page, reachable[name]);
        stillSince = Date.now();
      }
    }
    await sleep(100);
  }
  return null;
}

const has = (line, button) => !!(line && line.buttons && line.buttons[button]);
const screenIs = (name, level, button) => (l) => l.screen === name && (level < 0 || l.level === level) && (!button || has(l, button));
const levelStarted = (level) => (l) => l.level === level && ((l.screen === "game" && has(l, "menu")) || (l.screen === "complete" && has(l, "next")));

async function shot(page, name) {
  const file = path.join(work, `${name}.png`);
  await page.screenshot({ path: file });
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    fs.copyFileSync(file, path.join(shots, `web_${name}_390x844.png`));
  }
}

async function firstFrame(page, what) {
  try {
    await page.waitForFunction("window.aqFirstFrameAt || window.aqFailure", { timeout: 60000 });
  } catch {
    check(false, `${what}: the game drew its first frame within 60 s`);
    return null;
  }
  const { at, failure } = await page.evaluate(() => ({ at: window.aqFirstFrameAt, failure: window.aqFailure }));
  check(!failure, `${what}: no failure message${failure ? ` (${failure})` : ""}`);
  return at;
}

function sizes() {
  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  const first = ["index.html", "page.css", "page.js", "aqueduct.js", "aqueduct.wasm", "aqueduct.data", "aqueduct.svg"];
  const wasm = gz("aqueduct.wasm");
  const total = first.reduce((sum, f) => sum + gz(f), 0);
  console.log(`sizes: wasm ${(wasm / 1e6).toFixed(2)} MB gzipped, first download ${(total / 1e6).toFixed(2)} MB gzipped`);
  check(wasm <= 1.6e6, "wasm at most 1.6 MB gzipped");
  check(total <= 3.0e6, "first download at most 3 MB gzipped");
}

async function main() {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error(`no site in ${site}; run ./build.sh web`);
  sizes();
  const server = await serveSite(site);
  const url = `http://127.0.0.1:${server.address().port}/?test-report=1`;
  const args = [
    "--headless=new", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-features=Translate,MediaRouter",
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
  ];
  // Chromium refuses to start as root with its sandbox on; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), args, userDataDir: path.join(work, "profile"), headless: true, protocolTimeout: 120000,
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    const phone = {
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
    };
    await page.emulate(phone);

    // 1. First launch: the privacy and consent windows, answered by touch.
    const starts = [];
    await page.goto(url, { waitUntil: "load" });
    const at = await firstFrame(page, "first launch");
    if (at) starts.push(at);
    const canvasSize = await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; });
    check(canvasSize[0] === 1170 && canvasSize[1] === 2532, `the canvas has the phone's pixels (${canvasSize.join(" x ")})`);
    const answered = [];
    const selection = await settle(page, screenIs("selection", -1, "level 1"), { answered });
    if (!check(!!selection, "the level selection shows level 1")) return;
    check(answered.length >= 2, `the first-launch windows were answered by touch (${answered.join(", ")})`);
    check(selection.starts === 0, "no level runs before one is picked");
    await shot(page, "selection");

    // 2. Level 1, solved by touch.
    await tapAt(page, selection.buttons["level 1"]);
    const started = await settle(page, levelStarted(1));
    if (!check(!!started, "level 1 started by a tap")) return;
    let complete = started;
    if (started.screen === "game") {
      check(!has(started, "next"), "level 1 has no record yet");
      await shot(page, "level");
      await page.evaluate(() => { Module.aqFrameMs = []; });
      for (const tile of started.tiles) {
        for (let i = 0; i < tile.taps; i++) {
          await tapAt(page, tile.at);
          await sleep(60);
        }
      }
      const frames = await page.evaluate(() => Module.aqFrameMs.slice());
      console.log(`level screen: ${frames.length} frames, median ${median(frames).toFixed(2)} ms of the page's thread`);
      check(median(frames) <= 2.0, "a frame of the level screen takes at most 2 ms (median)");
      complete = await settle(page, screenIs("complete", 1, "next"));
    }
    if (!check(!!complete, "the completion window after solving level 1 by touch")) return;
    check(complete.star === true, "the completion window shows the star");
    const saved = await page.evaluate(() => ({ change: Module.aqLastChange || 0, saved: Module.aqSavedUpTo || 0 }));
    check(saved.saved >= saved.change && saved.change > 0, "the progress was in browser storage before the completion window came to rest");
    await shot(page, "complete");

    // 3. Reload: the answers and the record are kept.
    await page.reload({ waitUntil: "load" });
    const again = await firstFrame(page, "reload");
    if (again) starts.push(again);
    const answeredAgain = [];
    const back = await settle(page, screenIs("selection", -1, "level 1"), { answered: answeredAgain });
    if (!check(!!back, "after a reload the level selection shows again")) return;
    check(answeredAgain.length === 0, `no first-launch window after a reload (${answeredAgain.join(", ") || "none"})`);
    await tapAt(page, back.buttons["level 1"]);
    const replay = await settle(page, levelStarted(1));
    check(!!replay && (replay.screen === "complete" || has(replay, "next")), "level 1 kept its record: its next button is open");

    // 4. Level 2 solved, and the tab closed right after its last tap: the record is kept.
    const toNext = replay && has(replay, "next") ? replay.buttons.next : null;
    let page2 = page;
    if (check(!!toNext, "level 1's next button leads on")) {
      await tapAt(page, toNext);
      const second = await settle(page, levelStarted(2));
      if (check(!!second, "level 2 started") && second.screen === "game") {
        for (const tile of second.tiles) {
          for (let i = 0; i < tile.taps; i++) {
            await tapAt(page, tile.at);
            await sleep(60);
          }
        }
        // Gone 100 ms after the winning tap, long before the completion window has slid in.
        await sleep(100);
        await page.close();
        page2 = await browser.newPage();
        page2.on("pageerror", (e) => errors.push(String(e)));
        await page2.emulate(phone);
        await page2.goto(url, { waitUntil: "load" });
        const reopened = await firstFrame(page2, "a new tab");
        if (reopened) starts.push(reopened);
        const list = await settle(page2, screenIs("selection", -1, "level 2"));
        if (check(!!list, "a new tab shows the level selection")) {
          await tapAt(page2, list.buttons["level 2"]);
          const kept = await settle(page2, levelStarted(2));
          check(!!kept && (kept.screen === "complete" || has(kept, "next")), "level 2 kept its record though the tab closed right after the winning tap");
        }
      }
    }

    // 5. Offline: the service worker serves the site.
    const controlled = await page2.evaluate(async () => { await navigator.serviceWorker.ready; return !!navigator.serviceWorker.controller; });
    check(controlled, "the service worker controls the page");
    await page2.setOfflineMode(true);
    await page2.reload({ waitUntil: "load" });
    const offline = await firstFrame(page2, "offline reload");
    if (offline) starts.push(offline);
    const offlineSelection = await settle(page2, screenIs("selection", -1, "level 1"));
    check(!!offlineSelection, "with the network off the game still starts");
    await page2.setOfflineMode(false);

    console.log(`first frame after navigation: ${starts.map((s) => s.toFixed(0) + " ms").join(", ")}; median ${median(starts).toFixed(0)} ms`);
    check(median(starts) <= 1000 * Number(process.env.AQ_WEB_FIRST_FRAME_SLACK || 3), "first frame in time");
    check(errors.length === 0, `no page errors${errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(
  () => {
    console.log(failures ? `${failures} check(s) failed; screenshots in ${work}` : `all checks passed; screenshots in ${work}`);
    process.exit(failures ? 1 : 0);
  },
  (e) => {
    console.error("phone test:", e);
    process.exit(1);
  },
);
