#pragma once
// The free-match screen's own parts of scene "Stage", around the match table: the counters
// with the lives widget and buy-lives button, the in-match menu, the result window with its
// place labels, time and buttons, the prize panel and the prize window, the end logos, the
// advert slots and the effect. The Stage scene builder calls this once it has made the table.
class StageModeManager;

void AddStageScreen(StageModeManager& screen);
