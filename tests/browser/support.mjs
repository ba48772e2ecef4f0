// Shared pieces of the browser tests: the command line, a static server for the built page,
// Debian's Chromium through playwright-core, the game's test functions, and the skip code.
// A test file runs as `node <test>.mjs --apps <folder with orecrew.html> --out <folder>`.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import process from "node:process";

export const SKIP = 77;  // ctest's SKIP_RETURN_CODE
export const CHROMIUM = process.env.ORECREW_CHROMIUM || "/usr/bin/chromium";
// WebGL 2 on ANGLE's SwiftShader (no GPU here); --use-gl=swiftshader would give no context
export const CHROMIUM_ARGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"];
const READY_TIMEOUT_MS = 60_000;

export function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exit(1);
}

export function check(condition, message) {
  if (!condition) fail(message);
  console.log(`ok: ${message}`);
}

export function options() {
  const args = process.argv.slice(2);
  const value = (name) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : undefined;
  };
  const apps = value("--apps");
  if (!apps) fail("--apps <folder holding orecrew.html> is required");
  return { apps: path.resolve(apps), out: path.resolve(value("--out") || path.join(apps, "..", "screenshots")) };
}

// Skips (exit 77) when there is no Chromium or playwright-core; fails when the page is not built.
export async function prerequisites(apps) {
  if (!fs.existsSync(CHROMIUM)) {
    console.log(`SKIP: no Chromium at ${CHROMIUM} (tools/setup.sh installs it)`);
    process.exit(SKIP);
  }
  let playwright;
  try {
    playwright = await import("playwright-core");
  } catch (error) {
    console.log(`SKIP: playwright-core is not installed (tools/setup.sh runs npm ci in tests/browser): ${error.message}`);
    process.exit(SKIP);
  }
  for (const file of ["orecrew.html", "orecrew.js", "orecrew.wasm", "orecrew.data"]) {
    if (!fs.existsSync(path.join(apps, file))) fail(`${file} is missing in ${apps}: build the web preset's orecrew_web first`);
  }
  return playwright.chromium;
}

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png" };

// The usual start of a test: its options, the built page served and Chromium started headless.
export async function launch() {
  const { apps, out } = options();
  const chromium = await prerequisites(apps);
  const server = await serve(apps);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS, headless: true });
  return { out, server, browser };
}

// A phone-shaped page with touch (360x640 CSS pixels) running the game with the given arguments;
// `lines` collects its console. No frame has run yet when it resolves.
export async function openTouchGame(browser, url, args = ["--memory-prefs", "--seed", "3"]) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1,
    hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const lines = watch(page);
  await openGame(page, url, args);
  return { context, page, lines };
}

// Serves the folder on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, path.normalize(name).replace(/^([/\\])+/, ""));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

// Collects the page's console and its uncaught errors; every test prints them when it fails.
export function watch(page) {
  const lines = [];
  page.on("console", (message) => lines.push(`[${message.type()}] ${message.text()}`));
  page.on("pageerror", (error) => lines.push(`[pageerror] ${error.message}`));
  process.on("exit", (code) => {
    if (code !== 0 && code !== SKIP) console.error(`--- page console ---\n${lines.join("\n")}`);
  });
  return lines;
}

// Opens the game with its test hooks and the given extra arguments; waits until it runs.
export async function openGame(page, base, extraArgs = []) {
  const args = ["--test-hooks", ...extraArgs].map(encodeURIComponent).join(",");
  await page.goto(`${base}/orecrew.html?args=${args}`);
  await page.waitForFunction(() => window.Module && window.Module.orecrewReady === true, null,
    { timeout: READY_TIMEOUT_MS, polling: 100 });
}

// One of the game's exported test functions; the string ones answer JSON.
export async function call(page, name, returnType = "string", argTypes = [], args = []) {
  const answer = await page.evaluate(([n, r, t, a]) => window.Module.ccall(n, r, t, a), [name, returnType, argTypes, args]);
  if (returnType !== "string") return answer;
  const value = JSON.parse(answer);
  if (value && value.error) fail(`${name}: ${value.error}`);
  return value;
}

export const step = (page, frames) => call(page, "OrecrewTestStep", "number", ["number"], [frames]);
export const state = (page) => call(page, "OrecrewTestState");

export function tempFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Where a canvas point (CSS pixels from the canvas's top-left) is on the page.
export async function pagePoint(page, point) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + point.x, y: box.y + point.y };
}

// Colours on the canvas itself (or in a box of it, CSS pixels), 4 bits a channel: the share
// of the commonest one and how many cover at least `minShare` each.
export async function canvasColours(page, box = null, minShare = 0.002) {
  return page.evaluate(([box, minShare]) => {
    const source = document.getElementById("canvas");
    const scale = source.width / source.getBoundingClientRect().width;
    const copy = document.createElement("canvas");
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext("2d");
    context.drawImage(source, 0, 0);
    const area = box ? box.map((v) => Math.round(v * scale)) : [0, 0, copy.width, copy.height];
    const x0 = Math.max(0, area[0]), y0 = Math.max(0, area[1]);
    const x1 = Math.min(copy.width, area[2]), y1 = Math.min(copy.height, area[3]);
    const pixels = context.getImageData(x0, y0, Math.max(1, x1 - x0), Math.max(1, y1 - y0)).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const total = pixels.length / 4;
    const shares = [...counts.values()].map((n) => n / total).sort((a, b) => b - a);
    return { largest: shares[0], distinct: shares.filter((s) => s >= minShare).length };
  }, [box, minShare]);
}
