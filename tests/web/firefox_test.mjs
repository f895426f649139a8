// The browser build in Firefox (Debian's firefox-esr, driven through WebDriver BiDi): the
// first-launch windows answered, level 1 solved, and after a reload the record kept. Headless
// Firefox has no WebGL on a machine without a GPU; on an X display (scripts/test-web.sh runs
// the test under xvfb-run) it draws with Mesa's software GL, so it runs there in a window.
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { firefoxPlayer, hasRecord, levelStarted, screenIs, settle, solve, startInPlay, tapAt, waitFirstFrame } from "./play.mjs";

export async function firefoxTest({ url, work, check }) {
  const executablePath = process.env.FIREFOX || "/usr/bin/firefox-esr";
  if (!check(fs.existsSync(executablePath), `Firefox is installed (${executablePath})`)) return;
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath, headless: !process.env.DISPLAY, protocolTimeout: 120000,
    userDataDir: path.join(work, "firefox-profile"),
    extraPrefsFirefox: { "webgl.force-enabled": true },
  });
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.setViewport({ width: 390, height: 844 });
    const player = firefoxPlayer(page);
    await page.goto(url, { waitUntil: "load" });
    if (!(await waitFirstFrame(player, check, "Firefox: first launch", 90))) return;
    const answered = [];
    const selection = await settle(player, screenIs("selection", -1, "level 1"), { answered, seconds: 60 });
    if (!check(!!selection, "Firefox: the level selection shows level 1")) return;
    check(answered.length >= 1, `Firefox: the first-launch windows were answered (${answered.join(", ")})`);
    const game = await startInPlay(player, 1);
    if (!check(!!game, "Firefox: level 1 started")) return;
    await solve(player, game);
    const complete = await settle(player, screenIs("complete", 1, "next"));
    check(!!complete && complete.star === true, "Firefox: level 1 solved, with its star");
    await page.screenshot({ path: path.join(work, "firefox_complete.png") });
    // As in the phone test: the record is in browser storage before the page goes.
    let stored = false;
    for (let i = 0; i < 100 && !stored; i++) {
      stored = await player.peek("(Module.aqSavedUpTo || 0) >= (Module.aqLastChange || 0) && (Module.aqLastChange || 0) > 0");
      if (!stored) await new Promise((r) => setTimeout(r, 100));
    }
    check(stored, "Firefox: the progress was in browser storage before the reload");
    await page.reload({ waitUntil: "load" });
    if (!(await waitFirstFrame(player, check, "Firefox: reload", 90))) return;
    const back = await settle(player, screenIs("selection", -1, "level 1"));
    if (!check(!!back, "Firefox: after a reload the level selection shows")) return;
    // A click on a page that has only just drawn its first frames can be lost: click again
    // while the selection still shows.
    let reopened = null;
    for (let i = 0; i < 3 && !(reopened && reopened.screen !== "selection"); i++) {
      await tapAt(player, back.buttons["level 1"]);
      reopened = await settle(player, levelStarted(1), { seconds: 15 });
    }
    check(hasRecord(reopened), "Firefox: after a reload level 1 kept its record");
    check(errors.length === 0, `Firefox: no page errors${errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""}`);
  } finally {
    await browser.close();
  }
}
