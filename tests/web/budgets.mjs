// Measures the browser build's budgets for one or more sites side by side, in one run, as
// headless Chromium set up as a phone (not part of ./build.sh test; its figures go into notes):
//   node tests/web/budgets.mjs [--runs N] [--still S] NAME=SITE_DIR [NAME=SITE_DIR ...]
//   node tests/web/budgets.mjs --rebuild NAME=SITE_BEFORE,SITE_AFTER ...
//   (--list also prints what a first visit was sent, file by file)
// - first visit: bytes the server sent for a new player until the game's first frame and its
//   offline copy are done (every response counted at the server, the service worker's too);
// - first frame at 1.6 Mbit/s (CDP throttling, 150 ms latency), from navigation;
// - a still level selection: display frames asked for and the page thread's busy share over S s;
// - --rebuild: a returning player of the first build visits once the second is served: bytes
//   sent again.
// Each figure is the median of N runs (default 3), each run in a fresh browser profile.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { serveSite } from "../../scripts/serve-web.mjs";
import { DISMISS, chromiumPlayer, median, screenIs, settle, sleep } from "./play.mjs";

const args = process.argv.slice(2);
let runs = 3;
let still = 20;
let rebuild = false;
let list = false;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else if (args[i] === "--still") still = Number(args[++i]);
  else if (args[i] === "--rebuild") rebuild = true;
  else if (args[i] === "--list") list = true;
  else {
    const [name, dirs] = args[i].split("=");
    sites.push({ name, dirs: dirs.split(",").map((d) => path.resolve(d)) });
  }
}

const phone = { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } };
const COUNT_FRAMES = `(() => {
  window.aqAnimationFrames = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => { window.aqAnimationFrames++; return ask(callback); };
})()`;

async function withBrowser(fn) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "aqueduct-budget-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, protocolTimeout: 180000,
    args: ["--headless=new", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=document-user-activation-required",
      ...(process.getuid() === 0 ? ["--no-sandbox"] : [])],
  });
  try {
    return await fn(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function serve(rootOf) {
  const sent = { bytes: 0, files: [] };
  const server = await serveSite(rootOf, { onSent: (name, status, bytes) => { sent.bytes += bytes; sent.files.push(`${status} ${name} ${bytes}`); } });
  return { server, sent, url: `http://127.0.0.1:${server.address().port}/?test-report=1` };
}

async function open(browser, url, throttle) {
  const page = await browser.newPage();
  await page.emulate(phone);
  await page.evaluateOnNewDocument(COUNT_FRAMES);
  const player = await chromiumPlayer(page);
  if (throttle) {
    await player.session.send("Network.enable");
    await player.session.send("Network.emulateNetworkConditions", {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
    });
  }
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction("window.aqFirstFrameAt || window.aqFailure", { timeout: 120000, polling: 100 });
  return { page, player, firstFrameMs: await player.peek("window.aqFirstFrameAt"), wallMs: Date.now() - t0 };
}

// Until the service worker has its copy (or 15 s for a site without one that finishes).
async function offlineCopyDone(player) {
  await player.peek(`Promise.race([navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
      const w = r.active; if (w && w.state === "activated") return ok(); w && w.addEventListener("statechange", () => w.state === "activated" && ok());
    })), new Promise((ok) => setTimeout(ok, 15000))])`);
  await sleep(1000);
}

async function firstVisit(dir) {
  const { server, sent, url } = await serve(() => dir);
  try {
    return await withBrowser(async (browser) => {
      const { player } = await open(browser, url);
      await offlineCopyDone(player);
      if (list) console.log(`  sent: ${sent.files.join("; ")}`);
      return sent.bytes;
    });
  } finally {
    server.close();
  }
}

async function throttled(dir) {
  const { server, url } = await serve(() => dir);
  try {
    return await withBrowser(async (browser) => (await open(browser, url, true)).firstFrameMs);
  } finally {
    server.close();
  }
}

async function stillSelection(dir) {
  const { server, url } = await serve(() => dir);
  try {
    return await withBrowser(async (browser) => {
      const { player } = await open(browser, url);
      if (!(await settle(player, screenIs("selection", -1, "level 1")))) throw new Error("no level selection");
      await sleep(2000);
      await player.session.send("Performance.enable");
      const metrics = async () => Object.fromEntries((await player.session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
      const f0 = await player.peek("window.aqAnimationFrames");
      const m0 = await metrics();
      await sleep(still * 1000);
      const m1 = await metrics();
      const frames = (await player.peek("window.aqAnimationFrames")) - f0;
      return { frames, share: (m1.TaskDuration - m0.TaskDuration) / (m1.Timestamp - m0.Timestamp) };
    });
  } finally {
    server.close();
  }
}

async function returning(before, after) {
  let dir = before;
  const { server, sent, url } = await serve(() => dir);
  try {
    return await withBrowser(async (browser) => {
      const { page, player } = await open(browser, url);
      await offlineCopyDone(player);
      await page.close();
      dir = after;
      sent.bytes = 0;
      sent.files = [];
      const again = await open(browser, url);
      await offlineCopyDone(again.player);
      // The browser looks for a new worker at a visit; give its install time to finish.
      await sleep(3000);
      return { bytes: sent.bytes, files: sent.files.filter((f) => !f.startsWith("304")) };
    });
  } finally {
    server.close();
  }
}

const mb = (b) => (b / 1e6).toFixed(2) + " MB";
// The wasm as a browser that takes brotli gets it (the site's precompressed copy).
function wasmBrotli(dir) {
  const name = fs.readdirSync(dir).find((f) => f.endsWith(".wasm.br"));
  return name ? fs.statSync(path.join(dir, name)).size : NaN;
}
for (const site of sites) {
  if (rebuild) {
    const r = [];
    for (let i = 0; i < runs; i++) r.push(await returning(site.dirs[0], site.dirs[1]));
    console.log(`${site.name}: a returning player after a rebuild downloads ${r.map((x) => x.bytes).join(", ")} bytes; median ${median(r.map((x) => x.bytes))}`);
    console.log(`  e.g. ${r[0].files.slice(0, 8).join("; ")}`);
    continue;
  }
  const dir = site.dirs[0];
  const visits = [];
  const frames = [];
  for (let i = 0; i < runs; i++) visits.push(await firstVisit(dir));
  for (let i = 0; i < runs; i++) frames.push(await throttled(dir));
  const s = await stillSelection(dir);
  console.log(`${site.name}: wasm ${mb(wasmBrotli(dir))} with brotli`);
  console.log(`${site.name}: first visit sent ${visits.map(mb).join(", ")}; median ${mb(median(visits))}`);
  console.log(`${site.name}: first frame at 1.6 Mbit/s ${frames.map((f) => (f / 1000).toFixed(1) + " s").join(", ")}; median ${(median(frames) / 1000).toFixed(1)} s`);
  console.log(`${site.name}: still level selection over ${still} s: ${s.frames} display frames asked for, ${(s.share * 100).toFixed(2)}% of the page's thread`);
}
