/*
 * Turns the advert table into comma-separated cache text and back, and reads one from a server
 * answer. AdTableCacheText writes each row's texts through AppendText, whose escapes SplitFields
 * undoes when ReadAdTableCache rebuilds the rows, so the writing and reading sides must change
 * together. The cache text carries neither state06 to state10 nor status and eof, which come back
 * as their defaults.
 */
#include "ads/AdTable.h"

#include <charconv>

#include "net/JsonRecord.h"

namespace Vell {

AdTable::Status::Status(int id, int active, int s1, int s2, int s3, int s4, int s5,
                        std::optional<std::string> t1, std::optional<std::string> t2,
                        std::optional<std::string> t3, std::optional<std::string> t4,
                        std::optional<std::string> t5)
    : id(id),
      active(active),
      state01(s1),
      state02(s2),
      state03(s3),
      state04(s4),
      state05(s5),
      string01(std::move(t1)),
      string02(std::move(t2)),
      string03(std::move(t3)),
      string04(std::move(t4)),
      string05(std::move(t5)) {}

int AdTable::Status::State(int k) const {
    // Weight k sits at index k - 1, so State(3) gives state03, while 0 and 11 fail the range check
    // and give 0.
    const int states[] = {state01, state02, state03, state04, state05,
                          state06, state07, state08, state09, state10};
    return k >= 1 && k <= 10 ? states[k - 1] : 0;
}

// The pointer leads into this table's own list, so it holds only while that list is left
// unchanged.
const AdTable::Status* AdTable::Find(int id) const {
    if (!list) return nullptr;
    for (const auto& row : *list)
        if (row && row->id == id) return &*row;
    return nullptr;
}

namespace {

// Must match what the writer puts out per row: 7 numbers and 5 texts.
constexpr size_t kFields = 12;

// An absent text and an empty one both leave just the comma, so either reads back as a present,
// empty text.
void AppendText(std::string& out, const std::optional<std::string>& t) {
    if (t)
        for (char ch : *t) {
            if (ch == ',' || ch == '\\') out += '\\';
            out += ch;
        }
    out += ',';
}

// Splits at every "," that no "\" escapes; empty fields count.
std::vector<std::string> SplitFields(std::string_view text) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // The character after a backslash is taken as it is, even a comma; a backslash at the very
        // end has nothing to escape and is kept.
        if (ch == '\\' && i + 1 < text.size()) {
            fields.back() += text[++i];
        } else if (ch == ',') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

int ToInt(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // The whole field must be the number: 12x, an empty field and a value too large for int all
    // give 0.
    return ec == std::errc() && p == end ? v : 0;
}

}  // namespace

std::optional<std::string> AdTableCacheText(const AdTable* table) {
    if (!table || !table->list || table->list->empty()) return std::string();
    std::string out;
    for (const auto& row : *table->list) {
        if (!row) continue;
        for (int n : {row->id, row->active, row->state01, row->state02, row->state03, row->state04,
                      row->state05})
            out += std::to_string(n) + ',';
        for (const auto* t :
             {&row->string01, &row->string02, &row->string03, &row->string04, &row->string05})
            AppendText(out, *t);
    }
    // A present row writes at least its commas, so an empty text here means that every entry was
    // absent.
    if (out.empty()) return std::nullopt;
    // With the last comma gone, two rows hold 23 separators and split into exactly 24 fields.
    out.pop_back();
    return out;
}

std::optional<AdTable> ReadAdTableCache(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> f = SplitFields(text);
    std::vector<std::optional<AdTable::Status>> rows;
    // Stops before an incomplete group: 30 fields give 2 rows and the last 6 are dropped, while
    // fewer than 12 give a table whose list is empty.
    for (size_t i = 0; i + kFields <= f.size(); i += kFields)
        rows.emplace_back(AdTable::Status(
            ToInt(f[i]), ToInt(f[i + 1]), ToInt(f[i + 2]), ToInt(f[i + 3]), ToInt(f[i + 4]),
            ToInt(f[i + 5]), ToInt(f[i + 6]), f[i + 7], f[i + 8], f[i + 9], f[i + 10], f[i + 11]));
    return AdTable(std::move(rows));
}

std::optional<AdTable> ParseAdTable(std::string_view body) {
    return jsonrecord::Parse<AdTable>(std::string(body));
}

}  // namespace Vell
