/*
 * Collects messages about save files that cannot be read or written and holds them until the
 * player can be shown them. CheckDataDirectory passes what it finds to Add, which reports the
 * English text at once and queues the notice in a list shared by Add, Take and Pending. The
 * functions that return a Notice only build its wording, so their result must go to Add to be
 * reported.
 */
#include "data/StorageNotices.h"

#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <cstdio>

#include "data/orm/Database.h"

namespace storage_notices {

namespace {

std::vector<Notice>& List() {
    static engine::RunStatic<std::vector<Notice>> list;
    return *list;
}

}  // namespace

void Add(Notice notice) {
    // One line on stderr and in the log.
    std::string line = notice.en;
    // The wordings below break lines for display; joined with spaces, a notice stays one log line.
    // Only this copy changes, so the queued text keeps its breaks.
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "daifugo: %s\n", line.c_str());
    // Without a current runtime the log is skipped; stderr already has the line.
    if (auto* rt = engine::Runtime::CurrentOrNull()) {
        rt->log().Write(engine::LogLevel::Error, "[Storage] " + line);
    }
    List().push_back(std::move(notice));
}

std::vector<Notice> Take() {
    std::vector<Notice> out;
    // Swapping with an empty vector hands over the notices and clears the list in one step.
    out.swap(List());
    return out;
}

bool Pending() {
    return !List().empty();
}

Notice DamagedFile(const std::string& what, const std::filesystem::path& aside) {
    // For a copy at /data/save.old the message shows "save.old" and "/data" on separate lines.
    const std::string name = aside.filename().string();
    const std::string dir = aside.parent_path().string();
    return {"保存ファイル " + what +
                " を読み込めませんでした。新しいファイルで続けます。元のファイルは次の名前で残して"
                "あります。\n" +
                name + "\n" + dir,
            "The save file " + what +
                " could not be read. The game goes on with a new one; the old file was kept "
                "as\n" +
                name + "\nin " + dir};
}

Notice RestoredFromServer() {
    return {
        "読み込めなかった保存ファイルの代わりに、サーバーに保存されていた進み具合を戻しました。",
        "Your progress was restored from the copy kept on the server, in place of the save "
        "file that could not be read."};
}

// Only the wording is chosen here, so the caller must have replaced the server's copy before
// passing true.
Notice ServerCopyUnusable(bool backedUp) {
    if (backedUp)
        return {
            "サーバーに保存されている進み具合は読み込めないため、この端末の進み具合を代わり"
            "にサーバーに保存しました。",
            "The copy of your progress kept on the server could not be used, so the progress "
            "on this device was saved to the server in its place."};
    return {
        "サーバーに保存されている進み具合を読み込めませんでした。この端末の進み具合はそのまま"
        "です。次の起動でもう一度試します。",
        "The copy of your progress kept on the server could not be used. The progress on "
        "this device is kept as it is; the game tries again at the next start."};
}

Notice CannotSave(const std::filesystem::path& dir) {
    return {"プレイはできますが、保存ができないため進み具合は残りません。書き込めないフォルダ:\n" +
                dir.string(),
            "You can play, but nothing can be saved, so your progress will not be kept. The "
            "folder that cannot be written:\n" +
                dir.string()};
}

void CheckDataDirectory() {
    const std::filesystem::path dir = engine::DataDirectory();
    // Reading the preferences now keeps a damaged file aside before anything saves over it.
    if (const auto copy = engine::Prefs::DamagedCopy(); !copy.empty()) {
        Add(DamagedFile(engine::Prefs::FilePath().filename().string(), copy));
    }
    std::string error;
    // The reason in `error` goes to the log only; the player's notice names just the folder.
    if (!engine::CanWriteIn(dir, &error)) {
        orm::Log("cannot save: " + error);
        Add(CannotSave(dir));
        // Clearing temporary files also needs a writable folder, so that step is left out.
        return;
    }
    int removed = 0;
    for (const auto& d : {dir, orm::PersistentDataPath(), orm::DatabaseDirectory()}) {
        removed += engine::RemoveStaleTemporaries(d);
    }
    if (removed > 0) {
        orm::Log("removed " + std::to_string(removed) + " temporary file(s) of interrupted saves");
    }
}

}  // namespace storage_notices
