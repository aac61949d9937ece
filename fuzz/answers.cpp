// Arbitrary bytes as a server answer: read into every answer record of both server
// applications, hidden for the log, and written back; nothing may crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/AnswerRecords.h"
#include "net/JsonRecord.h"
#include "net/Transport.h"
#include "net/VellWebService.h"

namespace {

template <class T>
void ReadAndWrite(std::string_view text) {
    if (auto r = jsonrecord::Parse<T>(text)) {
        std::string again = jsonrecord::Dump(*r);
        auto back = jsonrecord::Parse<T>(again);
        if (!back) __builtin_trap();  // what was written must read again
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;  // answers are capped at the transport
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndWrite<answers::UserStatus>(text);
    ReadAndWrite<answers::UserStatusItems>(text);
    ReadAndWrite<answers::ChangeCode>(text);
    ReadAndWrite<answers::IsComplete>(text);
    ReadAndWrite<answers::SaverDate>(text);
    ReadAndWrite<answers::LoginBonusFlag>(text);
    ReadAndWrite<answers::ProductInfo>(text);
    ReadAndWrite<answers::IncentiveFlag>(text);
    ReadAndWrite<answers::AdReferrerType>(text);
    ReadAndWrite<answers::PresentData>(text);
    ReadAndWrite<answers::CatGetData>(text);
    ReadAndWrite<answers::RankList>(text);
    ReadAndWrite<answers::RankListEvent>(text);
    ReadAndWrite<answers::RankListOld>(text);
    ReadAndWrite<answers::AdList>(text);
    ReadAndWrite<answers::RewardList>(text);
    ReadAndWrite<answers::NewFlg>(text);
    ReadAndWrite<answers::RewardFlg>(text);
    ReadAndWrite<MstMissionJson>(text);
    ReadAndWrite<DailyMissionJson>(text);
    ReadAndWrite<Vell::WebService::User>(text);
    ReadAndWrite<Vell::UtilityJsonObject>(text);
    std::string hidden = net::RedactAnswer(std::string(text));
    (void)hidden;
    return 0;
}
