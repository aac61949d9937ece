/*
 * Ties the house rules to fields of the player record through pointers to members, so that Get and
 * Set handle any rule without a case for each. A setter name goes through FindBySetter to an index
 * into the Catalogue, and the Rule found there tells Get or Set which field to use and how. The
 * table holds no current values: those stay in the SaveData::Data that the caller passes in.
 * CategoryHighlighted reads the record directly and does not consult the table.
 */
#include "modes/HouseRules.h"

#include "data/TextFormat.h"

namespace house_rules {

namespace {

using D = SaveData::Data;
using C = Category;

// Makes a bool rule. Its default becomes 1 or 0 to fit the int member, and intField stays null, so
// kind has to be checked before either pointer is used.
Rule B(int i, const char* field, const char* setter, bool def, C c, bool heading, bool D::*f) {
    return Rule{i, field, setter, Kind::Bool, def ? 1 : 0, {1, 0}, c, heading, f, nullptr};
}
// Makes an int rule, the mirror of B: boolField is null and the caller supplies the listed values,
// which are moved into the Rule.
Rule I(int i, const char* field, const char* setter, int def, std::vector<int> values, C c,
       bool heading, int D::*f) {
    return Rule{i, field, setter, Kind::Int, def, std::move(values), c, heading, nullptr, f};
}

// Each row's first number must equal its position, because FindBySetter returns that number as the
// index. A row left out would still compile, but the array would then end in an empty Rule whose
// null setter FindBySetter would compare. Setter names often differ from field names: includeJoker
// is set through "InclusionOfJoker".
std::array<Rule, kRuleCount> Build() {
    return {{
        B(0, "revolution", "Revolution", true, C::Revolution, true, &D::revolution),
        B(1, "sequenceRevolution", "SequenceRevolution", true, C::Revolution, false,
          &D::sequenceRevolution),
        I(2, "counterRevolution", "CounterRevolution", 2, {0, 1, 2, 3}, C::Revolution, false,
          &D::counterRevolution),
        B(3, "includeJoker", "InclusionOfJoker", true, C::Revolution, false, &D::includeJoker),
        B(4, "revolutionDeclaration", "RevolutionAnnouncement", false, C::Revolution, false,
          &D::revolutionDeclaration),
        B(5, "sequence", "Sequence", true, C::Sequence, true, &D::sequence),
        I(6, "sequenceNum", "NumberOfSequence", 3, {2, 3}, C::Sequence, false, &D::sequenceNum),
        B(7, "sequenceOverlap", "TheRankOfSequence", true, C::Sequence, false, &D::sequenceOverlap),
        B(8, "suitLockRule", "SuitLockRule", true, C::Locks, true, &D::suitLockRule),
        B(9, "numberLockRule", "NumberLockRule", false, C::Locks, false, &D::numberLockRule),
        B(10, "strongLockRule", "IntenseLockRule", false, C::Locks, false, &D::strongLockRule),
        I(11, "pluralityLockRule", "PluralSuitLockRule", 1, {0, 1, 2}, C::Locks, false,
          &D::pluralityLockRule),
        I(12, "suitLockRuleNumberOfTimes", "LockFrequence", 1, {1, 2}, C::Locks, false,
          &D::suitLockRuleNumberOfTimes),
        B(13, "eightEnders", "EightEnders", true, C::EightEnders, true, &D::eightEnders),
        B(14, "stopOfFours", "StopOfFours", false, C::EightEnders, false, &D::stopOfFours),
        B(15, "backOfJacks", "JackBack", true, C::EightEnders, true, &D::backOfJacks),
        B(16, "strengBackOfJacks", "ReinforcementOfJackBack", false, C::EightEnders, false,
          &D::strengBackOfJacks),
        I(17, "twoRestriction", "GoOutWithTwo", 1, {0, 1, 2}, C::ForbiddenLastCard, true,
          &D::twoRestriction),
        B(18, "eightRestriction", "GoOutWithEight", true, C::ForbiddenLastCard, true,
          &D::eightRestriction),
        I(19, "jokerRestriction", "GoOutWithJoker", 1, {0, 1, 2}, C::ForbiddenLastCard, true,
          &D::jokerRestriction),
        I(20, "threeOfTheSpadeRestriction", "GoOutWithThreeOfSpades", 0, {0, 1, 2},
          C::ForbiddenLastCard, true, &D::threeOfTheSpadeRestriction),
        B(21, "toExpel", "Expel", false, C::Expel, true, &D::toExpel),
        B(22, "reverseTitles", "ReverseTitles", false, C::Expel, true, &D::reverseTitles),
        I(23, "jokerNumberOfSheets", "TheNumberOfJokers", 1, {0, 1, 2}, C::Joker, true,
          &D::jokerNumberOfSheets),
        B(24, "threeOfTheSpadeRule", "ThreeOfSpadeRule", false, C::Joker, false,
          &D::threeOfTheSpadeRule),
        B(25, "passOfSevens", "PassOfSevens", false, C::PassOfSeven, true, &D::passOfSevens),
        B(26, "sevensNumberOfSheets", "SevensNumberOfSheets", true, C::PassOfSeven, false,
          &D::sevensNumberOfSheets),
        B(27, "discardForTens", "DiscardForTens", false, C::DiscardForTens, true,
          &D::discardForTens),
        B(28, "tensNumberOfSheets", "TensNumberOfSheets", true, C::DiscardForTens, false,
          &D::tensNumberOfSheets),
        I(29, "start", "StartTarget", 1, {0, 1, 2, 3, 4}, C::Gameprogress, false, &D::start),
        I(30, "switchingSeats", "SwitchingSeats", 0, {0, 1, 2, 3}, C::Gameprogress, false,
          &D::switchingSeats),
        B(31, "blindCard", "BlindCard", false, C::Gameprogress, false, &D::blindCard),
        B(32, "finishEnders", "LastCardEndRound", false, C::Gameprogress, false, &D::finishEnders),
        B(33, "passRestriction", "SettingPasses", false, C::Gameprogress, false,
          &D::passRestriction),
        I(34, "CardExchange", "CardExchange", 2, {0, 1, 2}, C::Gameprogress, false,
          &D::CardExchange),
    }};
}

}  // namespace

const std::array<Rule, kRuleCount>& Catalogue() {
    // Built on the first call and kept until the program ends, so references to its rules stay
    // valid between calls.
    static const std::array<Rule, kRuleCount> rules = Build();
    return rules;
}

// Compares setter names exactly, case included, and never looks at field names: "JackBack" gives
// 15, while "backOfJacks" gives -1. Callers must rule out -1 before indexing the Catalogue.
int FindBySetter(std::string_view setter) {
    for (const Rule& r : Catalogue())
        if (setter == r.setter) return r.helpIndex;
    return -1;
}

// The kind picks the one member pointer that is set; going through the other would dereference
// null.
int Get(const SaveData::Data& d, const Rule& r) {
    return r.kind == Kind::Bool ? (d.*r.boolField ? 1 : 0) : d.*r.intField;
}

bool Set(SaveData::Data& d, const Rule& r, const std::string& str) {
    if (r.kind == Kind::Bool) {
        // Only the word counts here, not the number that Get reports: a bool rule that is on reads
        // as 1, yet passing "1" back stores false.
        d.*r.boolField = str == "true";
        return true;
    }
    // The text is parsed before the field is touched, so a failure leaves the old value. The
    // listed values are not consulted: "7" for sequenceNum, which lists 2 and 3, is stored as 7.
    std::optional<int> v = textformat::ParseInt(str);
    if (!v) return false;
    d.*r.intField = *v;
    return true;
}

// A heading with a main rule follows that rule alone, so its sub-rules cannot light it. With the
// table's defaults PassOfSeven stays dark, since passOfSevens is off although sevensNumberOfSheets
// is on.
bool CategoryHighlighted(const SaveData::Data& d, Category c) {
    switch (c) {
        case C::Revolution:
            return d.revolution;
        case C::Sequence:
            return d.sequence;
        case C::Locks:
            return d.suitLockRule;
        case C::EightEnders:
            return d.eightEnders || d.backOfJacks;
        case C::ForbiddenLastCard:
            // These four rules are equals, so one is enough: eightRestriction alone lights the
            // heading while the three int rules are 0.
            return d.twoRestriction > 0 || d.eightRestriction || d.jokerRestriction > 0 ||
                   d.threeOfTheSpadeRestriction > 0;
        case C::Expel:
            return d.toExpel || d.reverseTitles;
        case C::Joker:
            return d.jokerNumberOfSheets > 0;
        case C::PassOfSeven:
            return d.passOfSevens;
        case C::DiscardForTens:
            return d.discardForTens;
        case C::Gameprogress:
            // No rule here switches the whole group, so the heading stays lit.
            return true;
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new category is not handled.
    return false;
}

}  // namespace house_rules
