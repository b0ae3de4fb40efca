#pragma once
namespace content {
// The loading screen's title wordmark and mascot parts ("startup/title", "startup/mascot_body",
// "startup/mascot_leg"). Needs the text renderer for the wordmark; safe to call more than once.
void RegisterStartupArt();
}  // namespace content
