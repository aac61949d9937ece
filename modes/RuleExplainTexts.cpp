/*
 * Holds the page texts as tables of Japanese and English pairs and hands out one page by number
 * and language. Basic and operation pages take the title and the body from two tables that share
 * an index. Local-rule pages take only the title from here: a third table leads to an entry of
 * rule_help, from which Excerpt cuts the part the page is about. Mode help and mission papers keep
 * heading and text in one string. Every lookup checks the page number first and answers with empty
 * text when it is out of range.
 */
#include "modes/RuleExplainTexts.h"

#include <array>

#include "modes/RuleHelpTexts.h"

namespace rule_explain {

namespace {

// Points to string literals and owns nothing. The order is Japanese, then English. An entry
// written as {} leaves both pointers null, which LocalSource uses for "no option".
struct Pair {
    const char* jp;
    const char* en;
};

// Shares its index with kBasicBodies, so pages have to be moved in both tables together. Too many
// entries do not compile, but a missing one leaves null pointers, and a std::string must not be
// built from null.
const std::array<Pair, kBasicPages> kBasicTitles = {{
    {"ゲームの目的", "The aim of the game"},
    {"カードの強さ", "The strength of the cards"},
    {"カードの出し方", "Playing cards"},
    {"場が流れるとき", "Clearing the table"},
    {"順位と称号", "Places and titles"},
    {"カード交換", "Card exchange"},
}};

// Japanese lines are broken by hand, while an English paragraph runs on without a break. Where an
// English sentence is split over two literals, the compiler joins them without adding anything, so
// the first one has to end with the space.
const std::array<Pair, kBasicPages> kBasicBodies = {{
    {"4人のプレイヤーでトランプを\n"
     "全て配り、順番にカードを出します。\n"
     "\n"
     "手札を一番早く全て出し切った\n"
     "プレイヤーの勝ちです。\n"
     "\n"
     "あなたと3人のコンピューターで\n"
     "対戦します。",
     "The whole deck is dealt to four players, who play their cards in turn.\n"
     "\n"
     "The first player to get rid of every card in the hand wins.\n"
     "\n"
     "You play against three computer players."},
    {"カードは3が一番弱く、\n"
     "2が一番強くなります。\n"
     "\n"
     "3 < 4 < 5 < 6 < 7 < 8 < 9 < 10\n"
     "< J < Q < K < A < 2\n"
     "\n"
     "ジョーカーはどのカードよりも強く、\n"
     "他のカードの代わりとしても\n"
     "使えます。\n"
     "\n"
     "スートによる強さの違いはありません。",
     "Threes are the lowest cards and twos the highest.\n"
     "\n"
     "3 < 4 < 5 < 6 < 7 < 8 < 9 < 10 < J < Q < K < A < 2\n"
     "\n"
     "A Joker beats every other single card and can stand in for any card.\n"
     "\n"
     "The suits do not change the strength."},
    {"最初のプレイヤーは好きなカードを\n"
     "1枚、または同じ数字を2枚以上\n"
     "まとめて場に出せます。\n"
     "\n"
     "次のプレイヤーは、場と同じ枚数で\n"
     "より強いカードを出します。\n"
     "\n"
     "出せない時や出したくない時は\n"
     "『パス』します。",
     "The player who leads may play one card, or two or more cards of the same number "
     "together.\n"
     "\n"
     "The next player must play the same number of cards, and stronger ones.\n"
     "\n"
     "A player who cannot or will not play passes."},
    {"自分以外の全員がパスすると\n"
     "場のカードが流れます。\n"
     "\n"
     "最後にカードを出したプレイヤーが\n"
     "好きなカードを出して\n"
     "次の場を始めます。\n"
     "\n"
     "あがったプレイヤーの番は\n"
     "次のプレイヤーに回ります。",
     "When all the other players have passed, the cards on the table are cleared.\n"
     "\n"
     "The player who played last leads the next trick with any cards.\n"
     "\n"
     "When that player has already gone out, the next player leads."},
    {"あがった順に称号が決まります。\n"
     "\n"
     "1番目：大富豪\n"
     "2番目：富豪\n"
     "3番目：貧民\n"
     "4番目：大貧民\n"
     "\n"
     "称号は次のゲームの\n"
     "カード交換に使われます。",
     "The order in which the players go out gives their titles.\n"
     "\n"
     "1st: the Grand Millionaire\n"
     "2nd: the Millionaire\n"
     "3rd: the Needy\n"
     "4th: the Extreme Needy\n"
     "\n"
     "The titles decide the card exchange of the next game."},
    {"2ゲーム目からは、配られた後に\n"
     "カードを交換します。\n"
     "\n"
     "大貧民は一番強いカード2枚を\n"
     "大富豪に渡し、大富豪は\n"
     "いらないカード2枚を返します。\n"
     "\n"
     "貧民と富豪は1枚ずつ交換します。\n"
     "\n"
     "交換の仕方や、その他のルールは\n"
     "ルール設定で変えられます。",
     "From the second game on, cards are exchanged after the deal.\n"
     "\n"
     "The Extreme Needy gives the two strongest cards to the Grand Millionaire, who gives "
     "back any two cards.\n"
     "\n"
     "The Needy and the Millionaire exchange one card.\n"
     "\n"
     "How the cards are exchanged, and the other rules, can be changed in the rule "
     "settings."},
}};

// Shares its index with kOperationBodies, in the same way as the two tables of the basic pages.
const std::array<Pair, kOperationPages> kOperationTitles = {{
    {"カードを選ぶ", "Choosing cards"},
    {"カードを出す", "Playing cards"},
    {"パスする", "Passing"},
    {"カードを渡す・捨てる", "Giving and discarding cards"},
    {"メニュー", "The menu"},
}};

// The button names quoted in these texts are plain text. If a label on the table is changed, both
// languages have to be changed here by hand.
const std::array<Pair, kOperationPages> kOperationBodies = {{
    {"自分の番になったら、\n"
     "手札のカードをタップして選びます。\n"
     "選んだカードは少し上がります。\n"
     "\n"
     "もう一度タップすると\n"
     "選ぶのをやめられます。",
     "On your turn, tap a card of your hand to choose it: it rises a little.\n"
     "\n"
     "Tap it again to put it back."},
    {"選んだカードを『出す』ボタンで\n"
     "場に出します。\n"
     "上へ引っぱって出すこともできます。\n"
     "\n"
     "出せないカードを選んだ時は\n"
     "手札に残ります。",
     "Press PUT OUT to play the chosen cards, or drag them up onto the table.\n"
     "\n"
     "Cards that cannot be played stay in your hand."},
    {"出せるカードがない時や\n"
     "出したくない時は\n"
     "『パス』ボタンを押します。\n"
     "\n"
     "場が流れると、\n"
     "また出せるようになります。",
     "When you cannot or will not play, press PASS.\n"
     "\n"
     "Once the table is cleared you can play again."},
    {"カード交換、『7渡し』、『10捨て』の時は\n"
     "画面に枚数が表示されます。\n"
     "\n"
     "カードを選んで『決定』を押します。\n"
     "『キャンセル』で選び直せます。\n"
     "\n"
     "革命を選べるルールでは\n"
     "『はい』か『いいえ』で答えます。",
     "For the card exchange, the pass of sevens and the discard for tens, a message says "
     "how many cards to choose.\n"
     "\n"
     "Choose them and press OK; CANCEL lets you choose again.\n"
     "\n"
     "Where you may declare a revolution, answer YES or NO."},
    {"『メニュー』ボタンか戻るキーで\n"
     "メニューが開きます。\n"
     "\n"
     "ゲームの途中でやめる時は\n"
     "メニューから選びます。\n"
     "\n"
     "ルールはルール設定の画面で\n"
     "いつでも変えられます。",
     "The MENU button or the back key opens the menu.\n"
     "\n"
     "To leave a game before its end, choose it from the menu.\n"
     "\n"
     "The rules can be changed at any time on the rule settings screen."},
}};

// The local-rule pages' titles, as the rule settings name the rules, in the order of
// RuleExplainManager::LocalRule.
const std::array<Pair, kLocalRulePages> kLocalRuleTitles = {{
    {"革命", "Revolution"},
    {"階段革命", "Sequence revolution"},
    {"革命返し（遅延）", "Counter-revolution: Delay"},
    {"革命返し（即時）", "Counter-revolution: Immediately"},
    {"革命返し（なんでも）", "Counter-revolution: What ever"},
    {"縛り", "Suit lock rule"},
    {"数字縛り", "Number lock rule"},
    {"激縛り", "Intense lock rule"},
    {"禁止あがり", "Forbidden last card"},
    {"2あがり禁止", "Go out with two"},
    {"ジョーカーあがり禁止", "Go out with Joker"},
    {"スペ3あがり禁止", "Go out with three of spades"},
    {"スペ3返し", "Three of spades rule"},
    {"10捨て", "Discard for tens"},
    {"階段", "Sequence"},
    {"階段の強さ（重なる）", "The rank of sequence: Overlap"},
    {"階段の強さ（重ならない）", "The rank of sequence: No overlap"},
    {"8切り", "Eight enders"},
    {"4止め", "Stop of fours"},
    {"11バック", "Jack back"},
    {"7渡し", "Pass of sevens"},
}};

// Which house rule explains a page (its help index), and the option of that text the page is
// about (empty: the whole text).
struct LocalSource {
    // Index into the rule_help texts, the same for both languages. A negative value means that the
    // page has its own text in this file. It is used without an upper check, so it has to name an
    // existing entry.
    int help;
    // The option's heading exactly as it stands in the help text, including its colon. Both
    // pointers are null when the page shows the whole text.
    Pair option;
};
// Runs in step with kLocalRuleTitles: entry 13 there is the discard for tens, and entry 13 here
// names help 27, its explanation. Several pages may share one help text, as the three
// counter-revolution pages do with help 2. The Japanese headings of help 2 end in a plain colon,
// but its English ones and both languages of help 7 use the full-width colon. A heading that does
// not match exactly is not found, and the page then shows the whole text.
const std::array<LocalSource, kLocalRulePages> kLocalSources = {{
    {0, {}},
    {1, {}},
    {2, {"遅延:", "Delay："}},
    {2, {"即時:", "Immediately："}},
    {2, {"なんでも:", "What ever："}},
    {8, {}},
    {9, {}},
    {10, {}},
    {-1, {}},  // the forbidden finish as a whole: the page's own text below
    {17, {}},
    {19, {}},
    {20, {}},
    {24, {}},
    {27, {}},
    {5, {}},
    {7, {"重なる：", "Overlap："}},
    {7, {"重ならない：", "No overlap："}},
    {13, {}},
    {14, {}},
    {15, {}},
    {25, {}},
}};

// Used for the one page with a negative help index. The help texts describe the forbidden cards
// one by one (17 to 20), so none of them could serve as the summary.
const Pair kForbiddenFinish = {
    "決められたカードで最後に\n"
    "あがると『禁止あがり』となり、\n"
    "強制的に『大貧民』になります。\n"
    "\n"
    "禁止あがりになるのは、\n"
    "2（革命中は3）、『8切り』、\n"
    "ジョーカー、スペードの3です。\n"
    "\n"
    "どれを禁止にするかは\n"
    "ルール設定で選べます。",
    "A player who goes out with a forbidden last card becomes the extreme needy.\n"
    "\n"
    "Forbidden last cards are the two (the three during a revolution), the eight enders, the "
    "Joker and the three of spades.\n"
    "\n"
    "Which of them are forbidden is chosen in the rule settings."};

// The text's opening paragraph and the paragraph of one option, or the whole text without an
// option (or when the option is not found in it).
std::string Excerpt(const std::string& text, const std::string& option) {
    // Needed because searching for an empty string succeeds at position 0: the code below would
    // then return only the opening paragraph instead of the whole text.
    if (option.empty()) return text;
    // The first match counts and case matters. In the English text 7, "Overlap：" finds its own
    // heading, and "No overlap：" is passed over because of its small "o".
    const size_t at = text.find(option);
    if (at == std::string::npos) return text;
    const size_t introEnd = text.find("\n\n");
    // Searched from the heading onward, so this is the blank line that closes the option's
    // paragraph. The last option of a text has none after it, and the section then runs to the
    // end, as with "No overlap：" in text 7.
    const size_t end = text.find("\n\n", at);
    const std::string section =
        text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // When there is no blank line before the heading, the option belongs to the opening paragraph
    // itself. Putting that paragraph in front would show it twice.
    if (introEnd == std::string::npos || introEnd >= at) return section;
    // Exactly one blank line joins the two parts, however many the source has. For "即時:" the
    // result is the opening of text 2, a blank line, and the paragraph on the immediate effect;
    // the delay, the free choice and OFF are left out.
    return text.substr(0, introEnd) + "\n\n" + section;
}

// Trailing line breaks of a text do not make the page longer.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Only line breaks are taken off. A space at the end stays, as in the English help text 10.
    return text;
}

// Picks the same language for heading and body. The pointers of the chosen language must not be
// null, because both are turned into std::string here.
PageText Of(const Pair& title, const Pair& body, bool japanese) {
    return {japanese ? title.jp : title.en, Trimmed(japanese ? body.jp : body.en)};
}

}  // namespace

