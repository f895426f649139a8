// What the browser tests share: reading the game's test report from the page and playing by
// it. A "player" wraps one tab: peek(expression) reads the page without granting it a user
// gesture where the browser allows that, and tap(x, y) taps in CSS pixels.
import fs from "node:fs";
import path from "node:path";

// Controls of other parts of the game between a new player and the levels.
export const DISMISS = ["Agree", "Accept", "Close", "Later"];

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

export function makeCheck() {
  const state = { failures: 0 };
  state.check = (ok, what) => {
    console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
    if (!ok) state.failures++;
    return ok;
  };
  return state;
}

// Chromium: CDP's Runtime.evaluate with userGesture false, since puppeteer's own evaluate runs
// with a gesture, which itself would let the page's sound start.
export async function chromiumPlayer(page) {
  const session = await page.createCDPSession();
  const peek = async (expression) => {
    const r = await session.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  return { page, session, peek, tap: (x, y) => page.touchscreen.tap(x, y) };
}

// Firefox through WebDriver BiDi: plain evaluate, and mouse clicks for taps.
export function firefoxPlayer(page) {
  const peek = (expression) => page.evaluate(expression);
  return { page, peek, tap: (x, y) => page.mouse.click(x, y) };
}

// The newest report lines, parsed.
export async function reportLines(player) {
  const text = await player.peek(`(window.Module && Module.aqReadFile ? Module.aqReadFile("/tmp/test-report.jsonl") : null)`);
  if (!text) return [];
  return text.split("\n").filter(Boolean).map((l) => { try { return JSON.parse(l); } catch { return null; } }).filter(Boolean);
}

// Taps a point of the report (canvas pixels, which are CSS pixels times the pixel ratio).
export async function tapAt(player, at) {
  const k = await player.peek(`(() => { const c = document.getElementById("canvas"); return c.width / c.clientWidth; })()`);
  await player.tap(at[0] / k, at[1] / k);
}

// Waits for the report to hold still and `want` to be true of its newest line, answering the
// windows of other parts of the game on the way. Returns that line, or null on timeout.
export async function settle(player, want, { seconds = 40, quiet = 800, answered = [] } = {}) {
  let count = -1;
  let stillSince = Date.now();
  let lastAnswer = -1;
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const lines = await reportLines(player);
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
        await tapAt(player, reachable[name]);
        stillSince = Date.now();
      }
    }
    await sleep(100);
  }
  return null;
}

export const has = (line, button) => !!(line && line.buttons && line.buttons[button]);
export const screenIs = (name, level, button) => (l) => l.screen === name && (level < 0 || l.level === level) && (!button || has(l, button));
export const levelStarted = (level) => (l) => l.level === level && ((l.screen === "game" && has(l, "menu")) || (l.screen === "complete" && has(l, "next")));
export const hasRecord = (l) => !!l && (l.screen === "complete" || has(l, "next"));

// Opens a level from the selection until it starts in play: a small level's scramble can leave
// it solved, and then it opens on its completion window. Resolves to the game's line, or null;
// `solvedOnOpen` says an earlier opening came up solved (so the level has a record by now).
export async function startInPlay(player, level, tries = 5) {
  for (let i = 0; i < tries; i++) {
    const list = await settle(player, screenIs("selection", -1, `level ${level}`));
    if (!list) return null;
    await tapAt(player, list.buttons[`level ${level}`]);
    const line = await settle(player, levelStarted(level));
    if (line && line.screen === "game") return Object.assign(line, { solvedOnOpen: i > 0 });
    if (line && line.screen === "complete" && line.buttons.levels) await tapAt(player, line.buttons.levels);
  }
  return null;
}

// Taps every tile back into place; resolves just after the last (the winning) tap.
export async function solve(player, line, gapMs = 60) {
  const taps = line.tiles.flatMap((t) => Array(t.taps).fill(t.at));
  for (let i = 0; i < taps.length; i++) {
    await tapAt(player, taps[i]);
    if (i + 1 < taps.length) await sleep(gapMs);
  }
  return taps.length;
}

export async function waitFirstFrame(player, check, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const state = await player.peek(`({ at: window.aqFirstFrameAt || 0, failure: window.aqFailure || "" })`).catch(() => null);
    if (state && (state.at || state.failure)) {
      check(!state.failure, `${what}: no failure message${state.failure ? ` (${state.failure})` : ""}`);
      return state.failure ? null : state.at;
    }
    await sleep(100);
  }
  check(false, `${what}: the game drew its first frame within ${seconds} s`);
  return null;
}

// One interface text of assets/Languages.csv in English.
export function englishText(root, id) {
  const csv = fs.readFileSync(path.join(root, "assets/Languages.csv"), "utf8");
  const line = csv.split("\n").find((l) => l.startsWith(id + ","));
  if (!line) return null;
  const rest = line.slice(id.length + 1);
  return rest.startsWith('"') ? rest.slice(1, rest.indexOf('"', 1)) : rest.split(",")[0];
}
