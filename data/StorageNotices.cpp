#include "data/StorageNotices.h"

#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>

#include <cstdio>

#include "data/orm/Database.h"

namespace storage_notices {

namespace {

std::vector<Notice>& List() {
    static std::vector<Notice> list;
    return list;
}

[[maybe_unused]] const bool kResetRegistered =
    (engine::RunStatics::Register([] { List().clear(); }), true);

}  // namespace

void Add(Notice notice) {
    std::fprintf(stderr, "daifugo: %s\n", notice.en.c_str());
    if (auto* rt = engine::Runtime::CurrentOrNull()) {
        rt->log().Write(engine::LogLevel::Error, "[Storage] " + notice.en);
    }
    List().push_back(std::move(notice));
}

std::vector<Notice> Take() {
    std::vector<Notice> out;
    out.swap(List());
    return out;
}

bool Pending() {
    return !List().empty();
}

Notice DamagedFile(const std::string& what, const std::filesystem::path& aside) {
    return {"保存ファイル " + what + " が壊れていたため、読めない部分は新しく始めます。元のファイルは " +
                aside.string() + " に残してあります。",
            "The save file " + what + " was damaged; what could not be read starts anew. The old "
                                      "file was kept as " +
                aside.string() + "."};
}

Notice CannotSave(const std::filesystem::path& dir) {
    return {"フォルダ " + dir.string() + " に保存できません。プレイはできますが、進み具合は保存されません。",
            "Nothing can be saved in the folder " + dir.string() +
                ". You can play, but your progress will not be kept."};
}

void CheckDataDirectory() {
    const std::filesystem::path dir = engine::DataDirectory();
    // Reading the preferences now keeps a damaged file aside before anything saves over it.
    if (const auto copy = engine::Prefs::DamagedCopy(); !copy.empty()) {
        Add(DamagedFile(engine::Prefs::FilePath().filename().string(), copy));
    }
    std::string error;
    if (!engine::CanWriteIn(dir, &error)) {
        orm::Log("cannot save: " + error);
        Add(CannotSave(dir));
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
