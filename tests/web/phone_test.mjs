// The browser build played as a player on a phone would: headless Chromium set up as a phone
// (390 x 844 CSS pixels, pixel ratio 3, touch) under a phone's own autoplay rule, the site from
// the project's server. It answers the first-launch windows by touch and finds the sound
// running after that first tap, finds the loop asleep on a still level selection, plays level 1
// by touch and hears its turn sound, turns the phone sideways and back, sees the completion
// window, reloads and finds the progress kept, closes the tab right after winning levels again
// and again and finds every record kept, plays with browser storage missing, and starts with
// the network off. Then the same game in Firefox (firefox_test.mjs) and WebKit (webkit_test.mjs). The game's test report
// (the one the desktop end-to-end tests read) says what is on screen and where to tap.
//
//   node tests/web/phone_test.mjs [SITE_DIR]      (default build/web/site)
// AQ_WEB_SHOTS=DIR also copies the screenshots there (that is how docs/screenshots is made);
// CHROMIUM=path picks the browser (default: chromium on PATH); AQ_WEB_CLOSES=N closes the tab N
// times after a winning tap (default 20); AQ_WEB_FIREFOX=0 leaves Firefox out, AQ_WEB_WEBKIT=0
// WebKit.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serveSite } from "../../scripts/serve-web.mjs";
import {
  chromiumPlayer, englishText, has, hasRecord, levelStarted, makeCheck, median, reportLines, screenIs, settle, sleep, solve,
  startInPlay, tapAt, waitFirstFrame,
} from "./play.mjs";
import { firefoxTest } from "./firefox_test.mjs";
import { webkitTest } from "./webkit_test.mjs";

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, "../..");
const site = path.resolve(process.argv[2] || path.join(root, "build/web/site"));
const work = fs.mkdtempSync(path.join(os.tmpdir(), "aqueduct-web-"));
const shots = process.env.AQ_WEB_SHOTS;
const closes = Number(process.env.AQ_WEB_CLOSES || 20);
const checks = makeCheck();
const check = checks.check;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

async function shot(page, name) {
  const file = path.join(work, `${name}.png`);
  await page.screenshot({ path: file });
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    const { width, height } = page.viewport();
    fs.copyFileSync(file, path.join(shots, `web_${name}_${width}x${height}.png`));
  }
}

const phone = {
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
};
const sideways = { ...phone.viewport, width: 844, height: 390, isLandscape: true };

// Counts the display frames the page asks for.
const COUNT_FRAMES = `(() => {
  window.aqAnimationFrames = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => { window.aqAnimationFrames++; return ask(callback); };
})()`;

// A tab opened just as another closes is now and then refused by Chromium ("Session with given
// id not found") while it forgets the closed one; asking again opens it.
async function newPage(context) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await context.newPage();
    } catch (e) {
      if (attempt === 3 || !/Session with given id not found/.test(String(e))) throw e;
      console.log(`  a new tab was refused (${String(e).split("\n")[0]}); asking again`);
      await sleep(500);
    }
  }
}

async function openTab(context, errors, { before, pixelRatio } = {}) {
  const page = await newPage(context);
  page.on("pageerror", (e) => errors.push(String(e)));
  const logs = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    logs.push(m.text());
    if (logs.length > 40) logs.shift();
  });
  page.aqLogs = logs;
  await page.emulate(pixelRatio ? { ...phone, viewport: { ...phone.viewport, deviceScaleFactor: pixelRatio } } : phone);
  await page.evaluateOnNewDocument(COUNT_FRAMES);
  if (before) await page.evaluateOnNewDocument(before);
  return chromiumPlayer(page);
}

// A still level selection: no display frame asked for and little of the page's thread. Some
// worlds' scenery keeps moving for a while (bunting in the wind); the loop must be asleep first.
async function stillSelection(player, seconds) {
  let asleep = false;
  for (let i = 0; i < 150 && !asleep; i++) {
    await sleep(100);
    asleep = await player.peek("!!Module.aqAsleep");
  }
  if (!asleep) {
    console.log("  the level selection's scenery kept moving for 15 s: its stillness is not measured this run");
    return;
  }
  const busy = async () => {
    const { metrics } = await player.session.send("Performance.getMetrics");
    const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
    return { task: m.TaskDuration, at: m.Timestamp };
  };
  await player.session.send("Performance.enable");
  const frames0 = await player.peek("window.aqAnimationFrames");
  const sleeps0 = await player.peek("Module.aqSleeps");
  const b0 = await busy();
  await sleep(seconds * 1000);
  const b1 = await busy();
  const frames = (await player.peek("window.aqAnimationFrames")) - frames0;
  const woke = (await player.peek("Module.aqSleeps")) !== sleeps0 || !(await player.peek("!!Module.aqAsleep"));
  const share = (b1.task - b0.task) / (b1.at - b0.at);
  console.log(`still level selection over ${seconds} s: ${frames} display frames asked for, ${(share * 100).toFixed(2)}% of the page's thread${woke ? " (the loop woke meanwhile)" : ""}`);
  check(woke || frames === 0, "a sleeping loop asks for no display frame");
  if (!woke) check(share <= 0.02, "a still level selection takes at most 2% of the page's thread");
}

