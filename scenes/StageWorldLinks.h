#pragma once
// Lets the player record and the title screen use the world state of the stage worlds: the
// record loads the stage stars, runs the developer-device test and counts the star total
// through it; the title asks whether the difficult world is current and sets the current
// stage; the record's reports go to the main server. Installed by the start, title and map
// scenes.
void InstallStageWorldLinks();