// The heading is the first line of each string, followed by a blank line, because ModeHelp returns
// a single text. Numbers such as the 35 rules, the one life or the three jewels are plain words
// here and do not follow the game's own values, so a change there has to be repeated in both
// languages. The texts are returned untrimmed and therefore end without a line break.
const std::array<Pair, kModeHelpPages> kModeHelp = {{
    {"フリー対戦\n"
     "\n"
     "3人のコンピューターと、\n"
     "ルール設定で選んだルールで\n"
     "対戦します。\n"
     "\n"
     "対戦を始めるとライフを1つ使います。",
     "Free match\n"
     "\n"
     "Play against three computer players under the rules you chose in the rule settings.\n"
     "\n"
     "Each match takes one life."},
    {"ルール設定\n"
     "\n"
     "革命、8切り、縛りなど\n"
     "35のローカルルールを\n"
     "オン・オフできます。\n"
     "\n"
     "『ヘルプ』ボタンで\n"
     "ルールの説明が見られます。",
     "Rule settings\n"
     "\n"
     "Switch the 35 local rules, such as revolution, eight enders and locks, on and off.\n"
     "\n"
     "The HELP buttons explain each rule."},
    {"デイリーミッション\n"
     "\n"
     "毎日3つのミッションがあります。\n"
     "カレンダーで日を選び、\n"
     "ミッションを選んでスタートします。\n"
     "\n"
     "ライフ1つで、決められたゲーム数の\n"
     "シリーズを遊べます。",
     "Daily missions\n"
     "\n"
     "Every day offers three missions. Choose a day on the calendar, then a mission, and "
     "start it.\n"
     "\n"
     "One life pays for the whole series of games of a mission."},
    {"メダル\n"
     "\n"
     "ミッションをクリアすると\n"
     "その日のメダルがもらえます。\n"
     "\n"
     "1つ目は銅、2つ目は銀、\n"
     "3つ目は金のメダルです。\n"
     "\n"
     "メダルごとにライフ1つ、\n"
     "金メダルではジュエル3個も\n"
     "もらえます。",
     "Medals\n"
     "\n"
     "A cleared mission earns a medal of its day: bronze for the first, silver for the "
     "second and gold for the third.\n"
     "\n"
     "Every medal brings one life; gold also brings three jewels."},
    {"ライフ\n"
     "\n"
     "ライフは時間がたつと\n"
     "1つずつ回復します。\n"
     "\n"
     "ライフがない時は、\n"
     "ジュエルを使って\n"
     "回復できます。",
     "Lives\n"
     "\n"
     "Lives come back one by one as time goes by.\n"
     "\n"
     "Without lives, jewels can buy them back."},
    {"ランキング\n"
     "\n"
     "ほかのプレイヤーと\n"
     "成績を比べられます。\n"
     "\n"
     "名前は設定で変えられます。",
     "Rankings\n"
     "\n"
     "Compare your results with other players.\n"
     "\n"
     "Your name can be changed in the settings."},
    {"コレクション\n"
     "\n"
     "対戦で手に入れたアイテムが\n"
     "棚に並びます。\n"
     "\n"
     "まだ持っていないアイテムは\n"
     "『?』で表示されます。",
     "Collection\n"
     "\n"
     "The items you won in matches stand on its shelves.\n"
     "\n"
     "Items you do not have yet show a question mark."},
    {"設定\n"
     "\n"
     "タイトルの『その他』から、\n"
     "音や言語の設定、\n"
     "データの引き継ぎができます。\n"
     "\n"
     "機種変更の時は\n"
     "引き継ぎコードを発行してください。",
     "Settings\n"
     "\n"
     "MORE on the title sets the sound and the language and moves your data to another "
     "device.\n"
     "\n"
     "Before changing your phone, issue a takeover code."},
}};

