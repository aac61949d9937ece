#pragma once
// Lets the title screen of the application shell, which sits beside the match modes, use the
// lives widget and the buy-lives button of its scene and hand the server's date to the
// daily-mission state. Installed once per process, before the title starts.
void InstallTitleLinks();
