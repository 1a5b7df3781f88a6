// Browser test of the web build: the system chromium, headless, loads build/web/ from a local server
// and a player's fingers go through the first launch (its ads and the consent dialog) to the menu,
// whose picture is compared with web/reference/menu.png; then by touch into level 1, through its
// tutorial, with several fingers at once, a pause by the keyboard, and to the level's end by aiming
// with the look pad and the fire button; the page is reloaded, the progress is still there and the
// mouse opens the level selection. The game is only read through the page's read-only hook
// (app/web/TestHook.h) and its log lines; every change comes from a touch, a key or a click.
// Run: node web/browser-test.mjs (after scripts/build-web.sh). STEP_TIMEOUT (seconds, 60) bounds each
// step (three times that for the level's three targets); REFRESH_REFERENCE=1 writes the menu's
// picture as the new reference (look at it first).
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const out = path.join(root, "build", "web-test");
const reference = path.join(root, "web", "reference", "menu.png");
const stepTimeout = Number(process.env.STEP_TIMEOUT || 60) * 1000;
const width = 1024, height = 576;
mkdirSync(out, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
function check(name, ok, detail = "") {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
  return ok;
}
// A measured figure (times, frame rate, sizes), printed for the record; no check depends on it.
const figure = (text) => console.log(`     ${text}`);

// A free port on the loopback, then the project's own server on it.
const port = await new Promise((resolve, reject) => {
  const s = net.createServer().once("error", reject).listen(0, "127.0.0.1", () => {
    const p = s.address().port;
    s.close(() => resolve(p));
  });
});
const server = spawn("bash", [path.join(root, "scripts", "serve-web.sh")],
  { env: { ...process.env, PORT: String(port), HOST: "127.0.0.1" }, stdio: ["ignore", "ignore", "pipe"] });
let serverError = "";
server.stderr.on("data", (d) => { serverError += d; });
const url = `http://127.0.0.1:${port}/`;

const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", `--window-size=${width},${height}`];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
let browser;
const stopAll = () => { server.kill(); browser?.process()?.kill("SIGKILL"); };
process.on("SIGINT", () => { stopAll(); process.exit(130); });
process.on("SIGTERM", () => { stopAll(); process.exit(143); });

const log = [];
let page;

// The hook's readings; null while the game is not running.
const read = (fn, arg) => page.evaluate((f, a) => {
  if (!window.Module || !Module.ccall || !window.sniperStarted) return null;
  return JSON.parse(a === undefined ? Module.ccall(f, "string") : Module.ccall(f, "string", ["string"], [a]));
}, fn, arg);
const status = () => read("sniper_status");
const object = (p) => read("sniper_object", p);
const store = () => read("sniper_store");

// Waits until `probe` gives something truthy; on the way every full-screen ad is closed by a tap on
// its button, as a player does, unless `keepAds`.
async function until(what, probe, { ms = stepTimeout, keepAds = false } = {}) {
  const end = Date.now() + ms;
  for (;;) {
    if (!keepAds) await closeAd();
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${ms / 1000} s`);
    await sleep(50);
  }
}

let adsClosed = 0;
async function closeAd() {
  const s = await status();
  if (!s || !s.adButton) return false;
  await page.touchscreen.tap(s.adButton[0], s.adButton[1]);
  await until(`the ${s.ad} ad goes at a tap on its button`, async () => (await status())?.ad !== s.ad, { ms: 5000, keepAds: true });
  adsClosed++;
  return true;
}

// A tap where a finger reaches the control at `control` (waiting until one does).
async function tap(control) {
  const o = await until(`a finger reaches "${control}"`, async () => { const v = await object(control); return v?.reach && v; });
  await page.touchscreen.tap(o.reach[0], o.reach[1]);
}

const active = (p) => async () => (await object(p))?.active;

// One step of the play-through: its checks fail with the reason, and the steps after it, which play
// on from where it left the game, are not run.
class Stop extends Error {}
async function step(name, body, ms = stepTimeout) {
  let timer;
  try {
    await Promise.race([body(), new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`step not done within ${ms / 1000} s`)), ms);
    })]);
  } catch (e) {
    check(name, false, e.message);
    const picture = path.join(out, "failure.png");
    if (await page?.screenshot({ path: picture }).catch(() => null)) console.log(`     the page then: ${picture}`);
    console.log("     last log lines:\n       " + log.slice(-12).join("\n       "));
    throw new Stop();
  } finally {
    clearTimeout(timer);
  }
}

// The menu after a start: ads closed, the consent dialog answered yes and the daily gift taken, by
// taps, until the play button can be pressed. Returns what it met on the way.
const menu = "Menu Canvas/Menu/Main Menu Panel";
async function reachMenu() {
  const met = { consent: false, gift: false };
  const popups = [
    ["consent", "Menu Canvas/Menu/Consent Popup/Dialog/Window/Yes Button"],
    ["gift", `${menu}/Daily Calendar/Window/Claim Button`],
    ["gift", `${menu}/Daily Calendar/Reward Popup/Close Button`],
    ["gift", `${menu}/Daily Calendar/Window/Close Button`],
  ];
  let since = 0;  // the daily gift comes a second after the consent answer: the menu must stay clear
  await until("the menu's play button, past the first launch's ads and dialogs", async () => {
    for (const [what, control] of popups) {
      const o = await object(control);
      if (o?.reach) {
        await page.touchscreen.tap(o.reach[0], o.reach[1]);
        met[what] = true;
        since = 0;
        return false;
      }
    }
    if ((await object(`${menu}/Daily Calendar`))?.active || !(await object(`${menu}/Play Button`))?.reach) {
      since = 0;
      return false;
    }
    since ||= Date.now();
    return Date.now() - since > 2000;
  });
  return met;
}

// Loads the page; the times of its first frame and of the first control a finger reaches, from the
// start of the navigation.
async function open(load) {
  const t0 = Date.now();
  await load();
  const loaded = Date.now() - t0;
  await until("the game starts", async () => (await status())?.scene === "MainMenu", { keepAds: true });
  const started = Date.now() - t0;
  const first = await until("a control a finger reaches (the first ad's button or the play button)", async () => {
    const s = await status();
    return s?.adButton || (await object(`${menu}/Play Button`))?.reach;
  }, { keepAds: true });
  return { loaded, started, interactive: Date.now() - t0, first };
}

// The share of pixels of two PNG pictures of the same size that differ by more than `threshold` in a
// channel, worked out in a blank page.
async function differingShare(a, b, threshold = 48) {
  const blank = await browser.newPage();
  try {
    return await blank.evaluate(async (x, y, t) => {
      const pixels = async (b64) => {
        const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        c.drawImage(bitmap, 0, 0);
        return c.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [p, q] = [await pixels(x), await pixels(y)];
      if (p.width !== q.width || p.height !== q.height) return 1;
      let off = 0;
      for (let i = 0; i < p.data.length; i += 4)
        if (Math.abs(p.data[i] - q.data[i]) > t || Math.abs(p.data[i + 1] - q.data[i + 1]) > t ||
            Math.abs(p.data[i + 2] - q.data[i + 2]) > t) off++;
      return off / (p.width * p.height);
    }, a.toString("base64"), b.toString("base64"), threshold);
  } finally {
    await blank.close();
  }
}

// A drag of one finger on the look pad by (dx, dy) page pixels, in short moves a frame or so apart.
const lookPad = "Level Canvas/Game Controls/Look Pad";
async function drag(from, dx, dy) {
  const finger = await page.touchscreen.touchStart(from[0], from[1]);
  const moves = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 12));
  for (let i = 1; i <= moves; i++) {
    await finger.move(from[0] + (dx * i) / moves, from[1] + (dy * i) / moves);
    await sleep(20);
  }
  await sleep(50);
  await finger.end();
  await sleep(50);
}

// Turns the view onto `target` with the look pad: a drag, then the turn it made per pixel sets the
// next one, until the view is within `tolerance` degrees of the target's aim point.
async function aimAt(target, pad, tolerance = 0.25) {
  const aim = async () => (await object(target)).aim;
  let now = await aim();
  let gain = [-0.1, -0.1];  // degrees of the remaining turn per pixel, measured on the way
  for (let i = 0; i < 30; i++) {
    if (Math.abs(now[0]) < tolerance && Math.abs(now[1]) < tolerance) return now;
    const move = [0, 1].map((k) => Math.abs(now[k]) < tolerance / 2 ? 0
      : Math.max(-220, Math.min(220, -now[k] / gain[k])));
    await drag(pad, move[0], move[1]);
    const next = await aim();
    for (const k of [0, 1])
      if (Math.abs(move[k]) >= 4 && Math.abs(next[k] - now[k]) > 0.01) {
        const g = (next[k] - now[k]) / move[k];
        if (g < 0) gain[k] = g;
      }
    now = next;
  }
  throw new Error(`the look pad does not bring the view onto "${target}" (still ${now.map((v) => v.toFixed(2))} degrees off)`);
}

let code = 0;
try {
  const sizes = ["sniper.wasm", "sniper.data", "sniper.js", "index.html"].map((f) =>
    gzipSync(readFileSync(path.join(root, "build", "web", f)), { level: 9 }).length);
  figure(`download: ${(sizes.reduce((a, b) => a + b) / 1e6).toFixed(2)} MB gzip (wasm ${(sizes[0] / 1e6).toFixed(2)}, data ${(sizes[1] / 1e6).toFixed(2)}, js ${(sizes[2] / 1e6).toFixed(2)})`);
  await until("the local server answers", async () => {
    try { return (await fetch(url)).ok; } catch { return false; }
  }, { ms: 10000, keepAds: true }).catch((e) => { throw new Error(`${e.message}${serverError ? ": " + serverError : ""}`); });
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args,
    defaultViewport: { width, height, hasTouch: true }, protocolTimeout: stepTimeout });
  page = await browser.newPage();
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));

  let coins = 0;
  await step("first launch: the ads closed and the consent dialog answered by taps, the menu reached", async () => {
    const t = await open(() => page.goto(url, { waitUntil: "load" }));
    check("the page loads and the menu scene starts", true,
      `load ${t.loaded} ms, first frame ${t.started} ms, a control a finger reaches ${t.interactive} ms after navigation`);
    figure(`first launch: page loaded ${t.loaded} ms, menu scene running ${t.started} ms, touch-ready ${t.interactive} ms`);
    const met = await reachMenu();
    check("the consent dialog came up and was answered yes by a tap", met.consent && (await store()).setConsent === 1);
    check("the first launch's ads were closed by taps on their buttons", adsClosed > 0, `${adsClosed} closed`);
  });

  await step("the menu's picture is the reference's", async () => {
    const shot = await page.screenshot({ path: path.join(out, "menu.png") });
    if (process.env.REFRESH_REFERENCE) {
      mkdirSync(path.dirname(reference), { recursive: true });
      writeFileSync(reference, shot);
    }
    if (!existsSync(reference)) throw new Error(`no reference: look at ${path.join(out, "menu.png")}, then run with REFRESH_REFERENCE=1`);
    const share = await differingShare(shot, readFileSync(reference));
    check("the menu matches web/reference/menu.png", share < 0.02,
      `${(share * 100).toFixed(2)} % of pixels differ (picture in build/web-test/menu.png)`);
    coins = (await store()).EarnedCoins ?? 0;
  });

  await step("into level 1 by taps: play, the level's tile, the weapon screen's next", async () => {
    await tap(`${menu}/Play Button`);
    await tap("Menu Canvas/Menu/Level Selection Panel/Tiles/Level 1");
    await tap("Menu Canvas/Menu/Weapon Selection/Next Button");
    await until("level 1 loads", async () => (await status())?.scene !== "MainMenu");
    check("level 1 loads from the menu by taps", true, (await status()).scene);
  });

  const tutorial = "Level Canvas/Tutorial Panel";
  const controls = "Level Canvas/Game Controls";
  await step("the tutorial's first step, by a tap on the run button", async () => {
    await until("the tutorial's first step", active(`${tutorial}/Step 0`));
    await tap(`${controls}/Run Button`);
    await until("the tutorial's second step", active(`${tutorial}/Step 1`), { ms: 3000 });
    check("the tutorial's first step is played by touch", !(await object(`${tutorial}/Step 0`)).active);
  });

  await step("the rest of the tutorial, the fire mode and the briefing", async () => {
    const taught = ["Jump", "Crouch", "Switch", "Zoom", "Scope", "Fire"];
    for (const [i, name] of taught.entries()) {
      await tap(`${controls}/${name} Button`);
      await until(`the tutorial's step ${i + 2} after the ${name} button`, active(`${tutorial}/Step ${i + 2}`), { ms: 3000 });
    }
    await tap(`${tutorial}/Step 7/Finish Button`);
    await tap("Level Canvas/Settings Panel/Card/Fire Button Mode");
    await until("the settings panel closes", async () => !(await object("Level Canvas/Settings Panel")).active);
    await until("the briefing", active("Level Canvas/Briefing"), { ms: 3000 });
    await until("the briefing ends", async () => !(await object("Level Canvas/Briefing")).active, { ms: 15000 });
    check("the tutorial is played through by touch", (await store()).ShootType === 1);
  });

  let pad;
  await step("several fingers at once: the stick moves while the look pad turns", async () => {
    // The pad's left part, clear of the pause panel's banner, which may stay up at the top right when
    // a resume comes within 0.2 s of the pause (the banner is shown after that delay whatever comes).
    pad = (await until("the look pad", async () => (await object(lookPad))?.active)) && [width * 0.56, height * 0.5];
    const stick = (await until("the movement stick", async () => (await object(`${controls}/Move Stick`))?.reach));
    const player = async () => (await object("FPS Player")).position;
    const heading = async () => (await object("Training Targets/Target 1")).aim[0];
    const [p0, h0] = [await player(), await heading()];
    const move = await page.touchscreen.touchStart(stick[0], stick[1]);
    await move.move(stick[0] + 30, stick[1] - 30);
    await move.move(stick[0] + 70, stick[1] - 70);
    const look = await page.touchscreen.touchStart(pad[0], pad[1]);
    for (let i = 1; i <= 8; i++) {
      await look.move(pad[0] + 10 * i, pad[1]);
      await sleep(30);
    }
    await sleep(600);
    const [p1, h1] = [await player(), await heading()];
    await look.end();
    await move.end();
    const moved = Math.hypot(p1[0] - p0[0], p1[2] - p0[2]);
    check("two fingers at once move and turn the player", moved > 0.3 && Math.abs(h1 - h0) > 1,
      `moved ${moved.toFixed(2)} m, turned ${Math.abs(h1 - h0).toFixed(1)} degrees`);
  });

  await step("the keyboard as on the desktop: Esc pauses the level", async () => {
    await page.keyboard.press("Escape");
    await until("the pause panel after Esc", active("Level Canvas/Pause Panel"), { ms: 3000 });
    await tap("Level Canvas/Pause Panel/Card/Resume Button");
    await until("the game resumed after a tap", async () =>
      !(await object("Level Canvas/Pause Panel")).active && (await status()).timeScale > 0, { ms: 3000 });
    check("the fingers, not the mouse, hold the look pad after a pause", !(await status()).mouseLook);
    check("Esc pauses the level, a tap on resume goes on", true);
  });

  await step("level 1's targets by touch: the look pad aims, the fire button shoots each one", async () => {
    const s0 = await status();
    await sleep(3000);
    const s1 = await status();
    figure(`level 1 at ${width}x${height}: ${((s1.frame - s0.frame) / (s1.realTime - s0.realTime)).toFixed(1)} frames per second`);
    const score = `${controls}/Score Text`;
    for (let target = 1; target <= 3; target++) {
      const name = `Training Targets/Target ${target}`;
      for (let shot = 0; ; shot++) {
        if (shot === 4) throw new Error(`"${name}" is not down after ${shot} shots`);
        await aimAt(name, pad);
        await tap(`${controls}/Fire Button`);
        const down = await until(`the score after a shot at "${name}"`, async () =>
          (await object(score)).text.trim().startsWith(`${target} /`) || null, { ms: 1500 }).catch(() => false);
        if (down) break;
      }
    }
  }, 3 * stepTimeout);

  await step("the level's end: its panel, the reward, the next level's button to the menu", async () => {
    await until("the level complete panel", active("Level Canvas/Level Complete Panel"), { ms: 10000 });
    const s = await store();
    check("level 1 is won by touch: the next level opens and the reward is paid",
      s.LevelsUnlocked === 2 && s.EarnedCoins === coins + 1000, `levels unlocked ${s.LevelsUnlocked}, coins ${coins} -> ${s.EarnedCoins}`);
    coins = s.EarnedCoins;
    await tap("Level Canvas/Level Complete Panel/Card/Next Level Button");
    await until("the menu", async () => (await status())?.scene === "MainMenu");
  });

  await step("a reload keeps the progress", async () => {
    const t = await open(() => page.reload({ waitUntil: "load" }));
    figure(`reload: page loaded ${t.loaded} ms, menu scene running ${t.started} ms, touch-ready ${t.interactive} ms`);
    const met = await reachMenu();
    const s = await store();
    check("after a reload the consent answer, the unlocked level and the coins are kept",
      !met.consent && s.setConsent === 1 && s.LevelsUnlocked === 2 && s.EarnedCoins === coins,
      `consent asked again: ${met.consent}, levels unlocked ${s.LevelsUnlocked}, coins ${s.EarnedCoins} (had ${coins})`);
    const play = await until("the play button", async () => (await object(`${menu}/Play Button`))?.reach);
    await page.mouse.click(play[0], play[1]);
    await until("the level selection after a mouse click on play", active("Menu Canvas/Menu/Level Selection Panel"));
    check("the level selection shows level 2 open after the reload",
      !(await object("Menu Canvas/Menu/Level Selection Panel/Tiles/Level 2/Lock")).active);
  });
} catch (e) {
  if (!(e instanceof Stop)) check("the browser test runs", false, e.stack || e.message);
} finally {
  const errors = log.filter((l) => l.startsWith("pageerror"));
  if (page) check("no script error in the page", errors.length === 0, errors.join("; "));
  if (process.env.VERBOSE) console.log(log.join("\n"));
  await browser?.close().catch(() => {});
  stopAll();
  console.log(`${passed} passed, ${failed} failed`);
  code = failed || !passed ? 1 : 0;
}
process.exit(code);
