// Text, collection and time helpers: their tables of cases, caller errors included.
#include "LibTestSupport.h"
#include "lib/Vell/CollectionsCustom.h"
#include "lib/Vell/Exceptions.h"
#include "lib/Vell/StringCustom.h"
#include "lib/Vell/TimeCustom.h"

namespace {

using Vell::CollectionsCustom;
using Vell::StringCustom;

class HelpersTest : public libtest::LibTest {};

TEST_F(HelpersTest, Substrings) {
    // The helpers run while the table is being initialised, before the first comparison.
    // SubstringMiddle counts its start from 1: in "abcde" start 3 gives "cde", and start 6 lies
    // past the end and gives an empty text. A length longer than the rest is cut, so start 4 with
    // length 5 gives "de".
    struct Case {
        std::string got, want;
    } cases[] = {
        {StringCustom::SubstringLeft("abc", 5), "abc"},
        {StringCustom::SubstringLeft("abc", 2), "ab"},
        {StringCustom::SubstringRight("abc", 2), "bc"},
        {StringCustom::SubstringRight("abc", 5), "abc"},
        {StringCustom::SubstringMiddle("abcde", 3), "cde"},
        {StringCustom::SubstringMiddle("abcde", 5), "e"},
        {StringCustom::SubstringMiddle("abcde", 6), ""},
        {StringCustom::SubstringMiddle("abcde", 4, 5), "de"},
        {StringCustom::SubstringMiddle("abcde", 2, 2), "bc"},
        // Caller errors: a negative length is 0, a start below 1 is 1.
        {StringCustom::SubstringLeft("abc", -1), ""},
        {StringCustom::SubstringRight("abc", -4), ""},
        {StringCustom::SubstringMiddle("abc", 0), "abc"},
        {StringCustom::SubstringMiddle("abc", -3, 2), "ab"},
        {StringCustom::SubstringMiddle("abc", 2, -1), ""},
        // Lengths count UTF-16 units: the musical symbol takes two.
        {StringCustom::SubstringLeft("日本語", 2), "日本"},
        {StringCustom::SubstringRight("a\U0001D11E", 2), "\U0001D11E"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing case.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(HelpersTest, AppendCompareHasAndReplace) {
    EXPECT_EQ(StringCustom::Append({"a", "", "b"}), "ab");
    // With an empty leading text the result is empty even though the list holds "a". The list-only
    // form above has no such rule and just joins its parts.
    EXPECT_EQ(StringCustom::Append("", {"a"}), "");
    EXPECT_EQ(StringCustom::Append("t", {"a", "", "b"}), "tab");
    EXPECT_TRUE(StringCustom::CompareLikeSize("ABC", "abc"));
    EXPECT_FALSE(StringCustom::CompareLikeSize("ABC", "abd"));
    EXPECT_TRUE(StringCustom::HasString("hello", "ell"));
    // An empty search text counts as not found, unlike std::string::find, which would report a
    // match at 0.
    EXPECT_FALSE(StringCustom::HasString("hello", ""));
    EXPECT_EQ(StringCustom::OrderReplace("#0 and #1", {"3", "10"}), "3 and 10");
    std::vector<std::string> eleven{"a", "B", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    // Placeholders are replaced in index order. "#1" matches inside "#10" first and turns it into
    // "B0", so the eleventh entry "k" is never placed. A template with more than ten entries
    // therefore can't rely on two-digit placeholders.
    EXPECT_EQ(StringCustom::OrderReplace("#10", eleven), "B0");
    // An empty replacement leaves its placeholder standing instead of deleting it.
    EXPECT_EQ(StringCustom::OrderReplace("#0 #1", {"", "x"}), "#0 x");
}

TEST_F(HelpersTest, Collections) {
    std::vector<const char*> three{"a", nullptr, "c"};
    // True means there is nothing usable at the index: 3 and -1 are outside the list and 1 holds a
    // null. Index 2 holds "c" and gives false.
    EXPECT_TRUE(CollectionsCustom::IsNullOrExist(&three, 3));
    EXPECT_TRUE(CollectionsCustom::IsNullOrExist(&three, -1));
    EXPECT_TRUE(CollectionsCustom::IsNullOrExist(&three, 1));
    EXPECT_FALSE(CollectionsCustom::IsNullOrExist(&three, 2));
    // The cast names the element type, which the template could not deduce from a bare nullptr.
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(static_cast<std::vector<int>*>(nullptr)));

    // An empty optional stands for a list that has not been created yet. AddCollection creates it
    // when there is something to add and leaves nulls out, so three entries with one null give a
    // size of 2.
    std::optional<std::vector<const char*>> list;
    std::vector<const char*> add{"a", nullptr, "b"};
    CollectionsCustom::AddCollection(list, &add);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    std::optional<std::vector<const char*>> none;
    std::vector<const char*> empty;
    CollectionsCustom::AddCollection(none, &empty);
    // An empty source does not create the list, so the caller can still tell "nothing added" from
    // an empty list.
    EXPECT_FALSE(none);

    std::vector<const char*> holes{nullptr, "a", nullptr};
    // The nulls are removed in place and the same pointer comes back. An empty list gives nullptr
    // instead, so the result must be checked before it is used.
    EXPECT_EQ(CollectionsCustom::RemoveAtNull(&holes), &holes);
    EXPECT_EQ(holes, std::vector<const char*>{"a"});
    EXPECT_EQ(CollectionsCustom::RemoveAtNull(&empty), nullptr);
    EXPECT_EQ(CollectionsCustom::ToList(&empty), std::nullopt);

    std::map<std::string, std::string> dict{{"k", "v"}};
    // A key that is absent counts as empty, so callers need no separate check that it exists.
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(&dict, std::string("missing")));
    EXPECT_FALSE(CollectionsCustom::IsNullOrEmpty(&dict, std::string("k")));
}

TEST_F(HelpersTest, FlatPairs) {
    std::vector<std::string> pairs{"a", "1", "b", "2", "a", "3"};
    // The list is read as key, value, key, value: a=1, b=2, then a=3 overwrites the first entry.
    auto table = CollectionsCustom::CollectionToDictionary(&pairs);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("a"), "3");  // a repeated key keeps the later value
    std::vector<std::string> odd{"a", "1", "b"};
    // Set before the odd list is passed in, because the log line is expected below.
    rt->developmentBuild = true;
    // An odd count rejects the whole list; the complete pair a=1 is not returned on its own.
    EXPECT_EQ(CollectionsCustom::CollectionToDictionary(&odd), std::nullopt);
    EXPECT_TRUE(Logged("Hash requires an even number of arguments!"));
    std::optional<std::map<std::string, std::string>> byRef;
    // The by-reference form returns nullptr on the same error but still creates the caller's
    // table, which ends up present and empty.
    EXPECT_EQ(CollectionsCustom::CollectionToDictionary(byRef, &odd), nullptr);
    ASSERT_TRUE(byRef);
    EXPECT_TRUE(byRef->empty());
}

TEST_F(HelpersTest, FlatPairsAsAnUntypedTable) {
    // Three pairs with one repeated key: life=5, 7=true, life=6. The table ends with two entries,
    // and keys keep their type.
    std::vector<engine::Value> objects{"life", 5, 7, true, "life", 6};
    auto table = CollectionsCustom::CollectionToHashtable(&objects);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at(engine::Value("life")).AsInt(), 6);  // the later value
    EXPECT_TRUE(table->at(engine::Value(7)).AsBool());
    EXPECT_EQ(table->count(engine::Value("7")), 0u);  // a number and its text are two keys
    std::vector<std::string> texts{"a", "1"};
    EXPECT_EQ(CollectionsCustom::CollectionToHashtable(&texts)->at(engine::Value("a")).AsText(),
              "1");
    rt->developmentBuild = true;
    std::vector<std::string> odd{"a"};
    EXPECT_EQ(CollectionsCustom::CollectionToHashtable(&odd), std::nullopt);
    EXPECT_TRUE(Logged("Hash requires an even number of arguments!"));
    std::vector<std::string> empty;
    // An empty list gives no table rather than an empty one, the same answer as for a null list
    // below.
    EXPECT_EQ(CollectionsCustom::CollectionToHashtable(&empty), std::nullopt);
    EXPECT_EQ(CollectionsCustom::CollectionToHashtable(
                  static_cast<const std::vector<engine::Value>*>(nullptr)),
              std::nullopt);
}

// A record of the XML object mapping, with a nested record and a list of them.
struct Prize {
    // The initial values matter: an element missing from the document leaves them as they are.
    int id = 0;
    std::string name;
    // The caller passes in a visitor, which is called with an element name and a reference to the
    // field. The text must equal the XML element name, so renaming it changes which documents can
    // be read, while renaming the C++ field does not.
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
    }
};
struct PrizeBox {
    bool open = false;
    double weight = 0;
    // Three outcomes can be told apart: a missing element keeps "none", a nil element gives an
    // empty optional, and other content replaces the text.
    std::optional<std::string> note = "none";
    Prize first;
    std::vector<Prize> prizes;
    template <class V>
    void Visit(V& v) {
        v("open", open);
        v("weight", weight);
        v("note", note);
        v("first", first);
        v("prizes", prizes);
    }
};

