// The frame, written down once. Every back end (headless, window, browser) runs exactly
// this order; everything else in the engine refers to it.
//
// frame N   dt = min(raw, 0.1 s) x time scale   (headless: raw is the fixed frame step)
//  1. platform   poll window/browser events into the input snapshot; app events (quit, focus,
//                pause) go to OnAppEvent; a scene switch completes here once its load finished
//  2. first run  OnFirstFrame for every attachment that became live since the last pass, in
//                creation order; attachments that become live during this pass wait for the next frame
//  3. physics    while a fixed step is due (at most 8 per frame; step <= 0: none):
//                OnPhysicsStep -> systems' physics -> routines waiting for a physics step
//  4. pointer    interface hit test, button presses, pointer events on shapes
//  5. frame      OnFrame(dt) for live attachments, creation order, over a snapshot of the list
//  6. routines   resume due routines (game time, real time, next frame, conditions); drain the main-thread queue
//  7. motion     advance animation players; dispatch the events of this advance
//  8. tweens     advance tweens (game-time ones by dt, real-time ones by the unscaled dt)
//  9. after      OnAfterFrame(dt)
// 10. flush      discard requests (whole subtrees), then attachment removals: OnSwitchedOff and
//                OnDiscarded, handles emptied, routines of removed attachments ended
// 11. render     window and browser only
//
// Rules that follow:
//  - Spawning and attaching run created and switched-on at once, inside the call; the first
//    run always comes later, at the next pass 2.
//  - Discarding is deferred to pass 10; until then a node stays in its parent's list and answers queries.
//  - Every pass walks a snapshot: entries added during a pass join the next one; removals happen at the flush.
#pragma once

namespace Engine {

enum class FramePass : int {
  Platform = 1,
  FirstRun = 2,
  Physics = 3,
  Pointer = 4,
  Frame = 5,
  Routines = 6,
  Motion = 7,
  Tweens = 8,
  AfterFrame = 9,
  Flush = 10,
  Render = 11,
};

}  // namespace Engine
