#pragma once
// The advert table of the second server application: one row a slot with the weights of the
// slot type's networks, and its cached text form kept in the preferences for runs without a
// connection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

// The slot ids; a slot's row in the advert table carries the same number (its row for devices
// outside Japan the number plus 1000).
enum class AdSetting {
    None = -1,
    Mediation = 1,
    InitInterstitical = 2,
    TitleExitDialog = 3,
    TitleInterstiticalIcon = 4,
    ResultInterstitical = 5,
    ResultFooterIcon = 6,
    TitleCatInterstitialIcon = 7,
    ResultHeaderIcon = 8,
    MoveRanking = 9,
    MoveRecord = 10,
    TitleBrimwaterInterstitialIcon = 11,
    ResultStageInterstitical = 12,
    ResultStageFooterIcon = 13,
    ResultStageHeaderIcon = 14,
    GameEnd = 15,
    ReferrerInterstitialTitle = 16,
};

struct AdTable {
    struct Status {
        int id = 0;
        int active = 0;
        int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0;
        int state06 = 0, state07 = 0, state08 = 0, state09 = 0, state10 = 0;
        std::optional<std::string> string01, string02, string03, string04, string05;

        Status() = default;
        Status(int id, int active, int s1, int s2, int s3, int s4, int s5,
               std::optional<std::string> t1, std::optional<std::string> t2,
               std::optional<std::string> t3, std::optional<std::string> t4,
               std::optional<std::string> t5);
        // Weight k (1 to 10), 0 outside.
        int State(int k) const;

        template <class V>
        void Visit(V& v) {
            v("id", id);
            v("active", active);
            v("state01", state01);
            v("state02", state02);
            v("state03", state03);
            v("state04", state04);
            v("state05", state05);
            v("state06", state06);
            v("state07", state07);
            v("state08", state08);
            v("state09", state09);
            v("state10", state10);
            v("string01", string01);
            v("string02", string02);
            v("string03", string03);
            v("string04", string04);
            v("string05", string05);
        }
    };

    // Absent when the answer had no list; an absent entry is a row the answer gave as null.
    std::optional<std::vector<std::optional<Status>>> list;
    bool status = false;
    bool eof = false;

    AdTable() = default;
    explicit AdTable(std::vector<std::optional<Status>> rows) : list(std::move(rows)) {}

    // The first present row with this id, or none.
    const Status* Find(int id) const;

    template <class V>
    void Visit(V& v) {
        v("list", list);
        v("status", status);
        v("eof", eof);
    }
};

// The cache text of a table: per present row twelve fields (id, active, state01 to state05,
// string01 to string05) joined by ","; a "," or "\" inside a text is written with a "\"
// before it. Empty for no table, no list or an empty list; none when the list holds only
// absent rows (the stored text is then left as it is).
std::optional<std::string> AdTableCacheText(const AdTable* table);
// Reads a cache text back: none for the empty text, else a table of one row per complete
// group of twelve fields (a field that is not an integer reads as 0).
std::optional<AdTable> ReadAdTableCache(std::string_view text);
// Reads an answer body of the server: none when it is not a JSON object.
std::optional<AdTable> ParseAdTable(std::string_view body);

}  // namespace Vell