TEST_F(HelpersTest, XmlDocumentsReadIntoRecordsByFieldName) {
    // One document covers several rules at once: a nil element, an unknown element that must be
    // skipped, an escaped ampersand, a nested record, a list whose first item has no name, and a
    // CDATA section.
    const std::string doc = R"(<?xml version="1.0" encoding="utf-8"?>
<PrizeBox xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <open>true</open><weight>2.5</weight><note xsi:nil="true"/><unknown>x</unknown>
  <first><id>3</id><name>ジュエル &amp; coin</name></first>
  <prizes><Prize><id>1</id></Prize><Prize><id>2</id><name><![CDATA[<b>]]></name></Prize></prizes>
</PrizeBox>)";
    std::optional<PrizeBox> box = StringCustom::ToXmlObject<PrizeBox>(doc);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->open);
    EXPECT_DOUBLE_EQ(box->weight, 2.5);
    // nil has to clear the "none" default; merely skipping the element would leave it in place.
    EXPECT_EQ(box->note, std::nullopt);
    EXPECT_EQ(box->first.id, 3);
    EXPECT_EQ(box->first.name, "ジュエル & coin");
    ASSERT_EQ(box->prizes.size(), 2u);
    EXPECT_EQ(box->prizes[1].id, 2);
    // CDATA content is plain text, so "<b>" arrives as three characters and does not open an
    // element.
    EXPECT_EQ(box->prizes[1].name, "<b>");
    // Missing elements keep their defaults; a nil document element gives none.
    EXPECT_EQ(StringCustom::ToXmlObject<PrizeBox>("<PrizeBox/>")->note, "none");
    EXPECT_EQ(StringCustom::ToXmlObject<PrizeBox>(
                  R"(<PrizeBox xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                  R"(xsi:nil="true"/>)"),
              std::nullopt);
    // The mapper's errors reach the caller.
    for (const char* bad :
         {"", "<PrizeBox><open>true</PrizeBox>", "<PrizeBox><open>yes</open></PrizeBox>",
          "<PrizeBox><first><id>3x</id></first></PrizeBox>",
          "<PrizeBox><weight>1e</weight></PrizeBox>"}) {
        // Adds the document to a failure message; without it the repeated assertion would not show
        // which input failed.
        SCOPED_TRACE(bad);
        // The inputs are an empty text, mismatched tags, a boolean "yes", an integer with a
        // trailing letter and a number with an unfinished exponent. "3x" must not be read as 3, so
        // a number has to use up its whole text.
        EXPECT_THROW(StringCustom::ToXmlObject<PrizeBox>(bad), Vell::XmlException);
    }
    // No file or network is read for an external entity.
    const std::string external = R"(<!DOCTYPE PrizeBox [<!ENTITY e SYSTEM "file:///etc/passwd">]>)"
                                 R"(<PrizeBox><first><name>&e;</name></first></PrizeBox>)";
    // Two outcomes pass: the mapper refuses the document with XmlException and this stays empty,
    // or it reads it and the name holds nothing of the file. An exception of another type still
    // fails the test.
    std::optional<PrizeBox> safe;
    try {
        safe = StringCustom::ToXmlObject<PrizeBox>(external);
    } catch (const Vell::XmlException&) {
    }
    if (safe) {
        EXPECT_EQ(safe->first.name.find("root"), std::string::npos);
    }
}

