// Which thread runs the windows. Work that would wait for a window (a post
// and a sleep) must deliver at once instead when it runs on that thread,
// because the window cannot act while its own thread sleeps.
#pragma once

namespace qv {

// Start-up calls this on the thread that runs the message loop.
void MarkMainThread();
// False until MarkMainThread was called.
bool OnMainThread();

}  // namespace qv
