// Player-status sync with the main server and the server's information dialogs.
//
// A device downloads the server's copy of its progress and merges it into the local record
// until one download has been applied (or the server had none); from then on it uploads. A
// merge never lowers a local star count; a full restore (asked for by the server through the
// upload answer) starts from empty lists and takes the server's numbers. Whatever a merge or
// restore writes lands in one transaction: when it fails the record stays as it was, in
// memory and on disk, and the download stays owed. The downloaded copy is checked whole
// first (status_texts::CopyProblem): one field out of place and nothing of it is taken. A
// record set aside as damaged owes the download again (SaveData::OweServerCopy), so the
// server's copy is restored into the fresh record before anything is uploaded over it.
#include <engine/Prefs.h>
#include <engine/Time.h>
#include <engine/UrlOpener.h>

#include <algorithm>
#include <cctype>

#include "data/ClampedMath.h"
#include "data/SaveData.h"
#include "data/StorageNotices.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "lib/Utility.h"
#include "net/Service.h"
#include "platform/android/DeviceData.h"
#include "shell/MainManager.h"
#include "shell/StatusTexts.h"
#include "stageworld/WorldManager.h"
#include "ui/InputWidgets.h"
#include "ui/ShellLink.h"

namespace Json = Vellora::Components::Web::Json;