TEST_F(HelpersTest, TicksAndRanges) {
    // The largest tick count falls in the last second of year 9999, the upper end of the range.
    auto t = Vell::TimeCustom::TicksToDateTime(Vell::TimeCustom::kMaxTicks);
    EXPECT_EQ(t.year, 9999);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.second, 59);
    auto zero = Vell::TimeCustom::TicksToDateTime(0);
    // Tick 0 is midnight on 1 January of year 1; month and day count from 1, the time fields from
    // 0.
    EXPECT_EQ(zero, (Vell::DateTime{1, 1, 1, 0, 0, 0, 0}));
    // 2000-02-29 12:34:56 = 630874244960000000 ticks (checked with python's datetime).
    auto leap = Vell::TimeCustom::TicksToDateTime(630874244960000000LL);
    EXPECT_EQ(leap, (Vell::DateTime{2000, 2, 29, 12, 34, 56, 0}));
    EXPECT_THROW(Vell::TimeCustom::TicksToDateTime(-1), Vell::ArgumentOutOfRangeException);
    // Checks the starting point of the scale as well as the clock. The same 100-nanosecond units
    // counted from 1970 would give a far smaller number and fail.
    EXPECT_GT(Vell::TimeCustom::NowTicks(), 630874244960000000LL);

    Vell::SpeedPerTime s;
    EXPECT_TRUE(s.RangeTime(2));
    EXPECT_FALSE(s.RangeTime(3));
    Vell::SpeedPerTime d(1, 4);
    // The second argument decides whether the bound itself is inside. A distance of 4 against the
    // range 1 to 4 is out when it is false and in when it is left at its default.
    EXPECT_FALSE(d.RangeDistance(4, false));
    EXPECT_TRUE(d.RangeDistance(4));
    EXPECT_EQ(d.Speed(0.5f), 2);
}

}  // namespace