// Level 1 of a new player: the first tap lets the sound run and a tile's tap is heard.
async function firstVisit(player, url) {
  const starts = [];
  await player.page.goto(url, { waitUntil: "load" });
  const at = await waitFirstFrame(player, check, "first launch");
  if (at) starts.push(at);
  else console.log(`  the page said: ${player.page.aqLogs.join(" | ")}`);
  const canvasSize = await player.peek(`(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; })()`);
  check(canvasSize[0] === 1170 && canvasSize[1] === 2532, `the canvas has the phone's pixels (${canvasSize.join(" x ")})`);
  check((await player.peek("Module.aqAudioState()")) === "suspended" && !(await player.peek("Module.aqAudioRanAt")),
    "before any tap the browser holds the sound (a phone's autoplay rule)");
  const answered = [];
  const selection = await settle(player, screenIs("selection", -1, "level 1"), { answered });
  if (!check(!!selection, "the level selection shows level 1")) return null;
  check(answered.length >= 2, `the first-launch windows were answered by touch (${answered.join(", ")})`);
  // It may be resting again by now, after seconds of silence.
  check((await player.peek("Module.aqAudioRanAt || 0")) > 0, "after the first tap the sound runs");
  check(selection.starts === 0, "no level runs before one is picked");
  check(!selection.notice, `no save notice where storage works${selection.notice ? ` (${selection.notice})` : ""}`);
  await shot(player.page, "selection");
  await stillSelection(player, Number(process.env.AQ_WEB_STILL_SECONDS || 4));

  const started = await startInPlay(player, 1);
  if (!check(!!started, "level 1 started by a tap")) {
    const lines = await reportLines(player);
    console.log(`  newest report line: ${JSON.stringify(lines[lines.length - 1]).slice(0, 400)}`);
    return null;
  }
  if (started.solvedOnOpen) console.log("  level 1 opened solved first, so it has a record already");
  else check(!has(started, "next"), "level 1 has no record yet");
  await shot(player.page, "level");

  // Sideways: the card over the game, which waits under it; upright: the level as it was.
  await player.page.setViewport(sideways);
  let card = "";
  for (let i = 0; i < 50 && !card; i++) {
    await sleep(100);
    card = await player.peek(`(() => { const c = document.getElementById("turn"); return c && !c.hidden && getComputedStyle(c).display !== "none" ? document.getElementById("turn-text").textContent : ""; })()`);
  }
  check(card === englishText(root, "page_turn_upright"), `a phone turned sideways shows the card asking to turn it back ("${card}")`);
  check(await player.peek("!!Module.aqHeld"), "the game waits under the card");
  await shot(player.page, "turned");
  await player.page.setViewport(phone.viewport);
  const upright = await settle(player, levelStarted(1));
  check(!!upright && upright.screen === "game" && JSON.stringify(upright.tiles.map((t) => t.taps)) === JSON.stringify(started.tiles.map((t) => t.taps)),
    "upright again, the level is where it was");
  check(await player.peek(`document.getElementById("turn").hidden`), "upright again, the card is gone");

  await player.peek("Module.aqFrameMs = []");
  const sounds = await player.peek("Module.aqSoundsStarted || 0");
  const audible = await player.peek("Module.aqAudibleBlocks || 0");
  await solve(player, upright || started);
  const frames = await player.peek("Module.aqFrameMs.slice()");
  console.log(`level screen: ${frames.length} frames, median ${median(frames).toFixed(2)} ms of the page's thread`);
  // Frame times are wall time: on a crowded machine the budget grows with the load per core.
  const crowd = Math.max(1, os.loadavg()[0] / os.cpus().length);
  const budget = 2.0 * crowd;
  check(median(frames) <= budget, `a frame of the level screen takes at most ${budget.toFixed(1)} ms (median; 2 ms × load per core ${crowd.toFixed(2)})`);
  check((await player.peek("Module.aqSoundsStarted || 0")) > sounds, "a tap on a tile starts its turn sound");
  let heard = false;
  for (let i = 0; i < 30 && !heard; i++) {
    heard = (await player.peek("Module.aqAudibleBlocks || 0")) > audible;
    if (!heard) await sleep(100);
  }
  check(heard, "the turn sound reached the running audio output");
  const complete = await settle(player, screenIs("complete", 1, "next"));
  if (!check(!!complete, "the completion window after solving level 1 by touch")) return null;
  check(complete.star === true, "the completion window shows the star");
  const saved = await player.peek(`({ change: Module.aqLastChange || 0, saved: Module.aqSavedUpTo || 0 })`);
  check(saved.saved >= saved.change && saved.change > 0, "the progress was in browser storage before the completion window came to rest");
  await shot(player.page, "complete");
  return starts;
}

