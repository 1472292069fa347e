#pragma once

#include <string>

namespace platform::web {

// What the game asks of the page it runs in (the start page's script and
// the browser): each call is a line of JavaScript, and a no-op where the
// page lacks the hook.
namespace page {

// Whether the browser keeps the player's progress, as the page found before
// the game started (it waits for any other tab of the game to close first).
// When not (private browsing, no space), the page has said so, and progress
// lasts as long as the tab.
bool storeKept();
// Copies what the progress folder holds to the browser's lasting storage;
// one copy at a time, and one more when asked during a copy.
void keepStore();

// The first picture is on the screen: the start page can go.
void started();
// A one-line message over the game, for a few seconds.
void notice(const std::string& text);
// The run is over: a script's result in the title, or the page's end screen.
void ended(bool scenario, int exitCode);
// Opens an address in a new tab (only http and https ones reach here).
void openLink(const std::string& url);

}  // namespace page

}  // namespace platform::web
