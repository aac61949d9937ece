// The explanation of each house rule, in Japanese and English, by help index.
// Every character counts: spaces, full-width signs and the wording are the texts the player reads.
#include "modes/RuleHelpTexts.h"

namespace rule_help {

// Returns the Japanese texts, whose position is their only key. LoadHelp gets that number from a
// button, and LocalRule takes it from its table of sources, so inserting or moving an entry gives
// every later rule the wrong explanation. New texts belong at the end, in both languages, with the
// count raised to match. For example, local-rule page 13 asks for entry 27, the discard for tens;
// with one more text put in before it, that page would explain the option on the number of sheets
// for sevens instead.
const std::array<std::string, kRuleHelpCount>& Japanese() {
    // Built on the first call and kept until the program ends, so code that runs during static
    // initialisation can call this too. The comma after each text matters: neighbouring literals
    // are joined, so a forgotten comma melts two rules into one entry and moves all the later ones
    // up. The compiler accepts that, because an array with too few values gets empty strings at
    // its end. In entries 2 and 7 a blank line closes each option, so none may stand between a
    // heading and its explanation, or Excerpt would return the heading alone.
    static const std::array<std::string, kRuleHelpCount> texts{
        // 0 revolution
        "カードの強さが逆転します。\n"
        "\n"
        "同じカードを4枚以上、\n"
        "場に出す事で『革命』となり、\n"
        "『3』が一番強く、『2』が一番弱くなります。\n"
        "\n"
        "ただし、『ジョーカー』の強さは\n"
        "革命の時でも通常と変わりません。",
        // 1 sequenceRevolution
        "カードの強さが逆転します。\n"
        "\n"
        "同じスートの連続する数字を4枚以上\n"
        "場に出す事で『革命』を行うことが出来ます。\n"
        "\n"
        "ただし、『ジョーカー』の強さは\n"
        "革命の時でも通常と変わりません。\n"
        "",
        // 2 counterRevolution
        "『革命』になったターン中であれば\n"
        "『革命返し』を行う事ができます。\n"
        "\n"
        "\n"
        "遅延:\n"
        "革命が起こっても、流れるまでは\n"
        "効果は反映されないので、\n"
        "前に出された４枚より\n"
        "強いカードでのみ編成された４枚で革命返しを行えます。\n"
        "\n"
        "\n"
        "即時:\n"
        "革命が起こった瞬間に\n"
        "効果が反映されるので、\n"
        "前に出された４枚より弱いカードでのみ編成された４枚で革命返しを行えます。\n"
        "\n"
        "\n"
        "なんでも:\n"
        "革命できる４枚ならば、\n"
        "カードの強さは関係なく\n"
        "革命返しを行えます。\n"
        "\n"
        "\n"
        "OFF:\n"
        "革命返しを行えず、\n"
        "革命後に場は流れます。",
        // 3 includeJoker
        "ジョーカーを足りない\n"
        "カードの代用として『革命』を\n"
        "行う事ができます。",
        // 4 revolutionDeclaration
        "プレイヤーが革命が可能なカードを\n"
        "場に出した時に、\n"
        "『革命』をするかしないかを\n"
        "選択できるルールです。",
        // 5 sequence
        "同じスートで\n"
        "連続した数字を3枚以上、\n"
        "もしくは2枚以上で\n"
        "一度に出す事が出来ます。",
        // 6 sequenceNum
        "『階段』が可能な枚数を\n"
        "設定できます。\n"
        "\n"
        "2枚：\n"
        "同じスートで連続した数字を2枚以上で一度に出す事が出来ます。\n"
        "\n"
        "3枚：\n"
        "同じスートで連続した数字を3枚以上で一度に出す事が出来ます。",
        // 7 sequenceOverlap
        "『階段』の強さを設定できます。\n"
        "\n"
        "重なる：\n"
        "場に出された『階段』の\n"
        "一番小さい数字より、\n"
        "出す『階段』の一番小さい数字が\n"
        "大きければ出す事が出来ます。\n"
        "\n"
        "重ならない：\n"
        "場に出された『階段』の\n"
        "一番大きい数字より、\n"
        "出す『階段』の一番小さい数字が\n"
        "大きければ出す事が出来ます。",
        // 8 suitLockRule
        "場のカードと同じスートの\n"
        "カードを出した場合、\n"
        "場が流れるまで\n"
        "そのカードと同じスートの\n"
        "カードしか出せなくなります。",
        // 9 numberLockRule
        "場のカードの続きの\n"
        "数字のカードを出した場合、\n"
        "場が流れるまでそのカードの\n"
        "続きの数字のカードしか\n"
        "出せなくなります。",
        // 10 strongLockRule
        "場のカードと同じスートで\n"
        "続きの数字のカードを出した場合\n"
        "場が流れるまでそのカードの\n"
        "同じスートで\n"
        "続きの数字のカードしか\n"
        "出せなくなります。",
        // 11 pluralityLockRule
        "複数枚出した時の縛りのルールです\n"
        "\n"
        "片しば：\n"
        "場のカードが2枚以上で、\n"
        "1枚でも同じスートのカードを\n"
        "出した場合、場が流れるまで\n"
        "そのスートが含まれていないと出せなくなります。\n"
        "\n"
        "両しば：\n"
        "場のカードが2枚以上で、\n"
        "全て同じスートのカードを\n"
        "出した場合、場が流れるまで\n"
        "同じ枚数の同じスートでしか出せなくなります。\n"
        "\n"
        "OFF：\n"
        "複数枚出した時は\n"
        "縛りが発生しません。",
        // 12 suitLockRuleNumberOfTimes
        "同じスートのカードが、\n"
        "何回続いたら『縛り』となるかを\n"
        "設定できます。",
        // 13 eightEnders
        "8を出すことで\n"
        "その場に出ているカードを\n"
        "全て流す事が出来ます。\n"
        "流す事が出来たら、\n"
        "次のターンは自分のターンから開始されます。",
        // 14 stopOfFours
        "4を2枚出すことで、\n"
        "『8切り』を阻止する事が出来ます。\n"
        "『4止め』の後は、次のターンは\n"
        "自分のターンから開始されます。\n"
        "\n"
        "8が2枚の『8切り』の場合は、\n"
        "4を4枚で『4止め』することが\n"
        "出来ます。\n"
        "\n"
        "ただし、その場合は『革命』には\n"
        "なりません。",
        // 15 backOfJacks
        "11を出すと、出したターンのみ\n"
        "革命状態となります。\n"
        "『革命』の時に11を出すと、\n"
        "反革命状態（通常状態）になります",
        // 16 strengBackOfJacks
        "11を3枚出すと、\n"
        "出したターンと次のターンが\n"
        "革命状態となります。\n"
        "ただし、11を4枚では\n"
        "『強化11バック』にはなりません。",
        // 17 twoRestriction
        "2であがると『禁止あがり』となり、\n"
        "強制的に『大貧民』になります。\n"
        "\n"
        "※革命中は3であがると\n"
        "『禁止あがり』になります。\n"
        "\n"
        "※11バック中は3であがると\n"
        "『禁止あがり』になります。\n"
        "\n"
        "やさしい：\n"
        "2が『階段』に含んであがる場合には\n"
        "『禁止あがり』にはなりません。\n"
        "\n"
        "きびしい：\n"
        "2が『階段』に含んであがる場合も\n"
        "『禁止あがり』になります。\n"
        "OFF:『禁止あがり』になりません。",
        // 18 eightRestriction
        "『8切り』であがると\n"
        "『禁止あがり』となり、\n"
        "強制的に『大貧民』になります。",
        // 19 jokerRestriction
        "ジョーカーであがると\n"
        "『禁止あがり』となり、\n"
        "強制的に『大貧民』になります。\n"
        "\n"
        "やさしい：\n"
        "ジョーカーが複数枚合わせて出した\n"
        "カードの中に含んであがる場合には\n"
        "『禁止あがり』にはなりません。\n"
        "\n"
        "きびしい：\n"
        "ジョーカーが複数枚合わせて出したカードの中に含んであがる場合も\n"
        "『禁止あがり』になります。\n"
        "\n"
        "OFF：\n"
        "『禁止あがり』になりません。",
        // 20 threeOfTheSpadeRestriction
        "スペードの3であがると\n"
        "『禁止あがり』となり、\n"
        "強制的に『大貧民』になります。\n"
        "\n"
        "やさしい：\n"
        "『スぺ3返し』であがった場合のみ\n"
        "『禁止あがり』になります。\n"
        "\n"
        "きびしい：\n"
        "『スぺ3返し』であがった場合も、\n"
        "通常のスペード3であがった場合にも\n"
        "『禁止あがり』になります。\n"
        "\n"
        "OFF：\n"
        "『禁止あがり』になりません。",
        // 21 toExpel
        "『大富豪』のプレイヤーが、\n"
        "次のゲームで\n"
        "『大富豪』になれなかった場合、\n"
        "強制的に『大貧民』に\n"
        "落ちてしまうルールです。",
        // 22 reverseTitles
        "『大貧民』のプレイヤーが、\n"
        "次のゲームで\n"
        "『大富豪』になった場合、\n"
        "順位が逆になり\n"
        "そのゲームが終了します。\n"
        "\n"
        "大富豪→大貧民\n"
        "富豪→貧民\n"
        "貧民→富豪\n"
        "大貧民→大富豪",
        // 23 jokerNumberOfSheets
        "使用するカードの中に\n"
        "ジョーカーを何枚入れるか\n"
        "設定できます。",
        // 24 threeOfTheSpadeRule
        "ジョーカーが1枚で場に出された場合\n"
        "スペードの3のみ出す事ができます。\n"
        "『スぺ3返し』が行われた後は\n"
        "その場は流れます。",
        // 25 passOfSevens
        "7を出すことで、\n"
        "次のプレイヤーに\n"
        "手札を渡す事ができます。\n"
        "\n"
        "また、\n"
        "7を一度に複数枚出す事によって、\n"
        "出した枚数分だけ次のプレイヤーに\n"
        "手札を渡す事ができます。",
        // 26 sevensNumberOfSheets
        "『7渡し』の枚数を選択する事が\n"
        "出来るか設定できます。\n"
        "\n"
        "ON：\n"
        "渡す手札の枚数を\n"
        "選択する事が出来ます。\n"
        "\n"
        "OFF：\n"
        "出した7の枚数分、\n"
        "手札から渡さなければいけません。",
        // 27 discardForTens
        "10を出すことで、\n"
        "手札からカードを\n"
        "捨てる事ができます。\n"
        "\n"
        "また、\n"
        "10を一度に複数枚出す事によって、\n"
        "出した枚数分だけ手札からカードを捨てる事ができます。",
        // 28 tensNumberOfSheets
        "『10捨て』の枚数を\n"
        "選択する事が出来るか設定します。\n"
        "\n"
        "ON：\n"
        "捨てる手札の枚数を\n"
        "選択する事が出来ます。\n"
        "\n"
        "OFF：\n"
        "出した10の枚数分、\n"
        "手札から捨てなければいけません。",
        // 29 start
        "どのプレイヤーから\n"
        "ゲームを開始するかを設定できます\n"
        "\n"
        "ダイヤの3：\n"
        "ダイヤの3を持っている\n"
        "プレイヤーから開始します。\n"
        "\n"
        "ハートの3：\n"
        "ハートの3を持っている\n"
        "プレイヤーから開始します。\n"
        "\n"
        "スペードの3：\n"
        "スペードの3を持っている\n"
        "プレイヤーから開始します。\n"
        "\n"
        "クローバーの3：\n"
        "クローバーの3を持っている\n"
        "プレイヤーから開始します。\n"
        "\n"
        "大貧民：\n"
        "前回『大貧民』のプレイヤーから\n"
        "開始します。\n"
        "最初のゲームは、ランダムで開始します。",
        // 30 switchingSeats
        "ゲームが終了するごとに、\n"
        "順位に応じた『席替え』が\n"
        "行われます。\n"
        "\n"
        "大富豪から：\n"
        "大富豪→富豪→貧民→大貧民の順に\n"
        "『席替え』を行います。\n"
        "\n"
        "大貧民から：\n"
        "大貧民→貧民→富豪→大富豪の順に\n"
        "『席替え』を行います。\n"
        "\n"
        "ランダム：\n"
        "ランダムに『席替え』を行います。\n"
        "\n"
        "OFF：\n"
        "『席替え』を行いません。",
        // 31 blindCard
        "配られる手札が\n"
        "同じ枚数になるように、\n"
        "ジョーカー・スタートカード\n"
        "以外からランダムにカードを\n"
        "ゲームから除外します。\n"
        "\n"
        "ON：\n"
        "手札が同じ枚数になるように、端数のカードを除外します。\n"
        "\n"
        "OFF：\n"
        "カードを除外しません。",
        // 32 finishEnders
        "プレイヤーがあがった場合、\n"
        "そのターンは流れるか設定できます",
        // 33 passRestriction
        "パスの制限を設定できます。\n"
        "\n"
        "ON：\n"
        "1度パスすると、その場が流れるまで\n"
        "カードを出す事が出来ません。\n"
        "\n"
        "OFF：\n"
        "パスしても、次のターンでカードを\n"
        "出す事ができます。",
        // 34 CardExchange
        "同時：\n"
        "同時に交換する。\n"
        "\n"
        "貰ってから：\n"
        "先に貰ってから与えるカードを選ぶ\n"
        "\n"
        "OFF：\n"
        "カード交換を行いません。",
    };
    // Handed out as a const reference, so the call itself copies nothing. RuleHelpManager copies
    // the whole table into a member when it is created, while LocalRule reads this one directly.
    // In entry 2 the headings "遅延:", "即時:" and "なんでも:" have a plain colon, whereas entry 7 uses
    // the full-width one. RuleExplainTexts.cpp searches for them in exactly this form, so evening
    // out the signs here would make those pages fall back to the whole text.
    return texts;
}

// Returns the English texts in the same order as Japanese(), entry by entry, so a caller can
// choose the language first and use the same index for both. Four of the rules' pages depend on
// the spelling of headings in here: "Delay：", "Immediately：" and "What ever：" in entry 2, and
// "Overlap：" and "No overlap：" in entry 7 are searched for letter by letter, with their full-width
// colons. A correction to one of them has to be made in the table of sources in
// RuleExplainTexts.cpp at the same time.
const std::array<std::string, kRuleHelpCount>& English() {
    // Long sentences are spread over several literals that the compiler joins as they are, so the
    // space between two words has to stand inside one of them: "twos " and "are" in entry 0. Only
    // "\n" makes a line break. As an example of how an entry is cut, local-rule page 3 takes the
    // first paragraph of entry 2, skips the one on the delay, and adds the one from "Immediately："
    // up to the next blank line. What ever and OFF do not appear on that page.
    static const std::array<std::string, kRuleHelpCount> texts{
        // 0 revolution
        "The ranking of the cards is reverse\n"
        "\n"
        "Any play of four of a kind causes a revolution, threes become the highest cards and twos "
        "are the lowest cards \n"
        "\n"
        "However, Joker remains the higest single card",
        // 1 sequenceRevolution
        "The ranking of the cards is reverse\n"
        "\n"
        "Any play of four or more in a sequence of same suit causes a sequence revolution\n"
        "\n"
        "However, Joker remains the higest single card",
        // 2 counterRevolution
        "During the revolution, it is possible to cause counter-revolution\n"
        "\n"
        "Delay：\n"
        "If the second four of a kind is played, and the ranking of card is higher than the "
        "previous card. The counter-revolution is in effect\n"
        "\n"
        "Immediately：\n"
        "The moment when the revolution occur, it is in effect. To cause counter-revolution, lower "
        "rank of a kind need to be play\n"
        "\n"
        "What ever：\n"
        "Any four of a kind that can cause revolution, counter-revolution can take effect "
        "regarding the rank of the card\n"
        "\n"
        "OFF：\n"
        "If there is no counter-revolution, the revolution will take place in the next round",
        // 3 includeJoker
        "Joker can substitute the missing card and cause revolution",
        // 4 revolutionDeclaration
        "If the player plays the cards that can cause revolution, \n"
        "the player have a choice to cause or not cause revolution",
        // 5 sequence
        "Three or more, or even two or more consecutive cards of the same suit can be play at once",
        // 6 sequenceNum
        "The number of cards that are in the sequence can be establish\n"
        "\n"
        "2 cards：\n"
        "Two or more consecutive cards of the same suit can be play at once\n"
        "\n"
        "3 cards：\n"
        "Three or more consecutive cards of the same suit can be play at once",
        // 7 sequenceOverlap
        "You can set the strength of the sequence \n"
        "\n"
        "Overlap：\n"
        "The sequence can be beaten by an other seuqence if the lowerst number of the sequence is "
        "higher than the lowerest number of the previous sequence\n"
        "\n"
        "No overlap：\n"
        "The sequence can be beaten by an other seuqence if the lowerst number of the sequence is "
        "higher than the highest number of the previous sequence",
        // 8 suitLockRule
        "If two consecutive plays are in the same suit, then it can only be beaten by the play in "
        "the same suit",
        // 9 numberLockRule
        "If two consecutive plays are in the consective cards, then it can only be beaten by the "
        "play in the next consective card.",
        // 10 strongLockRule
        "If two consecutive plays are consective cards in same suit, then it can only be beaten by "
        "the play in the same suit of the next consective card ",
        // 11 pluralityLockRule
        "The suit lock rule when playing pural card \n"
        "\n"
        "Single lock：\n"
        "When playing more than two cards, even if only one card of the same suit is play, it can "
        "only be beaten by the play that includes at least one card of the same suit \n"
        "\n"
        "Pural lock：\n"
        "When playing more than two cards, if the cards are in the same suit, it can only beaten "
        "by a play in the same number of cards of the same suit\n"
        "\n"
        "OFF：\n"
        "The suit lock rule will not take effect when playing plural cards",
        // 12 suitLockRuleNumberOfTimes
        "If the same suit card is play many time, you can set after how many time, the play will "
        "become suit locked",
        // 13 eightEnders
        "If 8 is played, the table is clear immediately\n"
        "After the eight enders, the next play start with the person who played the 8",
        // 14 stopOfFours
        "If two fours are played, the eight ender can be prevent\n"
        "After the stop of fours is played, the next turn start with the person who played two "
        "fours\n"
        "If the eight enders is with two eights then the stop of fours will need the completion of "
        "fours (4 cards of 4)\n"
        "However, in that situation the revolution cannot occur",
        // 15 backOfJacks
        "If a Jack is played, revolution occur immediately and is lasted only for that play\n"
        "If a Jack is played during revolution, the counter-revolution occur",
        // 16 strengBackOfJacks
        "Three Jacks will cause current and next play to have revolution\n"
        "However, four Jacks can not be count as reinforcement of Jack-Back",
        // 17 twoRestriction
        "Playing two will apply forbidden last card, the person will be reinforce to be the "
        "extreme needy\n"
        "\n"
        "※During revolution, three will cause forbidden last card\n"
        "\n"
        "※During Jack-Back, two will cause forbidden last card\n"
        "\n"
        "Easy-going：\n"
        "If two is including in the sequence, forbidden last card will not apply\n"
        "\n"
        "Harsh：\n"
        "If two is including in the sequence, forbidden last card will apply\n"
        "\n"
        "OFF：\n"
        "Forbidden last card will not apply",
        // 18 eightRestriction
        "If eight ender is played,  forbidden last card will apply",
        // 19 jokerRestriction
        "If Joker is played, forbidden last card will apply and the person will be reinforce to be "
        "the extreme needy\n"
        "\n"
        "Easy-going：\n"
        "If Joker is played with other cards, the forbidden last card will not apply\n"
        "\n"
        "Harsh：\n"
        "If Joker is played with other cards, forbidden last card will apply\n"
        "\n"
        "OFF：\n"
        "Forbidden last card will not apply",
        // 20 threeOfTheSpadeRestriction
        "If three of spades is played, forbidden last card will apply\n"
        "\n"
        "Easy-going：\n"
        "If three of spades rule is played, forbidden last card will not apply\n"
        "\n"
        "Harsh：\n"
        "either  three of spades rule or the normal three of spades is played, forbidden last card "
        "will apply\n"
        "\n"
        "OFF：\n"
        "Forbidden last card will not apply",
        // 21 toExpel
        "If the player who was the grand millionaire is not the grand millionaire in the next "
        "game, the player will be reinforce to be the extreme needy",
        // 22 reverseTitles
        "If the player who was the extreme needy is again the grand millionaire in the next game, "
        "the titles are reverse and the game is over\n"
        "\n"
        "the grand millionaire → \n"
        "the extreme needy\n"
        "\n"
        "the millionaire → the needy\n"
        "\n"
        "the needy → the millionaire\n"
        "\n"
        "the extreme needy → \n"
        "the grand millionaire",
        // 23 jokerNumberOfSheets
        "To set the number of Jokers in the deck",
        // 24 threeOfTheSpadeRule
        "If one Joker is played, only three of spades can beat it\n"
        "After the three of spades rule is play the play is ended",
        // 25 passOfSevens
        "Playing 7 allow you to pass the card on your hand to the next player\n"
        "Furthmore, the number of 7 ythe player play allow him to pass multiple card to the next "
        "player",
        // 26 sevensNumberOfSheets
        "To set the number of card player can use for pass of sevens\n"
        "\n"
        "ON：\n"
        "Player can chose the numbr of cards that is going to pass to the next player \n"
        "\n"
        "OFF：\n"
        "Play will have to pass exactly the same number of cards as the number of sevens he played",
        // 27 discardForTens
        "If ten is play, the player can discard one card on  hand\n"
        "Furthmore, the number of 10 the player played  allow him to discard multiple cards on "
        "hand",
        // 28 tensNumberOfSheets
        "To set the number of card player can use for discard for tens\n"
        "\n"
        "ON：\n"
        "Player can chose the numbr of cards that is discard\n"
        "\n"
        "OFF：\n"
        "Play will have to discard exactly the same number of cards as the number often he played",
        // 29 start
        "To set which player begin first\n"
        "\n"
        "Three of diamonds：\n"
        "The game begins with the player who have three of diamonds\n"
        "\n"
        "Three of hearts：\n"
        "The game begins with the player who have three of hearts\n"
        "\n"
        "Three of spades：\n"
        "The game begins with the player who have three of spades\n"
        "\n"
        "Three of clubs：\n"
        "The game begins with the player who have three of clubs\n"
        "\n"
        "The extreme needy：\n"
        "The game begins with the player who was the extreme needy last game. The first game start "
        "with random player\n"
        "",
        // 30 switchingSeats
        "After the game is over, the players will switch seats according to their titles\n"
        "\n"
        "From the grand millionaire；\n"
        "the grand millionaire→ the millionaire → the needy → the extreme needy\n"
        "\n"
        "From the extreme needy：\n"
        "the extreme needy → the needy → the millionaire → the grand millionaire \n"
        "\n"
        "Random：\n"
        "The player will randomly switch seats\n"
        "\n"
        "OFF：\n"
        "No switching seats take place",
        // 31 blindCard
        "To ensure each player have the same number of cards on hand, random card beside Jokers "
        "and the start card will be take out from the game.\n"
        "\n"
        "Same number of card：\n"
        "To ensure each player have the same number of cards on hand, random card will be take out "
        "from the game.\n"
        "\n"
        "OFF：\n"
        "No card will be taken out",
        // 32 finishEnders
        "If a player finish his last card, the turn is ended",
        // 33 passRestriction
        "To set the restriciton for passes\n"
        "\n"
        "ON：\n"
        "After pass, the player is not allow to play in that play\n"
        "\n"
        "OFF：\n"
        "After pass, the player is allow to play when his next turn come",
        // 34 CardExchange
        "At the same time：\n"
        "Please exchange the card at the same time\n"
        "\n"
        "After getting ：\n"
        "Choose the card you would like to give after getting the card\n"
        "\n"
        "OFF：\n"
        "No card exchange takes place",
    };
    // The texts leave here as written, with whatever spaces or line breaks they end in. Entry 29,
    // for instance, ends in a line break. LoadHelp puts a text into its label unchanged, so such
    // an ending reaches the pop-up, while the pages made by LocalRule lose their trailing line
    // breaks in Trimmed.
    return texts;
}

}  // namespace rule_help