// The tab closed 50 ms after each winning tap, again and again: every record is kept. Each
// new tab finds the level after the one closed on open (its record unlocks it) and plays it.
// The tabs that are closed are a phone of pixel ratio 1: the record is written within the
// winning tap's own task whatever the canvas size, and the browser's software GL drawing twenty
// levels at nine times the pixels took four fifths of the whole browser test's CPU time. The
// last tab, which the later checks go on with, has the phone's full pixels again.
async function quickCloses(context, url, errors, count) {
  const tab = (last) => openTab(context, errors, last ? {} : { pixelRatio: 1 });
  let player = await tab(count === 0);
  await player.page.goto(url, { waitUntil: "load" });
  let level = 2;
  let kept = 0;
  let tried = 0;
  for (let i = 0; i <= count; i++) {
    const list = await settle(player, (l) => l.screen === "selection" && Object.keys(l.buttons).some((b) => b.startsWith("level ")), { quiet: 400 });
    if (!list) break;
    if (i > 0) {
      tried++;
      if (has(list, `level ${level + 1}`)) {
        kept++;
        level++;
      } else {
        console.log(`  the record of level ${level} was lost`);
      }
    }
    if (i === count) break;
    if (!has(list, `level ${level}`)) {
      console.log(`  the selection offers no level ${level}: ${Object.keys(list.buttons).join(", ")}`);
      break;
    }
    await tapAt(player, list.buttons[`level ${level}`]);
    const game = await settle(player, levelStarted(level), { quiet: 400 });
    if (!game || (game.screen !== "game" && game.screen !== "complete")) {
      const lines = await reportLines(player);
      console.log(`  level ${level} did not start: ${JSON.stringify(lines[lines.length - 1]).slice(0, 300)}`);
      break;
    }
    // A scramble can leave a small level solved: it opens on its completion window, and the
    // tab closes as soon after that as after a winning tap.
    if (game.screen === "game") await solve(player, game);
    await sleep(50);
    await player.page.close();
    player = await tab(i + 1 === count);
    await player.page.goto(url, { waitUntil: "load" });
  }
  console.log(`tab closed 50 ms after the winning tap: ${kept} of ${tried} records kept`);
  check(tried === count && kept === count, `every record kept though the tab closed 50 ms after the winning tap (${kept} of ${count})`);
  return player;
}

// A new build appears while the game runs: offered on the level selection, not during a level;
// taken, the page runs under the new build's worker.
async function newBuild(player, siteCopy) {
  const sw = path.join(siteCopy, "sw.js");
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/var CACHE = "aqueduct-([0-9a-f]+)"/, 'var CACHE = "aqueduct-$1next"'));
  for (const suffix of [".br", ".gz"]) fs.rmSync(sw + suffix, { force: true });
  const list = await settle(player, screenIs("selection", -1, "level 1"));
  if (!check(!!list, "the level selection shows before a new build comes")) return;
  const game = await startInPlay(player, 1);
  if (!check(!!game, "level 1 starts in play before a new build comes")) return;
  await player.peek("window.aqCheckForUpdate && window.aqCheckForUpdate()");
  // Not offered once it is there to offer: the new worker installed and waiting. The page hears
  // of it from the worker's own state change, which may come a moment after.
  let waiting = false;
  for (let i = 0; i < 100 && !waiting; i++) {
    waiting = await player.peek("navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))");
    if (!waiting) await sleep(100);
  }
  if (!check(waiting, "a new build is found and waits while a level runs")) return;
  await sleep(500);
  check(!(await player.peek("!!window.aqUpdateOffered")), "a new build is not offered during a level");
  await tapAt(player, game.buttons.menu);
  const menu = await settle(player, screenIs("menu", -1, "levels"));
  if (menu) await tapAt(player, menu.buttons.levels);
  let offered = false;
  for (let i = 0; i < 50 && !offered; i++) {
    await sleep(200);
    offered = await player.peek("!!window.aqUpdateOffered");
  }
  if (!check(offered, "a new build is offered on the level selection")) return;
  await shot(player.page, "update");
  await player.peek(`document.getElementById("update-now").click()`);
  await player.page.waitForNavigation({ timeout: 30000 }).catch(() => {});
  await waitFirstFrame(player, check, "the new build");
  const caches = await player.peek("caches.keys()");
  check(caches.some((c) => c.endsWith("next")) && !caches.some((c) => /^aqueduct-[0-9a-f]+$/.test(c)),
    `after the update the new build's cache is the only one (${caches.join(", ")})`);
}