// Built like kModeHelp, with the heading inside the text. The lives and medals named here are
// plain text as well and have to agree with what the mode select help says about them.
const std::array<Pair, kMissionPaperPages> kMissionPapers = {{
    {"ミッションの遊び方\n"
     "\n"
     "ミッションを選ぶと、\n"
     "ルールと目標、\n"
     "あなたの最初の称号が表示されます。\n"
     "\n"
     "スタートでライフを1つ使い、\n"
     "決められたゲーム数の\n"
     "シリーズを遊びます。",
     "How missions are played\n"
     "\n"
     "A mission shows its rules, its goal and the title you start with.\n"
     "\n"
     "START takes one life for a series of games."},
    {"クリアと失敗\n"
     "\n"
     "ゲーム数以内に目標を達成すると\n"
     "ミッションクリアです。\n"
     "メダルとライフがもらえます。\n"
     "\n"
     "達成できないまま\n"
     "シリーズが終わると\n"
     "ミッション失敗です。",
     "Clear and failure\n"
     "\n"
     "Reach the goal within the series' games to clear the mission: it earns a medal and a "
     "life.\n"
     "\n"
     "A series that ends without the goal fails the mission."},
}};

// Page 0 is the aim of the game and page 5 the card exchange; -1 and 6 both give an empty title
// and body.
PageText BasicRule(int page, bool japanese) {
    if (page < 0 || page >= kBasicPages) return {};
    // Converted only after the range check, since a negative page would turn into a huge index.
    const auto i = static_cast<size_t>(page);
    return Of(kBasicTitles[i], kBasicBodies[i], japanese);
}

