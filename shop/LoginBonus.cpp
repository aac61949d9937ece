/*
 * Drives the login panel from a server answer to a granted reward. InitOpenAnimation hides the
 * panel, then either sends the login check or, for the variant panel, goes straight to OnAnswer.
 * OnAnswer decides whether there is a bonus to show; InitLoginBonus then updates the day counts,
 * builds the grid and grants today's item through presentBonus, which also saves the record. Open
 * starts the logo fade that Update carries to its end. The two run-wide statics carry the result
 * from the main panel to the variant one, so the main panel has to be answered first.
 */
#include "shop/LoginBonus.h"

#include <engine/Time.h>

#include <cmath>

#include "lib/Global.h"
#include "net/Service.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "shop/RouletteManager.h"
#include "ui/Animations.h"
#include "ui/ShellLink.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::Post;
using Vellora::Components::Web::Json::URL;

// Set by a main panel when it shows a bonus and cleared by the variant panel that repeats it, so
// one bonus is repeated at most once however many variant panels start.
Vell::RunStatic<bool> LoginBonus::isBonus{false};
// Written on every readable answer, also one without a bonus. Any value but 1 makes the next
// counted day start a new run of days.
Vell::RunStatic<int> LoginBonus::continueFlag{0};

namespace {

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the locale:
// "JP" becomes "jp".
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

LoginBonus::LoginBonus() {
    // Handlers are registered under these texts, so a sender has to use the same spelling,
    // including the small c of "close".
    Message("close", &LoginBonus::close);
    Message("FinishClose", &LoginBonus::FinishClose);
}

void LoginBonus::InitOpenAnimation() {
    SetActiveIf(loginBonusPanel.get(), false);
    SetActiveIf(dispFilter.get(), false);
    if (auto* logo = loginBonusLogo.get()) {
        if (catBonusFlag) logo->spriteName = "cat_bonus_tx";
        // Update adds to this alpha, so it has to start at 0 for the logo to fade in.
        logo->color.a = 0;
    }
    loginBonusLogoFade = false;
    // The variant panel sends no request; a null answer tells OnAnswer to look at isBonus instead.
    if (catBonusFlag) {
        OnAnswer(nullptr);
        return;
    }
    auto op = JsonManager::Create(
        URL::checkUtil, [this](JsonOperation& o) { LoginBonusFlagSuccess(o); },
        [this](JsonOperation& o) { LoginBonusFlaggFailure(o); }, nullptr,
        {Post::DeviceId, Global::deviceId, "app_ver", Post::AppVerCode, Post::CountryCode,
         Lower(Global::country)});
    operation = op;
    if (op) {
        // The callbacks capture this, so the request is bound to the component before it starts.
        op->Bind(this);
        op->Start();
    }
}

void LoginBonus::LoginBonusFlagSuccess(JsonOperation& op) {
    const LoginBonusFlag* answer = op.GetJson<LoginBonusFlag>();
    if (!answer) return;  // unreadable: the panel stays hidden
    OnAnswer(answer);
}

void LoginBonus::OnAnswer(const LoginBonusFlag* answer) {
    if (answer) {
        // Has to come before InitLoginBonus, which reads continueFlag to extend or restart the run
        // of days. An answer whose bonus_flg is not 1 stops after this step and leaves the panel
        // hidden.
        loginBonusFlag = *answer;
        *continueFlag = answer->is_renzoku;
    }
    if (answer && answer->bonus_flg == 1) {
        *isBonus = true;
        // Reset before InitLoginBonus so that the save at the end of presentBonus stores it
        // together with the new day counts.
        if (auto* d = PlayerRecord()) d->videoAdsDaily = 0;
        InitLoginBonus(true);
        Open();
        *RouletteManager::RouletteBonusFlag = true;
        *RouletteManager::roulette_list =
            answer->roulette_list.value_or(std::vector<answers::RouletteList>{});
        *RouletteManager::DispPercentageEqualFlag = answer->roulette_haba_type == 1;
        return;
    }
    // The variant panel repeats, once, the bonus a main panel showed earlier in this run. The
    // day was counted then, so it is shown again, not counted again.
    if (!answer && catBonusFlag && *isBonus) {
        *isBonus = false;
        // False skips only the counting. The grid is still rebuilt and presentBonus still runs for
        // today's item.
        InitLoginBonus(false);
        Open();
    }
}

// Works from the player record, so without one it returns before any count, label or cell changes.
// Today's cell follows from the consecutive days, not from the total.
void LoginBonus::InitLoginBonus(bool countDays) {
    particleFlag = false;
    todayIndex = -1;
    SaveData::Data* d = PlayerRecord();
    if (!d) return;
    if (countDays) {
        // With 4 days stored, a flag of 1 gives 5 and any other value gives 1. The total below
        // rises by one in both cases.
        d->continueLoginTotal = *continueFlag == 1 ? d->continueLoginTotal + 1 : 1;
        d->totalLoginDay += 1;
    }
    continueDay = d->continueLoginTotal;
    totalDay = d->totalLoginDay;
    const bool jp = Language::IsJapanese(false);
    if (auto* l = continueLabel.get())
        l->text = jp ? continueText1Jp + std::to_string(continueDay) + continueText2Jp
                     : continueText1En + std::to_string(continueDay) + continueText2En;
    if (auto* l = totalLabel.get())
        l->text = jp ? totalText1Jp + std::to_string(totalDay) + totalText2Jp
                     : totalText1En + std::to_string(totalDay) + totalText2En;

    for (auto& cell : bonusList)
        if (auto* c = cell.get()) engine::Object::Destroy(c->gameObject());
    bonusList.clear();
    LoginBonusBase* base = bonusBase.get();
    const int n = static_cast<int>(items.size());
    const int rows = bonusTotalY;
    // An empty cycle has no cells and no today (and no division by its length).
    if (base && rows >= 1 && n > 0) {
        const int cols = n / rows;
        // Maps the day onto the cycle, counted from 0: with 7 items, day 1 gives 0, day 7 gives 6
        // and day 8 gives 0 again. The second "+ n" keeps the index in range for a day count of 0,
        // where -1 % 7 is -1 and the result becomes 6.
        const int t = ((continueDay - 1) % n + n) % n;
        engine::Transform* tb = base->transform();
        const engine::Vector3 p0 = tb->localPosition();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                engine::GameObject* go =
                    engine::GameObject::Instantiate(base->gameObject(), tb->parent());
                // The template is switched off at the end of each build, so a clone made in a
                // later build must be switched on itself.
                go->SetActive(true);
                go->transform()->SetLocalScale(tb->localScale());
                go->transform()->SetLocalRotation(tb->localRotation());
                // Centres the grid on the template by whole cells. With 7 columns the middle is 3,
                // so at a spacing of 96 the cells run from -288 to +288; with 4 columns the middle
                // is 2 and the steps run from -2 to +1. Rows go downwards.
                go->transform()->SetLocalPosition(
                    {p0.x + (c - std::floor(cols * 0.5f)) * offsetPos.x,
                     p0.y - (r - std::floor(rows * 0.5f)) * offsetPos.y, offsetPos.z});
                go->SetName("bonus_" + std::to_string(c) + "_" + std::to_string(r));
                auto* cell = go->GetComponent<LoginBonusBase>();
                bonusList.emplace_back(cell);
                const int i = r * cols + c;
                // Takes the BreathMove component off a cell's icon. Today's cell does not call
                // this, so it alone keeps the movement cloned from the template.
                auto bobbing = [&](bool keep) {
                    if (!keep && cell->icon.get())
                        if (auto* b = cell->icon->gameObject()->GetComponent<BreathMove>())
                            engine::Object::Destroy(b);
                };
                // Later days lose both the filter and the check mark, past days keep the filter,
                // and today has the check mark without the filter. With today at 2, cells 0 and 1
                // stay filtered and cells from 3 on are plain.
                if (i > t) {
                    if (cell->filter.get()) cell->filter->gameObject()->SetActive(false);
                    if (cell->check.get()) cell->check->gameObject()->SetActive(false);
                    bobbing(false);
                } else if (i < t) {
                    if (cell->check.get()) cell->check->gameObject()->SetActive(false);
                    bobbing(false);
                } else {
                    if (cell->filter.get()) cell->filter->gameObject()->SetActive(false);
                    if (cell->check.get()) cell->check->gameObject()->SetActive(true);
                    if (cell->frame.get()) cell->frame->spriteName = "login_bonus_frame_2";
                    if (auto* p = bonusParticle.get()) {
                        engine::Vector3 lp = go->transform()->localPosition();
                        p->transform()->SetLocalPosition({lp.x, lp.y, -100});
                    }
                    todayIndex = i;
                    // Granting is part of the layout: only one index equals t, so one build grants
                    // at most once, and calling the build again grants again.
                    presentBonus(items[i]);
                    particleFlag = items[i] != Items::None;
                }
                if (i < n) {
                    const Items item = items[i];
                    const auto k = static_cast<size_t>(item);
                    if (auto* icon = cell->icon.get()) {
                        // None, or an item beyond the name list, hides the icon. A negative value
                        // turns into a huge size_t and is caught by the same test.
                        if (item == Items::None || k >= spriteItemNames.size()) {
                            icon->gameObject()->SetActive(false);
                        } else {
                            icon->spriteName = spriteItemNames[k];
                            // An item without a size entry keeps the width and height of the
                            // template.
                            if (k < spriteScls.size()) {
                                icon->width = static_cast<int>(spriteScls[k].x);
                                icon->height = static_cast<int>(spriteScls[k].y);
                            }
                        }
                    }
                    if (auto* label = cell->desLabel.get()) {
                        // Cleared first so that a day without a description does not show the
                        // template's text.
                        label->text.clear();
                        const auto& list = jp ? desList : desEnList;
                        if (static_cast<size_t>(i) < list.size()) label->text = list[i];
                    }
                }
            }
        }
    }
    if (base) base->gameObject()->SetActive(false);
}

