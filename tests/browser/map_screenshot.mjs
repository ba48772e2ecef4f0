// The map at rest as the browser draws it: a screenshot for people to look at
// (<out>/browser_map.png) and its properties checked here: not blank, several distinct colours.
import fs from "node:fs";
import path from "node:path";
import { canvasColours, check, launch, openGame, state, step, watch } from "./support.mjs";

const { out, server, browser } = await launch();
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

  const colours = await canvasColours(page);
  check(colours.largest < 0.9, `not blank: the commonest colour covers ${(colours.largest * 100).toFixed(1)} % of the canvas`);
  check(colours.distinct >= 6, `several distinct colours (${colours.distinct} cover 0.2 % or more each)`);
} finally {
  await browser.close();
  await server.close();
}
