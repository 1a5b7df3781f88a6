// Browser test of the web build: the system chromium, headless, loads build/web/ from a local
// server and the game must start its menu scene; the first launch's picture is kept in build/web-test/. Run: node web/browser-test.mjs (after scripts/build-web.sh).
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const port = 8800 + Math.floor(Math.random() * 1000);
const out = path.join(root, "build", "web-test");
mkdirSync(out, { recursive: true });

const server = spawn("bash", [path.join(root, "scripts", "serve-web.sh")], {
  env: { ...process.env, PORT: String(port) }, stdio: "ignore" });
const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=1024,576"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

let failed = 0, passed = 0;
function check(name, ok, detail = "") {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args,
  defaultViewport: { width: 1024, height: 576 } });
try {
  const page = await browser.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 50; i++) {  // the server takes a moment to listen
    try { await page.goto(url, { waitUntil: "load" }); break; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }
  const t0 = Date.now();
  await page.waitForFunction("window.sniperStarted === true", { timeout: 30000 });
  check("the game starts", true, `${Date.now() - t0} ms after load`);
  // The menu scene's start: its ad managers come up and the first launch's interstitial shows.
  const shown = async (text) => {
    for (let i = 0; i < 100 && !log.some((l) => l.includes(text)); i++) await new Promise((r) => setTimeout(r, 50));
    return log.some((l) => l.includes(text));
  };
  check("the menu scene starts", await shown("Ad network initialized"), `${Date.now() - t0} ms after load`);
  check("the first launch's interstitial shows", await shown("Ad show started: Interstitial_Android"));
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: path.join(out, "first-launch.png") });
  if (process.env.VERBOSE) console.log(log.join("\n"));
  check("no script error", !log.some((l) => l.startsWith("pageerror")), log.filter((l) => l.startsWith("pageerror")).join("; "));
} finally {
  await browser.close();
  server.kill();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