// Adds the item to the record and sets the message text. The save runs for items that add nothing
// too, because the day counts changed by InitLoginBonus are stored by it.
void LoginBonus::presentBonus(Items item) {
    SaveData::Data* d = PlayerRecord();
    std::string text;
    if (d) {
        switch (item) {
            case Items::Diamond2:
                d->diamondPoint += 3;
                text = GetDiamondText(3);
                break;
            case Items::Diamond1:
                d->diamondPoint += 1;
                text = GetDiamondText(1);
                break;
            case Items::Heart:
                d->chancePoint += 1;  // may pass the maximum
                break;
            default:
                break;
        }
    }
    if (auto* l = itemLabel.get()) l->text = text;
    SavePlayerRecord();
}

void LoginBonus::Open() {
    // A second call during a running fade does nothing.
    if (loginBonusLogoFade) return;
    loginBonusLogoFade = true;
    SetActiveIf(loginBonusPanel.get(), true);
    SetActiveIf(dispFilter.get(), true);
}

// Raises the alpha by the frame time, so a fade from 0 lasts about one second. Without a logo the
// start value is 1 and the first frame finishes it. The message window and the particles wait for
// the end of the fade.
void LoginBonus::Update() {
    if (!loginBonusLogoFade) return;
    auto* logo = loginBonusLogo.get();
    float a = (logo ? logo->color.a : 1.0f) + engine::Time::deltaTime();
    if (a >= 1) a = 1;
    if (logo) logo->color.a = a;
    if (a < 1) return;
    loginBonusLogoFade = false;
    if (auto* w = messageWindow.get()) w->SetOpenFlag(true);
    if (auto* p = bonusParticle.get())
        if (!p->activeSelf() && particleFlag) p->SetActive(true);
}

// Only starts closing the message window; the panel and its filter stay until FinishClose hides
// them.
void LoginBonus::close() {
    if (auto* w = messageWindow.get()) w->SetOpenFlag(false);
}

void LoginBonus::FinishClose() {
    SetActiveIf(loginBonusPanel.get(), false);
    SetActiveIf(dispFilter.get(), false);
}

std::string LoginBonus::GetDiamondText(int itemNum) {
    return Language::IsJapanese(false)
               ? "ジュエルを" + std::to_string(itemNum) + "個ゲットしました！"
               : "You got Jewel x" + std::to_string(itemNum) + "!";
}

std::string LoginBonus::GetCoinText(int itemNum) {
    return Language::IsJapanese(false) ? "コインを" + std::to_string(itemNum) + "個ゲットしました！"
                                       : "You got Coin x" + std::to_string(itemNum) + "!";
}
