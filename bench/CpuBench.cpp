// The play choice of the search-based computer seats (levels 13 to 16) on hard hands: 14 cards
// with both jokers, runs and sets, leading and following, under locks, revolution and
// eleven-back. One iteration is one `GameCPU2::CardSelect` of CPU1 on the real "Stage" table
// (the choice and the start of its flight); the table is put back between iterations.
// Reports the mean (the benchmark's time) and, per decision, "p99_us" and "max_us" (the
// decision's CPU time).
#include <benchmark/benchmark.h>
#include <engine/Headless.h>
#include <engine/Random.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "data/SaveData.h"
#include "match/GameCPU.h"
#include "match/GameManager.h"

namespace {

struct V {
    int num, suit;
};
constexpr int S = 0, H = 1, D = 2, C = 3;

// 3♠ 4♠ 5♠ 6♠, 7♥ 7♦ 7♣, 9♠ 10♠ J♠, Q♥ Q♦, both jokers.
const std::vector<V> kHard = {{1, S}, {2, S}, {3, S}, {4, S},  {5, H},  {5, D},  {5, C},
                              {7, S}, {8, S}, {9, S}, {10, H}, {10, D}, {14, S}, {15, S}};

enum Scene { Lead, LeadRevolution, PairUnderLock, RunInRevolution, SingleElevenBack };
const char* const kSceneNames[] = {"lead", "lead_revolution", "pair_suit_lock", "run_revolution",
                                   "single_eleven_back"};

class Table {
public:
    explicit Table(int level) {
        rt_ = std::make_unique<engine::Runtime>();
        rt_->log().SetEcho(false);
        rt_->log().SetCapacity(16);
        engine::Random::InitState(11);
        engine::GameObject* holder = engine::GameObject::Create("SaveData");
        holder->AddComponent<SaveData>();
        rt_->DontDestroyOnLoad(holder);
        SaveData::Data& d = SaveData::instance->data;
        d.cpu1Level = level;
        d.jokerNumberOfSheets = 2;
        d.CardExchange = 0;
        d.numberLockRule = true;
        GameManager::seed = 5;
        GameManager::random = false;
        rt_->LoadScene("Stage", engine::LoadSceneMode::Single);
        for (int i = 0; i < 4000; ++i) {
            rt_->Tick(engine::HeadlessDriver::kFrameTime);
            gm_ = engine::FindObjectOfType<GameManager>();
            if (gm_ && gm_->phase() == GameMode::Game && gm_->turnLight &&
                gm_->turnLight->activeSelf())
                break;
        }
        cpu_ = dynamic_cast<GameCPU2*>(gm_->cpu1.get());
        // CPU1 takes 14 cards of the deck with the hard hand's values; the others keep theirs.
        GamePlayer::CardList cards = cpu_->hand;
        for (GamePlayer* s : {gm_->player.get(), gm_->cpu2.get(), gm_->cpu3.get()})
            while (cards.size() < kHard.size() && s->hand.size() > 4) {
                cards.push_back(s->hand.back());
                s->hand.pop_back();
            }
        cards.resize(kHard.size());
        for (size_t i = 0; i < kHard.size(); ++i) {
            cards[i]->num = kHard[i].num;
            cards[i]->suit = static_cast<Card::Suit>(kHard[i].suit);
            cards[i]->player = cpu_;
        }
        cpu_->hand = cards;
        for (GamePlayer* s : gm_->Seats()) {
            s->Sort();
            s->FirstRollInit();
        }
        for (auto& c : cpu_->hand) positions_.push_back(c->transform()->localPosition());
    }

    void Set(Scene scene) {
        gm_->turn = match::Turn::CPU1;
        gm_->revolution = scene == LeadRevolution || scene == RunInRevolution;
        gm_->outNumber = 0;
        gm_->sequenceFlag = 0;
        gm_->standardNumber = 0;
        gm_->backOfJacksCount = 0;
        gm_->spadeHold = gm_->heartHold = false;
        gm_->spadeCombo = gm_->heartCombo = 0;
        switch (scene) {
            case PairUnderLock:  // a pair of 5s with the spade lock, hearts in a row too
                gm_->outNumber = 2;
                gm_->sequenceFlag = -1;
                gm_->standardNumber = 3;
                gm_->spadeHold = true;
                gm_->spadeCombo = 2;
                gm_->heartCombo = 1;
                break;
            case RunInRevolution:  // a run of three from the 9 down, in revolution
                gm_->outNumber = 3;
                gm_->sequenceFlag = 1;
                gm_->standardNumber = 7;
                break;
            case SingleElevenBack:  // a single 8 under eleven-back
                gm_->outNumber = 1;
                gm_->sequenceFlag = -1;
                gm_->standardNumber = 6;
                gm_->backOfJacksCount = 1;
                break;
            default:
                break;
        }
    }

    // The seat as it was before the choice: no selection, no flight, cards in place.
    void Reset() {
        for (size_t i = 0; i < cpu_->hand.size(); ++i) {
            engine::Tween::Stop(cpu_->hand[i]->gameObject());
            cpu_->hand[i]->transform()->SetLocalPosition(positions_[i]);
        }
        if (cpu_->passSprite) engine::Tween::Stop(cpu_->passSprite->gameObject());
        cpu_->selectCard.clear();
        cpu_->animationflag = false;
        cpu_->passAnimationFlag = false;
        cpu_->UpdateBlackOut();
    }

    GameCPU2* cpu() { return cpu_; }

private:
    std::unique_ptr<engine::Runtime> rt_;
    GameManager* gm_ = nullptr;
    GameCPU2* cpu_ = nullptr;
    std::vector<engine::Vector3> positions_;
};

void BM_CardSelect(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto scene = static_cast<Scene>(state.range(1));
    Table table(level);
    table.Set(scene);
    table.Reset();
    // Each decision's own CPU time, for the percentile and the maximum.
    auto cpuMicros = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    };
    std::vector<double> us;
    for (auto _ : state) {
        const double start = cpuMicros();
        table.cpu()->CardSelect();
        us.push_back(cpuMicros() - start);
        state.PauseTiming();
        table.Reset();
        state.ResumeTiming();
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        const size_t rank = static_cast<size_t>(0.99 * static_cast<double>(us.size()));
        state.counters["p99_us"] = us[std::min(rank, us.size() - 1)];
        state.counters["max_us"] = us.back();
    }
    state.SetLabel(kSceneNames[scene]);
}

void Args(benchmark::internal::Benchmark* b) {
    for (int level = 13; level <= 16; ++level)
        for (int scene = Lead; scene <= SingleElevenBack; ++scene) b->Args({level, scene});
}

}  // namespace

BENCHMARK(BM_CardSelect)->Apply(Args)->Unit(benchmark::kMicrosecond);