// Same steps as BasicRule, with the two operation tables.
PageText Operation(int page, bool japanese) {
    if (page < 0 || page >= kOperationPages) return {};
    const auto i = static_cast<size_t>(page);
    return Of(kOperationTitles[i], kOperationBodies[i], japanese);
}

// Takes one of two ways: a page with its own text goes through Of, and the others fetch their
// rule's help and cut it down. For value 15 in English the title is "The rank of sequence:
// Overlap", the source is help 7 with "Overlap：", and the body is that text's opening line
// followed by the overlap paragraph.
PageText LocalRule(int value, bool japanese) {
    if (value < 0 || value >= kLocalRulePages) return {};
    const auto i = static_cast<size_t>(value);
    const LocalSource& src = kLocalSources[i];
    // Has to come before the help index is used below, where -1 would become a position far
    // outside the array.
    if (src.help < 0) return Of(kLocalRuleTitles[i], kForbiddenFinish, japanese);
    // Both calls return a reference to a table that lives as long as the program, so no strings
    // are copied until the page's body is built.
    const auto& texts = japanese ? rule_help::Japanese() : rule_help::English();
    const char* option = japanese ? src.option.jp : src.option.en;
    return {japanese ? kLocalRuleTitles[i].jp : kLocalRuleTitles[i].en,
            Trimmed(Excerpt(texts[static_cast<size_t>(src.help)], option ? option : ""))};
}

// Returns heading and text together, exactly as they stand in the table. A page outside 0 to 7
// gives an empty string.
std::string ModeHelp(int page, bool japanese) {
    if (page < 0 || page >= kModeHelpPages) return {};
    const Pair& p = kModeHelp[static_cast<size_t>(page)];
    return japanese ? p.jp : p.en;
}

// Works like ModeHelp, with 0 and 1 as the valid pages.
std::string MissionPaper(int page, bool japanese) {
    if (page < 0 || page >= kMissionPaperPages) return {};
    const Pair& p = kMissionPapers[static_cast<size_t>(page)];
    return japanese ? p.jp : p.en;
}

}  // namespace rule_explain
