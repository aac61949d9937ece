#pragma once
// The catalogue of the thirty-five house rules of the free match, in the order of the
// rule-settings screen (which is also the index of their help texts): the record field each
// rule lives in, its kind, default and listed values, the screen's setter, and the category
// heading under which the screen groups it. The rules live in the player record only; the
// match reads them from there whenever it uses one.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveData.h"

namespace house_rules {

constexpr int kRuleCount = 35;

enum class Kind { Bool, Int };

// The ten headings of the screen, in screen order.
enum class Category {
    Revolution,
    Sequence,
    Locks,
    EightEnders,        // eight-cut and jack back
    ForbiddenLastCard,  // forbidden finish
    Expel,
    Joker,
    PassOfSeven,
    DiscardForTens,
    Gameprogress,
};
constexpr int kCategoryCount = 10;

struct Rule {
    int helpIndex;
    const char* field;   // the record field
    const char* setter;  // the screen's button handler; its refresher is "Init" + setter
    Kind kind;
    int defaultValue;         // bools as 1 / 0
    std::vector<int> values;  // the listed values; bools as 1 (true) and 0 (false)
    Category category;
    bool refreshesHeading;  // the setter also refreshes its category heading
    bool SaveData::Data::*boolField;
    int SaveData::Data::*intField;
};

const std::array<Rule, kRuleCount>& Catalogue();
// The rule of a setter name, or -1.
int FindBySetter(std::string_view setter);

// The value a rule holds (bools as 1 / 0).
int Get(const SaveData::Data& d, const Rule& r);
// What a setter stores for its button text: a bool rule stores true exactly for "true" (any
// other text is false); an int rule stores any decimal integer unchecked. False, with the
// record untouched, when an int rule's text is no decimal integer.
bool Set(SaveData::Data& d, const Rule& r, const std::string& str);

// Whether a category heading is lit. Positive values of a restriction count as on.
bool CategoryHighlighted(const SaveData::Data& d, Category c);

}  // namespace house_rules