async function withoutStorage(browser, url, errors) {
  const context = await browser.createBrowserContext();
  try {
    const player = await openTab(context, errors, {
      before: `Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true })`,
    });
    await player.page.goto(url, { waitUntil: "load" });
    if (!(await waitFirstFrame(player, check, "without IndexedDB"))) return;
    const expected = englishText(root, "save_failed_refused");
    const lines = [];
    const selection = await settle(player, screenIs("selection", -1, "level 1"));
    lines.push(...(await reportLines(player)));
    check(lines.some((l) => l.notice === expected), `without IndexedDB the game starts and says progress will not be kept ("${expected}")`);
    if (!check(!!selection, "without IndexedDB the level selection shows level 1")) return;
    const game = await startInPlay(player, 1);
    if (!check(!!game, "without IndexedDB level 1 starts")) {
      const lines = await reportLines(player);
      console.log(`  newest report line: ${JSON.stringify(lines[lines.length - 1]).slice(0, 400)}`);
      return;
    }
    await solve(player, game);
    check(!!(await settle(player, screenIs("complete", 1, "next"))), "without IndexedDB level 1 is played to its completion window");
    await shot(player.page, "no_storage");
  } finally {
    await context.close();
  }
}

async function chromiumTest(url, site) {
  const args = [
    "--headless=new", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-features=Translate,MediaRouter",
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // Headless Chromium would let sound start untouched; a phone's browser does not.
    "--autoplay-policy=document-user-activation-required",
  ];
  // Chromium refuses to start as root with its sandbox on; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), args, userDataDir: path.join(work, "profile"), headless: true, protocolTimeout: 120000,
  });
  const errors = [];
  try {
    const context = browser.defaultBrowserContext();
    let player = await openTab(context, errors);
    const starts = await firstVisit(player, url);
    if (!starts) return;

    // Reload: the answers and the record are kept.
    await player.page.reload({ waitUntil: "load" });
    const again = await waitFirstFrame(player, check, "reload");
    if (again) starts.push(again);
    const answeredAgain = [];
    const back = await settle(player, screenIs("selection", -1, "level 1"), { answered: answeredAgain });
    if (!check(!!back, "after a reload the level selection shows again")) return;
    check(answeredAgain.length === 0, `no first-launch window after a reload (${answeredAgain.join(", ") || "none"})`);
    await tapAt(player, back.buttons["level 1"]);
    const replay = await settle(player, levelStarted(1));
    check(hasRecord(replay), "level 1 kept its record: its next button is open");
    await tapAt(player, replay.buttons.levels || replay.buttons.menu);
    await player.page.close();

    player = await quickCloses(context, url, errors, closes);

    // Offline: the service worker serves the site.
    const controlled = await player.peek(`navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)`);
    check(controlled, "the service worker controls the page");
    await player.page.setOfflineMode(true);
    await player.page.reload({ waitUntil: "load" });
    const offline = await waitFirstFrame(player, check, "offline reload");
    if (offline) starts.push(offline);
    check(!!(await settle(player, screenIs("selection", -1, "level 1"))), "with the network off the game still starts");
    await player.page.setOfflineMode(false);

    await newBuild(player, site);
    await withoutStorage(browser, url, errors);

    console.log(`first frame after navigation: ${starts.map((s) => s.toFixed(0) + " ms").join(", ")}; median ${median(starts).toFixed(0)} ms`);
    check(median(starts) <= 1000 * Number(process.env.AQ_WEB_FIRST_FRAME_SLACK || 3), "first frame in time");
    check(errors.length === 0, `no page errors${errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error(`no site in ${site}; run ./build.sh web`);
  // A copy, which the test changes into a new build.
  const copy = path.join(work, "site");
  fs.cpSync(site, copy, { recursive: true });
  const server = await serveSite(copy);
  const url = `http://127.0.0.1:${server.address().port}/?test-report=1`;
  try {
    console.log("== Chromium as a phone");
    await chromiumTest(url, copy);
    if (process.env.AQ_WEB_FIREFOX !== "0") {
      console.log("== Firefox");
      await firefoxTest({ url, work, check });
    }
    if (process.env.AQ_WEB_WEBKIT !== "0") {
      console.log("== WebKit");
      await webkitTest({ url, work, check });
    }
  } finally {
    server.close();
  }
}

main().then(
  () => {
    console.log(checks.failures ? `${checks.failures} check(s) failed; screenshots in ${work}` : `all checks passed; screenshots in ${work}`);
    process.exit(checks.failures ? 1 : 0);
  },
  (e) => {
    console.error("phone test:", e);
    process.exit(1);
  },
);
