#pragma once
// The pictures of the daily-mission screens (calendar, briefing, rule papers, medals, the
// mission match), as rows of the art table. They come before the general rows, so their
// prefixes win over the general ones.
#include <vector>

#include "app/render/Art.h"

namespace render {

const std::vector<ArtRow>& MissionArtRows();
// The mission rows followed by `rows`.
std::vector<ArtRow> WithMissionArt(std::vector<ArtRow> rows);

}  // namespace render
