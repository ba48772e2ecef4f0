// The map at rest as the browser draws it: a screenshot for people to look at
// (<out>/browser_map.png) and its properties checked here: not blank, several distinct colours.
import fs from "node:fs";
import path from "node:path";
import { check, CHROMIUM, CHROMIUM_ARGS, openGame, options, prerequisites, serve, state, step, watch } from "./support.mjs";

const { apps, out } = options();
const chromium = await prerequisites(apps);
const server = await serve(apps);
const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS, headless: true });
try {
  const page = await browser.newPage({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5 });
  watch(page);
  await openGame(page, server.url, ["--memory-prefs", "--seed", "3"]);
  await step(page, 10);  // the grid stands at rest from the start; the strikers have not broken anything yet
  const now = await state(page);
  check(now.drawing, "the page draws with WebGL 2");
  check(now.drawable[0] === 540 && now.drawable[1] === 960, `the canvas draws 540x960 pixels (${now.drawable})`);

  fs.mkdirSync(out, { recursive: true });
  const file = path.join(out, "browser_map.png");
  await page.locator("#canvas").screenshot({ path: file });
  console.log(`screenshot: ${file}`);

  // colours counted on the canvas itself, 4 bits a channel, ignoring the rarest ones
  const colours = await page.evaluate(() => {
    const source = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext("2d");
    context.drawImage(source, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const total = pixels.length / 4;
    const shares = [...counts.values()].map((n) => n / total).sort((a, b) => b - a);
    return { largest: shares[0], distinct: shares.filter((s) => s >= 0.002).length };
  });
  check(colours.largest < 0.9, `not blank: the commonest colour covers ${(colours.largest * 100).toFixed(1)} % of the canvas`);
  check(colours.distinct >= 6, `several distinct colours (${colours.distinct} cover 0.2 % or more each)`);
} finally {
  await browser.close();
  await server.close();
}
