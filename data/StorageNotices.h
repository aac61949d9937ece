#pragma once
// What the player must hear about the game's files at start: a damaged file that was kept
// aside, or a data directory in which nothing can be saved. Each notice goes to stderr (and
// the log) at once, and waits, in both languages, for the start scene's dialog, which takes
// them once. The list belongs to the run: a new runtime starts it empty.
#include <filesystem>
#include <string>
#include <vector>

namespace storage_notices {

struct Notice {
    std::string jp;
    std::string en;
};

// Records a notice and prints its English text on stderr.
void Add(Notice notice);
// The notices not shown yet; the list is empty afterwards.
std::vector<Notice> Take();
// Whether a notice waits.
bool Pending();

// The notice of a damaged file `what` (e.g. "UserData.bytes") kept as `aside`.
Notice DamagedFile(const std::string& what, const std::filesystem::path& aside);
// The notice that the player record, set aside as damaged, was restored from the server's
// copy.
Notice RestoredFromServer();
// The notice that the server's copy of the progress cannot be used; `backedUp` when the
// progress on this device was saved to the server in its place.
Notice ServerCopyUnusable(bool backedUp);
// The notice of a data directory that cannot be written.
Notice CannotSave(const std::filesystem::path& dir);

// The start-up checks of the data directory: removes temporary files that interrupted writes
// left behind, and says so once when nothing can be saved there.
void CheckDataDirectory();

}  // namespace storage_notices
