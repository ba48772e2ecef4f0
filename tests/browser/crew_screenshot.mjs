// Six miners of levels 1 to 6 mining the first map as the browser draws them: the crew saved
// before the first frame, the game run until every miner is mid-swing, then a screenshot for
// people to look at (<out>/browser_crew.png) and its properties checked here: every miner
// swings in front of the camera at its own place across the canvas, and each shows several
// colours of its own (helmet, clothes, pickaxe) against the ground.
import fs from "node:fs";
import path from "node:path";
import { call, canvasColours, check, fail, launch, openGame, state, step, watch } from "./support.mjs";

const CREW = 6;
const SWING = [0.25, 0.6];  // of the attack clip: the pickaxe up or on its way down, before the strike
const MOST_FRAMES = 60 * 60;

const { out, server, browser } = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5 });
  const lines = watch(page);
  await openGame(page, server.url, ["--memory-prefs", "--seed", "3"]);
  check((await state(page)).frames === 0, "no frame ran yet");
  const crew = { minersActive: [], minersIdle: [] };
  for (let level = 1; level <= CREW; ++level) crew.minersActive.push({ id: `ShotMiner${level}`, level, items: null });
  check(await call(page, "OrecrewTestPutPref", "number", ["string", "string"], ["MinerNumberKey", JSON.stringify(crew)]) === 1,
    "the crew of six is saved before the first frame");

  const miners = async () => (await call(page, "OrecrewTestMotions")).filter((m) => m.id.includes("Miner"));
  const midSwing = (m) => m.state === "Attack" && m.blended && m.length > 0 &&
    m.time / m.length >= SWING[0] && m.time / m.length < SWING[1];
  let swinging = [];
  let frames = 0;
  for (; frames < MOST_FRAMES; ++frames) {
    await call(page, "OrecrewTestRun", "number", ["number"], [1]);
    const now = await miners();
    if (now.length === CREW && now.every(midSwing)) {
      swinging = now;
      break;
    }
  }
  if (swinging.length !== CREW) fail(`the ${CREW} miners were never all mid-swing in ${MOST_FRAMES} frames`);
  check(true, `all ${CREW} miners mid-swing after ${(frames + 1) / 60} s`);
  await step(page, 0);  // draw that moment

  fs.mkdirSync(out, { recursive: true });
  const file = path.join(out, "browser_crew.png");
  await page.locator("#canvas").screenshot({ path: file });
  console.log(`screenshot: ${file}`);

  const view = (await state(page)).css;
  const whole = await canvasColours(page);
  check(whole.largest < 0.9 && whole.distinct >= 6, `not blank (${whole.distinct} colours, the commonest ${(whole.largest * 100).toFixed(1)} %)`);
  const inView = swinging.filter((m) => m.inFront && m.x >= 0 && m.x <= view[0] && m.y >= 0 && m.y <= view[1]);
  check(inView.length === CREW, `every miner is on the canvas (${inView.length})`);
  const across = [...swinging].sort((a, b) => a.x - b.x);
  const gaps = across.slice(1).map((m, i) => m.x - across[i].x);
  const gap = Math.min(...gaps);
  check(gap > view[0] / 20, `each at its own place across the canvas (nearest two ${gap.toFixed(1)} px apart)`);
  // the miner's figure stands over its node (its feet); the box is about a miner wide and tall
  for (const m of across) {
    const half = gap * 0.4;
    const box = [m.x - half, m.y - 2.6 * half, m.x + half, m.y + 0.4 * half];
    const own = await canvasColours(page, box, 0.03);
    check(own.distinct >= 4 && own.largest < 0.7,
      `${m.id} draws a figure of several colours (${own.distinct}, the commonest ${(own.largest * 100).toFixed(0)} %)`);
  }
  const errors = lines.filter((line) => line.includes("[error]") && !line.includes(" == null"));
  check(errors.length === 0, `no error lines but the absent parts' (${errors.join(" | ")})`);
} finally {
  await browser.close();
  await server.close();
}
