// A preference written in the page is in IndexedDB once the frame's write finished, and a
// reload in the same browser profile reads it back before the first frame.
import fs from "node:fs";
import { call, check, CHROMIUM, CHROMIUM_ARGS, fail, openGame, options, prerequisites, serve, state, step, tempFolder, watch } from "./support.mjs";

const { apps } = options();
const chromium = await prerequisites(apps);
const server = await serve(apps);
const profile = tempFolder("orecrew-profile-");
const context = await chromium.launchPersistentContext(profile, { executablePath: CHROMIUM, args: CHROMIUM_ARGS,
  headless: true, viewport: { width: 270, height: 480 } });
const key = "BrowserTest.reload";
const value = `kept ${Date.now()} ✓`;
try {
  const page = context.pages()[0] || await context.newPage();
  const pageLines = watch(page);
  await openGame(page, server.url);
  const fresh = await call(page, "OrecrewTestPref", "string", ["string"], [key]);
  check(!fresh.found, "a fresh profile has no saved value");
  check(await call(page, "OrecrewTestPutPref", "number", ["string", "string"], [key, value]) === 1, "the store took the value");
  await step(page, 1);  // the frame's end writes the save folder to IndexedDB
  await page.waitForFunction(() => {
    const save = window.Module.orecrewSave;
    return save && save.done >= 1 && !save.running;
  }, null, { timeout: 20_000, polling: 50 }).catch(() => fail("the save folder never reached IndexedDB"));
  const before = await state(page);
  check(before.prefs === "/save/prefs.json", `the store is the page's save file (${before.prefs})`);

  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.orecrewReady === true, null, { timeout: 60_000 });
  const after = await state(page);
  check(after.frames === 0, "no frame ran yet after the reload");
  const read = await call(page, "OrecrewTestPref", "string", ["string"], [key]);
  check(read.found && read.value === value, `the reloaded page reads the value back (${JSON.stringify(read)})`);
  const storeErrors = pageLines.filter((line) => line.includes("[error] prefs:"));
  check(storeErrors.length === 0, `the store logged no error (${storeErrors.join(" | ")})`);
} finally {
  await context.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
