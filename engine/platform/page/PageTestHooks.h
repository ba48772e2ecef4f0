// What a browser test reaches through the page's exported functions (Module.ccall): step the
// test clock (drawing or not), find where shapes, interface elements and animated characters
// show on the canvas, count the shapes the pointer went down on, and read and write
// preferences. They answer only when the page runs with test hooks.
#pragma once

namespace Engine {

class PageHost;

// Counts pointer presses that reach a shape (the standard picker, observed).
void InstallPageTestHooks(PageHost& host);

}  // namespace Engine
