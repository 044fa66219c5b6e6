#pragma once
// Set-up shared by the programs that run without a window (kadrion-cli, the
// catalogue generator): Qt's offscreen platform unless one is chosen, and a
// private runtime folder when none is set (batch jobs, CI), so that Qt prints
// no warnings of its own. Call before the application object is made.
namespace platform {

void prepareHeadlessQt();

} // namespace platform