namespace {

constexpr int kStarsMax = 3;       // the stars one stage can hold
constexpr int kRewardDigits = 10;  // incentiveParam holds one digit per dialog id 1 to 10

// The value of dialog id's digit in incentiveParam (ids 1 to 10).
int RewardDigit(int id) {
    int v = 1;
    for (int k = 1; k < id; ++k) v *= 10;
    return v;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One star text merged into a list: stage i + 1 takes the server's count when it is higher
// (or new). Characters that are not digits keep the local value (or end the text when the
// stage is new, so no gap appears); counts stay within a stage's range and the list within
// the world's size. The changed rows are collected for the one transaction of the merge.
struct StageRow {
    int mode, stage, stars;
};
void MergeStars(const std::string& text, std::vector<int>& list, WorldManager::Mode mode,
                std::vector<StageRow>& rows) {
    std::vector<std::optional<int>> digits = status_texts::StarDigits(text);
    const int worldSize = WorldManager::GetStageTotal(mode);
    if (worldSize >= 0 && static_cast<int>(digits.size()) > worldSize) {
        Debug::Log("Star text of world " + std::to_string(static_cast<int>(mode)) +
                   " longer than the world; the rest is left out");
        digits.resize(static_cast<size_t>(worldSize));
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        if (!digits[i]) {
            Debug::Log("Star text: character " + std::to_string(i) + " is not a digit");
            if (i < list.size()) continue;
            break;
        }
        const int s = std::min(*digits[i], kStarsMax);
        if (i < list.size() && list[i] >= s) continue;
        if (i < list.size()) {
            list[i] = s;
        } else {
            list.push_back(s);
        }
        rows.push_back({static_cast<int>(mode), static_cast<int>(i) + 1, s});
    }
}

// An id from a status answer: printable characters without spaces, of a sensible length.
bool WellFormedId(const answers::Text& id) {
    if (!id || id->empty() || id->size() > 128) return false;
    return std::all_of(id->begin(), id->end(),
                       [](char ch) { return ch > ' ' && static_cast<unsigned char>(ch) < 0x7f; });
}

// The identity a status answer gives the device is taken only when it is one: a positive
// user id, a device id and an invitation code.
bool WellFormedIdentity(const answers::UserStatus& a) {
    return a.user_id > 0 && WellFormedId(a.deviceId) && WellFormedId(a.resistered_id);
}

}  // namespace

// ---- sync state ----

bool MainManager::LoadUserStatusFirst() {
    return engine::Prefs::GetInt(SaveData::loadUserStatusJewel12Key, 0) == 0;
}

void MainManager::SetLoadUserStatusFirst(bool value) {
    engine::Prefs::SetInt(SaveData::loadUserStatusJewel12Key, value ? 0 : 1);
}

void MainManager::InitUserStatus() {
    if (LoadUserStatusFirst()) {
        LoadUserStatus();
    } else {
        SaveUserStatus();
    }
}

void MainManager::InitData() {
    SetLoadUserStatusFirst(false);
    SaveUserStatus();
}

// ---- download and merge ----

void MainManager::LoadUserStatus() {
    Json::Operation op = Json::Service::LoadUserStatusJewel12(
        [this](Request& r) { LoadUserStatusSuccess(r); },
        [this](Request& r) { LoadUserStatusFailure(r); }, nullptr, Global::deviceId);
    if (op) op->Bind(this);
}

void MainManager::LoadUserStatusFailure(Request&) {
    Debug::Log("ロード失敗");
}

void MainManager::LoadUserStatusSuccess(Request& request) {
    // The copy is taken whole or not at all: one field out of place and nothing changes, the
    // download stays owed and nothing is uploaded over the server's copy.
    const std::string problem =
        request.web ? status_texts::CopyProblem(request.web->text(), &SaveData::UserItemInRange)
                    : "no answer";
    if (!problem.empty()) {
        Debug::LogError("Server copy of the record refused (" + problem +
                        "); the local record is kept");
        return;
    }
    ApplyUserStatusItems(request.GetJson<UserStatusItems>());
}

void MainManager::ApplyUserStatusItems(const UserStatusItems* items) {
    if (!items) return;
    if (items->status) {
        SaveData* holder = SaveData::instance.get();
        if (!items->eof || !holder || !holder->oRMAccessMst || !holder->oRMAccessMst->HasDatabase())
            return;
        SaveData& s = *holder;
        const SaveData::Data oldData = s.data;
        const SaveData::StageStarsData oldStars = s.stageStarsData;
        const bool restore = overwrite;
        save = false;
        if (restore) {
            s.data.stageStars.clear();
            s.stageStarsData.eventStage1.clear();
            s.stageStarsData.difficult.clear();
            s.data.deviceId = std::string();
            save = true;
        }
        std::vector<StageRow> rows;
        auto merge = [&](const answers::Text& text, std::vector<int>& list,
                         WorldManager::Mode mode) {
            if (!text || text->empty()) return;
            MergeStars(*text, list, mode, rows);
            save = true;
        };
        merge(items->userAchieve, s.data.stageStars, WorldManager::Mode::Normal);
        merge(items->userEvent, s.stageStarsData.eventStage1, WorldManager::Mode::Event1);
        merge(items->userDifficult, s.stageStarsData.difficult, WorldManager::Mode::Difficult);
        if (items->userItems && !items->userItems->empty()) {
            std::vector<std::optional<int>> parts = status_texts::ItemParts(*items->userItems);
            for (size_t i = 0; i < parts.size(); ++i) {
                if (parts[i]) {
                    s.SetUserItems(static_cast<int>(i), *parts[i]);
                } else {
                    Debug::Log("Item text: part " + std::to_string(i) +
                               " is not an integer; the local value stays");
                }
            }
            save = true;
        }
        if (save) {
            s.SetLevelFromStar(false);
            const bool catRows = catFlag;
            const bool written = s.SaveWith([&](orm::Connection& c) {
                if (restore) {
                    ORMAccess::RecordRows::DeleteStages(c);
                    if (catRows) ORMAccess::RecordRows::DeleteUserItems(c);
                }
                for (const StageRow& r : rows)
                    ORMAccess::RecordRows::UpsertStage(c, r.mode, r.stage, r.stars);
            });
            if (!written) {
                // Nothing reached the database: the record in memory goes back to it too,
                // and the download stays owed.
                Debug::LogError("Status merge not saved; the local record is kept");
                s.data = oldData;
                s.stageStarsData = oldStars;
                s.LoadLevel();
                save = false;
                return;
            }
        }
    }
    if (overwrite) {
        overwrite = false;
        InitDeleteFlg();
    } else {
        if (engine::Prefs::GetInt(SaveData::restoreAfterDamageKey, 0) != 0) {
            // The record set aside as damaged is back from the server's copy.
            engine::Prefs::DeleteKey(SaveData::restoreAfterDamageKey);
            if (items->status) storage_notices::Add(storage_notices::RestoredFromServer());
        }
        SetLoadUserStatusFirst(false);
        SaveUserStatus();
    }
}

void MainManager::InitDeleteFlg() {
    Json::Operation op = Json::Service::UpdateUserStatusDeleteFlg(
        [this](Request&) {
            SetLoadUserStatusFirst(false);
            SaveUserStatus([this](Request& r) { FinishUpload(r, true); },
                           [this](Request& r) { SaveUserStatusFailure(r); });
        },
        nullptr, nullptr, Global::deviceId);
    if (op) op->Bind(this);
}

void MainManager::LoadDataForcing() {
    SetLoadUserStatusFirst(true);
    overwrite = true;
    LoadUserStatus();
    const std::string scene = ShellLink::CurrentSceneName();
    if (scene != "Title" && scene != "Start") ShellLink::LoadScene("Title");
}

// ---- upload ----

bool MainManager::SaveUserStatus() {
    return SaveUserStatus([this](Request& r) { SaveUserStatusFinish(r); },
                          [this](Request& r) { SaveUserStatusFailure(r); });
}

bool MainManager::SaveUserStatus(RequestCallback success, RequestCallback failure) {
    if (LoadUserStatusFirst()) return false;
    SaveData* s = SaveData::instance.get();
    if (!s) return false;
    const SaveData::Data& d = s->data;
    int catId = -1, bedId = -1;
    if (updateUserOuchiInfo && s->oRMAccess) {
        catId = s->oRMAccess->GetDataItemRandomOneId(ORMAccess::CategoryType::Cat,
                                                     ORMAccess::UseFlagType::Cage1);
        bedId = s->oRMAccess->GetDataItemOneId(ORMAccess::CategoryType::Bed,
                                               ORMAccess::UseFlagType::Cage1);
    }
    const int star = WorldManager::DebugUser ? 0 : WorldManager::getStageStarsNumAll();
    Json::Operation op = Json::Service::UpdateUserStatus(
        std::move(success), std::move(failure), nullptr, Json::Post::AppVer, Global::deviceId,
        Global::country, d.userName, static_cast<int>(d.stageStars.size()), d.playTime,
        WorldManager::getStageStarsNum(WorldManager::Mode::Event1), star, d.level, d.tapJoyPoints,
        0, d.diamondPoint, 0, s->JoinNormalStageStars(), s->JoinEventStageStars(),
        s->JoinDifficultStageStars(), s->JoinUserItems(), false, Utility::CountryCodeSim(), catId,
        bedId);
    if (!op) return false;
    op->Bind(this);
    return true;
}

void MainManager::SaveUserStatusFailure(Request&) {}

void MainManager::SaveUserStatusFinish(Request& request) {
    FinishUpload(request, false);
}

void MainManager::FinishUpload(Request& request, bool afterRestore) {
    if (appEnd) return;
    const UserStatus* a = request.GetJson<UserStatus>();
    SaveData* s = SaveData::instance.get();
    if (!a || !s) return;
    if (a->isFirst == 1) {
        if (auto& track = Vell::Android::PushServiceComponent::service().trackEvent)
            track("Register");
        s->data.newUser = 1;
        if (a->isSpAd > 0) s->data.adUser = a->isSpAd;
    }
    const bool identity = WellFormedIdentity(*a);
    if (!identity)
        Debug::LogError("Status answer without a well-formed identity; the stored one is kept");
    const std::string answerId = a->deviceId.value_or("");
    if (identity &&
        (!s->data.deviceId || s->data.deviceId->empty() || *s->data.deviceId != answerId))
        SaveUserData(*a);
    if (a->delete_flg == 1) {
        // The server asks for a restore: one per ask. The upload that reports a restore done
        // (or one answered while a restore runs) does not start another, so a server that
        // keeps asking cannot drive the game round in a loop.
        if (afterRestore || overwrite) {
            Debug::LogError("Restore asked again right after one; not repeated");
        } else {
            if (identity) SaveUserData(*a);
            LoadDataForcing();
        }
    }
    if (identity) SaveDeviceId(*a);
}

void MainManager::SaveUserData(const UserStatus& a) {
    SaveData* s = SaveData::instance.get();
    if (!s) return;
    s->data.user_id = a.user_id;
    s->data.deviceId = a.deviceId;
    s->data.resisteredId = a.resistered_id;
    s->data.userName = a.user_name.value_or("");
    Global::deviceId = a.deviceId.value_or("");
    s->Save();
}

void MainManager::SaveDeviceId(const UserStatus& a) {
    SaveData* s = SaveData::instance.get();
    if (!s || !s->oRMAccessDeviceId || !a.deviceId) return;
    const std::string stored = s->oRMAccessDeviceId->GetDeviceId();
    if (stored.empty()) {
        s->oRMAccessDeviceId->InsertDeviceId(*a.deviceId);
    } else if (stored != *a.deviceId) {
        s->oRMAccessDeviceId->UpdateDeviceId(*a.deviceId);
    }
}

// ---- information dialogs ----

void MainManager::InitInformationDailog() {
    if (engine::GameObject* p = informationDialogPositiveObject.get())
        positivePos = p->transform()->localPosition();
    if (engine::GameObject* n = informationDialogNegativeObject.get())
        negativePos = n->transform()->localPosition();
}

void MainManager::CheckLatestVersion(bool verCheck) {
    if (verCheck) OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleRate));
}

