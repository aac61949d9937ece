/*
 * Splits the compact texts of a player record and checks a JSON answer that may carry them.
 * StarDigits and ItemParts don't reject bad input but leave an empty optional in its place, so
 * CopyProblem can name the exact stage or part. CopyProblem returns the first fault it finds, or
 * an empty string if there is none.
 */
#include "shell/StatusTexts.h"

#include <nlohmann/json.hpp>

#include "data/TextFormat.h"

namespace status_texts {

// "10x" gives 1, 0 and an empty entry. Digits up to 9 pass here; the limit of 3 stars is applied
// in CopyProblem.
std::vector<std::optional<int>> StarDigits(std::string_view text) {
    std::vector<std::optional<int>> out;
    out.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out.emplace_back(c - '0');
        } else {
            out.emplace_back(std::nullopt);
        }
    }
    return out;
}

std::vector<std::optional<int>> ItemParts(std::string_view text) {
    std::vector<std::optional<int>> out;
    size_t start = 0;
    while (true) {
        // "5__7" gives three parts, the middle one read from an empty text. An empty input still
        // gives one part, which is why CopyProblem skips empty item texts.
        size_t end = text.find('_', start);
        std::string_view part = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out.push_back(textformat::ParseInt(part));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::string CopyProblem(std::string_view answer,
                        const std::function<bool(int index, int value)>& itemInRange) {
    using Json = nlohmann::json;
    // The final false turns parse exceptions off, so broken input comes back as a discarded value.
    const Json j = Json::parse(answer.begin(), answer.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    for (const char* key : {"status", "eof"}) {
        auto it = j.find(key);
        if (it != j.end() && !it->is_boolean()) return std::string(key) + " is not a boolean";
    }
    // An answer that says it holds a copy holds the whole record: its star texts (which may
    // be empty) and its item text, which is never empty in a record.
    const auto status = j.find("status");
    // get<bool> can't throw here, as the loop above has already refused a status of another type.
    const bool copy = status != j.end() && status->get<bool>();
    // A text field: missing or null reads as none, a fault in a copy; anything else but a
    // string is a fault.
    auto text = [&](const char* key, std::string& fault) -> std::optional<std::string_view> {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) {
            if (copy) fault = std::string(key) + " is missing";
            return std::nullopt;
        }
        if (!it->is_string()) {
            fault = std::string(key) + " is not a text";
            return std::nullopt;
        }
        // The view points into j, so it must not outlive this call.
        return std::string_view(it->get_ref<const std::string&>());
    };
    std::string fault;
    for (const char* key : {"userAchieve", "userEvent", "userDifficult"}) {
        const auto stars = text(key, fault);
        if (!fault.empty()) return fault;
        if (!stars) continue;
        const auto digits = StarDigits(*stars);
        for (size_t i = 0; i < digits.size(); ++i)
            if (!digits[i] || *digits[i] > 3)
                return std::string(key) + ": stage " + std::to_string(i + 1) +
                       " is not 0 to 3 stars";
    }
    const auto items = text("userItems", fault);
    if (!fault.empty()) return fault;
    // items holds a value whenever copy is true, since a missing field has already returned a
    // fault above.
    if (copy && items->empty()) return "userItems is empty";
    if (items && !items->empty()) {
        const auto parts = ItemParts(*items);
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i]) return "userItems: part " + std::to_string(i) + " is not an integer";
            if (!itemInRange(static_cast<int>(i), *parts[i]))
                return "userItems: part " + std::to_string(i) + " (" + std::to_string(*parts[i]) +
                       ") is out of its range";
        }
    }
    return {};
}

}  // namespace status_texts
