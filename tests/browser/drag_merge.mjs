// A finger's drag of one level-1 miner onto the other merges them: a crew of two saved before
// the first frame, the game run until both stand at their blocks, one miner dragged with touch
// events (down, a move a frame for 16 frames, up) onto the other, and the saved crew then
// holds one miner of level 2.
import { call, check, fail, launch, openTouchGame, pagePoint, state, step } from "./support.mjs";

const CREW_KEY = "MinerNumberKey";
const MOST_FRAMES = 20 * 60;
const DRAG_FRAMES = 16;

const savedCrew = async (page) => {
  const stored = await call(page, "OrecrewTestPref", "string", ["string"], [CREW_KEY]);
  if (!stored.found) fail(`no saved crew under ${CREW_KEY}`);
  const crew = JSON.parse(stored.value);
  return [...(crew.minersActive || []), ...(crew.minersIdle || [])];
};

const { server, browser } = await launch();
try {
  const { context, page, lines } = await openTouchGame(browser, server.url);
  check((await state(page)).frames === 0, "no frame ran yet");
  const crew = { minersActive: [{ id: "DragMiner1", level: 1, items: null }, { id: "DragMiner2", level: 1, items: null }],
    minersIdle: [] };
  check(await call(page, "OrecrewTestPutPref", "number", ["string", "string"], [CREW_KEY, JSON.stringify(crew)]) === 1,
    "a crew of two level-1 miners is saved before the first frame");

  // both miners striking their blocks: they stand still where they mine
  const miners = async () => (await call(page, "OrecrewTestMotions")).filter((m) => m.id.includes("Miner"));
  let frames = 0;
  for (; frames < MOST_FRAMES; frames += 5) {
    await call(page, "OrecrewTestRun", "number", ["number"], [5]);
    const now = await miners();
    if (now.length === 2 && now.every((m) => m.state === "Attack" && m.blended && m.inFront)) break;
  }
  if (frames >= MOST_FRAMES) fail(`the two miners never both stood mining in ${MOST_FRAMES / 60} s`);
  await step(page, 0);
  check(true, `both miners stand mining after ${(frames / 60).toFixed(1)} s`);

  // where a finger meets each miner's drag handle (its collision shape, nothing in front)
  const handles = await call(page, "OrecrewTestShapePoints", "string", ["string", "number"], ["DragDropObject", 8]);
  check(handles.length === 2, `both miners can be picked up on the canvas (${handles.length} found)`);
  const [from, to] = handles;
  const start = await pagePoint(page, from);
  const end = await pagePoint(page, to);
  check(Math.hypot(end.x - start.x, end.y - start.y) > 20, `the miners stand apart (${from.id} and ${to.id})`);

  const touch = await context.newCDPSession(page);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: start.x, y: start.y }] });
  await step(page, 1);
  for (let i = 1; i <= DRAG_FRAMES; ++i) {
    const t = i / DRAG_FRAMES;
    const point = { x: start.x + (end.x - start.x) * t, y: start.y + (end.y - start.y) * t };
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [point] });
    await step(page, 1);
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await step(page, 60);

  const after = await savedCrew(page);
  check(after.length === 1, `the saved crew holds one miner (${after.length})`);
  check(after[0].level === 2, `of level 2 (${after[0].level})`);
  const shown = await miners();
  check(shown.length === 1, `one miner is left on the field (${shown.length})`);
  const errors = lines.filter((line) => line.includes("[error]") && !line.includes(" == null"));
  check(errors.length === 0, `no error lines but the absent parts' (${errors.join(" | ")})`);
} finally {
  await browser.close();
  await server.close();
}