void MainManager::OpenInformationDialog(int dispType) {
    Debug::Log("OpenInformationDialog");
    if (dispType < 0 || dispType >= static_cast<int>(incentiveMessageEndFlags.size())) return;
    if (incentiveMessageEndFlags[static_cast<size_t>(dispType)]) return;
    incentiveMessageEndFlags[static_cast<size_t>(dispType)] = true;
    incentiveDispType = dispType;
    Json::Operation op = Json::JsonManager::Create(
        Json::URL::loadIncentiveFlgResource, [this](Request& r) { LoadIncentiveFlagSuccess(r); },
        [this](Request& r) { LoadIncentiveFlagFailure(r); }, nullptr,
        {"device_id", Global::deviceId, "country_code", Lower(Global::country), "disp_type",
         std::to_string(dispType)});
    if (!op) return;
    op->Bind(this);
    op->Start();
}

void MainManager::LoadIncentiveFlagFailure(Request& request) {
    Debug::Log("LoadIncentiveFlagFailure");
    request.DebugLog();
}

void MainManager::LoadIncentiveFlagSuccess(Request& request) {
    Debug::Log("LoadIncentiveFlagSuccess");
    ApplyIncentiveFlag(request.GetJson<IncentiveFlag>());
}

void MainManager::ApplyIncentiveFlag(const IncentiveFlag* flag) {
    if (flag) {
        incentiveFlag = *flag;
    } else {
        incentiveFlag.reset();
    }
    if (!incentiveFlag || !incentiveFlag->incentive_list || incentiveFlag->incentive_list->empty())
        return;
    const auto& list = *incentiveFlag->incentive_list;
    attributeIndex = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].activeFlg == 1) {
            attributeIndex = static_cast<int>(i);
            break;
        }
    }
    if (attributeIndex < 0) return;
    const IncentiveFlag::Attribute a = list[static_cast<size_t>(attributeIndex)];
    const bool notice = a.dispType == 3;
    SaveData* s = SaveData::instance.get();
    const int loginTotal = s ? s->data.loginTotal : 0;
    bool skip = a.intervalVolume > 0 && loginTotal % a.intervalVolume != 0;
    if (a.isOneTimeOnly == -1 && s && (s->GetDialogOkIdList(a.id) || s->GetDialogNoIdList(a.id)))
        skip = true;
    if (skip) {
        if (notice) OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleRate));
        return;
    }
    if (!notice) {
        if (a.isOneTimeOnly == -1 && a.id >= 1 && a.id <= kRewardDigits && s) {
            const int v = RewardDigit(a.id);
            if ((s->data.incentiveParam / v) % 10 == 1) return;
        }
        const int owned = s && s->oRMAccess ? s->oRMAccess->GetCollectionNum() : 0;
        if (a.intervalType >= owned) return;
        if (positiveMessage) positiveMessage->onClickFlag = true;
        if (positiveMessageVerCheck) positiveMessageVerCheck->onClickFlag = false;
    } else {
        if (a.intervalType <= kVersionNumber) {
            OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleRate));
            return;
        }
        if (positiveMessage) positiveMessage->onClickFlag = false;
        if (positiveMessageVerCheck) positiveMessageVerCheck->onClickFlag = true;
    }
    if (engine::UILabel* t = informationDialogTitle.get()) t->text = a.title.value_or("");
    if (MessageWindow* w = informationDialog.get()) w->SetText(a.message.value_or(""));
    engine::GameObject* ok = informationDialogPositiveObject.get();
    engine::GameObject* ng = informationDialogNegativeObject.get();
    if (ok) ok->transform()->SetLocalPosition(positivePos);
    if (ng) ng->transform()->SetLocalPosition(negativePos);
    const bool showOk = a.textOk && !a.textOk->empty() && a.textCode != 2;
    const bool showNg = a.textNg && !a.textNg->empty() && a.textCode != 1;
    // A button hidden for one dialog shows again for the next one that has it.
    if (ok) ok->SetActive(showOk);
    if (ng) ng->SetActive(showNg);
    if (!showOk && ng) ng->transform()->SetLocalPosition({0, negativePos.y, negativePos.z});
    if (showOk && informationDialogPositiveLabel) informationDialogPositiveLabel->text = *a.textOk;
    if (!showNg && ok) ok->transform()->SetLocalPosition({0, positivePos.y, positivePos.z});
    if (showNg && informationDialogNegativeLabel) informationDialogNegativeLabel->text = *a.textNg;
    if ((showOk || showNg) && informationDialog) informationDialog->SetOpenFlag(true);
}

