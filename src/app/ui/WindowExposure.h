#pragma once

class QWidget;

// Lets the window system put a freshly shown window on the screen, serving no user input, for
// code that then paints it directly without going back to the event loop (the splash and the
// progress windows of transfers). Returns at once where windows are exposed when shown, and
// after a bounded wait where a window manager never maps the window.
void WaitUntilExposed(QWidget *window);
