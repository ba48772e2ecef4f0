// A finger's tap on the speed upgrade button buys the offered step when the money covers it:
// money saved before the first frame, the game run until the miner panel has slid in, the
// button tapped at its centre with touch events, then the saved speed record is one step up
// and the saved money is down by exactly the price the button showed (the screen after it is
// kept for people to look at: <out>/browser_upgrade.png).
import fs from "node:fs";
import path from "node:path";
import { call, check, fail, launch, openTouchGame, pagePoint, state, step } from "./support.mjs";

const BUTTON = "MinerPanel/Panel/Speed";
const PRICE = `${BUTTON}/PriceBar/Price`;
const LEVEL = `${BUTTON}/LevelTag/Level`;
const MONEY = 1000;
const MOST_FRAMES = 20 * 60;

const element = async (page, nodePath) => (await call(page, "OrecrewTestElements", "string", ["string", "string"], [nodePath, ""]))[0];
const record = async (page, key) => {
  const stored = await call(page, "OrecrewTestPref", "string", ["string"], [key]);
  return stored.found ? JSON.parse(stored.value) : null;
};
const same = (a, b) => ["left", "top", "right", "bottom"].every((side) => Math.abs(a[side] - b[side]) < 0.5);

const { out, server, browser } = await launch();
try {
  const { context, page, lines } = await openTouchGame(browser, server.url);
  check((await state(page)).frames === 0, "no frame ran yet");
  check(await call(page, "OrecrewTestPutPref", "number", ["string", "string"], ["money", JSON.stringify({ money: MONEY })]) === 1,
    `${MONEY} money saved before the first frame`);

  // the panel slides in from below once the grid has landed: wait until the button is on the
  // canvas, pressable and at rest
  const view = (await state(page)).css;
  const onCanvas = (e) => e.left >= 0 && e.top >= 0 && e.right <= view[0] && e.bottom <= view[1];
  let button = null;
  let last = null;
  let frames = 0;
  for (; frames < MOST_FRAMES && !button; frames += 10) {
    await call(page, "OrecrewTestRun", "number", ["number"], [10]);
    const now = await element(page, BUTTON);
    if (now.on && now.reachable && onCanvas(now) && last && same(now, last)) button = now;
    last = now;
  }
  if (!button) fail(`the speed button was never on the canvas, pressable and at rest in ${MOST_FRAMES / 60} s`);
  await step(page, 0);
  check(true, `the speed button is in after ${(frames / 60).toFixed(1)} s at (${button.left.toFixed(0)}, ` +
    `${button.top.toFixed(0)})-(${button.right.toFixed(0)}, ${button.bottom.toFixed(0)})`);

  const panel = await call(page, "OrecrewTestElements", "string", ["string", "string"], ["", "PowerUpPresenter"]);
  check(panel.length === 3 && panel.every((b) => b.on && b.reachable && onCanvas(b)),
    `the panel shows its three upgrade buttons (${panel.map((b) => b.path).join(", ")})`);
  const price = Number((await element(page, PRICE)).text);
  const offered = Number((await element(page, LEVEL)).text);
  const moneyBefore = (await record(page, "money")).money;
  const speedBefore = await record(page, "speed");
  const heldBefore = speedBefore ? speedBefore.level : 1;  // no record yet: the starting step
  check(price > 0 && price <= moneyBefore, `the button offers step ${offered} at ${price}, and ${moneyBefore} covers it`);
  check(offered === heldBefore + 1, `the offered step follows the held one (${heldBefore})`);

  const at = await pagePoint(page, button);
  const touch = await context.newCDPSession(page);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y }] });
  await step(page, 1);
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await step(page, 2);

  const speedAfter = await record(page, "speed");
  const moneyAfter = (await record(page, "money")).money;
  check(speedAfter && speedAfter.level === heldBefore + 1, `the saved speed step went one up (${speedAfter && speedAfter.level})`);
  check(moneyAfter === moneyBefore - price, `the saved money went down by the price shown (${moneyBefore} -> ${moneyAfter})`);
  const next = Number((await element(page, LEVEL)).text);
  check(next === offered + 1, `the button now offers the step after (${next})`);
  fs.mkdirSync(out, { recursive: true });
  const file = path.join(out, "browser_upgrade.png");
  await page.locator("#canvas").screenshot({ path: file });
  console.log(`screenshot: ${file}`);
  const errors = lines.filter((line) => line.includes("[error]") && !line.includes(" == null"));
  check(errors.length === 0, `no error lines but the absent parts' (${errors.join(" | ")})`);
} finally {
  await browser.close();
  await server.close();
}