void MainManager::UpdateInformationDialog() {
    if (dialogOpenTimer <= 0) return;
    dialogOpenTimer -= engine::Time::deltaTime();
    if (dialogOpenTimer <= 0 && informationDialog) informationDialog->SetOpenFlag(true);
}

const MainManager::IncentiveFlag::Attribute* MainManager::ShownAttribute() const {
    if (!incentiveFlag || !incentiveFlag->incentive_list || attributeIndex < 0 ||
        attributeIndex >= static_cast<int>(incentiveFlag->incentive_list->size()))
        return nullptr;
    return &(*incentiveFlag->incentive_list)[static_cast<size_t>(attributeIndex)];
}

bool MainManager::OpenableUrl(const std::string& url) {
    const std::string l = Lower(url.substr(0, std::min<size_t>(url.size(), 9)));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 ||
           l.rfind("market://", 0) == 0;
}

void MainManager::InformationDialogPositive() {
    const IncentiveFlag::Attribute* found = ShownAttribute();
    if (!found) return;
    const IncentiveFlag::Attribute a = *found;
    SaveData* s = SaveData::instance.get();
    if (a.isOneTimeOnly == -1 && s) s->SaveDialogOkIdList(a.id, true);
    if (s) {
        SaveData::Data& d = s->data;
        // Only ids 1 to 10 have a digit in the reward field.
        if (a.id >= 1 && a.id <= kRewardDigits) {
            const int v = RewardDigit(a.id);
            if (d.incentiveParam < v || (d.incentiveParam / v) % 10 == 0)
                d.incentiveParam = clamped::Add(d.incentiveParam, v);
        }
        if (a.incentiveVolume < 0) {
            Debug::Log("InformationDialogPositive: negative reward ignored");
        } else if (a.incentiveType == 21) {
            d.diamondPoint = clamped::Add(d.diamondPoint, a.incentiveVolume);
        } else if (a.incentiveType == 3) {
            d.chancePoint = clamped::Add(d.chancePoint, a.incentiveVolume);
        }
    }
    const std::string url = a.url.value_or("");
    if (url.empty()) return;
    if (OpenableUrl(url)) {
        engine::UrlOpener::Open(url);
    } else {
        Debug::Log("InformationDialogPositive: link refused (not a web or store link): " + url);
    }
}

