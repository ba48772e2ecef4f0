// A finger's tap on a front block of the map reaches that block through the camera ray, once
// (the browser's copied mouse events do not press it again); a mouse click reaches another.
import { call, check, fail, launch, openTouchGame, pagePoint, state, step } from "./support.mjs";

const { server, browser } = await launch();
try {
  const { context, page } = await openTouchGame(browser, server.url);
  await step(page, 240);  // the grid has flown in and landed

  const blocks = await call(page, "OrecrewTestShapePoints", "string", ["string", "number"], ["ResourceStateManager", 8]);
  check(blocks.length >= 2, `front blocks show on the canvas (${blocks.length} found)`);

  const before = await call(page, "OrecrewTestPointerHits");
  const sound = (await state(page)).sound;
  check(sound.startsWith("Web Audio"), `the page has a sound output (${sound})`);
  // as a browser without a gesture yet would have it (headless Chromium lets sound start at once)
  await page.evaluate(() => window.Module.orecrewAudio.context.suspend());
  const tapped = blocks[0];
  const at = await pagePoint(page, tapped);
  // a finger down for a frame, then up: a copied mouse press would come after it, a frame apart
  const touch = await context.newCDPSession(page);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y }] });
  await step(page, 1);
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(100);
  await step(page, 2);
  let hits = await call(page, "OrecrewTestPointerHits");
  check(hits.count === before.count + 1, `one tap is one press on a shape (${hits.count - before.count})`);
  check(hits.last === tapped.id, `the tap's ray hit the tapped block ${tapped.id} (hit ${hits.last})`);

  // the tap is a gesture: the browser lets the sound run
  await page.waitForFunction(() => window.Module.orecrewAudio.context.state === "running", null,
    { timeout: 10_000, polling: 100 }).catch(() => fail("the tap did not resume the sound"));
  const pulled = await page.evaluate(() => window.Module.orecrewAudio.pulled);
  await page.waitForFunction((p) => window.Module.orecrewAudio.pulled > p, pulled, { timeout: 10_000, polling: 100 })
    .catch(() => fail("the sound output pulled no frames after the tap"));
  check(true, "the tap resumed the sound and the mixer is pulled");

  // mouse events right after a touch are the browser's copies; a click later is the mouse's own
  await page.waitForTimeout(900);
  const clicked = blocks.find((b) => b.id !== tapped.id);
  const clickAt = await pagePoint(page, clicked);
  await page.mouse.click(clickAt.x, clickAt.y);
  await step(page, 2);
  hits = await call(page, "OrecrewTestPointerHits");
  check(hits.count === before.count + 2, `a mouse click is one more press (${hits.count - before.count})`);
  check(hits.last === clicked.id, `the click's ray hit ${clicked.id} (hit ${hits.last})`);
} finally {
  await browser.close();
  await server.close();
}
