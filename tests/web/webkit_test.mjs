// The browser build in WebKit, the engine of every browser on an iPhone: Debian's WebKitGTK
// MiniBrowser driven through WebKitWebDriver, which speaks classic WebDriver (plain HTTP and
// JSON, so the few calls needed are made here). The first-launch windows answered, level 1
// solved, and after a reload the record kept. Like Firefox it draws WebGL with Mesa on an X
// display (scripts/test-web.sh runs the test under xvfb-run).
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { hasRecord, levelStarted, screenIs, settle, sleep, solve, startInPlay, tapAt, waitFirstFrame } from "./play.mjs";

const DRIVER = process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";

function miniBrowser() {
  if (process.env.WEBKIT_BROWSER) return process.env.WEBKIT_BROWSER;
  for (const dir of fs.readdirSync("/usr/lib", { withFileTypes: true })) {
    const candidate = path.join("/usr/lib", dir.name, "webkit2gtk-4.1", "MiniBrowser");
    if (dir.isDirectory() && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on("error", reject);
  });
}

// One WebDriver session: requests with a timeout, errors thrown with the driver's message.
function client(base) {
  const call = async (method, route, body, timeoutMs = 120000) => {
    const r = await fetch(base + route, {
      method, headers: { "content-type": "application/json" },
      body: body ? JSON.stringify(body) : undefined, signal: AbortSignal.timeout(timeoutMs),
    });
    const j = await r.json();
    if (j.value && j.value.error) throw new Error(`${method} ${route}: ${j.value.error}: ${j.value.message}`);
    return j.value;
  };
  return call;
}

async function waitForDriver(call, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const ready = await call("GET", "/status", null, 2000).then((v) => v && v.ready, () => false);
    if (ready) return true;
    await sleep(200);
  }
  return false;
}

export async function webkitTest({ url, work, check }) {
  const browser = miniBrowser();
  if (!check(fs.existsSync(DRIVER) && !!browser, `WebKit is installed (${DRIVER}, ${browser || "no MiniBrowser"})`)) return;
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  const call = client(`http://127.0.0.1:${port}`);
  let session = null;
  try {
    if (!check(await waitForDriver(call, 30), "WebKit: the WebDriver answers")) return;
    const s = await call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: browser, args: ["--automation"] } } },
    });
    session = s.sessionId;
    const at = (route) => `/session/${session}${route}`;
    await call("POST", at("/window/rect"), { width: 390, height: 844 }).catch(() => {});
    const peek = (expression) => call("POST", at("/execute/async"), {
      script: "const done = arguments[arguments.length - 1]; Promise.resolve(eval(arguments[0])).then(done, () => done(null));",
      args: [expression],
    });
    const tap = (x, y) => call("POST", at("/actions"), {
      actions: [{
        type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
          { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
          { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }],
      }],
    });
    const player = { peek, tap };
    await call("POST", at("/url"), { url });
    if (!(await waitFirstFrame(player, check, "WebKit: first launch", 90))) return;
    const answered = [];
    const selection = await settle(player, screenIs("selection", -1, "level 1"), { answered, seconds: 60 });
    if (!check(!!selection, "WebKit: the level selection shows level 1")) return;
    check(answered.length >= 1, `WebKit: the first-launch windows were answered (${answered.join(", ")})`);
    const game = await startInPlay(player, 1);
    if (!check(!!game, "WebKit: level 1 started")) return;
    await solve(player, game);
    const complete = await settle(player, screenIs("complete", 1, "next"));
    check(!!complete && complete.star === true, "WebKit: level 1 solved, with its star");
    const shot = await call("GET", at("/screenshot")).catch(() => null);
    if (shot) fs.writeFileSync(path.join(work, "webkit_complete.png"), Buffer.from(shot, "base64"));
    let stored = false;
    for (let i = 0; i < 100 && !stored; i++) {
      stored = await peek("(Module.aqSavedUpTo || 0) >= (Module.aqLastChange || 0) && (Module.aqLastChange || 0) > 0");
      if (!stored) await sleep(100);
    }
    check(stored, "WebKit: the progress was in browser storage before the reload");
    await call("POST", at("/refresh"), {});
    if (!(await waitFirstFrame(player, check, "WebKit: reload", 90))) return;
    const back = await settle(player, screenIs("selection", -1, "level 1"));
    if (!check(!!back, "WebKit: after a reload the level selection shows")) return;
    // As in Firefox: a click on a page that has only just drawn can be lost; click again.
    let reopened = null;
    for (let i = 0; i < 3 && !(reopened && reopened.screen !== "selection"); i++) {
      await tapAt(player, back.buttons["level 1"]);
      reopened = await settle(player, levelStarted(1), { seconds: 15 });
    }
    check(hasRecord(reopened), "WebKit: after a reload level 1 kept its record");
    const failure = await peek("window.aqFailure || ''");
    check(!failure, `WebKit: no failure message${failure ? ` (${failure})` : ""}`);
  } catch (e) {
    check(false, `WebKit: the session ran without a WebDriver error (${e.message})`);
  } finally {
    if (session) await call("DELETE", `/session/${session}`, null, 20000).catch(() => {});
    driver.kill();
  }
}