void MainManager::InformationDialogNegative() {
    const IncentiveFlag::Attribute* a = ShownAttribute();
    if (!a) return;
    if (a->isOneTimeOnly == -1)
        if (SaveData* s = SaveData::instance.get()) s->SaveDialogNoIdList(a->id);
}

void MainManager::OpenStorePage() {
    const std::string package = Vell::Android::UserData::PackageName();
    if (package.empty()) {
        Debug::Log("OpenStorePage: no package name");
        return;
    }
    engine::UrlOpener::Open("market://details?id=" + package);
}

// ---- the room's reporters ----

void MainManager::UpdateCatStatus() {
    SaveData* s = SaveData::instance.get();
    if (!s || !s->oRMAccess) return;
    const std::vector<Tbl_User_Item> cats =
        s->oRMAccess->GetDataItemList(ORMAccess::CategoryType::Cat);
    if (cats.empty()) return;
    std::string rows;
    for (const Tbl_User_Item& cat : cats) {
        // "&" parts the rows and "_" the values: a name keeps neither.
        std::string name = cat.name.value_or("");
        std::string row = UIInputCheckIllegal::CheckIllegalReflect(name);
        for (int v : {cat.state01, cat.state02, cat.state03, cat.state04, cat.state05, cat.state06,
                      cat.state07, cat.item_id, cat.use_flag})
            row += "_" + std::to_string(v);
        rows += (rows.empty() ? "" : "&") + row;
    }
    Json::Service::Send(Json::URL::updateCatStatus3,
                        {Json::Post::DeviceId, Global::deviceId, "cat_state", rows},
                        SaveCatStatusFinish, SaveCatStatusFailure);
}

std::string MainManager::SetUseFurnitureData(ORMAccess::CategoryType category, bool position) {
    constexpr const char* kNotPlaced = "_-9999_-9999";
    SaveData* s = SaveData::instance.get();
    std::optional<Tbl_User_Item> item;
    if (s && s->oRMAccess)
        item = s->oRMAccess->GetDataItemOne(category, ORMAccess::UseFlagType::Cage1);
    if (!item) return position ? std::string("-1") + kNotPlaced : "-1";
    std::string text = std::to_string(item->item_id);
    if (!position) return text;
    if (item->state05 == 0) return text + kNotPlaced;
    return text + "_" + std::to_string(item->state01) + "_" + std::to_string(item->state02);
}

void MainManager::UpdateUserOuchiInfo() {
    if (!updateUserOuchiInfo) return;
    updateUserOuchiInfo = false;
    constexpr int kRoomCats = 15;
    std::vector<std::string> cats;
    if (SaveData* s = SaveData::instance.get())
        for (const Tbl_User_Item& cat : s->tbl_user_catList)
            if (cat.use_flag == static_cast<int>(ORMAccess::UseFlagType::Cage1) &&
                static_cast<int>(cats.size()) < kRoomCats)
                cats.push_back(std::to_string(cat.item_id) + "_" + std::to_string(cat.state04));
    while (static_cast<int>(cats.size()) < kRoomCats) cats.push_back("-1_-1");
    std::string joined;
    for (const std::string& c : cats) joined += (joined.empty() ? "" : "_") + c;
    std::vector<std::string> fields{Json::Post::DeviceId, Global::deviceId, "cats", joined};
    // The furniture fields: the category that stands for each, and whether its place goes
    // with it.
    using C = ORMAccess::CategoryType;
    struct Furniture {
        const char* field;
        C category;
        bool position;
    };
    static constexpr Furniture kFurniture[] = {
        {"bowl", C::Bowl, true},    {"curtain", C::BackGround, false},
        {"dangle", C::Toy, true},   {"floor", C::Ground, false},
        {"food", C::Food, false},   {"house", C::Bed, true},
        {"mat", C::Hurdle, true},   {"toy", C::BackGround, false},
        {"trimmer", C::Pool, true}, {"wall", C::BackGround, false},
        {"window", C::Fence, false}};
    for (const Furniture& f : kFurniture) {
        fields.push_back(f.field);
        fields.push_back(SetUseFurnitureData(f.category, f.position));
    }
    Json::Service::Send(Json::URL::updateUserOuchiInfo, fields);
}
